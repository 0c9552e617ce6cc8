// Text files and texts shared by the program: lines, copies, replacement, case.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos_files.h"

// The last character read (10 after a line), or -1 at the end with nothing read. An LF
// and a CR LF each end a line, kept as one LF; a CR alone only in a file without any LF
// (dosLoneCrEndsLine), else it is dropped. length, when given, receives
// the number of characters stored.
int readLine(DosFile* file, char* buffer, int size, size_t* length = nullptr);
// Ends text at its first CR or LF; returns the length that is left.
size_t cutAtFirstLineEnd(char* text);
const char* baseName(const char* path);
int fileExists(const char* name);
// 0, -1 when a file cannot be opened, or -2 when a write failed (the copy is then removed).
int copyTextFile(const char* source, const char* destination);
// The same into a work file (created fresh, owner only, removed if a signal ends the run).
int copyToWorkFile(const char* source, const char* work);
DosFile* openForReading(const char* name);
// A new file of the name, never written through a link (a link there refuses it).
DosFile* openForWriting(const char* name);
// A work file of the name, to be put in place with replaceFile or dosPutInPlace.
DosFile* openWorkFile(const char* name);
// 0, or -1 when a write, the flush or the close failed.
int closeFile(DosFile* file);
// 0, or -1 when the write failed.
int writeText(DosFile* file, const char* text);
int deleteFile(const char* name);
int renameFile(const char* oldName, const char* newName);
// 0 when the new file now bears the old name; "Delete ERROR" / "Rename ERROR" otherwise.
int replaceFile(const char* newName, const char* oldName);
int toUpperText(char* text);
int containsNoCase(const char* text, const char* part);
// containsNoCase of a text of the given length whose buffer can be read in whole blocks of
// sixteen past it (a LineBuffer): the places of the part's first character are found
// sixteen at a time, without a call per place.
bool blockContainsNoCase(const char* text, size_t length, const char* part);
// Copies at most capacity - 1 characters and closes with a NUL.
void copyText(char* destination, size_t capacity, const char* source);
template <size_t N>
void copyText(char (&destination)[N], const char* source) {
    copyText(destination, N, source);
}

// Letters a to z as A to Z; every other byte, also 128 to 255, as it is.
inline char upperAscii(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                                : character;
}
// Appends fill until text is at least length characters; text must hold length + 1 bytes.
void padTo(char* text, int length, const char* fill);
// True when text begins with part, ASCII letters compared regardless of case.
bool startsWithNoCase(const char* text, const char* part);
// A decimal as settings and log lines write it: leading white space, an optional sign,
// digits up to the first other character; no digits give 0. The low 32 bits.
int32_t decimalValue(const char* text);
