/*
 * StateImage cuts the image of one state out of a strip of NumGlyphs images side by side. When the
 * strip has no disabled image, it derives an engraved one from the up image. CalcLayout places the
 * glyph and the caption along one axis and centres them on the other, using Margin and Spacing,
 * where -1 means computed. Draw picks the button's glyph or the fallback, lays them out, draws the
 * state image and then the caption. DrawImage draws only the image. The state image is built anew
 * on every draw.
 */
#include "platform/ui/ButtonGlyph.h"

#include "platform/ui/Draw3D.h"

namespace sumtrace {

const TEnumNames ButtonLayoutNames = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};

TButtonGlyph::TButtonGlyph() = default;

TSize TButtonGlyph::ImageSize() const {
  if (FGlyph.Empty()) return {};
  // FNumGlyphs is at least 1 (the setter clamps it to 1..4). For example, a 72-pixel strip with 4
  // glyphs gives 18-pixel images.
  return {FGlyph.Width() / FNumGlyphs, FGlyph.Height()};
}

std::unique_ptr<TBitmap> TButtonGlyph::StateImage(const TBitmap& Glyph, int NumGlyphs, TButtonState State) {
  auto Out = std::make_unique<TBitmap>();
  if (Glyph.Empty()) return Out;
  // max(1, ...) keeps a zero or negative count from dividing by zero.
  int W = Glyph.Width() / std::max(1, NumGlyphs), H = Glyph.Height();
  // The state's enum value is the image index: up 0, disabled 1, down 2, stays-down 3.
  int Index = static_cast<int>(State);
  bool MakeDisabled = false;
  // A state beyond the strip falls back to the up image, and only the disabled state is then
  // engraved. Example: NumGlyphs 2 and bsDown gives index 2 >= 2, so the up image is used
  // unchanged.
  if (Index >= NumGlyphs) {
    MakeDisabled = State == bsDisabled;
    Index = 0;
  }
  // The transparent colour is converted to pixel form so it can be compared with scan-line values.
  uint32_t Transparent = TBitmap::ColorToPixel(ColorToRGB(Glyph.TransparentColor()));
  Out->SetSize(W, H);
  for (int Y = 0; Y < H; ++Y) {
    // Index * W moves to the chosen image's column; for example W 18 and Index 2 start at x = 36.
    const uint32_t* From = Glyph.ScanLine(Y) + Index * W;
    std::copy(From, From + W, Out->ScanLine(Y));
  }
  if (MakeDisabled) {
    // Dark pixels become the engraved outline; the rest is left out.
    uint32_t Hi = TBitmap::ColorToPixel(ColorToRGB(clBtnHighlight));
    uint32_t Sh = TBitmap::ColorToPixel(ColorToRGB(clBtnShadow));
    std::vector<uint8_t> Ink(static_cast<size_t>(W) * static_cast<size_t>(H));
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        uint32_t P = Out->ScanLine(Y)[X];
        // Weighted brightness of 30/59/11 percent. Pure red gives 76 and counts as ink; white
        // gives 255 and does not.
        int Lum = (((P >> 16) & 0xFF) * 30 + ((P >> 8) & 0xFF) * 59 + (P & 0xFF) * 11) / 100;
        Ink[static_cast<size_t>(Y * W + X)] = P != Transparent && Lum < 192;
      }
    // The whole image is cleared to transparent before the outline is drawn.
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) Out->ScanLine(Y)[X] = Transparent;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        if (!Ink[static_cast<size_t>(Y * W + X)]) continue;
        // The highlight goes one pixel down and right of each ink pixel. The shadow pass that
        // follows overwrites the ink pixels, so the highlight shows only where it does not fall on
        // ink. This order gives the engraved look.
        if (X + 1 < W && Y + 1 < H) Out->ScanLine(Y + 1)[X + 1] = Hi;
      }
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        if (Ink[static_cast<size_t>(Y * W + X)]) Out->ScanLine(Y)[X] = Sh;
  }
  Out->SetTransparent(true);
  // The source glyph's transparent colour carries over, whatever this image's own corner pixel
  // holds.
  Out->SetTransparentColor(TBitmap::PixelToColor(Transparent));
  return Out;
}

void TButtonGlyph::Layout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                          TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds) const {
  CalcLayout(Canvas, ImageSize(), Client, Offset, Caption, Layout, Margin, Spacing, GlyphPos, TextBounds);
}

void TButtonGlyph::CalcLayout(TCanvas* Canvas, TSize GlyphSize, const TRect& Client, TPoint Offset,
                              const std::string& Caption, TButtonLayout Layout, int Margin, int Spacing,
                              TPoint& GlyphPos, TRect& TextBounds) {
  TSize ClientSize{Client.Width(), Client.Height()};
  TSize TextSize;
  if (!Caption.empty()) {
    // DT_CALCRECT measures within the client width; the zero height grows to the text's height.
    TRect R = Rect(0, 0, ClientSize.cx, 0);
    Canvas->DrawText(Caption, R, DT_CALCRECT | DT_SINGLELINE);
    TextSize = {R.Width(), R.Height()};
  }
  bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  TPoint TextPos, Pos;
  if (Horizontal) {
    // The +1 rounds an odd leftover up before halving. Example: 25 - 18 + 1 = 8, giving 4; 24 - 18
    // + 1 = 7, giving 3.
    Pos.Y = (ClientSize.cy - GlyphSize.cy + 1) / 2;
    TextPos.Y = (ClientSize.cy - TextSize.cy + 1) / 2;
  } else {
    Pos.X = (ClientSize.cx - GlyphSize.cx + 1) / 2;
    TextPos.X = (ClientSize.cx - TextSize.cx + 1) / 2;
  }
  // With only text or only a glyph there is no gap between them.
  if (TextSize.cx == 0 || GlyphSize.cx == 0) Spacing = 0;
  int Avail = Horizontal ? ClientSize.cx : ClientSize.cy;
  int G = Horizontal ? GlyphSize.cx : GlyphSize.cy;
  int T = Horizontal ? TextSize.cx : TextSize.cy;
  if (Margin == -1) {
    if (Spacing == -1) {
      // Both automatic: three equal gaps. Example: Avail 75, G 18, T 30 gives margin and spacing
      // (75 - 48) / 3 = 9, so the glyph is at 9, the text at 36, and 9 pixels are left at the far
      // end.
      Margin = (Avail - (G + T)) / 3;
      Spacing = Margin;
    } else {
      // Fixed spacing centres the group. Example: Spacing 4 gives (75 - 52 + 1) / 2 = 12.
      Margin = (Avail - (G + Spacing + T) + 1) / 2;
    }
  } else if (Spacing == -1) {
    // Fixed margin splits what is left between the spacing and the far side. Example: Margin 4
    // gives (75 - 22 - 30) / 2 = 11.
    Spacing = (Avail - (Margin + G) - T) / 2;
  }
  switch (Layout) {
    case blGlyphLeft:
      Pos.X = Margin;
      TextPos.X = Pos.X + G + Spacing;
      break;
    case blGlyphRight:
      // Right and bottom mirror left and top: the margin is measured from the far edge, and the
      // text sits before the glyph.
      Pos.X = ClientSize.cx - Margin - G;
      TextPos.X = Pos.X - Spacing - T;
      break;
    case blGlyphTop:
      Pos.Y = Margin;
      TextPos.Y = Pos.Y + G + Spacing;
      break;
    case blGlyphBottom:
      Pos.Y = ClientSize.cy - Margin - G;
      TextPos.Y = Pos.Y - Spacing - T;
      break;
  }
  // Positions so far are relative to the client; here they are moved by the client origin and
  // Offset.
  GlyphPos = Point(Pos.X + Client.Left + Offset.X, Pos.Y + Client.Top + Offset.Y);
  TextBounds = Bounds(TextPos.X + Client.Left + Offset.X, TextPos.Y + Client.Top + Offset.Y, TextSize.cx, TextSize.cy);
}

void TButtonGlyph::DrawImage(TCanvas* Canvas, int X, int Y, TButtonState State, const TBitmap* Fallback) {
  const TBitmap* Source = &FGlyph;
  int N = FNumGlyphs;
  if (FGlyph.Empty()) {
    // With neither a glyph nor a usable fallback, nothing is drawn.
    if (!Fallback || Fallback->Empty()) return;
    Source = Fallback;
    // The fallback always counts as a strip of one image.
    N = 1;
  }
  std::unique_ptr<TBitmap> Img = StateImage(*Source, N, State);
  Canvas->Draw(X, Y, Img.get());
}

void TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                        TButtonLayout ALayout, int Margin, int Spacing, TButtonState State, const TBitmap* Fallback) {
  // A fallback image counts for the layout as if it were the glyph.
  const TBitmap* Source = &FGlyph;
  int N = FNumGlyphs;
  // The fallback is used only while the button's own glyph is empty.
  if (FGlyph.Empty() && Fallback && !Fallback->Empty()) {
    Source = Fallback;
    N = 1;
  }
  TSize Size = Source->Empty() ? TSize{} : TSize{Source->Width() / N, Source->Height()};
  TPoint GlyphPos;
  TRect TextBounds;
  CalcLayout(Canvas, Size, Client, Offset, Caption, ALayout, Margin, Spacing, GlyphPos, TextBounds);
  if (!Source->Empty()) {
    std::unique_ptr<TBitmap> Img = StateImage(*Source, N, State);
    Canvas->Draw(GlyphPos.X, GlyphPos.Y, Img.get());
  }
  if (!Caption.empty())
    DrawCaption(Canvas, Caption, TextBounds, DT_CENTER | DT_VCENTER | DT_SINGLELINE, State != bsDisabled);
}

} // namespace sumtrace
