// Helpers shared by the unit and scenario tests of zorbel.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/screen_frame.h"

namespace fs = std::filesystem;

namespace {

// No test reads the configuration of the user who runs it; tests that need the
// settings folder set XDG_CONFIG_HOME themselves.
const bool userConfigurationHidden = setenv("XDG_CONFIG_HOME", "/nonexistent/zorbel-tests", 1) == 0;

}  // namespace

TempDirectory::TempDirectory() {
    char pattern[] = "/tmp/zorbel-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = fs::current_path().string();
    fs::create_directory(path_ + "/C");
    fs::create_directory(path_ + "/A");
    fs::current_path(path_);
}

TempDirectory::~TempDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto& entry : fs::recursive_directory_iterator(path_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
}

std::string TempDirectory::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDirectory::exists(const std::string& name) const {
    return fs::exists(file(name));
}

void freshProgram(int width, int height) {
    scriptReset(width, height);
    resetProgramState();
}

std::string logicalScreen() {
    return scriptScreenText(originRow, originColumn - 1, 16, 40);
}

std::string textRow(int row) {
    return scriptScreenText(originRow + row + 3, originColumn - 1, 1, 40);
}

std::string trimmedRow(int row) {
    std::string text = textRow(row);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

void runZorbelToItsEnd() {
    char program[] = "C:\\ZORBEL.EXE";
    char* argv[] = {program, nullptr};
    try {
        zorbelMain(1, argv);
    } catch (const ScriptExhausted& exhausted) {
        ADD_FAILURE() << exhausted.what();
    }
}

std::string dosLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}
