#pragma once
// The viewer's own pointer shapes, drawn in code: the hand over links, the thick
// I-beam over text, and the three shapes of middle-button panning.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

// The pixels of these colour are left out of a cursor image.
constexpr TColor CursorTransparentColor = 0xFF00FF;

// Draws the cursor of number Index (HandCursor .. DownOnlyCursor) into Image (32 x 32)
// and gives its hot spot; false for another number.
bool DrawViewerCursor(int Index, TBitmap& Image, TPoint& HotSpot);
// Registers the five cursors with the screen unless it has them already.
void RegisterViewerCursors();

} // namespace sumtrace
