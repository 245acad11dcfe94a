#pragma once
// What is shown where an image cannot be: the default image (images switched off, or
// still to come), the error image with its mask (an image that failed), and the box
// an ALT text needs. The pictures are drawn in code.

#include <string>

#include "htmlview/images/AlphaImage.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

class TCanvas;

// The size of both placeholder pictures.
constexpr int PlaceholderImageSize = 16;

// A framed landscape: sky, a hill and a sun. Opaque.
TAlphaImage MakeDefaultImage();
// A torn page with a red cross; the area around the page is its mask (alpha 0), so
// that it is drawn transparent.
TAlphaImage MakeErrorImage();

// The box of a placeholder: the given WIDTH and HEIGHT when both are given (a value
// below 0 means not given); otherwise each side not given is the placeholder's own,
// at least 24 pixels, the width at least the ALT text's width in Arial 8 point plus
// 26 and the height at least that text's height. Measure is a canvas whose font may
// be changed (it is restored).
TSize PlaceholderBoxSize(TCanvas* Measure, const std::string& Alt, int GivenWidth, int GivenHeight,
                         const TAlphaImage& Placeholder);

// Draws a placeholder in Box: the picture at its top-left corner inside a 1-pixel
// sunken frame, and the ALT text beside it in Arial 8 point, clipped to the box.
void DrawPlaceholder(TCanvas* Canvas, const TRect& Box, const TAlphaImage& Placeholder, const std::string& Alt);

} // namespace sumtrace
