// Fuzzes template expansion: one piece expanded directly, and the same bytes as a bill template.
#include <cstddef>
#include <cstdint>
#include <string>

#include "billing/template_expansion.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDirectory directory;
    freshProgram();
    copyText(activeCode, "FUZ");
    copyText(billFileName, "ZBBILL.FUZ");
    std::string text(reinterpret_cast<const char*>(data), size);

    DosFile* out = dosOpen("PIECE.TXT", "w");
    if (out != nullptr) {
        expandTemplateLine(text.c_str(), out, 45, 50, 16, 5);
        dosClose(out);
    }
    directory.write("ZBBILL.FUZ", text);
    // A print file of an earlier input may stand under the same name: the question that
    // asks before replacing it gets its answer.
    scriptTypeText("y");
    printBill(text.substr(0, 16).c_str(), 60, 0, 7, 5);
    return 0;
}
