// The main screen behind the menu bar: calendar, title bar, project line and clock.
#include <cstring>

#include "calendar/date_picker.h"
#include "config/settings.h"
#include "platform/host_clock.h"
#include "screen/screen_frame.h"
#include "support/format_text.h"

int drawMainScreen() {
    setCalendarToday();
    drawCalendar(0, 0, 1);
    blankRow(12, 1);
    drawTitleBar(activeSlot().owner);
    drawProjectLine();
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
