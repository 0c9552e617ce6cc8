// exminst: registers the palmtop's .EXM applications in APNAME.LST.
#pragma once
#include <cstdint>

// The installer's own names, kept apart from the host layer's keyboard calls.
namespace exminst {

// The installer's version, shown by its banner and by exminst --version.
constexpr const char* installerVersion = "1.1";

void showBanner();
int scanDirectory(const char* directory);
// Forgets the directories scanned so far.
void resetDirectoryScan();
int captureHotkey(const char* path);
bool driveAPresent();
int editConsoleLine(char* text, const char* allowed, int maximum, int column, int row);
uint16_t readKey();
bool fileExists(const char* path);
uint16_t readCursorShape();
void setCursorShape(uint16_t shape);
int updateApplicationList(uint16_t hotkey, const char* path);
// The whole run; returns the exit status (Ctrl-Break ends it with 0).
int runInstaller();

// Longest directory, pattern or file path the scan builds (a buffer of 256 per level).
constexpr int pathLimit = 255;
// Longest description typed for an application.
constexpr int descriptionLimit = 63;

// Set by Ctrl-Break at the hotkey prompt: the scan unwinds and the run ends with status 0.
extern bool quitRequested;

// Puts the installer's globals back as at program start.
void resetInstaller();

}  // namespace exminst
