// Where the host keeps a user's settings, in DOS form, and the current folder.
#pragma once
#include <string>

// The folder for settings in DOS form (backslashes): $XDG_CONFIG_HOME when it holds an
// absolute path, else $HOME\.config; "" when neither is known.
std::string hostConfigurationFolder();
// The current folder as the host writes it (slashes); "" when it cannot be told.
std::string hostCurrentFolder();
// True when something may be at the host path that the program may not read: the path
// or a folder on the way is there but refuses access.
bool hostPathRefusesReading(const std::string& path);
