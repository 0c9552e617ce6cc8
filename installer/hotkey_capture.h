// The hotkey prompt shown for every application file the scan finds.
#pragma once

namespace exminst {

int captureHotkey(const char* path);

}  // namespace exminst
