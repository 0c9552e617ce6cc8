// Which configuration file zorbel reads and writes back: ZORBEL, or the user's settings folder.
#include "config/config_location.h"

#include <string>

#include "platform/dos_files.h"
#include "platform/host_places.h"
#include "support/file_utils.h"

namespace {

std::string userConfigurationFile() {
    std::string folder = hostConfigurationFolder();
    if (folder.empty()) return "";
    if (folder.back() != '\\') folder += '\\';
    return folder + "zorbel\\ZORBEL.CFG";
}

bool refusesReading(const std::string& name) {
    std::string host = dosHostPath(name.c_str());
    return !host.empty() && hostPathRefusesReading(host);
}

}  // namespace

const char* configurationFileName() {
    static std::string name;
    const char* variable = dosGetEnv("ZORBEL");
    // An empty ZORBEL names nothing, as when it is not set.
    name = variable && variable[0] ? variable : userConfigurationFile();
    if (name.empty()) return nullptr;
    // A file, or a folder on its way, that refuses reading is the file in use all the
    // same: reading it fails and says so, where the defaults would hide it.
    if (!fileExists(name.c_str()) && !refusesReading(name)) return nullptr;
    return name.c_str();
}
