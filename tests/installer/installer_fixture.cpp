// The installer's test fixture: temporary drive folders and the scripted host.
#include "tests/installer/installer_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "installer/program_run.h"
#include "platform/scripted.h"

namespace fs = std::filesystem;

// The temporary folder comes first because hostPath builds on root_. The drive variables must be
// set before a test runs the installer, and the two resets clear what an earlier test in the same
// process left.
void InstallerTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "exminst-XXXXXX").string();
    // mkdtemp writes the generated name over the XXXXXX in place, so the string has to be writable
    // and holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    makeFolder("C");
    setenv("DOS_DRIVE_C", hostPath("C").c_str(), 1);
    // Drive A: is present only in the tests that create the folder A.
    setenv("DOS_DRIVE_A", hostPath("A").c_str(), 1);
    scriptReset();
    exminst::resetInstaller();
}

// Write faults, the replace hook and the environment outlive the fixture object, so they are
// undone here before the next test.
void InstallerTest::TearDown() {
    scriptFailWritesAfter(-1);
    scriptSetReplaceHook(nullptr);
    unsetenv("DOS_DRIVE_C");
    unsetenv("DOS_DRIVE_A");
    // Clean-up errors go into this variable instead of being thrown out of TearDown.
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

void InstallerTest::writeText(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(hostPath(name)).parent_path());
    std::ofstream out(hostPath(name), std::ios::binary);
    for (char character : text) {
        if (character == '\n') out << '\r';
        out << character;
    }
}

// Drops each CR, even one without an LF after it, so a stray CR in a file goes unnoticed. A file
// that cannot be opened reads as empty text; use exists to tell the two apart.
std::string InstallerTest::readText(const std::string& name) const {
    std::ifstream in(hostPath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text;
    for (char character : bytes.str()) {
        if (character != '\r') text += character;
    }
    return text;
}

bool InstallerTest::exists(const std::string& name) const {
    return fs::exists(hostPath(name));
}

void InstallerTest::makeFolder(const std::string& name) const {
    fs::create_directories(hostPath(name));
}

void InstallerTest::removeFile(const std::string& name) const {
    fs::remove(hostPath(name));
}

void InstallerTest::makeReadOnly(const std::string& name) const {
    fs::permissions(hostPath(name),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Adds the keys behind those already queued, so several calls build up one sequence in order.
void InstallerTest::pressKeys(const std::vector<uint16_t>& keys) const {
    for (uint16_t key : keys)
        scriptPressKeys({key});
}

// Queues the line without waiting for a reader, so it has to come before the call that will read
// it.
void InstallerTest::typeLine(const char* text) const {
    scriptTypeText(text);
    scriptPressKeys({keys::enter});
}

std::string screenText() {
    return scriptScreenText();
}
