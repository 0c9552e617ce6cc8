// The installer's one-line text editor on the console, with insert and overwrite modes.
#include "installer/console_line_editor.h"

#include <cstring>

#include "installer/bios_services.h"
#include "installer/installer_output.h"
#include "platform/console.h"
#include "platform/video.h"

namespace exminst {

namespace {

// Scan codes of the extended keys the editor knows.
constexpr int scanHome = 0x47;
constexpr int scanUp = 0x48;
constexpr int scanLeft = 0x4B;
constexpr int scanRight = 0x4D;
constexpr int scanEnd = 0x4F;
constexpr int scanDown = 0x50;
constexpr int scanInsert = 0x52;
constexpr int scanDelete = 0x53;

constexpr int charBackspace = 0x08;
constexpr int charEnter = 0x0D;
constexpr int charEsc = 0x1B;
constexpr int charCtrlK = 0x0B;  // cut the text at the cursor
constexpr int charCtrlU = 0x15;  // empty the text

// The text being edited; position counts characters from its start.
struct LineEdit {
    char* text;
    int length;
    int position;
    int maximum;
    bool insertMode;
};

void removeAt(LineEdit& edit, int index) {
    std::memmove(edit.text + index, edit.text + index + 1, edit.length - index);
    edit.length--;
}

// Returns the finishing key (13 or 27), or 0 to go on editing.
int applyExtendedKey(LineEdit& edit, int scan) {
    switch (scan) {
        case scanHome:
            edit.position = 0;
            break;
        case scanEnd:
            edit.position = edit.length;
            break;
        case scanLeft:
            if (edit.position > 0) edit.position--;
            break;
        case scanRight:
            if (edit.position < edit.length) edit.position++;
            break;
        case scanUp:
        case scanDown:
            return charEnter;
        case scanInsert:
            edit.insertMode = !edit.insertMode;
            if (edit.insertMode) {
                consoleSolidCursor();
            } else {
                consoleNormalCursor();
            }
            break;
        case scanDelete:
            if (edit.position < edit.length) removeAt(edit, edit.position);
            break;
        default:
            break;
    }
    return 0;
}

void typeCharacter(LineEdit& edit, char character) {
    if (edit.insertMode && edit.length < edit.maximum) {
        std::memmove(edit.text + edit.position + 1, edit.text + edit.position,
                     edit.length - edit.position);
        edit.text[edit.position] = character;
        edit.length++;
    } else if (edit.position == edit.length && edit.length < edit.maximum) {
        edit.text[edit.length++] = character;
    } else if (edit.position < edit.length) {
        // A full text is overwritten even in insert mode.
        edit.text[edit.position] = character;
    }
    if (edit.position < edit.maximum) edit.position++;
}

bool acceptable(int character, const char* allowed) {
    if (character < 0x20 || character > 0x7E) return false;
    return allowed[0] == '\0' || std::strchr(allowed, character) != nullptr;
}

// Returns the finishing key (13 or 27), or 0 to go on editing.
int applyKey(LineEdit& edit, int character, const char* allowed) {
    if (character == 0) return applyExtendedKey(edit, consoleGetch());
    if (character == charEnter || character == charEsc) return character;
    if (character == charBackspace) {
        if (edit.position > 0) removeAt(edit, --edit.position);
    } else if (character == charCtrlU) {
        edit.length = edit.position = 0;
    } else if (character == charCtrlK) {
        edit.length = edit.position;
    } else if (acceptable(character, allowed)) {
        typeCharacter(edit, static_cast<char>(character));
    }
    return 0;
}

// On a narrow screen the text wraps at the right edge: the cursor goes where its cell is.
void placeCursor(int column, int row, int offset) {
    int width = videoWidth();
    int cell = column + offset;
    consoleSetCursor(cell % width, row + cell / width);
}

// Scrolls the console until a text of the maximum length fits below the row without
// scrolling while it is edited; returns the row the editing line has moved to.
int makeRoomBelow(int column, int row, int maximum) {
    int lastRow = row + (column + maximum) / videoWidth();
    for (; lastRow > videoHeight() - 1 && row > 0; lastRow--, row--) {
        consoleSetCursor(0, videoHeight() - 1);
        consolePrint("\n");
    }
    return row;
}

}  // namespace

int editConsoleLine(char* text, const char* allowed, int maximum, int column, int row) {
    if (maximum < 0) maximum = 0;
    int length = static_cast<int>(std::strlen(text));
    if (length > maximum) length = maximum;
    text[length] = '\0';
    LineEdit edit{text, length, length, maximum, true};
    row = makeRoomBelow(column, row, maximum);
    uint16_t savedShape = readCursorShape();
    consoleSolidCursor();
    int finish = 0;
    while (finish == 0) {
        int shownLength = edit.length;
        consoleSetCursor(column, row);
        consolePrint(edit.text);
        placeCursor(column, row, edit.position);
        finish = applyKey(edit, consoleGetch(), allowed);
        edit.text[edit.length] = '\0';
        // A shorter text leaves its old last characters on the screen: wipe them.
        if (edit.length < shownLength) {
            consoleSetCursor(column, row);
            printConsole("%s%*s", edit.text, shownLength - edit.length, "");
        }
    }
    setCursorShape(savedShape);
    return finish;
}

}  // namespace exminst
