// log: the entries of a range or a find text, one a line, with a total line.
#pragma once

int runLog();
