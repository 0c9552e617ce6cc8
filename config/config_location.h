// Where the configuration file in use is: the one name that every reader of it asks.
#pragma once

// The path of the configuration file in use (a DOS name), or nullptr when there is none.
const char* configurationFileName();
