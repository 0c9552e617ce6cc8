// total: the Total pass without a screen, one aligned row of bill figures per period.
#pragma once

int runTotal();
