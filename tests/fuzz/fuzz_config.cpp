// Fuzzes the configuration line reader and the configuration file reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "platform/scripted.h"

namespace {

// A private directory holds the file that ZORBEL names.
std::string preparedConfigurationPath() {
    char pattern[] = "/tmp/zorbel-fuzz-XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (!directory || chdir(directory) != 0) abort();
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    scriptReset();
    resetProgramState();
    return std::string(directory) + "/ZORBEL.CFG";
}

void applyEveryLine(const uint8_t* data, size_t size) {
    int16_t flags = size > 0 ? static_cast<int16_t>(data[0] & 3) : 0;
    std::string line;
    for (size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == '\n' || line.size() >= 300) {
            std::string text = line;
            text.push_back('\0');
            // The log's reading of the same line first: it must never read past its end.
            if (isLogSettingLine(text.c_str()) && startsLikeSettingLine(text.c_str())) abort();
            applySettingLine(&text[0], flags);
            line.clear();
        } else {
            line.push_back(static_cast<char>(data[i]));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = preparedConfigurationPath();
    resetSettingsState();
    applyEveryLine(data, size);

    resetSettingsState();
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    readConfiguration();
    if (currentProject < 0 || currentProject >= slotCount || projectCount > slotCount) abort();
    return 0;
}
