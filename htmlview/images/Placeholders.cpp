/*
 * Draws the two 16-pixel placeholder pictures on a TBitmap canvas and turns each into a
 * TAlphaImage through ToAlphaImage, which maps the fuchsia key colour to alpha 0 when asked.
 * PlaceholderBoxSize and DrawPlaceholder share UseAltFont, so the ALT text is measured in the same
 * font it is drawn in. Both hold a TCanvasStateSaver while they change the canvas.
 */
#include "htmlview/images/Placeholders.h"

#include <algorithm>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

namespace sumtrace {

namespace {

// The colour the pictures leave out (it becomes alpha 0).
constexpr TColor KeyColor = clFuchsia;
constexpr int AltTextPoints = 8;
constexpr int MinBoxSide = 24;
// The text starts AltTextLeft (22) pixels into the box, so 26 extra leaves 4 pixels to its right:
// text 50 wide gives a box 76 wide.
constexpr int AltExtraWidth = 26;
// Where the ALT text begins, right of the picture.
constexpr int AltTextLeft = PlaceholderImageSize + 6;

TAlphaImage ToAlphaImage(const TBitmap& B, bool Keyed) {
  // Copies Width*Height 32-bit pixels straight from Bits(), taking the bitmap's rows as lying one
  // after another.
  std::vector<uint32_t> Pixels(B.Bits(), B.Bits() + static_cast<size_t>(B.Width()) * static_cast<size_t>(B.Height()));
  const uint32_t Key = TBitmap::ColorToPixel(KeyColor);
  // Only exact matches of the key become the fully clear pixel 0; every other pixel has its alpha
  // forced to opaque, whatever the bitmap held there.
  for (uint32_t& P : Pixels) P = (Keyed && P == Key) ? 0 : (P | OpaqueAlpha);
  return TAlphaImage(B.Width(), B.Height(), std::move(Pixels));
}

void UseAltFont(TCanvas* C) {
  C->Font()->SetName("Arial");
  C->Font()->SetSize(AltTextPoints);
  C->Font()->SetStyle({});
}

} // namespace

TAlphaImage MakeDefaultImage() {
  TBitmap B(PlaceholderImageSize, PlaceholderImageSize);
  TCanvas* C = B.Canvas();
  C->SetSolidColors(clGray, RGB(170, 210, 255));
  C->Rectangle(0, 0, 16, 16);
  C->SetSolidColors(RGB(0, 110, 0), RGB(40, 160, 40));
  C->Polygon({Point(1, 14), Point(6, 8), Point(10, 11), Point(14, 7), Point(14, 14)});
  C->SetSolidColors(RGB(210, 150, 0), RGB(255, 210, 0));
  C->Ellipse(9, 2, 14, 7);
  // Not keyed: the whole square is painted, so every pixel ends up opaque.
  return ToAlphaImage(B, false);
}

TAlphaImage MakeErrorImage() {
  TBitmap B(PlaceholderImageSize, PlaceholderImageSize);
  TCanvas* C = B.Canvas();
  // Paints the whole square in the key colour first, so whatever the page and cross leave
  // uncovered becomes the mask.
  C->SetSolidColors(KeyColor, KeyColor);
  C->FillRect(Rect(0, 0, 16, 16));
  // A page with a torn lower edge.
  C->SetSolidColors(clGray, clWhite);
  C->Polygon({Point(2, 0), Point(13, 0), Point(13, 12), Point(10, 14), Point(7, 12), Point(4, 14), Point(2, 12)});
  // The red cross.
  C->SetSolidColors(clRed, clRed);
  C->Pen()->SetWidth(2);
  C->MoveTo(5, 4);
  C->LineTo(11, 10);
  C->MoveTo(11, 4);
  C->LineTo(5, 10);
  return ToAlphaImage(B, true);
}

TSize PlaceholderBoxSize(TCanvas* Measure, const std::string& Alt, int GivenWidth, int GivenHeight,
                         const TAlphaImage& Placeholder) {
  // With both sides given no text is measured at all, so Measure may then be null.
  if (GivenWidth >= 0 && GivenHeight >= 0) return {GivenWidth, GivenHeight};
  int TextW = 0, TextH = 0;
  // With no canvas or no ALT text the text counts as 0 by 0, leaving only the 24-pixel minimum and
  // the picture size.
  if (Measure && !Alt.empty()) {
    TCanvasStateSaver Saver(Measure);
    UseAltFont(Measure);
    const TSize Ext = Measure->TextExtent(Alt);
    TextW = Ext.cx;
    TextH = Ext.cy;
  }
  TSize S;
  // Example: picture 16x16, text 50x13, nothing given: width max(16, 24, 76) = 76, height max(16,
  // 24, 13) = 24.
  S.cx = GivenWidth >= 0 ? GivenWidth : std::max({Placeholder.Width(), MinBoxSide, TextW + AltExtraWidth});
  S.cy = GivenHeight >= 0 ? GivenHeight : std::max({Placeholder.Height(), MinBoxSide, TextH});
  return S;
}

void DrawPlaceholder(TCanvas* Canvas, const TRect& Box, const TAlphaImage& Placeholder, const std::string& Alt) {
  // An empty box draws nothing, not even the frame.
  if (!Canvas || Box.IsEmpty()) return;
  TCanvasStateSaver Saver(Canvas);
  // Clipping to the box cuts a long ALT text at the box's right edge instead of letting it spill
  // out.
  Canvas->IntersectClipRect(Box);
  // A sunken frame: dark above and left, light below and right.
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(clGray);
  // Right and Bottom lie outside the box, hence the -1 on the far edges.
  Canvas->MoveTo(Box.Left, Box.Bottom - 1);
  Canvas->LineTo(Box.Left, Box.Top);
  Canvas->LineTo(Box.Right - 1, Box.Top);
  Canvas->Pen()->SetColor(clSilver);
  Canvas->LineTo(Box.Right - 1, Box.Bottom - 1);
  Canvas->LineTo(Box.Left, Box.Bottom - 1);
  // Two pixels in from the corner, clear of the one-pixel frame.
  Placeholder.Draw(Canvas, Bounds(Box.Left + 2, Box.Top + 2, Placeholder.Width(), Placeholder.Height()));
  if (!Alt.empty()) {
    UseAltFont(Canvas);
    Canvas->Font()->SetColor(clBlack);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->SetTextAlign(TA_LEFT | TA_TOP);
    Canvas->TextOut(Box.Left + AltTextLeft, Box.Top + 2, Alt);
  }
}

} // namespace sumtrace
