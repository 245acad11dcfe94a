/*
 * Looks up names and values in ident tables by linear scan: the first matching entry wins, names
 * compare without case, and the output argument is untouched on failure.
 */
#include "platform/core/IdentMap.h"

#include "platform/core/StrUtils.h"

namespace sumtrace {

bool IdentToInt(const std::string& Ident, int64_t& Value, std::span<const TIdentMapEntry> Map) {
  for (const TIdentMapEntry& E : Map)
    if (SameText(Ident, E.Name)) {
      Value = E.Value;
      return true;
    }
  return false;
}

bool IntToIdent(int64_t Value, std::string& Ident, std::span<const TIdentMapEntry> Map) {
  for (const TIdentMapEntry& E : Map)
    if (E.Value == Value) {
      Ident = E.Name;
      return true;
    }
  return false;
}

} // namespace sumtrace
