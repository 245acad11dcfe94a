#pragma once
// Names for numbers: tables that let stored layouts write a value by its name
// ("clBtnFace") and let code find the name of a value again.

#include <cstdint>
#include <span>
#include <string>

namespace sumtrace {

struct TIdentMapEntry {
  const char* Name;
  int64_t Value;
};

// The value named Ident in Map, ignoring case; false when the map has no such name.
bool IdentToInt(const std::string& Ident, int64_t& Value, std::span<const TIdentMapEntry> Map);
// The first name Map gives Value; false when it names no entry with that value.
bool IntToIdent(int64_t Value, std::string& Ident, std::span<const TIdentMapEntry> Map);

} // namespace sumtrace
