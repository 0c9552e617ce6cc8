// Formatted output of the installer: the console and the standard error stream.
#pragma once
#include "platform/portable.h"

namespace exminst {

// printf-style text onto the teletype console ("\n" down, "\r" back to the left edge).
void printConsole(const char* format, ...) ZORBEL_PRINTF_ARGUMENTS(1, 2);
// printf-style text onto the standard error stream.
void printError(const char* format, ...) ZORBEL_PRINTF_ARGUMENTS(1, 2);

}  // namespace exminst
