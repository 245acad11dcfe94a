#include "app/Glyphs.h"

#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/ui/ButtonGlyph.h"

namespace sumtrace {

namespace {

// The colour the buttons leave out (taken from the bottom-left pixel).
constexpr TColor KeyColor = clFuchsia;

void Shape(TCanvas* C, TColor PenColor, TColor BrushColor) {
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(PenColor);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(BrushColor);
}

void Fill(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// Each picture is drawn into a 16 x 16 bitmap already filled with the key colour.
void DrawPicture(TCanvas* C, TAppGlyph Kind) {
  switch (Kind) {
    case agExit:
      // A door with an arrow leading out of it.
      Shape(C, RGB(96, 56, 16), RGB(214, 170, 110));
      C->Rectangle(2, 1, 10, 15);
      C->SetPixels(8, 8, RGB(96, 56, 16));
      Shape(C, clMaroon, clRed);
      C->Polygon({Point(6, 7), Point(11, 7), Point(11, 4), Point(15, 8), Point(11, 12), Point(11, 9), Point(6, 9)});
      break;
    case agNext:
      // An arrow to the right.
      Shape(C, RGB(0, 90, 0), RGB(0, 176, 0));
      C->Polygon({Point(1, 6), Point(8, 6), Point(8, 2), Point(14, 8), Point(8, 14), Point(8, 10), Point(1, 10)});
      break;
    case agReset:
      // Back to the start: a bar and a triangle pointing at it.
      Shape(C, clNavy, RGB(40, 96, 208));
      C->Rectangle(2, 3, 5, 14);
      C->Polygon({Point(13, 3), Point(6, 8), Point(13, 13)});
      break;
    case agAbout:
      // An "i" in a blue disc.
      Shape(C, clNavy, RGB(32, 104, 216));
      C->Ellipse(1, 1, 15, 15);
      Fill(C, Rect(7, 4, 9, 6), clWhite);
      Fill(C, Rect(7, 7, 9, 12), clWhite);
      break;
    case agAnimation:
      // Two triangles: running on by itself.
      Shape(C, RGB(0, 80, 80), RGB(0, 150, 150));
      C->Polygon({Point(1, 3), Point(7, 8), Point(1, 13)});
      C->Polygon({Point(8, 3), Point(14, 8), Point(8, 13)});
      break;
  }
}

} // namespace

std::unique_ptr<TBitmap> MakeButtonGlyph(TAppGlyph Kind, bool TwoState) {
  TBitmap Up(AppGlyphSize, AppGlyphSize);
  Fill(Up.Canvas(), Rect(0, 0, AppGlyphSize, AppGlyphSize), KeyColor);
  DrawPicture(Up.Canvas(), Kind);

  auto Glyph = std::make_unique<TBitmap>(AppGlyphSize * (TwoState ? 2 : 1), AppGlyphSize);
  Glyph->Canvas()->Draw(0, 0, &Up);
  if (TwoState) {
    // The disabled image is the toolkit's engraved look of the normal one, so that
    // these buttons look like every other disabled button.
    std::unique_ptr<TBitmap> Disabled = TButtonGlyph::StateImage(Up, 1, bsDisabled);
    Disabled->SetTransparent(false);
    Glyph->Canvas()->Draw(AppGlyphSize, 0, Disabled.get());
  }
  return Glyph;
}

std::unique_ptr<TBitmap> MakeWindowIcon() {
  auto Icon = std::make_unique<TBitmap>(AppIconSize, AppIconSize);
  TCanvas* C = Icon->Canvas();
  Shape(C, clNavy, clWhite);
  C->Rectangle(0, 0, AppIconSize, AppIconSize);
  // Axes.
  Shape(C, clBlack, clBlack);
  C->MoveTo(4, 3);
  C->LineTo(4, 28);
  C->LineTo(29, 28);
  // A spectrum of three bands.
  C->Pen()->SetColor(clNavy);
  C->Polyline({Point(5, 26), Point(8, 25), Point(10, 12), Point(12, 25), Point(15, 26), Point(17, 19),
               Point(19, 26), Point(22, 25), Point(24, 6), Point(26, 25), Point(28, 26)});
  // The ratio rising as spectra are added.
  C->Pen()->SetColor(clRed);
  C->Pen()->SetWidth(2);
  C->Polyline({Point(5, 27), Point(9, 22), Point(15, 18), Point(22, 15), Point(28, 13)});
  return Icon;
}

} // namespace sumtrace
