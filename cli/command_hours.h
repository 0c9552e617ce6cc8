// Hours summed over projects of both time forms, exactly as total sums each of them.
#pragma once
#include <cstdint>
#include <string>

// Units of 12 seconds, a three-hundredth of an hour: a hundredth of an HH.MM project is 3
// of them, a minute of an HH:MM project 5.
constexpr int32_t sumUnitsPerHour = 300;

// The units of a duration (hours x 100 + fraction) of a project of the given form.
int32_t sumUnitsOf(int32_t duration, bool minutesForm);
// H:MM in minutes form, H.HH (hundredths) otherwise, as the logs and total write them.
std::string sumUnitsText(int64_t units, bool minutesForm);
