#pragma once
// Reads an X window dump (what `xwd` writes) into a bitmap, for screenshots of a
// real display in tests. Only the true-colour 24/32-bit form Xvfb produces.

#include <string>

#include "platform/gfx/Bitmap.h"

namespace sumtrace::test {

// Returns false (Out unchanged) for anything it cannot read.
bool ReadXwd(const std::string& FileName, TBitmap& Out);

} // namespace sumtrace::test
