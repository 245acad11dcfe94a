#include "app/Glyphs.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/ui/ButtonGlyph.h"

namespace sumtrace {

namespace {

// The colour the buttons leave out (taken from the bottom-left pixel).
constexpr TColor KeyColor = clFuchsia;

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
      C->SetSolidColors(RGB(96, 56, 16), RGB(214, 170, 110));
      C->Rectangle(2, 1, 10, 15);
      C->SetPixels(8, 8, RGB(96, 56, 16));
      C->SetSolidColors(clMaroon, clRed);
      C->Polygon({Point(6, 7), Point(11, 7), Point(11, 4), Point(15, 8), Point(11, 12), Point(11, 9), Point(6, 9)});
      break;
    case agNext:
      // An arrow to the right.
      C->SetSolidColors(RGB(0, 90, 0), RGB(0, 176, 0));
      C->Polygon({Point(1, 6), Point(8, 6), Point(8, 2), Point(14, 8), Point(8, 14), Point(8, 10), Point(1, 10)});
      break;
    case agReset:
      // Back to the start: a bar and a triangle pointing at it.
      C->SetSolidColors(clNavy, RGB(40, 96, 208));
      C->Rectangle(2, 3, 5, 14);
      C->Polygon({Point(13, 3), Point(6, 8), Point(13, 13)});
      break;
    case agAbout:
      // An "i" in a blue disc.
      C->SetSolidColors(clNavy, RGB(32, 104, 216));
      C->Ellipse(1, 1, 15, 15);
      Fill(C, Rect(7, 4, 9, 6), clWhite);
      Fill(C, Rect(7, 7, 9, 12), clWhite);
      break;
    case agAnimation:
      // Two triangles: running on by itself.
      C->SetSolidColors(RGB(0, 80, 80), RGB(0, 150, 150));
      C->Polygon({Point(1, 3), Point(7, 8), Point(1, 13)});
      C->Polygon({Point(8, 3), Point(14, 8), Point(8, 13)});
      break;
    case agOK:
      // A green tick.
      C->SetSolidColors(RGB(0, 96, 0), RGB(0, 168, 0));
      C->Polygon({Point(1, 8), Point(4, 5), Point(6, 8), Point(12, 2), Point(15, 5), Point(6, 14)});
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

std::unique_ptr<TBitmap> MakeWindowIcon(int Size) {
  // The picture is laid out on the 32-pixel grid of the window's icon; other sizes
  // draw the same shapes with their points and pens scaled, so that every size is
  // sharp. A point stands for the pixel it names, hence the scaling of its centre.
  auto At = [Size](int X, int Y) {
    return Point((2 * X + 1) * Size / (2 * AppIconSize), (2 * Y + 1) * Size / (2 * AppIconSize));
  };
  auto Line = [&](std::initializer_list<TPoint> Points) {
    std::vector<TPoint> Scaled;
    for (const TPoint& P : Points) Scaled.push_back(At(P.X, P.Y));
    return Scaled;
  };
  auto PenWidth = [Size](int Width) { return std::max(1, (2 * Width * Size + AppIconSize) / (2 * AppIconSize)); };

  auto Icon = std::make_unique<TBitmap>(Size, Size);
  TCanvas* C = Icon->Canvas();
  // A white card with a navy border.
  const int Border = PenWidth(1);
  Fill(C, Rect(0, 0, Size, Size), clNavy);
  Fill(C, Rect(Border, Border, Size - Border, Size - Border), clWhite);
  // Axes.
  C->SetSolidColors(clBlack, clBlack);
  C->Pen()->SetWidth(PenWidth(1));
  C->Polyline(Line({Point(4, 3), Point(4, 28), Point(29, 28)}));
  // A spectrum of three bands on a slightly noisy baseline; below 32 pixels the
  // noise would only blur the bands, so the baseline is drawn flat.
  const int Noise = Size < AppIconSize ? 26 : 25;
  C->Pen()->SetColor(clNavy);
  C->Polyline(Line({Point(5, 26), Point(8, Noise), Point(10, 12), Point(12, Noise), Point(15, 26), Point(17, 19),
                    Point(19, 26), Point(22, Noise), Point(24, 6), Point(26, Noise), Point(28, 26)}));
  // The ratio rising as spectra are added.
  C->Pen()->SetColor(clRed);
  C->Pen()->SetWidth(PenWidth(2));
  C->Polyline(Line({Point(5, 27), Point(9, 22), Point(15, 18), Point(22, 15), Point(28, 13)}));
  return Icon;
}

std::unique_ptr<TBitmap> MakeAboutIcon(int Size) {
  // Laid out on a 32-pixel grid like the window's icon and scaled for other sizes.
  auto At = [Size](int V) { return V * Size / AppIconSize; };
  auto Icon = std::make_unique<TBitmap>(Size, Size);
  TCanvas* C = Icon->Canvas();
  Fill(C, Rect(0, 0, Size, Size), KeyColor);
  C->SetSolidColors(clNavy, RGB(32, 104, 216));
  C->Ellipse(At(1), At(1), At(31), At(31));
  // The dot and the stem of the "i".
  C->SetSolidColors(clWhite, clWhite);
  C->Ellipse(At(13), At(6), At(19), At(12));
  Fill(C, Rect(At(13), At(14), At(19), At(26)), clWhite);
  Fill(C, Rect(At(11), At(14), At(13), At(16)), clWhite);
  Fill(C, Rect(At(11), At(24), At(21), At(26)), clWhite);
  Icon->SetTransparentColor(KeyColor);
  Icon->SetTransparent(true);
  return Icon;
}

} // namespace sumtrace
