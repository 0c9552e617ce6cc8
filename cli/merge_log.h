// zorbel merge-log: the merge driver that git calls for a project log.
#pragma once

// zorbel merge-log BASE OURS THEIRS [PATH], as git's %O %A %B %P: the merge of the three
// logs is written into OURS; 0 when it is clean, 1 when versions changed two ways are left
// as marked lines (git then reports the conflict), 2 a usage error.
int runMergeLog();
