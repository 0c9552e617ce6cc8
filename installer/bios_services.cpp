// The installer's view of the BIOS and DOS: keys, drive A:, file existence, cursor shape.
#include "installer/bios_services.h"

#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace exminst {

namespace {
// Drive type of a removable drive with change detection.
constexpr int removableWithChangeLine = 2;
}  // namespace

uint16_t readKey() {
    return ::readKey();
}

bool driveAPresent() {
    return dosDriveType(0) == removableWithChangeLine;
}

bool fileExists(const char* path) {
    DosFindData found;
    if (dosFindFirst(path, dosAttributeNormal, &found) != 0) return false;
    dosFindClose(&found);
    return true;
}

uint16_t readCursorShape() {
    return videoCursorShape();
}

void setCursorShape(uint16_t shape) {
    videoSetCursorShape(shape);
}

}  // namespace exminst
