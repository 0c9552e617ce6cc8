// The scope step of a pass: the project menu, help, the find text or the date.
#pragma once

int chooseScope();
// The Total prompt's pre-fill: the current month into findText, as the log writes dates.
void prefillCurrentMonth();
