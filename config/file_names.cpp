// The file names of the active project, composed from its PATH and code.
#include "config/file_names.h"

#include <cstring>

#include "config/settings.h"
#include "support/file_utils.h"
#include "support/format_text.h"

char logFileName[fileNameSize] = "";
char workFileName[fileNameSize] = "";
char reportFileName[fileNameSize] = "";
char billFileName[fileNameSize] = "";
char configWorkFileName[fileNameSize] = "";

namespace {

char pathBuffer[fileNameSize];

size_t pathLength() {
    const ProjectSlot& slot = activeSlot();
    return strnlen(slot.path, sizeof slot.path);
}

}  // namespace

// The whole PATH is kept: it ends in the backslash that separates it from the name.
const char* dataPath(const char* name) {
    size_t length = pathLength();
    if (length + strlen(name) >= sizeof pathBuffer) {
        pathBuffer[0] = '\0';
        return pathBuffer;
    }
    memcpy(pathBuffer, activeSlot().path, length);
    strcpy(pathBuffer + length, name);
    return pathBuffer;
}

int composeFileName(char* name, const char* stem, const char* extension) {
    if (pathLength() + strlen(stem) + 1 + strlen(extension) >= fileNameSize) {
        name[0] = '\0';
        return -1;
    }
    formatText(name, fileNameSize, "%s.%s", dataPath(stem), extension);
    return 0;
}

// The work file shares the logs' stem: a project BAK anywhere in the configuration
// would have its log taken for the work file of every pass, and emptied by it.
static bool someProjectIsBak() {
    int count = projectCount > 0 ? projectCount : 1;
    for (int slot = 0; slot < count; ++slot) {
        char code[4];
        copyText(code, projectSlots[slot].project);
        toUpperText(code);
        if (strcmp(code, "BAK") == 0) return true;
    }
    return false;
}

static int composeWorkFileName() {
    if (someProjectIsBak()) return composeFileName(workFileName, "~ZBDATA", "tmp");
    return composeFileName(workFileName, "ZBDATA", "bak");
}

// The code is an extension beside the PATH: a separator in it would name another folder.
static bool codeHoldsPath() {
    return strpbrk(activeCode, "\\/:") != nullptr;
}

int buildFileNames() {
    int refused = codeHoldsPath() ? -1 : 0;
    refused |= composeFileName(logFileName, "ZBDATA", activeCode);
    refused |= composeWorkFileName();
    refused |= composeFileName(reportFileName, "ZBREP", activeCode);
    refused |= composeFileName(billFileName, "ZBBILL", activeCode);
    refused |= composeFileName(configWorkFileName, "~ZBCFG", "tmp");
    return refused != 0 ? -1 : 0;
}

void resetFileNamesState() {
    logFileName[0] = '\0';
    workFileName[0] = '\0';
    reportFileName[0] = '\0';
    billFileName[0] = '\0';
    configWorkFileName[0] = '\0';
}
