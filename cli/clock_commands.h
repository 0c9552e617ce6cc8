// start, stop and add: a period begun, ended or added where Record would put it.
#pragma once

int runStart();
int runStop();
int runAdd();
