// Fuzzes the help reader and the topic display with arbitrary help files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/main_loop.h"
#include "help/help_location.h"
#include "help/help_viewer.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

// Pages through every match of the subject; running out of keys ends the visit.
void searchAll(const char* subject) {
    for (int i = 0; i < 12; ++i)
        scriptPressKeys({keyEnter});
    scriptPressKeys({keyEsc});
    helpState = 1;
    try {
        searchHelpFile(subject);
    } catch (const ScriptExhausted&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDirectory directory;
    freshProgram();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    directory.write("ZORBEL.HLP", bytes);
    copyText(helpFilePath, "ZORBEL.HLP");
    searchAll("");
    searchAll(bytes.substr(0, 3).c_str());
    showHelpTopic(bytes.c_str());
    return 0;
}
