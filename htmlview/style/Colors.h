#pragma once
// Colour values of pages: the 141 colour names, "rgb(...)" and hexadecimal values.

#include <string>

#include "platform/gfx/Color.h"

namespace sumtrace {

// Parses a colour value. Names (first match in the table, "transparent" giving
// clNone), "rgb(r, g, b)" with integers or percentages, or hexadecimal digits
// (three doubled to six; everything up to the last "#" removed). Without a "#" a
// hexadecimal value is refused when NeedPound is set. The result carries the
// palette-relative flag (except clNone). Returns false and leaves Color alone when
// the value is none of these.
bool ColorFromString(const std::string& Value, bool NeedPound, TColor& Color);

// The number of names in the colour table ("transparent" included).
int ColorNameCount();

} // namespace sumtrace
