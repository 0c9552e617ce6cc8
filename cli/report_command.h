// report: hours per day of a range and per project, with totals and a bar per day.
#pragma once

int runReport();
