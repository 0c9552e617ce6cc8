// The key strings terminfo knows for the terminal in use, taught to the key decoder.
#pragma once
#include "platform/terminal/key_decoder.h"

// Needs the terminal set up (newterm); sequences terminfo lacks keep the built-in table.
void teachTerminfoKeys(KeyDecoder& decoder);
