// Which configuration file zorbel reads and writes back.
#pragma once

// The configuration file in use: the file ZORBEL names when the variable is set (ZORBEL
// decides, also when nothing is there), else ZORBEL.CFG in the zorbel folder of the
// user's settings folder. A DOS name, or nullptr when there is no file; it stays valid
// until the next call. A file that refuses reading (or stands in a folder that does) is
// named all the same: reading it then fails.
const char* configurationFileName();
