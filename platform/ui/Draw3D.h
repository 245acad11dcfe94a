#pragma once
// The classic 3-D look: frames, button faces, dithered fills and engraved text,
// drawn from the system colours so that every control matches.

#include <string>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

// Draws Width one-pixel frames inside R, the top and left sides in TopColor and
// the bottom and right sides in BottomColor (which also takes the bottom-left and
// top-right corners); R shrinks by Width on every side.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width);

// A push button's frame (two lines each side) and face. Pushed draws it sunken.
// Returns the area inside the frame.
TRect DrawButtonFace(TCanvas* Canvas, const TRect& R, bool Pushed, TColor Face = clBtnFace);

// The sunken two-line edge of an edit, list or drop-down box: shadow over highlight
// outside, dark shadow over light inside. Returns the area inside the edge.
TRect DrawClientEdge(TCanvas* Canvas, const TRect& R);

// One-line edges of flat buttons: raised (highlight over shadow) or sunken.
TRect DrawThinEdge(TCanvas* Canvas, const TRect& R, bool Raised);

// Fills R with a checkerboard of two colours (the face of a button that stays down).
void FillDithered(TCanvas* Canvas, const TRect& R, TColor A, TColor B);

// Fills R with the brush colour given, without touching the canvas's brush.
void FillSolid(TCanvas* Canvas, const TRect& R, TColor Color);

// Text laid out by DrawText flags; when Enabled is false it is drawn engraved
// (highlight offset by one pixel under the shadow colour), the disabled look.
void DrawCaption(TCanvas* Canvas, const std::string& Text, TRect R, unsigned Flags, bool Enabled);

// A small filled triangle pointing in a direction (0 left, 1 up, 2 right, 3 down),
// centred in R, for scroll bar arrows and menu marks.
void DrawArrow(TCanvas* Canvas, const TRect& R, int Direction, TColor Color);

} // namespace sumtrace
