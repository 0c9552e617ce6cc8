// DOS names as host paths, shared by the file services.
#pragma once
#include <string>

// "" when the name's drive is not mapped.
std::string dosTranslateName(const char* name);
// The directory part of a host path ("." when there is none).
std::string hostDirectoryOf(const std::string& path);
bool hostPathExists(const std::string& path);
// A regular file stands at the path (a link is followed).
bool hostIsRegularFile(const std::string& path);
// No write bit for anyone: DOS's read-only attribute (root is granted writes by access()).
bool hostIsReadOnly(const std::string& path);
