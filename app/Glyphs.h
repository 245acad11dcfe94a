#pragma once
// The pictures of the windows' buttons and the windows' icons, drawn in code
// with the canvas (the stored layout format holds no pictures).
//
// A button picture is 16 x 16 pixels on a fuchsia key colour, which the button
// leaves out. A two-state picture holds the normal image and, beside it, the image
// for a disabled button (NumGlyphs = 2).

#include <cstdint>
#include <memory>

#include "platform/gfx/Bitmap.h"

namespace sumtrace {

enum TAppGlyph : uint8_t { agExit, agNext, agReset, agAbout, agAnimation, agOK };

constexpr int AppGlyphSize = 16;
constexpr int AppIconSize = 32;

// The picture of one button; with TwoState the disabled image follows the normal one.
std::unique_ptr<TBitmap> MakeButtonGlyph(TAppGlyph Kind, bool TwoState);

// The window's icon: a small chart with a spectrum and a rising curve, Size pixels
// square. The window uses the 32-pixel one; the desktop's menus get other sizes,
// each drawn for its size.
std::unique_ptr<TBitmap> MakeWindowIcon(int Size = AppIconSize);

// The about box's icon: a white "i" on a blue disc, Size pixels square; the corners
// outside the disc are transparent (the key colour).
std::unique_ptr<TBitmap> MakeAboutIcon(int Size = AppIconSize);

} // namespace sumtrace
