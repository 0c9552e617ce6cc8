// The message row, the keyboard wait with the running clock, delays and the beep.
#pragma once
#include "screen/keys.h"

enum MessageMode { Notice = 0, Question = 1, Status = 2 };

extern bool clockRunning;

int showMessage(const char* text, MessageMode mode);
KeyCode waitKey();
void delayUnits(long count);
void beep();
void resetMessagesState();
