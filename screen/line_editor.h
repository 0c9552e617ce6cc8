// The one-line text editor in a framed box.
#pragma once
#include "screen/keys.h"

// fieldColumn 1..40 and fieldLine 1..16 (text row + 4). Returns Esc, Enter, Up or Down.
KeyCode editLine(char* text, const char* allowed, int width, int fieldColumn, int fieldLine,
                 int editable, const char* title);
