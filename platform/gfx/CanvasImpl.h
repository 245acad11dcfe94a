#pragma once
// What the canvas's source files share: the bridge from a canvas's logical state to
// the device-space pixel engine.

#include <climits>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Raster.h"

#include <memory>
#include <vector>

namespace sumtrace {

class TFontInstance;

// A line of text measured with a font: its code points, each one's advance and
// whether it is marked (the underlined access character of a menu-style label).
struct TTextLine {
  std::vector<uint32_t> CodePoints;
  std::vector<int> Advances;
  std::vector<bool> Marked;
  int Width = 0;   // all advances plus the overhang of a synthesised style
};

struct TCanvas::TImpl {
  // The target's pixels with the canvas's clip (device coordinates, inside the
  // surface); empty when there is no target.
  static raster::TSurface Surface(const TCanvas& C);
  // The surface rectangle of the target in device coordinates.
  static TRect Bounds(const TCanvas& C);
  static int DevX(const TCanvas& C, int X) { return Clamp(static_cast<int64_t>(X) - C.FWindowOrg.X); }
  static int DevY(const TCanvas& C, int Y) { return Clamp(static_cast<int64_t>(Y) - C.FWindowOrg.Y); }
  static TPoint Dev(const TCanvas& C, TPoint P) { return {DevX(C, P.X), DevY(C, P.Y)}; }
  static TRect Dev(const TCanvas& C, const TRect& R) {
    return {DevX(C, R.Left), DevY(C, R.Top), DevX(C, R.Right), DevY(C, R.Bottom)};
  }
  static raster::TFill PenFill(const TCanvas& C);
  // The brush as a fill; with UsePenMode the pen's mode applies (shape interiors),
  // otherwise it is copied (FillRect).
  static raster::TFill BrushFill(const TCanvas& C, bool UsePenMode);
  static bool BrushVisible(const TCanvas& C) { return C.FBrush.Style() != bsClear; }
  // Strokes a path of logical points with the pen (closed: back to the first).
  static void StrokePath(TCanvas& C, const TPoint* Points, int Count, bool Closed, bool ContinueDash);
  static void Changed(TCanvas& C) {
    if (C.OnChange) C.OnChange(&C);
  }
  // The sized face of the canvas's font (null only when no font can be had).
  static std::shared_ptr<TFontInstance> FontInstance(const TCanvas& C);
  // Measures Text with the canvas's font, justification and tab stops (TabWidth 0:
  // tabs are ordinary characters). Marks, when given, flag bytes of Text.
  static TTextLine Layout(const TCanvas& C, TFontInstance* F, const std::string& Text, int TabWidth = 0,
                          const std::vector<bool>* Marks = nullptr);
  // Draws a measured line with its cell's top-left corner at logical (X, Top),
  // filling the cell with the brush first when Opaque, clipped to Clip as well
  // (device coordinates) when given.
  static void DrawLine(TCanvas& C, TFontInstance& F, const TTextLine& Line, int X, int Top, bool Opaque,
                       const TRect* Clip);
  static int Clamp(int64_t V) { return static_cast<int>(std::clamp<int64_t>(V, INT_MIN / 2, INT_MAX / 2)); }
};

} // namespace sumtrace
