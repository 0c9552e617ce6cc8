// Where the host keeps a user's settings (the XDG folder or the one under the home
// folder), and the current folder.
#include "platform/host_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

std::string dosForm(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// A relative XDG_CONFIG_HOME is to be ignored: it would depend on the current directory.
bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

std::string hostConfigurationFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (isAbsolute(xdg)) return dosForm(xdg);
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) return "";
    std::string folder = home;
    if (folder.back() != '/') folder += '/';
    return dosForm(folder + ".config");
}

std::string hostCurrentFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool hostPathRefusesReading(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return errno == EACCES;
    return access(path.c_str(), R_OK) != 0;
}
