// The main screen behind the menu bar: calendar, title bar, project line and clock.
#include "screen/main_screen.h"

#include <cstring>

#include "calendar/date_picker.h"
#include "calendar/day_steps.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "platform/host_clock.h"
#include "screen/screen_frame.h"
#include "support/format_text.h"
#include "timelog/running_entry.h"

namespace {

// The running period on the main screen: found when the screen is drawn, its time
// so far updated with the clock.
constexpr int runningRow = 10;
bool periodRunning = false;
int lastRunningCheck = -1;  // the second of the clock at which the log was last read
RunningEntry runningEntry;

CalendarDate dateOf(const DateTime& now) {
    return CalendarDate{now.year, static_cast<int16_t>(now.month), static_cast<int16_t>(now.day)};
}

// "Running since 09:00  (1:15)"; a period begun on an earlier day names it: "Running since Wed
// 06/01 21:03 (11:57)", or "Since ..." when that would pass the screen's edge.
void drawRunningLine(const DateTime& now) {
    if (!periodRunning) return;
    CalendarDate today = dateOf(now);
    char since[24];
    writeRunningSince(since, sizeof since, runningEntry, today);
    long sofar = runningMinutes(runningEntry, today, now.hour, now.minute);
    const char* gap = compareDates(runningEntry.date, today) == 0 ? "  " : " ";
    constexpr int width = 38;  // columns 2 to 39
    char line[64];
    int length =
        formatText(line, "Running since %s%s(%l:%02l)", since, gap, sofar / 60, sofar % 60);
    if (length > width)
        length = formatText(line, "Since %s (%l:%02l)", since, sofar / 60, sofar % 60);
    putText(runningRow, 2, line, length < width ? length : width, 0);
}

void findRunningPeriod() {
    char logName[fileNameSize];
    DateTime now;
    readDateTime(now);
    periodRunning = composeFileName(logName, "ZBDATA", activeCode) == 0 &&
                    findRunningEntry(logName, dateOf(now), runningEntry) == 0;
    blankRow(runningRow, 0);
    lastRunningCheck = now.second;
    drawRunningLine(now);
}

}  // namespace

int drawMainScreen() {
    setCalendarToday();
    drawCalendar(0, 0, 1);
    blankRow(12, 1);
    drawTitleBar(activeSlot().owner);
    drawProjectLine();
    findRunningPeriod();
    return 0;
}

// The owner's last character lands in column 38; column 39 keeps what was there.
int drawTitleBar(const char* owner) {
    putText(12, 0, "Zorbel v1.5 ", 12, 1);
    int length = static_cast<int>(strnlen(owner, 39));
    putText(12, 39 - length, owner, length, 1);
    return 0;
}

void drawProjectLine() {
    char line[16];
    int length = formatText(line, "%s   %s", "Project", activeCode);
    putText(1, 23, line, length, 1);
}

void drawClock() {
    DateTime now;
    readDateTime(now);
    char time[12];
    formatText(time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    putText(0, 26, time, 8, 0);
    // A period started or stopped from the command line shows within a few seconds: the
    // end of the log is read again every fifth second of the clock.
    if (now.second % 5 == 0 && now.second != lastRunningCheck) {
        findRunningPeriod();
        return;
    }
    drawRunningLine(now);
}

void readDateTime(DateTime& now) {
    HostDateTime host;
    hostNow(&host);
    now.year = static_cast<int16_t>(host.year);
    now.month = static_cast<uint8_t>(host.month);
    now.day = static_cast<uint8_t>(host.day);
    now.hour = static_cast<uint8_t>(host.hour);
    now.minute = static_cast<uint8_t>(host.minute);
    now.second = static_cast<uint8_t>(host.second);
}
