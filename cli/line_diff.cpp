// The longest common run of lines of two texts, by Myers's greedy algorithm: for each
// number of edits d, the furthest point reached on every diagonal, kept for the walk back.
#include "cli/line_diff.h"

#include <cstddef>

namespace {

// The part of both texts between their common beginning and their common end.
struct Middle {
    const int* a;
    int n;
    const int* b;
    int m;
};

// frontier[d][k + d]: the furthest x reached on diagonal k = x - y with d edits.
using Frontiers = std::vector<std::vector<int>>;

int reachedAt(const Frontiers& frontier, int d, int k) {
    return frontier[static_cast<size_t>(d)][static_cast<size_t>(k + d)];
}

// Whether diagonal k at d edits is reached from diagonal k + 1 (an insertion) of d - 1.
bool fromAbove(const Frontiers& frontier, int d, int k) {
    return k == -d ||
           (k != d && reachedAt(frontier, d - 1, k - 1) < reachedAt(frontier, d - 1, k + 1));
}

int furthestOnDiagonal(const Frontiers& frontier, const Middle& middle, int d, int k) {
    int x = d == 0                      ? 0
            : fromAbove(frontier, d, k) ? reachedAt(frontier, d - 1, k + 1)
                                        : reachedAt(frontier, d - 1, k - 1) + 1;
    int y = x - k;
    while (x < middle.n && y < middle.m && middle.a[x] == middle.b[y]) {
        ++x;
        ++y;
    }
    return x;
}

// The frontiers up to the number of edits that reaches both ends; empty when more than
// mostEdits would be needed.
Frontiers findFrontiers(const Middle& middle) {
    Frontiers frontier;
    for (int d = 0; d <= mostEdits; ++d) {
        frontier.emplace_back(static_cast<size_t>(2 * d + 1));
        for (int k = -d; k <= d; k += 2) {
            int x = furthestOnDiagonal(frontier, middle, d, k);
            frontier[static_cast<size_t>(d)][static_cast<size_t>(k + d)] = x;
            if (x >= middle.n && x - k >= middle.m) return frontier;
        }
    }
    return {};
}

// Walks back from both ends, marking the lines that the snakes of each step keep.
void walkBack(const Frontiers& frontier, const Middle& middle, int offset,
              std::vector<int>& match) {
    int x = middle.n, y = middle.m;
    for (int d = static_cast<int>(frontier.size()) - 1; d >= 0; --d) {
        int k = x - y;
        int previousX = 0, previousY = 0;
        if (d > 0) {
            int previousK = fromAbove(frontier, d, k) ? k + 1 : k - 1;
            previousX = reachedAt(frontier, d - 1, previousK);
            previousY = previousX - previousK;
        }
        int startX = d == 0 ? 0 : (fromAbove(frontier, d, k) ? previousX : previousX + 1);
        int startY = startX - k;
        for (; x > startX && y > startY; --x, --y)
            match[static_cast<size_t>(offset + x - 1)] = offset + y - 1;
        x = previousX;
        y = previousY;
    }
}

}  // namespace

std::vector<int> matchLines(const std::vector<int>& base, const std::vector<int>& changed) {
    std::vector<int> match(base.size(), -1);
    int n = static_cast<int>(base.size()), m = static_cast<int>(changed.size());
    int head = 0;
    while (head < n && head < m &&
           base[static_cast<size_t>(head)] == changed[static_cast<size_t>(head)]) {
        match[static_cast<size_t>(head)] = head;
        ++head;
    }
    int tail = 0;
    while (tail < n - head && tail < m - head &&
           base[static_cast<size_t>(n - 1 - tail)] == changed[static_cast<size_t>(m - 1 - tail)]) {
        match[static_cast<size_t>(n - 1 - tail)] = m - 1 - tail;
        ++tail;
    }
    Middle middle{base.data() + head, n - head - tail, changed.data() + head, m - head - tail};
    Frontiers frontier = findFrontiers(middle);
    if (!frontier.empty()) walkBack(frontier, middle, head, match);
    return match;
}
