// total: the Total pass without a screen, one aligned row of bill figures per period.
#pragma once
#include <string>

#include "core/log_pass.h"

int runTotal();
// The Total pass over the log (lock held) with the command's find text, as total reads it:
// FIND, or the current month without one; the billed periods found first. Each closed
// period goes to the client.
int readTotalPass(const std::string& find, const PassClient& client);
