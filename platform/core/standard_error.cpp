// DOS handle 2: held by the backend while it shows the program.
#include "platform/core/host_backend.h"
#include "platform/dos_files.h"

void dosWriteStandardError(const char* text) {
    if (text) hostBackend().standardError(text);
}
