// Which configuration file is in use: ZORBEL when set, else the user's settings folder.
#include "config/config_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/test_support.h"

namespace {

// A variable of the case: nullptr leaves it unset; "@" stands for the temporary folder.
struct Case {
    const char* name;
    const char* zorbel;
    const char* xdgConfigHome;
    const char* home;
    const char* files;     // files made before the lookup, separated by blanks
    const char* expected;  // nullptr: no configuration file in use
};

const Case cases[] = {
    {"ZORBEL set decides", "@/own.cfg", "@/xdg", "@/home", "own.cfg xdg/zorbel/ZORBEL.CFG",
     "@/own.cfg"},
    {"ZORBEL set, its file missing: no fallback", "@/own.cfg", "@/xdg", "@/home",
     "xdg/zorbel/ZORBEL.CFG", nullptr},
    {"ZORBEL relative, as today", "own.cfg", nullptr, "@/home", "own.cfg", "own.cfg"},
    {"unset, file in XDG_CONFIG_HOME", nullptr, "@/xdg", "@/home", "xdg/zorbel/ZORBEL.CFG",
     "@/xdg/zorbel/ZORBEL.CFG"},
    {"unset, no file anywhere", nullptr, "@/xdg", "@/home", "", nullptr},
    {"empty ZORBEL counts as unset", "", "@/xdg", "@/home", "xdg/zorbel/ZORBEL.CFG",
     "@/xdg/zorbel/ZORBEL.CFG"},
    {"XDG_CONFIG_HOME elsewhere hides ~/.config", nullptr, "@/xdg", "@/home",
     "home/.config/zorbel/ZORBEL.CFG", nullptr},
    {"XDG_CONFIG_HOME unset: ~/.config", nullptr, nullptr, "@/home",
     "home/.config/zorbel/ZORBEL.CFG", "@/home/.config/zorbel/ZORBEL.CFG"},
    {"relative XDG_CONFIG_HOME is ignored", nullptr, "xdg", "@/home",
     "xdg/zorbel/ZORBEL.CFG home/.config/zorbel/ZORBEL.CFG", "@/home/.config/zorbel/ZORBEL.CFG"},
    {"neither XDG_CONFIG_HOME nor HOME", nullptr, nullptr, nullptr, "", nullptr},
    {"a folder named ZORBEL.CFG is no file", nullptr, "@/xdg", "@/home",
     "xdg/zorbel/ZORBEL.CFG/inside", nullptr},
};

std::string expand(const char* text, const std::string& folder) {
    std::string value = text;
    if (value.rfind("@", 0) == 0) value.replace(0, 1, folder);
    return value;
}

void setVariable(const char* name, const char* value, const std::string& folder) {
    if (value)
        setenv(name, expand(value, folder).c_str(), 1);
    else
        unsetenv(name);
}

// DOS form: the program's names separate folders with backslashes.
std::string dosForm(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

class ConfigLocation : public ::testing::Test {
   protected:
    void TearDown() override {
        unsetenv("ZORBEL");
        setenv("XDG_CONFIG_HOME", "/nonexistent/zorbel-tests", 1);
        if (home)
            setenv("HOME", home->c_str(), 1);
        else
            unsetenv("HOME");
    }
    std::unique_ptr<std::string> home{getenv("HOME") ? new std::string(getenv("HOME")) : nullptr};
};

TEST_F(ConfigLocation, FollowsZorbelThenTheSettingsFolder) {
    for (const Case& c : cases) {
        TempDirectory directory;
        std::string files = c.files;
        for (size_t start = 0; start < files.size();) {
            size_t end = files.find(' ', start);
            std::string file = files.substr(start, end == std::string::npos ? end : end - start);
            std::filesystem::create_directories(
                std::filesystem::path(directory.file(file)).parent_path());
            directory.write(file, "PROJECT=XDG\r\n");
            start = end == std::string::npos ? files.size() : end + 1;
        }
        setVariable("ZORBEL", c.zorbel, directory.path());
        setVariable("XDG_CONFIG_HOME", c.xdgConfigHome, directory.path());
        setVariable("HOME", c.home, directory.path());
        const char* found = configurationFileName();
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name << ": " << found;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            std::string expected = expand(c.expected, directory.path());
            // ZORBEL is used as the user wrote it; the settings folder comes in DOS form.
            if (!c.zorbel || !c.zorbel[0]) expected = dosForm(expected);
            EXPECT_EQ(found, expected) << c.name;
        }
    }
}

}  // namespace
