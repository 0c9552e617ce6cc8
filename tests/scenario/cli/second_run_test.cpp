// A command run a second time in the same process, on the same files, does what the first
// run did: no state of one run leaks into the next (the zorbel of a test, or a program that
// runs several commands, has no fresh process in between).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const std::string logBytes =
    "Zorbel v1.5 - PRJ - Acme\r\n"
    "01/12/2026\t08.00\t00.30\t18.00\tDesign review with a description longer than the "
    "entry form keeps\r\n"
    "WAGE=60.00\r\n"
    "VAT=19.0\r\n"
    "02/12/2026\t09.00\t00.00\t13.00\tBuild\r\n"
    "21/12/2026\t08.00\t00.00\t09.00\tCall\r\n"
    "WAGES=70\r\n"
    "20/12/2026\t10.00\t00.00\t09.00\tEnd before start\r\n";

const char* const configuration = "PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\nINVOICE=2026-7\n";

struct Outcome {
    int status;
    std::string out, err, log;
    bool operator==(const Outcome& other) const {
        return status == other.status && out == other.out && err == other.err && log == other.log;
    }
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << "status " << outcome.status << "\nout:\n"
                  << outcome.out << "err:\n"
                  << outcome.err << "log:\n"
                  << outcome.log;
}

class SecondRun : public ::testing::TestWithParam<std::vector<std::string>> {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        setenv("LC_ALL", "C", 1);
        dir.write("ZORBEL.CFG", configuration);
        for (const auto& item : std::filesystem::directory_iterator(dir.path()))
            namesBefore.insert(item.path().filename().string());
    }

    // The log and the configuration as before, and nothing the last run made (bills,
    // backups) left beside them.
    void putFilesBack() {
        dir.write("ZORBEL.CFG", configuration);
        for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
            std::string name = item.path().filename().string();
            if (namesBefore.count(name) == 0 && name != "ZBDATA.PRJ")
                std::filesystem::remove_all(item.path());
        }
        dir.write("ZBDATA.PRJ", logBytes);
    }

    // The run's share of what the program wrote since the reset.
    Outcome run(const std::vector<std::string>& words) {
        size_t outBefore = scriptStandardOutput().size();
        size_t errBefore = scriptStandardError().size();
        scriptSetClock(2026, 12, 22, 12, 0, 0);
        int status = zorbelWithWords(words);
        return {status, scriptStandardOutput().substr(outBefore),
                scriptStandardError().substr(errBefore), dir.read("ZBDATA.PRJ")};
    }

    TempDirectory dir;
    std::set<std::string> namesBefore;
};

TEST_P(SecondRun, BehavesAsTheFirst) {
    putFilesBack();
    freshProgram();
    Outcome first = run(GetParam());
    putFilesBack();
    Outcome second = run(GetParam());
    EXPECT_EQ(second, first);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SecondRun,
    ::testing::Values(
        std::vector<std::string>{"total", ""}, std::vector<std::string>{"total", "--bill", ""},
        std::vector<std::string>{"export", "--csv"},
        std::vector<std::string>{"export", "--json", "12/2026"},
        std::vector<std::string>{"report", "--from", "01/12/2026", "--to", "22/12/2026"},
        std::vector<std::string>{"start", "Next"}, std::vector<std::string>{"stop", "Done"},
        std::vector<std::string>{"add", "22/12/2026", "09:00", "10:30", "Later"},
        std::vector<std::string>{"status"}, std::vector<std::string>{"check"},
        std::vector<std::string>{"continue"}, std::vector<std::string>{"cancel"},
        std::vector<std::string>{"undo"}, std::vector<std::string>{"close", ""},
        std::vector<std::string>{"log", "--from", "01/12/2026", "--to", "22/12/2026"},
        std::vector<std::string>{"export", "--timeclock"}),
    [](const auto& run) {
        std::string name;
        for (const std::string& word : run.param) {
            for (char character : word)
                if (std::isalnum(static_cast<unsigned char>(character))) name += character;
        }
        return name + std::to_string(run.index);
    });

}  // namespace
