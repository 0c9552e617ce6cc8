// DOS file services: names with drive letters and backslashes, text streams with CR LF.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A text stream; its state belongs to the host layer.
struct DosFile;

// Ctrl-Z: the end of a DOS text, whatever stands after it in the file.
constexpr unsigned char dosEndOfText = 0x1A;

// Text modes "r", "w" and "a". Reading drops a CR before an LF and ends at Ctrl-Z;
// writing stores every LF as CR LF. Returns nullptr when the file cannot be opened.
// "w" creates the file fresh and never writes through a link: a regular file of the
// name is replaced (its mode, owner and group kept), a link or any other entry refuses
// it; until the stream is closed, a quit by signal removes the incomplete file.
// "a" appends to an existing file, also behind a link, and creates a missing one fresh.
DosFile* dosOpen(const char* name, const char* mode);
// A work file, created fresh as "w" does but readable by its owner only. A quit by
// signal removes it until dosReplace or dosPutInPlace puts it in place, dosDelete
// removes it or dosKeepFile keeps it. nullptr when it cannot be created.
DosFile* dosCreateWorkFile(const char* name);
// The same for bytes that are no text (a PDF): written as they are, no CR added.
DosFile* dosCreateBinaryWorkFile(const char* name);
// The program keeps the work file on purpose (it holds content found nowhere else).
void dosKeepFile(const char* name);
// Removes every work file and incomplete "w" file still registered; the host calls it
// when a signal ends the program.
void dosRemoveWorkFiles();
// Next character, or -1 at the end of the file.
int dosGetc(DosFile* file);
// 0, or -1 when the write failed (disk full, quota, injected fault).
int dosPutc(DosFile* file, int character);
int dosWrite(DosFile* file, const char* text);
// Reads one line: its characters and its line end into buffer, at most size - 1, closed
// by a NUL. An LF and a CR LF each end a line, stored as one LF; a CR alone ends a line
// only in a file without any LF (dosLoneCrEndsLine), else it is dropped. Returns the
// last character read (10 after a line, also for a last line without one), or -1 at the
// end with nothing read; length, when given, receives the number of characters stored.
// The rest of buffer is left as it was.
int dosReadLine(DosFile* file, char* buffer, int size, size_t* length = nullptr);
// Whether a CR that no LF follows ends a line in this text stream: only in a file that
// holds no LF at all (its lines end in CR alone). In a file of CR LF or LF lines such a
// CR is a stray byte inside a line. Found out once, at the first lone CR.
bool dosLoneCrEndsLine(DosFile* file);
// True once the stream has read a NUL, or a Ctrl-Z with more bytes after it: the text
// read would lose bytes if the file were rewritten from it.
bool dosReadLostBytes(DosFile* file);
void dosRewind(DosFile* file);
// True once any write on the stream has failed.
bool dosWriteFailed(DosFile* file);
// The stream, just created for writing, is compared with the named file as it is written:
// while the two agree nothing reaches the disk, and at the first difference the equal part
// is written after all. False (the stream writes as usual) when the file cannot be read.
bool dosShadowFile(DosFile* file, const char* name);
// Writes text and a line end to the stream to as the bytes that the last dosReadLine of
// from read it from, when text is that line's text (its LF aside) and those bytes are what
// writing it gives: no copy of the text, and a stream that shadows from's file at the
// line's place only counts them. False, and nothing written, for any other text, a line
// whose bytes differ from its text written (a line not ended by CR LF, a stray CR
// dropped, a line cut by the buffer's size or read in pieces), or after another read.
// readable: how many bytes of text's buffer may be read whatever its length (0: none past
// its NUL).
bool dosWriteLineAsRead(DosFile* from, DosFile* to, const char* text, size_t readable = 0);
// Ends the comparison: 1 when everything written equals the shadowed file, whose bytes are
// then not in the stream's file, which stays empty; 0 when the stream's file holds all that
// was written; -1 when a write failed.
int dosEndShadow(DosFile* file);
// Flushes and closes; 0, or -1 when a write, the flush or the close failed. A stream that
// still shadows a file (no dosEndShadow) writes the equal part first: its file then holds
// all that was written.
int dosClose(DosFile* file);
// Flushes and makes the content durable on disk; 0 or -1.
int dosSync(DosFile* file);
// The length in bytes of a file opened for reading, -1 when it cannot be told.
long dosFileLength(DosFile* file);
// Up to length raw bytes from offset of a file opened for reading, whatever the stream
// has read so far: the count read (0 at the end), or -1 on failure. For reading a
// file's end without reading all of it.
long dosReadAt(DosFile* file, long offset, char* buffer, size_t length);
// Bytes read from files through this layer since the program started (tests count them).
extern long long dosBytesRead;

constexpr int dosAttributeNormal = 0x00;
constexpr int dosAttributeReadOnly = 0x01;
constexpr int dosAttributeDirectory = 0x10;

struct DosFindData {
    char name[13];  // 8.3, upper case as DOS shows it
    uint8_t attribute;
    long size;
    void* search;  // owned by the host layer
};

// Wildcards * and ? in the last part. 0 when an entry was found, -1 otherwise.
// Mask 0 finds normal files; 0x10 also subdirectories.
int dosFindFirst(const char* pattern, int attributeMask, DosFindData* found);
int dosFindNext(DosFindData* found);
// Ends a search early (a search that ran out is already closed).
void dosFindClose(DosFindData* found);
// The host names in the pattern's directory that no search can show, being no DOS 8.3
// names (a folder LONGDIRNAME, a file my-application.exm); the host's hidden names
// (a point first) aside. In host spelling, sorted.
std::vector<std::string> dosNamesBeyondDos(const char* pattern);

// Which file or directory a name reaches on the host, links followed: two names with
// the same identity are the same place.
struct DosFileIdentity {
    uint64_t device;
    uint64_t inode;
};
// False when there is nothing at the name.
bool dosFileIdentity(const char* name, DosFileIdentity* identity);

// What tells whether a file was changed: its place, its size and the times of its last
// write and of its last change of any kind (the latter no program can set back), in
// nanoseconds. A file written by anyone since carries another stamp.
struct DosFileStamp {
    uint64_t device;
    uint64_t inode;
    int64_t size;
    int64_t modified;
    int64_t changed;
};
// False when there is nothing at the name (links followed).
bool dosFileStamp(const char* name, DosFileStamp* stamp);
bool operator==(const DosFileStamp& one, const DosFileStamp& other);
// The file's present content under a second name, with the file's mode: a second link to
// it where the file system allows one (the file is only ever replaced, never written in
// place), else a durable copy. 0, or -1 (nothing left at copyName).
int dosSaveCopy(const char* name, const char* copyName);

// 0 on success, -1 on failure; a file without write permission cannot be deleted.
int dosDelete(const char* name);
// 0 on success, -1 on failure; fails when the new name exists, as on DOS.
int dosRename(const char* oldName, const char* newName);
// Gives the new file the old file's name: the new content is made durable first and
// at every instant the old name holds either the complete old or the complete new file.
// 0 on success, -1 when the old file could not be replaced (read-only, missing new file).
// The new file takes the old one's mode, owner and group (the usual mode of a new file
// when there is none). The old content stays on disk under a hidden second name until
// dosReleaseReplaced, the next replacement or the end of the program: freeing a large
// file's blocks takes a while, which no one should wait for inside a pass.
int dosReplace(const char* newName, const char* oldName);
// Frees the old content that the last dosReplace kept.
void dosReleaseReplaced();
// The same for a file the program alone keeps (a backup copy, a print file): a link or
// any other entry that is no regular file in the old name's place refuses it (-1).
int dosPutInPlace(const char* newName, const char* oldName);
// Files created from now on (print files, copies, lists, a backup) are never more open
// to the group and to others than the model file: a private log gets private copies. nullptr (or
// a model that is not there) lifts the limit.
void dosLimitNewFileModes(const char* modelName);
// True when the name itself is a symbolic link.
bool dosIsLink(const char* name);
bool dosIsReadOnly(const char* name);
bool dosIsDirectory(const char* name);
// The name taken as it is, without wildcards: true for an existing normal file.
bool dosIsRegularFile(const char* name);
// True when the file holds a NUL byte, or a Ctrl-Z followed by anything but Ctrl-Z, CR
// and LF: reading it as text lines would lose bytes, so it must not be rewritten from
// what was read.
bool dosTextWouldLoseBytes(const char* name);

// Exclusive lock on the directory that holds the named file, for the length of a
// pass; a file behind a link also locks the folder of the real file, so that two names
// of one log never both write it. Returns a handle >= 0, -1 when another process holds
// it, or dosLockNoDirectory when the directory is not there.
constexpr int dosLockNoDirectory = -2;
int dosLockDirectoryOf(const char* name);
// The same, trying again for up to so many milliseconds while another process holds it.
int dosLockDirectoryWithin(const char* name, long milliseconds);
void dosUnlock(int handle);

// Scope guards: whichever way a scope is left (also by an exception, as when the test
// script runs out of keys inside a key wait), the lock is released, the stream closed.
struct HeldDirectoryLock {
    int handle;
    ~HeldDirectoryLock() {
        if (handle >= 0) dosUnlock(handle);
    }
};
struct OpenDosFile {
    DosFile* file;
    ~OpenDosFile() {
        if (file) dosClose(file);
    }
};

// The host path a DOS name stands for ("" when its drive is not mapped).
std::string dosHostPath(const char* name);
// The running program's absolute path in DOS form (backslashes).
std::string dosProgramPath(const char* argv0);
// nullptr when not set.
const char* dosGetEnv(const char* name);
// BIOS disk service 13h function 15h: 2 when the drive (0 = A:) is present.
int dosDriveType(int drive);
// Standard error (DOS handle 2). Held back while the terminal shows the program
// and written when it has been restored.
void dosWriteStandardError(const char* text);
