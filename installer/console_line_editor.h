// The installer's one-line text editor on the console, with insert and overwrite modes.
#pragma once

namespace exminst {

int editConsoleLine(char* text, const char* allowed, int maximum, int column, int row);

}  // namespace exminst
