// The one-line text editor in a framed box: the text starts at column x = field column - 1 on
// text row y = field line - 4; the box runs from column x - 2 to x + width + 1.
#include "screen/line_editor.h"

#include <cstring>

#include "platform/video.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"

namespace {

struct EditState {
    char* text;
    const char* allowed;
    int width;
    int x;
    int y;
    int length;
    int cursor;  // column on the text row
    bool insert;
};

// A text longer than the field (an old log line) is shown cut at the box.
int shownLength(const EditState& edit) {
    return edit.length < edit.width ? edit.length : edit.width;
}

void showText(const EditState& edit) {
    putText(edit.y, edit.x, edit.text, shownLength(edit), 0);
}

void openBox(const EditState& edit, int fieldLine, const char* title) {
    for (int column = edit.x - 1; column <= edit.x + edit.width; ++column)
        putText(edit.y, column, " ", 1, 0);
    drawBox(fieldLine - 2, fieldLine, edit.x - 2, edit.x + edit.width + 1, title);
}

void removeAt(EditState& edit, int index) {
    memmove(edit.text + index, edit.text + index + 1, static_cast<size_t>(edit.length - index));
    --edit.length;
    showText(edit);
    putText(edit.y, edit.x + shownLength(edit), " ", 1, 0);
}

// The text ends at index (Ctrl-K at the cursor, Ctrl-U at the start); the freed cells are blanked.
void cutAt(EditState& edit, int index) {
    int shown = shownLength(edit);
    if (index >= edit.length) return;
    edit.length = index;
    edit.text[index] = '\0';
    for (int column = edit.x + index; column < edit.x + shown; ++column)
        putText(edit.y, column, " ", 1, 0);
    edit.cursor = edit.x + index;
}

void typeCharacter(EditState& edit, uint8_t character) {
    bool refused =
        (edit.allowed[0] != '\0' && (character == 0 || !strchr(edit.allowed, character))) ||
        (character < 32 && character != '\t');
    if (refused) {
        beep();
        return;
    }
    int index = edit.cursor - edit.x;
    if (edit.insert && edit.length < edit.width) {
        memmove(edit.text + index + 1, edit.text + index,
                static_cast<size_t>(edit.length - index + 1));
        ++edit.length;
    } else if (index == edit.length && edit.length < edit.width) {
        ++edit.length;
    }
    // At the end of a full field the character has no room and is dropped.
    if (index < edit.length && index < edit.width) edit.text[index] = static_cast<char>(character);
    if (edit.cursor < edit.x + edit.width) ++edit.cursor;
    edit.text[edit.length] = '\0';
}

void toggleInsert(EditState& edit) {
    edit.insert = !edit.insert;
    setCursorShape(edit.insert ? cursorShapeUnderline : cursorShapeBlock);
}

// Acts on one key; returns true when the key ends the edit.
bool actOnKey(EditState& edit, KeyCode key) {
    int end = edit.x + shownLength(edit);
    switch (key) {
        case keyHome:
            edit.cursor = edit.x;
            break;
        case keyEnd:
            edit.cursor = end;
            break;
        case keyLeft:
            if (edit.cursor > edit.x) --edit.cursor;
            break;
        case keyRight:
            if (edit.cursor < end) ++edit.cursor;
            break;
        case keyBackspace:
            if (edit.cursor > edit.x) {
                --edit.cursor;
                removeAt(edit, edit.cursor - edit.x);
            }
            break;
        case keyDel:
            if (edit.cursor < end) removeAt(edit, edit.cursor - edit.x);
            break;
        case keyIns:
            toggleInsert(edit);
            break;
        case keyCtrlU:
            cutAt(edit, 0);
            edit.cursor = edit.x;
            break;
        case keyCtrlK:
            cutAt(edit, edit.cursor - edit.x);
            break;
        case keyEsc:
        case keyEnter:
        case keyUp:
        case keyDown:
            return true;
        case keyCtrlC:
            break;
        case keyForeignCharacter:
            beep();  // a character the log's code page cannot hold
            break;
        default:
            typeCharacter(edit, static_cast<uint8_t>(key & 0xFF));
            break;
    }
    return false;
}

}  // namespace

KeyCode editLine(char* text, const char* allowed, int width, int fieldColumn, int fieldLine,
                 int editable, const char* title) {
    EditState edit{text, allowed, width, fieldColumn - 1, fieldLine - 4, 0, 0, true};
    edit.length = static_cast<int>(strlen(text));
    uint16_t savedShape = readCursorShape();
    setCursorShape(cursorShapeUnderline);
    openBox(edit, fieldLine, title);
    KeyCode key = 0;
    if (!editable) {
        showText(edit);
    } else {
        edit.cursor = edit.x + shownLength(edit);
        do {
            showText(edit);
            placeCursor(edit.y, edit.cursor);
            key = waitKey();
        } while (!actOnKey(edit, key));
    }
    setCursorShape(savedShape);
    return key;
}
