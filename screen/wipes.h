// Scrolling clears, the two wipe effects and the activity spinner.
#pragma once

void scrollClear(int top, int left, int depth, int width, int steps);
int wipeAfterPass();
void wipeWorkArea();
void spinStep();
// Puts the activity spinner back to its first face ("|", so the next step shows "/").
void resetSpinner();
