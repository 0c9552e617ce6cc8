// The installer's run from the instructions to the closing banner.
#pragma once
#include <cstdint>

namespace exminst {

// The installer's version, shown by its banner and by exminst --version.
constexpr const char* installerVersion = "1.1";

void showBanner();
// The whole run; returns the exit status (Ctrl-Break ends it with 0).
int runInstaller();

// Set by Ctrl-Break at the hotkey prompt: the scan unwinds and the run ends with status 0.
extern bool quitRequested;

// Puts the installer's globals back as at program start.
void resetInstaller();

}  // namespace exminst
