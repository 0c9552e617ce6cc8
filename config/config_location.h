// Which configuration file zorbel reads and writes back.
#pragma once

// The configuration file in use: the file ZORBEL names when the variable is set (ZORBEL
// decides, also when nothing is there), else ZORBEL.CFG in the zorbel folder of the
// user's settings folder. A DOS name, or nullptr when there is no file; it stays valid
// until the next call.
const char* configurationFileName();
// The configuration file that is to be read but may not be (it, or the folder it
// stands in, refuses access); nullptr when there is none such.
const char* unreadableConfigurationFile();
