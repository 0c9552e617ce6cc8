// Which lines of one text stay in another: the longest common run of lines, found by
// Myers's difference algorithm over line numbers.
#pragma once
#include <vector>

// For every line of base (each line a number, equal numbers for equal lines), the index of
// the line of changed that it stays as, or -1 when changed has it no more. The indexes
// rise. A middle part that differs by more than mostEdits lines is taken as replaced
// whole, so that time and memory stay bounded on two logs that share little.
std::vector<int> matchLines(const std::vector<int>& base, const std::vector<int>& changed);
constexpr int mostEdits = 2000;
