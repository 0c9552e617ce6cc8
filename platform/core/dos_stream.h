// DOS text streams over host files: CR LF on disk, Ctrl-Z ends the text.
#pragma once

struct DosFile;
// A text stream over an open descriptor.
DosFile* dosStreamOn(int descriptor, bool writing, bool binary);
