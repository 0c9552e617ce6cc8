// Three project logs merged entry by entry: what two machines added to one log, both kept.
#pragma once
#include <string>
#include <vector>

// The lines of a log without their line ends, their bytes as read (code page 437).
using LogLines = std::vector<std::string>;

struct LogMerge {
    LogLines lines;  // the merged log
    int conflicts;   // the marked lines: versions of what was changed two ways
};

// ours and theirs are two changed copies of base. Entries are told and compared in the
// active project's date and time forms; with rewrite, they are written in normal form,
// otherwise each keeps the bytes its side gave it. The rules:
// - a line changed, completed or deleted on one side only takes that side's change; the
//   same change on both sides is taken once;
// - lines added on either side are kept where that side put them; entries added on both
//   sides after the same line are kept both, in date and start order, once when equal;
// - lines from the first KEY=value line (a rate or a tax) of each side's addition on keep
//   their place before that side's entries, after the other side's entries added there;
// - an entry (same date and start) changed two ways, or changed on one side and deleted
//   on the other, keeps every version as a marked line (see timelog/conflict_line.h);
// - the header line stays first.
// The logs are taken over (moved in): a merge holds each line once.
LogMerge mergeLogLines(LogLines base, LogLines ours, LogLines theirs, bool rewrite);
