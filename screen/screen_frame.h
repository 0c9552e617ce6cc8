// The 40x16 logical screen: text rows -3..12, columns 0..39, emphasis 0 NORMAL,
// 1 HILITE, other values HILITE with blink; origin, frame, shadow, text and boxes.
#pragma once
#include <cstdint>

extern int originColumn;
extern int originRow;

void openScreen();
// The attribute of an emphasis on this screen.
uint8_t emphasisAttribute(int emphasis);
void closeScreen();
int putText(int row, int column, const char* text, int length, int emphasis);
void placeCursor(int row, int column);
int blankRow(int row, int emphasis);
void blankScreen();
// Edges on screen lines top and bottom (text row + 3) and in columns left and right.
int drawBox(int top, int bottom, int left, int right, const char* title);
uint16_t readCursorShape();
void setCursorShape(uint16_t shape);
// Puts the origin, the spinner and the saved start state back as at program start (tests).
void resetScreenFrameState();
