// The installer's view of the BIOS and DOS: keys, drive A:, file existence, cursor shape.
#pragma once
#include <cstdint>

// The installer's own names, kept apart from the host layer's keyboard calls.
namespace exminst {

bool driveAPresent();
uint16_t readKey();
bool fileExists(const char* path);
uint16_t readCursorShape();
void setCursorShape(uint16_t shape);

}  // namespace exminst
