// Depth-first search of a drive for application files, whose paths end in "EXM".
#pragma once

namespace exminst {

// Longest directory, pattern or file path the scan builds (a buffer of 256 per level).
constexpr int pathLimit = 255;

int scanDirectory(const char* directory);
// Forgets the directories scanned so far.
void resetDirectoryScan();

}  // namespace exminst
