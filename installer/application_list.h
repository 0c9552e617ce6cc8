// Records an application in APNAME.LST, rewriting the list through APNAME.BAK.
#pragma once
#include <cstdint>

namespace exminst {

// Longest description typed for an application.
constexpr int descriptionLimit = 63;

int updateApplicationList(uint16_t hotkey, const char* path);

}  // namespace exminst
