// Decimal numbers read from log line texts.
#include "timelog/time_text.h"

#include "support/file_utils.h"

int16_t readDecimal(const char* text) {
    return static_cast<int16_t>(static_cast<uint16_t>(decimalValue(text)));
}
