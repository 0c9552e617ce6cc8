// zorbel --help and --version: the usage, the configuration file in use, the log's place.
#pragma once

int runHelp();
int runVersion();
