// check: the lines of the logs and of the configuration that are not counted or not read
// as written, each with its file and line number.
#pragma once

int runCheck();
