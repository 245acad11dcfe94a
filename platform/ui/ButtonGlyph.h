#pragma once
// The picture and caption of a button. A glyph bitmap may hold up to four images
// side by side: up, disabled, down and stays-down; a missing disabled image is made
// from the up image (engraved in highlight and shadow). The bottom-left pixel's
// colour is transparent. Shared by speed buttons and bit buttons.

#include <memory>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
extern const TEnumNames ButtonLayoutNames;

class TButtonGlyph {
public:
  TButtonGlyph();
  TBitmap* Glyph() { return &FGlyph; }
  void SetGlyph(TBitmap* Value) { FGlyph.Assign(Value); }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value) { FNumGlyphs = Value < 1 ? 1 : (Value > 4 ? 4 : Value); }
  // The size of one image (0 x 0 without a glyph).
  TSize ImageSize() const;
  // Where the image and the caption go in Client (Offset moves both, for a pressed
  // look); Margin -1 centres, Spacing -1 spreads evenly.
  void Layout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
              TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds) const;
  // Draws image and caption; Fallback (when given) stands in for an empty glyph.
  void Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
            TButtonLayout Layout, int Margin, int Spacing, TButtonState State, const TBitmap* Fallback = nullptr);
  // Draws the image for State at (X, Y).
  void DrawImage(TCanvas* Canvas, int X, int Y, TButtonState State, const TBitmap* Fallback = nullptr);

  // The image of one state as its own bitmap (made disabled when needed).
  static std::unique_ptr<TBitmap> StateImage(const TBitmap& Glyph, int NumGlyphs, TButtonState State);

private:
  static void CalcLayout(TCanvas* Canvas, TSize GlyphSize, const TRect& Client, TPoint Offset,
                         const std::string& Caption, TButtonLayout Layout, int Margin, int Spacing,
                         TPoint& GlyphPos, TRect& TextBounds);
  TBitmap FGlyph;
  int FNumGlyphs = 1;
};

} // namespace sumtrace
