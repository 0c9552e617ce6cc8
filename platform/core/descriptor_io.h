// Whole reads and writes on host descriptors: a call a signal interrupts is made again,
// and a write that took only part of the bytes goes on with the rest.
#pragma once
#include <sys/types.h>

#include <cstddef>

// Writes every byte; false when the host refused to take more.
bool hostWriteAll(int descriptor, const char* bytes, size_t length);
// The bytes read, 0 at the end, -1 on failure; never cut short by a signal.
ssize_t hostRead(int descriptor, void* buffer, size_t length);
