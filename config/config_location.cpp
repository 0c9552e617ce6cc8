// Where the configuration file in use is: the file the ZORBEL variable names.
#include "config/config_location.h"

#include "platform/dos_files.h"

const char* configurationFileName() {
    const char* name = dosGetEnv("ZORBEL");
    if (!name || name[0] == '\0' || !dosIsRegularFile(name)) return nullptr;
    return name;
}
