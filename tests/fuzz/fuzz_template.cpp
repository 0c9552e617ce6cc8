// Fuzzes template expansion: one piece expanded directly, and the same bytes as a bill
// template, whose item lines are written for two entries of the period.
#include <cstddef>
#include <cstdint>
#include <string>

#include "billing/period_entries.h"
#include "billing/template_expansion.h"
#include "config/settings.h"
#include "core/file_names.h"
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
    EntryFields entry{"01/02/2027", "08.00", "00.25", "10.00", "Caf\x82 plans"};
    notePeriodEntry(entry, 175);
    notePeriodEntry(entry, 33);
    // A print file of an earlier input may stand under the same name: the question that
    // asks before replacing it gets its answer.
    scriptTypeText("y");
    printBill(text.substr(0, 16).c_str(), 60, 0, 7, 5);
    return 0;
}
