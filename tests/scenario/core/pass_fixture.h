// A project directory with its configuration and log, and passes run on the scripted keyboard.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "tests/support/test_support.h"

// Key codes of the letters the tests answer with.
constexpr uint16_t keyY = 0x1579;
constexpr uint16_t keyN = 0x316E;
// In a key list: the user waits until a notice has gone before the next key.
constexpr uint16_t waitOutNotice = 0xFFFF;

class PassTest : public ::testing::Test {
   protected:
    // The configuration given, read as at program start, the main screen drawn.
    void configure(const std::string& configuration = "PROJECT=PRJ\nOWNER=Acme\n");
    void writeLog(const std::vector<std::string>& lines, const std::string& name = "ZBDATA.PRJ");
    std::string log(const std::string& name = "ZBDATA.PRJ") const { return dir.read(name); }
    // One pass in the mode with the keys queued first; returns runLogPass's result.
    int runPass(PassMode mode, const std::vector<uint16_t>& keys = {});

    TempDirectory dir;
};

extern const char* const logHeader;
