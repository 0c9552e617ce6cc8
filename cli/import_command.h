// import: the periods of a Timewarrior export, Watson's frames or a timeclock file added to
// the logs, each entry where add would put it, none twice, none sharing time with another
// unless --overlap.
#pragma once

int runImport();
