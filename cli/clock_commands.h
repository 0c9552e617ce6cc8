// start, stop, add, continue and cancel: a period begun, ended or added where Record would put it.
#pragma once

int runStart();
int runStop();
int runAdd();
// continue: a period begun now with the description of the latest entry; cancel: the
// running period removed.
int runContinue();
int runCancel();
