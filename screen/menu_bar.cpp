// The menu bar: labels over text rows -3 and -2, the separator on row -1, arrows and hot letters.
#include "screen/menu_bar.h"

#include <cstring>

#include "screen/keys.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"

int16_t menuRowLength = 0;
int16_t menuWrapColumn = 0;

namespace {

constexpr int maxItems = 16;

struct ShownMenu {
    const char* labels[maxItems];
    int lengths[maxItems];
    int firstRowColumn[maxItems];
    int count;
    int current;
    int shift;  // first-row column of the first wrapped item, -1 until one wraps
};

ShownMenu menu;

void collectLabels(const char* labels, int count) {
    menu.count = count < maxItems ? count : maxItems;
    int column = 0;
    int longest = 0;
    for (int k = 0; k < menu.count; ++k) {
        menu.labels[k] = labels;
        menu.lengths[k] = static_cast<int>(strlen(labels));
        menu.firstRowColumn[k] = column;
        column += menu.lengths[k] + 2;
        if (menu.lengths[k] > longest) longest = menu.lengths[k];
        labels += menu.lengths[k] + 1;
    }
    menuWrapColumn = static_cast<int16_t>(40 - longest);
    menu.shift = -1;
}

void drawItem(int k, int emphasis) {
    int column = menu.firstRowColumn[k];
    int row = -3;
    if (column + 1 >= menuWrapColumn) {
        if (menu.shift < 0) {
            menu.shift = column;
            menuRowLength = static_cast<int16_t>(k);
        }
        column -= menu.shift;
        row = -2;
    }
    int room = 40 - column;  // a label never runs past the logical screen
    putText(row, column, menu.labels[k], menu.lengths[k] < room ? menu.lengths[k] : room, emphasis);
}

void select(int index) {
    if (index != menu.current) drawItem(menu.current, 0);
    if (index < 0) index = menu.count - 1;
    if (index >= menu.count) index = 0;
    menu.current = index;
    drawItem(menu.current, 1);
}

// The first label character equal to the upper-cased key decides; -1 for none.
int hotLetterItem(KeyCode key) {
    char wanted = static_cast<char>(key & 0x7F);
    if (wanted >= 'a' && wanted <= 'z') wanted = static_cast<char>(wanted - 'a' + 'A');
    if (wanted == '\0') return -1;
    for (int k = 0; k < menu.count; ++k)
        if (memchr(menu.labels[k], wanted, static_cast<size_t>(menu.lengths[k])) != nullptr)
            return k;
    return -1;
}

// F1 asks for help wherever a menu offers it: the item labelled Help, -1 for none.
int helpItem() {
    for (int k = 0; k < menu.count; ++k)
        if (strcmp(menu.labels[k], "Help") == 0) return k;
    return -1;
}

void drawMenu(int initial) {
    blankRow(-3, 0);
    blankRow(-2, 0);
    for (int k = 0; k < menu.count; ++k)
        drawItem(k, 0);
    menu.current = initial;
    drawItem(initial, 1);
    const char separator[41] =
        "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
    putText(-1, 0, separator, 40, 0);
}

}  // namespace

int menuBar(const char* labels, int count, int initial) {
    if (count <= 0) return 0;
    collectLabels(labels, count);
    if (initial < 0 || initial >= menu.count) initial = 0;
    drawMenu(initial);
    for (;;) {
        KeyCode key = waitKey();
        if (key == keyEsc) {
            select(-1);
            return menu.current;
        }
        if (key == keyEnter) return menu.current;
        if (key == keyLeft)
            select(menu.current - 1);
        else if (key == keyRight)
            select(menu.current + 1);
        else if (key == keyUp)
            select(menu.current - menuRowLength);
        else if (key == keyDown)
            select(menu.current + menuRowLength);
        else if (int help = key == keyF1 ? helpItem() : -1; help >= 0) {
            select(help);
            return help;
        } else if (int hit = hotLetterItem(key); hit >= 0) {
            select(hit);
            return hit;
        }
    }
}

void resetMenuBarState() {
    menuRowLength = 0;
    menuWrapColumn = 0;
    menu = ShownMenu{};
}
