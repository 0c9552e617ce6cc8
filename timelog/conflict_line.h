// The lines a merge of two machines' logs leaves where an entry was changed two ways: each
// version kept whole behind a mark, so that no pass counts it and check can name it.
#pragma once
#include <cstring>

// Every marked line begins with this text, then the side, a TAB and the line as that side
// had it. The first character is no letter and the first word no date: no pass takes the
// line for a setting or an entry.
constexpr char conflictMark[] = "!CONFLICT ";
constexpr char conflictOurs[] = "!CONFLICT OURS\t";
constexpr char conflictTheirs[] = "!CONFLICT THEIRS\t";
// The version a side deleted, as the other side's change found it.
constexpr char conflictDeletedByOurs[] = "!CONFLICT DELETED BY OURS\t";
constexpr char conflictDeletedByTheirs[] = "!CONFLICT DELETED BY THEIRS\t";

// True for a line that a merge left as one version of a conflict.
inline bool isMergeConflictLine(const char* line) {
    return std::strncmp(line, conflictMark, sizeof conflictMark - 1) == 0;
}
