// Grid cells on the terminal: code page 437 as Unicode (or line drawing and ASCII outside
// UTF-8), PC attributes as colour pairs, bold, blink and reverse video.
#include "platform/terminal/terminal_cells.h"

#include <curses.h>

#include "platform/core/cp437.h"

namespace {

// PC colour numbers (blue 1, red 4) to curses colour numbers (red 1, blue 4).
const short cursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Nearest ASCII of 0x80..0xFF; box characters are drawn with the line-drawing set instead.
const char upperHalf[] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--//!<>"
    "###|++++++|+++++++++-++++++++-+++++++++++++#####"
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";

// The pair number packs background and foreground in base `colours`: with 16 colours, foreground
// 15 on background 1 gives 1 * 16 + 15 = 31. Set-up and drawing must pass the same `colours`, or a
// cell picks a pair made for other colours.
short pairFor(int foreground, int background, int colours) {
    int index = background * colours + foreground;
    // Pair 0 is the terminal's default, set to light grey on black: swap it with index 7.
    if (index == 7) return 0;
    if (index == 0) return 7;
    return static_cast<short>(index);
}

// Double and mixed box characters collapse onto the single-line form, so 0xC9 draws like 0xDA. The
// ACS_ values come from a table curses fills when it starts, so this must not run earlier. A
// result of 0 sends the caller to asciiFallback.
chtype lineDrawing(uint8_t character) {
    switch (character) {
        case 0xDA:
        case 0xC9:
        case 0xD5:
        case 0xD6:
            return ACS_ULCORNER;
        case 0xBF:
        case 0xBB:
        case 0xB8:
        case 0xB7:
            return ACS_URCORNER;
        case 0xC0:
        case 0xC8:
        case 0xD4:
        case 0xD3:
            return ACS_LLCORNER;
        case 0xD9:
        case 0xBC:
        case 0xBE:
        case 0xBD:
            return ACS_LRCORNER;
        case 0xC4:
        case 0xCD:
            return ACS_HLINE;
        case 0xB3:
        case 0xBA:
            return ACS_VLINE;
        case 0xC3:
        case 0xCC:
        case 0xC6:
        case 0xC7:
            return ACS_LTEE;
        case 0xB4:
        case 0xB9:
        case 0xB5:
        case 0xB6:
            return ACS_RTEE;
        case 0xC2:
        case 0xCB:
        case 0xD1:
        case 0xD2:
            return ACS_TTEE;
        case 0xC1:
        case 0xCA:
        case 0xCF:
        case 0xD0:
            return ACS_BTEE;
        case 0xC5:
        case 0xCE:
        case 0xD8:
        case 0xD7:
            return ACS_PLUS;
        case 0xB0:
        case 0xB1:
        case 0xB2:
            return ACS_CKBOARD;
        // Half blocks have no curses form of their own and are shown as full ones.
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xDE:
        case 0xDF:
        case 0xFE:
            return ACS_BLOCK;
        case 0xF8:
            return ACS_DEGREE;
        case 0xF1:
            return ACS_PLMINUS;
        case 0xF3:
            return ACS_LEQUAL;
        case 0xF2:
            return ACS_GEQUAL;
        case 0xE3:
            return ACS_PI;
        case 0x9C:
            return ACS_STERLING;
        case 0xF9:
        case 0xFA:
        case 0x07:
            return ACS_BULLET;
        default:
            return 0;
    }
}

// Any background but black becomes reverse video, so 0x70 and 0x1F both stand out, the latter also
// bold. Black on black (0x00) is made invisible, since without colours its text would otherwise
// show.
attr_t monochromeAttributes(uint8_t attribute) {
    attr_t attributes = A_NORMAL;
    int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
    if (background != 0) attributes |= A_REVERSE;
    if (foreground & 0x08) attributes |= A_BOLD;
    if (foreground == 0 && background == 0) attributes |= A_INVIS;
    return attributes;
}

}  // namespace

TerminalCapabilities setUpTerminalColours(bool utf8) {
    TerminalCapabilities terminal;
    terminal.utf8 = utf8;
    // COLORS is only set by start_color, so the order of these tests matters. An early return
    // leaves `colors` at 0, which selects the monochrome path when drawing.
    if (!has_colors() || start_color() != OK || COLORS < 8) return terminal;
    // Gives pair 0 the colours of attribute 0x07, which pairFor maps to it.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    // Sixteen foregrounds on eight backgrounds use pairs 0 to 127; with too few pairs, eight
    // colours and bold serve instead.
    int colours = COLORS >= 16 && COLOR_PAIRS >= 129 ? 16 : 8;
    if (COLOR_PAIRS < colours * 8) return terminal;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < colours; ++foreground) {
            short pair = pairFor(foreground, background, colours);
            if (pair == 0) continue;
            // Only the low three bits change order; the bright bit is carried over, so 12 (bright
            // red) becomes 1 + 8 = 9.
            short foregroundColour =
                static_cast<short>(cursesColour[foreground & 7] + (foreground & 8));
            init_pair(pair, foregroundColour, cursesColour[background]);
        }
    }
    terminal.colors = colours;
    return terminal;
}

char asciiFallback(uint8_t character) {
    if (character >= 0x20 && character < 0x7F) return static_cast<char>(character);
    if (character >= 0x80) return upperHalf[character - 0x80];
    // 0 is an empty cell; the other control codes and 0x7F have no ASCII likeness and become a
    // star.
    return character == 0 ? ' ' : '*';
}

void drawTerminalCell(int row, int column, VideoCell cell, const TerminalCapabilities& terminal) {
    attr_t attributes = A_NORMAL;
    short pair = 0;
    // The background has three bits because the top bit means blink. Attribute 0x1E is foreground
    // 14 on background 1: pair 30 with 16 colours, or pair 14 plus bold with 8.
    int foreground = cell.attribute & 0x0F, background = (cell.attribute >> 4) & 0x07;
    if (terminal.colors == 16) {
        pair = pairFor(foreground, background, 16);
    } else if (terminal.colors == 8) {
        pair = pairFor(foreground & 7, background, 8);
        if (foreground & 8) attributes |= A_BOLD;
    } else {
        attributes = monochromeAttributes(cell.attribute);
    }
    if (cell.attribute & 0x80) attributes |= A_BLINK;
    if (terminal.utf8) {
        // setcchar needs a zero-terminated wide string and takes the pair as a separate argument.
        wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), 0};
        cchar_t shown;
        setcchar(&shown, glyph, attributes, pair, nullptr);
        mvadd_wch(row, column, &shown);
        return;
    }
    chtype drawn = lineDrawing(cell.character);
    // A chtype keeps attributes above the character's bits, so a sign-extended char would switch
    // some on.
    if (!drawn) drawn = static_cast<unsigned char>(asciiFallback(cell.character));
    mvaddch(row, column, drawn | attributes | COLOR_PAIR(pair));
}
