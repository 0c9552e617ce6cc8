// close: the periods a bill was printed for marked as billed in the log.
#pragma once

int runClose();
