// Writing the active project back at exit: the rewrite, its failures, full disks and crashes.
#include "config/last_project.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

const std::string threeProjects =
    "; my projects\r\n"
    "TITLE=Hours  \r\n"
    "LASTPROJECT=0\r\n"
    "PROJECT=AAA\r\nOWNER=First Client\r\nWAGE=45.50\r\n"
    "\r\n"
    "PROJECT=BBB\r\n; B is internal work\r\n"
    "PROJECT=CCC\r\nREPORT_FORM=%d\t%s\r\n"
    "last line without end";

std::string withLastProject(const std::string& digit) {
    std::string text = threeProjects;
    text.replace(text.find("LASTPROJECT=0"), 13, "LASTPROJECT=" + digit);
    return text;
}

class LastProject : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        setenv("ZORBEL", "ZORBEL.CFG", 1);
    }
    void TearDown() override {
        scriptFailWritesAfter(-1);
        scriptSetReplaceHook(nullptr);
        unsetenv("ZORBEL");
    }
    // Reads the configuration as at start; the work file stands where the last pass put it.
    void start(const std::string& content) {
        directory.write("ZORBEL.CFG", content);
        ASSERT_EQ(readConfiguration(), 0);
        copyText(configWorkFileName, "~ZBCFG.tmp");
    }
    // The same, with the configuration in home/, a file system of its own, named by name.
    void startOnAnotherDevice(const std::string& name) {
        std::filesystem::create_directory(directory.file("home"));
        directory.write("home/ZORBEL.CFG", threeProjects);
        setenv("ZORBEL", name.c_str(), 1);
        ASSERT_EQ(readConfiguration(), 0);
        copyText(configWorkFileName, "~ZBCFG.tmp");
        scriptPutOnOtherDevice(directory.file("home"));
    }
    TempDirectory directory;
};

TEST_F(LastProject, ThirdProjectActiveAtQuitRewritesOnlyTheValue) {
    start(threeProjects);
    EXPECT_EQ(currentProject, 0);
    currentProject = 2;  // the user picked the third project
    EXPECT_EQ(writeLastProject(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), withLastProject("2"));
    EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));

    // The next start opens the same project.
    freshProgram();
    ASSERT_EQ(readConfiguration(), 0);
    EXPECT_STREQ(activeCode, "CCC");
}

TEST_F(LastProject, KeepsTheTextAroundTheValue) {
    start("PROJECT=A\r\nPROJECT=B\r\nLastProject = 3\r\n");
    currentProject = 1;
    EXPECT_EQ(writeLastProject(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), "PROJECT=A\r\nPROJECT=B\r\nLastProject = 1\r\n");
}

TEST_F(LastProject, WithoutLastProjectLineOrProjectsNothingChanges) {
    const std::string content = "OWNER=Nobody\r\nGRANULARITY=30\r\n";
    start(content);
    EXPECT_EQ(currentProject, 0);
    EXPECT_EQ(writeLastProject(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), content);

    start("LASTPROJECT=5\r\n");
    EXPECT_EQ(writeLastProject(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), "LASTPROJECT=0\r\n");
}

TEST_F(LastProject, NothingToRewriteWithoutAConfigurationFile) {
    copyText(configWorkFileName, "~ZBCFG.tmp");
    EXPECT_EQ(writeLastProject(), -1);
    unsetenv("ZORBEL");
    EXPECT_EQ(writeLastProject(), -1);
    EXPECT_FALSE(directory.exists("ZORBEL.CFG"));
    EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));
}

TEST_F(LastProject, WorkFileThatCannotBeCreatedIsReported) {
    start(threeProjects);
    copyText(configWorkFileName, "NODIR\\~ZBCFG.tmp");
    EXPECT_EQ(writeLastProject(), -1);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), threeProjects);
}

// Copying the lines as text would cut them at a NUL and end the file at a Ctrl-Z.
TEST_F(LastProject, NulOrCtrlZInsideLeavesTheConfigurationAsItIs) {
    for (const char* mark : {"\x1A", "\0"}) {
        const std::string content = threeProjects + "\r\n" + std::string(mark, 1) + "after\r\n";
        start(content);
        currentProject = 2;
        EXPECT_EQ(writeLastProject(), -1);
        EXPECT_EQ(directory.read("ZORBEL.CFG"), content);
        EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));
    }
}

// A pass of another zorbel in the same directory holds the lock on the shared work file.
TEST_F(LastProject, AnotherProgramsPassKeepsTheConfigurationAsItIs) {
    start(threeProjects);
    int lock = dosLockDirectoryOf(configWorkFileName);
    ASSERT_GE(lock, 0);
    directory.write("~ZBCFG.tmp", "their work");
    currentProject = 2;
    EXPECT_EQ(writeLastProject(), -1);
    dosUnlock(lock);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), threeProjects);
    EXPECT_EQ(directory.read("~ZBCFG.tmp"), "their work");
}

TEST_F(LastProject, ReadOnlyConfigurationKeepsItsContent) {
    start(threeProjects);
    currentProject = 1;
    chmod(directory.file("ZORBEL.CFG").c_str(), 0444);
    std::string waiting = "(the program did not wait for a key)";
    try {
        writeLastProject();
    } catch (const ScriptExhausted& exhausted) {
        waiting = exhausted.what();
    }
    EXPECT_NE(waiting.find("Delete ERROR"), std::string::npos) << waiting;
    scriptPressKeys({keyEnter});
    EXPECT_EQ(writeLastProject(), -1);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), threeProjects);
    EXPECT_EQ(directory.read("~ZBCFG.tmp"), withLastProject("1"));
}

TEST_F(LastProject, FailedWritesLeaveTheConfigurationAsItWas) {
    start(threeProjects);
    currentProject = 2;
    // Budgets count characters as the program writes them, LF for CR LF.
    const long size = static_cast<long>(threeProjects.size()) - 11;
    for (long budget = 0; budget < size; budget += 7) {
        directory.write("ZORBEL.CFG", threeProjects);
        scriptFailWritesAfter(budget);
        EXPECT_EQ(writeLastProject(), -1) << "writes fail after " << budget;
        scriptFailWritesAfter(-1);
        EXPECT_EQ(directory.read("ZORBEL.CFG"), threeProjects) << "writes fail after " << budget;
        EXPECT_FALSE(directory.exists("~ZBCFG.tmp")) << "writes fail after " << budget;
    }
    EXPECT_EQ(writeLastProject(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"), withLastProject("2"));
}

int crashAtStep = 0;
struct SimulatedCrash {};
void crashHook(int step) {
    if (step == crashAtStep) throw SimulatedCrash{};
}

TEST_F(LastProject, ACrashNeverLeavesTheUserWithoutAConfiguration) {
    start(threeProjects);
    currentProject = 2;
    int crashes = 0;
    for (crashAtStep = 1; crashAtStep <= 8; ++crashAtStep) {
        directory.write("ZORBEL.CFG", threeProjects);
        scriptSetReplaceHook(crashHook);
        try {
            writeLastProject();
        } catch (const SimulatedCrash&) {
            ++crashes;
        }
        scriptSetReplaceHook(nullptr);
        ASSERT_TRUE(directory.exists("ZORBEL.CFG")) << "crash at step " << crashAtStep;
        std::string content = directory.read("ZORBEL.CFG");
        EXPECT_TRUE(content == threeProjects || content == withLastProject("2"))
            << "crash at step " << crashAtStep;
    }
    EXPECT_GE(crashes, 2);
}

// A notice stands on the screen for about 1.5 s of the test clock.
bool noticeShownSince(long milliseconds) {
    return scriptElapsedMilliseconds() - milliseconds >= 1000;
}

// The work file lies in the PATH folder, the configuration on another file system: the
// rename between them fails, and the copy goes next to the configuration, however its
// name is written.
TEST_F(LastProject, ConfigurationOnAnotherFileSystemIsSavedBesideIt) {
    const std::string names[] = {directory.file("home/ZORBEL.CFG"), "home/ZORBEL.CFG",
                                 "home\\ZORBEL.CFG"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        startOnAnotherDevice(name);
        currentProject = 2;
        EXPECT_EQ(writeLastProject(), 0);
        EXPECT_EQ(directory.read("home/ZORBEL.CFG"), withLastProject("2"));
        EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));
        EXPECT_FALSE(directory.exists("home/~ZBCFG.tmp"));
    }
}

// No copy can be made beside the configuration (a link stands in its place, or the
// folder takes no new file): the configuration stays, no work file is left, a notice says so.
TEST_F(LastProject, LinkInPlaceOfTheCopyBesideTheConfigurationIsReported) {
    startOnAnotherDevice(directory.file("home/ZORBEL.CFG"));
    ASSERT_EQ(
        symlink(directory.file("elsewhere").c_str(), directory.file("home/~ZBCFG.tmp").c_str()), 0);
    currentProject = 2;
    long started = scriptElapsedMilliseconds();
    EXPECT_EQ(writeLastProject(), -1);
    EXPECT_TRUE(noticeShownSince(started));
    EXPECT_EQ(directory.read("home/ZORBEL.CFG"), threeProjects);
    EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));
    EXPECT_FALSE(directory.exists("elsewhere"));
}

// Root writes into every folder: the write-back runs in a child that has become nobody.
TEST_F(LastProject, ReadOnlyConfigurationFolderOnAnotherFileSystemIsReported) {
    startOnAnotherDevice(directory.file("home/ZORBEL.CFG"));
    currentProject = 2;
    chmod(directory.path().c_str(), 0777);
    chmod(directory.file("home/ZORBEL.CFG").c_str(), 0644);
    chmod(directory.file("home").c_str(), 0555);
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        long started = scriptElapsedMilliseconds();
        bool refused = writeLastProject() == -1;
        _exit(refused && noticeShownSince(started) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(directory.file("home").c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(directory.read("home/ZORBEL.CFG"), threeProjects);
    EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));
}

TEST_F(LastProject, LinkInPlaceOfTheWorkFileLeavesItsTargetAlone) {
    start(threeProjects);
    directory.write("precious", "precious");
    ASSERT_EQ(symlink(directory.file("precious").c_str(), directory.file("~ZBCFG.tmp").c_str()), 0);
    currentProject = 2;
    EXPECT_EQ(writeLastProject(), -1);
    EXPECT_EQ(directory.read("precious"), "precious");
    EXPECT_EQ(directory.read("ZORBEL.CFG"), threeProjects);
    struct stat status {};
    ASSERT_EQ(lstat(directory.file("ZORBEL.CFG").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST_F(LastProject, ProtectedConfigurationKeepsItsMode) {
    start(threeProjects);
    chmod(directory.file("ZORBEL.CFG").c_str(), 0600);
    currentProject = 2;
    EXPECT_EQ(writeLastProject(), 0);
    struct stat status {};
    stat(directory.file("ZORBEL.CFG").c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(LastProject, LoneCrLinesComeBackLineForLine) {
    start("LASTPROJECT=1\rPROJECT=ABC\rOWNER=Tester\rPROJECT=DEF\r");
    EXPECT_EQ(projectCount, 2);
    currentProject = 0;
    EXPECT_EQ(writeLastProject(), 0);
    EXPECT_EQ(directory.read("ZORBEL.CFG"),
              "LASTPROJECT=0\r\nPROJECT=ABC\r\nOWNER=Tester\r\nPROJECT=DEF\r\n");
}

}  // namespace

namespace {

// The whole program: the user picks the third project and quits.
TEST(LastProjectAtQuit, ThirdProjectChosenInTheMenuIsWrittenBack) {
    freshProgram();
    TempDirectory directory;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    directory.write("ZORBEL.CFG", threeProjects);
    scriptTypeText("p");
    scriptPressKeys({keyRight, keyRight, keyEnter});
    scriptTypeText("q");
    runZorbelToItsEnd();
    unsetenv("ZORBEL");
    EXPECT_EQ(directory.read("ZORBEL.CFG"), withLastProject("2"));
}

}  // namespace
