// Test fixture of the installer: drives C: and A: on a fresh temporary folder, scripted host.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace keys {
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t esc = 0x011B;
constexpr uint16_t ctrlBreak = 0x0000;
constexpr uint16_t space = 0x3920;
constexpr uint16_t f1 = 0x3B00;
constexpr uint16_t altA = 0x1E00;
constexpr uint16_t home = 0x4700;
constexpr uint16_t end = 0x4F00;
constexpr uint16_t left = 0x4B00;
constexpr uint16_t right = 0x4D00;
constexpr uint16_t up = 0x4800;
constexpr uint16_t down = 0x5000;
constexpr uint16_t ins = 0x5200;
constexpr uint16_t del = 0x5300;
constexpr uint16_t backspace = 0x0E08;
constexpr uint16_t tab = 0x0F09;
constexpr uint16_t ctrlC = 0x2E03;
constexpr uint16_t ctrlK = 0x250B;
constexpr uint16_t ctrlU = 0x1615;
}  // namespace keys

class InstallerTest : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;

    // Host files named relative to the temporary folder, whose C and A stand for the drives.
    std::string hostPath(const std::string& name) const { return root_ + "/" + name; }
    // Writes the text with every LF stored as CR LF, creating the folders on the way.
    void writeText(const std::string& name, const std::string& text) const;
    // Reads the file back with CR LF shown as LF.
    std::string readText(const std::string& name) const;
    bool exists(const std::string& name) const;
    void makeFolder(const std::string& name) const;
    void removeFile(const std::string& name) const;
    // Takes every write permission away, which makes the file read-only to the host layer.
    void makeReadOnly(const std::string& name) const;

    void pressKeys(const std::vector<uint16_t>& keys) const;
    // Types the description and accepts it with Enter.
    void typeLine(const char* text) const;

   private:
    std::string root_;
};

// The whole screen as text, rows joined by line feeds.
std::string screenText();
