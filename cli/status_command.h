// status: what runs now, found from the end of each log, for prompts and status bars.
#pragma once

int runStatus();
