// Formatted output of the installer onto the console and the standard error stream.
#include "installer/installer_output.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"
#include "platform/dos_files.h"

namespace exminst {

namespace {
// Room for the longest text the installer prints: a full path inside a message.
constexpr int outputLimit = 640;
}  // namespace

void printConsole(const char* format, ...) {
    char text[outputLimit];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    consolePrint(text);
}

void printError(const char* format, ...) {
    char text[outputLimit];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    dosWriteStandardError(text);
}

}  // namespace exminst
