// Hours summed over projects of both time forms, exactly as total sums each of them.
#include "cli/command_hours.h"

#include "support/format_text.h"

int32_t sumUnitsOf(int32_t duration, bool minutesForm) {
    int32_t fraction = duration % 100;
    return duration / 100 * sumUnitsPerHour + fraction * (minutesForm ? 5 : 3);
}

std::string sumUnitsText(int64_t units, bool minutesForm) {
    char text[24];
    int64_t hours = units / sumUnitsPerHour, rest = units % sumUnitsPerHour;
    if (minutesForm)
        formatText(text, "%l:%02l", hours, rest / 5);
    else
        formatText(text, "%l.%02l", hours, rest / 3);
    return text;
}
