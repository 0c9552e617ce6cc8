// Three project logs merged entry by entry. The lines that stay unchanged on both sides
// split the logs into regions (as a three-way line merge finds them); a region changed on
// both sides is merged by what its lines mean: entries known by their date and start,
// additions ordered by date, rate and tax lines kept before the entries they price.
#include "cli/log_merge.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "cli/line_diff.h"
#include "config/config_file.h"
#include "support/format_text.h"
#include "timelog/conflict_line.h"
#include "timelog/log_line.h"
#include "timelog/time_text.h"

namespace {

// The three logs are held whole: a line's text once, its normal form only where it differs.
struct MergeLine {
    std::string text;         // as read
    std::string rewritten;    // an entry not in normal form, in normal form; else empty
    int64_t order;            // an entry's date and start as one number; else 0
    uint16_t identityLength;  // an entry's date and start: the normal form's first characters
    bool entry;
    bool setting;  // a KEY=value line: a rate, a tax or another setting
};

// An entry in normal form; any other line as read.
const std::string& normalOf(const MergeLine& line) {
    return line.rewritten.empty() ? line.text : line.rewritten;
}

// An entry's date and start in normal form, which tell it from the other entries.
std::string_view identityOf(const MergeLine& line) {
    return std::string_view(normalOf(line)).substr(0, line.identityLength);
}

using MergeLines = std::vector<MergeLine>;

// What the merge of one log has read and written so far.
struct MergeWork {
    MergeLines base, ours, theirs;
    bool rewrite;
    LogMerge result;
};

// The parts of a region, as index ranges of the three logs.
struct Region {
    int baseFrom, baseTo, oursFrom, oursTo, theirsFrom, theirsTo;
};

// The length of the first two fields of a line in normal form: its date and its start.
uint16_t identityLength(const char* normal) {
    const char* firstTab = std::strchr(normal, '\t');
    const char* secondTab = firstTab ? std::strchr(firstTab + 1, '\t') : nullptr;
    return static_cast<uint16_t>(secondTab ? secondTab - normal : std::strlen(normal));
}

// An entry is told by the one splitter of log lines: it also brings it into normal form.
MergeLine readMergeLine(std::string text) {
    MergeLine line{std::move(text), "", 0, 0, false, false};
    const std::string& read = line.text;
    line.setting = maySetSomething(read.c_str()) && read.find('=') != std::string::npos;
    if (read.size() >= logLineSize - 1 || read.find('\0') != std::string::npos) return line;
    LineBuffer held;
    std::memcpy(held.text, read.data(), read.size());
    held.length = read.size();
    EntryFields fields{};
    if (splitMeasuredLogLine(held, fields) != 0) return line;
    char* buffer = held.text;
    size_t length = held.length;
    if (length > 0 && buffer[length - 1] == '\n') buffer[--length] = '\0';
    line.entry = true;
    line.setting = false;
    if (read.compare(0, std::string::npos, buffer, length) != 0)
        line.rewritten.assign(buffer, length);
    line.identityLength = identityLength(buffer);
    int64_t date = (lineDate.fullYear * 100 + lineDate.month) * 100 + lineDate.day;
    line.order = date * 10000 + timeHours(fields.start) * 100 + timeFraction(fields.start);
    return line;
}

MergeLines readMergeLines(LogLines& lines, size_t from) {
    MergeLines read;
    read.reserve(lines.size());
    for (size_t at = from; at < lines.size(); ++at)
        read.push_back(readMergeLine(std::move(lines[at])));
    LogLines().swap(lines);
    return read;
}

bool startsWithHeader(const LogLines& lines) {
    return !lines.empty() && !readMergeLine(lines[0]).entry;
}

void emit(MergeWork& work, const MergeLine& line) {
    work.result.lines.push_back(work.rewrite ? normalOf(line) : line.text);
}

void emitMarked(MergeWork& work, const char* mark, const MergeLine& line) {
    work.result.lines.push_back(mark + line.text);
    ++work.result.conflicts;
}

// The header of the merged log: a change of one side taken, two changes both kept, the
// other side's marked after the first.
void mergeHeaders(MergeWork& work, const LogLines& base, const LogLines& ours,
                  const LogLines& theirs) {
    const std::string* headers[3] = {nullptr, nullptr, nullptr};
    const LogLines* logs[3] = {&base, &ours, &theirs};
    for (int log = 0; log < 3; ++log) {
        if (startsWithHeader(*logs[log])) headers[log] = &(*logs[log])[0];
    }
    auto same = [](const std::string* a, const std::string* b) {
        return a == b || (a && b && *a == *b);
    };
    const std::string* first = headers[1];
    const std::string* second = nullptr;
    if (same(headers[1], headers[0])) first = headers[2];
    if (!same(headers[1], headers[0]) && !same(headers[2], headers[0]) &&
        !same(headers[1], headers[2])) {
        first = headers[1] ? headers[1] : headers[2];
        second = headers[1] ? headers[2] : nullptr;
    }
    if (first) work.result.lines.push_back(*first);
    if (second) emitMarked(work, conflictTheirs, readMergeLine(*second));
}

bool sameLines(const MergeLines& a, int aFrom, int aTo, const MergeLines& b, int bFrom, int bTo) {
    if (aTo - aFrom != bTo - bFrom) return false;
    for (int at = 0; at < aTo - aFrom; ++at) {
        if (normalOf(a[static_cast<size_t>(aFrom + at)]) !=
            normalOf(b[static_cast<size_t>(bFrom + at)]))
            return false;
    }
    return true;
}

void emitRange(MergeWork& work, const MergeLines& lines, int from, int to) {
    for (int at = from; at < to; ++at)
        emit(work, lines[static_cast<size_t>(at)]);
}

using IndexQueues = std::unordered_map<std::string_view, std::vector<int>>;

// The first line of the queue that no base line has taken yet, or -1.
int takeUnused(IndexQueues& queues, std::string_view key, std::vector<bool>& used, int from) {
    auto found = queues.find(key);
    if (found == queues.end()) return -1;
    for (int index : found->second) {
        if (!used[static_cast<size_t>(index - from)]) {
            used[static_cast<size_t>(index - from)] = true;
            return index;
        }
    }
    return -1;
}

// For each base line of the region, the line of the side it stayed as or became (an equal
// line first, else an entry of the same date and start), or -1 when the side deleted it.
std::vector<int> pairWithBase(const MergeLines& base, int baseFrom, int baseTo,
                              const MergeLines& side, int from, int to) {
    IndexQueues equal, sameEntry;
    for (int at = from; at < to; ++at) {
        const MergeLine& line = side[static_cast<size_t>(at)];
        equal[normalOf(line)].push_back(at);
        if (line.entry) sameEntry[identityOf(line)].push_back(at);
    }
    std::vector<bool> used(static_cast<size_t>(to - from), false);
    std::vector<int> paired(static_cast<size_t>(baseTo - baseFrom), -1);
    for (int at = baseFrom; at < baseTo; ++at)
        paired[static_cast<size_t>(at - baseFrom)] =
            takeUnused(equal, normalOf(base[static_cast<size_t>(at)]), used, from);
    for (int at = baseFrom; at < baseTo; ++at) {
        const MergeLine& line = base[static_cast<size_t>(at)];
        int& pair = paired[static_cast<size_t>(at - baseFrom)];
        if (pair < 0 && line.entry) pair = takeUnused(sameEntry, identityOf(line), used, from);
    }
    return paired;
}

// The lines a side added, by the base line they follow: [0] at the region's start,
// [k + 1] after its base line k (the last one the side kept before them).
std::vector<std::vector<int>> additionsOf(const std::vector<int>& paired, int from, int to) {
    std::vector<int> baseOf(static_cast<size_t>(to - from), -1);
    for (size_t k = 0; k < paired.size(); ++k) {
        if (paired[k] >= 0) baseOf[static_cast<size_t>(paired[k] - from)] = static_cast<int>(k);
    }
    std::vector<std::vector<int>> additions(paired.size() + 1);
    int anchor = -1;
    for (int at = from; at < to; ++at) {
        int k = baseOf[static_cast<size_t>(at - from)];
        if (k >= 0)
            anchor = k;
        else
            additions[static_cast<size_t>(anchor + 1)].push_back(at);
    }
    return additions;
}

// The lines before the first setting line of an addition, and the rest.
struct SplitAddition {
    std::vector<int> lead, rest;
};

SplitAddition splitAtSetting(const MergeLines& lines, const std::vector<int>& added) {
    SplitAddition split;
    for (int index : added) {
        bool inRest = !split.rest.empty() || lines[static_cast<size_t>(index)].setting;
        (inRest ? split.rest : split.lead).push_back(index);
    }
    return split;
}

bool allEntries(const MergeLines& lines, const std::vector<int>& indexes) {
    for (int index : indexes) {
        if (!lines[static_cast<size_t>(index)].entry) return false;
    }
    return true;
}

// theirs without the lines that ours holds as well, each of ours matched once.
std::vector<int> withoutOursTwins(const MergeWork& work, const std::vector<int>& ours,
                                  const std::vector<int>& theirs) {
    std::unordered_map<std::string_view, int> held;
    for (int index : ours)
        ++held[normalOf(work.ours[static_cast<size_t>(index)])];
    std::vector<int> kept;
    for (int index : theirs) {
        int& count = held[normalOf(work.theirs[static_cast<size_t>(index)])];
        if (count > 0)
            --count;
        else
            kept.push_back(index);
    }
    return kept;
}

// Both sides' entries in date and start order, each side's own order kept among equals.
void emitByDate(MergeWork& work, const std::vector<int>& ours, const std::vector<int>& theirs) {
    size_t o = 0, t = 0;
    while (o < ours.size() || t < theirs.size()) {
        bool takeOurs = t == theirs.size() ||
                        (o < ours.size() && work.ours[static_cast<size_t>(ours[o])].order <=
                                                work.theirs[static_cast<size_t>(theirs[t])].order);
        if (takeOurs)
            emit(work, work.ours[static_cast<size_t>(ours[o++])]);
        else
            emit(work, work.theirs[static_cast<size_t>(theirs[t++])]);
    }
}

void emitIndexes(MergeWork& work, const MergeLines& lines, const std::vector<int>& indexes) {
    for (int index : indexes)
        emit(work, lines[static_cast<size_t>(index)]);
}

void emitLeads(MergeWork& work, const std::vector<int>& ours, const std::vector<int>& theirs) {
    std::vector<int> theirsOwn = withoutOursTwins(work, ours, theirs);
    if (allEntries(work.ours, ours) && allEntries(work.theirs, theirsOwn)) {
        emitByDate(work, ours, theirsOwn);
        return;
    }
    emitIndexes(work, work.ours, ours);
    emitIndexes(work, work.theirs, theirsOwn);
}

std::string settingKey(const std::string& text) {
    std::string key = text.substr(0, text.find('='));
    for (char& character : key)
        character =
            static_cast<char>(character >= 'a' && character <= 'z' ? character - 32 : character);
    return key;
}

// Whether the later addition sets again, before its first entry, every key the earlier
// one sets: its entries are then priced as on its own machine whatever came before.
bool setsAgainFirst(const MergeLines& later, const std::vector<int>& laterRest,
                    const MergeLines& earlier, const std::vector<int>& earlierRest) {
    std::vector<std::string> keys;
    for (int index : laterRest) {
        const MergeLine& line = later[static_cast<size_t>(index)];
        if (line.entry) break;
        if (line.setting) keys.push_back(settingKey(line.text));
    }
    for (int index : earlierRest) {
        const MergeLine& line = earlier[static_cast<size_t>(index)];
        if (!line.setting) continue;
        bool found = false;
        for (const std::string& key : keys)
            found = found || key == settingKey(line.text);
        if (!found) return false;
    }
    return true;
}

bool sameIndexedLines(const MergeWork& work, const std::vector<int>& ours,
                      const std::vector<int>& theirs) {
    if (ours.size() != theirs.size()) return false;
    for (size_t at = 0; at < ours.size(); ++at) {
        if (normalOf(work.ours[static_cast<size_t>(ours[at])]) !=
            normalOf(work.theirs[static_cast<size_t>(theirs[at])]))
            return false;
    }
    return true;
}

// Both sides began new rates after the same line: one after the other where the second
// sets again what the first set; otherwise their lines are kept, theirs marked.
void emitRests(MergeWork& work, const std::vector<int>& ours, const std::vector<int>& theirs) {
    if (sameIndexedLines(work, ours, theirs) || theirs.empty()) {
        emitIndexes(work, work.ours, ours);
        return;
    }
    if (ours.empty() || setsAgainFirst(work.theirs, theirs, work.ours, ours)) {
        emitIndexes(work, work.ours, ours);
        emitIndexes(work, work.theirs, theirs);
        return;
    }
    if (setsAgainFirst(work.ours, ours, work.theirs, theirs)) {
        emitIndexes(work, work.theirs, theirs);
        emitIndexes(work, work.ours, ours);
        return;
    }
    emitIndexes(work, work.ours, ours);
    for (int index : theirs)
        emitMarked(work, conflictTheirs, work.theirs[static_cast<size_t>(index)]);
}

void emitAdditions(MergeWork& work, const std::vector<int>& ours, const std::vector<int>& theirs) {
    SplitAddition oursSplit = splitAtSetting(work.ours, ours);
    SplitAddition theirsSplit = splitAtSetting(work.theirs, theirs);
    emitLeads(work, oursSplit.lead, theirsSplit.lead);
    emitRests(work, oursSplit.rest, theirsSplit.rest);
}

// One base line of a region, as the two sides left it.
void emitBaseLine(MergeWork& work, const MergeLine& base, int ours, int theirs) {
    const MergeLine* oursLine = ours >= 0 ? &work.ours[static_cast<size_t>(ours)] : nullptr;
    const MergeLine* theirsLine = theirs >= 0 ? &work.theirs[static_cast<size_t>(theirs)] : nullptr;
    bool oursSame = oursLine && normalOf(*oursLine) == normalOf(base);
    bool theirsSame = theirsLine && normalOf(*theirsLine) == normalOf(base);
    if (oursSame && theirsSame) return emit(work, *oursLine);
    // A change or a deletion of one side, where the other kept the line as it was.
    if (oursSame) {
        if (theirsLine) emit(work, *theirsLine);
        return;
    }
    if (theirsSame) {
        if (oursLine) emit(work, *oursLine);
        return;
    }
    if (!oursLine && !theirsLine) return;
    if (oursLine && theirsLine && normalOf(*oursLine) == normalOf(*theirsLine))
        return emit(work, *oursLine);
    if (oursLine)
        emitMarked(work, conflictOurs, *oursLine);
    else
        emitMarked(work, conflictDeletedByOurs, base);
    if (theirsLine)
        emitMarked(work, conflictTheirs, *theirsLine);
    else
        emitMarked(work, conflictDeletedByTheirs, base);
}

void mergeChangedRegion(MergeWork& work, const Region& region) {
    std::vector<int> oursPairs = pairWithBase(work.base, region.baseFrom, region.baseTo, work.ours,
                                              region.oursFrom, region.oursTo);
    std::vector<int> theirsPairs = pairWithBase(work.base, region.baseFrom, region.baseTo,
                                                work.theirs, region.theirsFrom, region.theirsTo);
    auto oursAdded = additionsOf(oursPairs, region.oursFrom, region.oursTo);
    auto theirsAdded = additionsOf(theirsPairs, region.theirsFrom, region.theirsTo);
    emitAdditions(work, oursAdded[0], theirsAdded[0]);
    for (size_t k = 0; k < oursPairs.size(); ++k) {
        emitBaseLine(work, work.base[static_cast<size_t>(region.baseFrom) + k], oursPairs[k],
                     theirsPairs[k]);
        emitAdditions(work, oursAdded[k + 1], theirsAdded[k + 1]);
    }
}

void mergeRegion(MergeWork& work, const Region& region) {
    bool oursUnchanged = sameLines(work.ours, region.oursFrom, region.oursTo, work.base,
                                   region.baseFrom, region.baseTo);
    bool theirsUnchanged = sameLines(work.theirs, region.theirsFrom, region.theirsTo, work.base,
                                     region.baseFrom, region.baseTo);
    bool bothAlike = sameLines(work.ours, region.oursFrom, region.oursTo, work.theirs,
                               region.theirsFrom, region.theirsTo);
    if (oursUnchanged)
        emitRange(work, work.theirs, region.theirsFrom, region.theirsTo);
    else if (theirsUnchanged || bothAlike)
        emitRange(work, work.ours, region.oursFrom, region.oursTo);
    else
        mergeChangedRegion(work, region);
}

std::vector<int> lineNumbers(const MergeLines& lines,
                             std::unordered_map<std::string_view, int>& numbers) {
    std::vector<int> numbered;
    numbered.reserve(lines.size());
    for (const MergeLine& line : lines)
        numbered.push_back(
            numbers.emplace(normalOf(line), static_cast<int>(numbers.size())).first->second);
    return numbered;
}

// The regions between the lines that both sides kept, each merged as its sides changed it.
void mergeBodies(MergeWork& work) {
    std::unordered_map<std::string_view, int> numbers;
    std::vector<int> base = lineNumbers(work.base, numbers);
    std::vector<int> inOurs = matchLines(base, lineNumbers(work.ours, numbers));
    std::vector<int> inTheirs = matchLines(base, lineNumbers(work.theirs, numbers));
    int baseCount = static_cast<int>(base.size());
    int b = 0, o = 0, t = 0;
    for (;;) {
        for (; b < baseCount && inOurs[static_cast<size_t>(b)] == o &&
               inTheirs[static_cast<size_t>(b)] == t;
             ++b, ++o, ++t)
            emit(work, work.ours[static_cast<size_t>(o)]);
        int next = b;
        while (next < baseCount &&
               (inOurs[static_cast<size_t>(next)] < 0 || inTheirs[static_cast<size_t>(next)] < 0))
            ++next;
        int oursTo = next < baseCount ? inOurs[static_cast<size_t>(next)]
                                      : static_cast<int>(work.ours.size());
        int theirsTo = next < baseCount ? inTheirs[static_cast<size_t>(next)]
                                        : static_cast<int>(work.theirs.size());
        if (next == b && oursTo == o && theirsTo == t) break;
        mergeRegion(work, Region{b, next, o, oursTo, t, theirsTo});
        b = next;
        o = oursTo;
        t = theirsTo;
    }
}

}  // namespace

LogMerge mergeLogLines(LogLines base, LogLines ours, LogLines theirs, bool rewrite) {
    MergeWork work;
    work.rewrite = rewrite;
    work.result.conflicts = 0;
    mergeHeaders(work, base, ours, theirs);
    size_t baseFrom = startsWithHeader(base) ? 1 : 0, oursFrom = startsWithHeader(ours) ? 1 : 0;
    size_t theirsFrom = startsWithHeader(theirs) ? 1 : 0;
    work.base = readMergeLines(base, baseFrom);
    work.ours = readMergeLines(ours, oursFrom);
    work.theirs = readMergeLines(theirs, theirsFrom);
    mergeBodies(work);
    return work.result;
}
