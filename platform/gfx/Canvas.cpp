/*
 * Implements TCanvas drawing by building a raster::TSurface from the target bitmap and the current
 * clip, turning the pen and brush into raster::TFill values, and handing shapes to the raster
 * routines. The window origin and clip settings decide which device pixels a call can reach.
 * FDashPos carries a styled pen's pattern phase from one LineTo to the next, and MoveTo resets it.
 * Most drawing methods finish by calling TImpl::Changed. SaveState and RestoreState copy the
 * settings as a block, and TCanvasStateSaver restores them when its scope ends.
 */
#include "platform/gfx/Canvas.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasImpl.h"

namespace sumtrace {

// The function-local static registers the class once, with TPersistent as its parent.
const TClassInfo& TCanvas::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCanvas>("TCanvas", &TPersistent::StaticClass());
  return Info;
}

// ---------------------------------------------------------------------------
// The bridge to the pixel engine

TRect TCanvas::TImpl::Bounds(const TCanvas& C) {
  // With no target or an empty bitmap the result is an empty rectangle, which Surface then turns
  // into an empty surface.
  if (!C.FTarget || C.FTarget->Empty()) return {};
  return {0, 0, C.FTarget->Width(), C.FTarget->Height()};
}

// The clip is kept in device coordinates and intersected with the bitmap bounds here, so it never
// reaches past the surface; a clip {-5,-5,10,10} on an 8x6 bitmap becomes {0,0,8,6}.
raster::TSurface TCanvas::TImpl::Surface(const TCanvas& C) {
  raster::TSurface S;
  TRect B = Bounds(C);
  if (B.IsEmpty()) return S;
  S.Bits = C.FTarget->Bits();
  S.Width = B.Right;
  S.Height = B.Bottom;
  S.Clip = C.FClipSet ? C.FClip.Intersect(B) : B;
  return S;
}

raster::TFill TCanvas::TImpl::PenFill(const TCanvas& C) {
  return {TBitmap::ColorToPixel(ColorToRGB(C.FPen.Color())), C.FPen.Mode(), bsSolid};
}

// Shapes combine their fill with the pen mode, while FillRect, FrameRect and the copy pattern pass
// false and always use pmCopy.
raster::TFill TCanvas::TImpl::BrushFill(const TCanvas& C, bool UsePenMode) {
  return {TBitmap::ColorToPixel(ColorToRGB(C.FBrush.Color())), UsePenMode ? C.FPen.Mode() : pmCopy,
          C.FBrush.Style()};
}

// Wide pens map their points through Dev into a buffer. Thin pens subtract the window origin in 64
// bits for each segment.
void TCanvas::TImpl::StrokePath(TCanvas& C, const TPoint* Points, int Count, bool Closed, bool ContinueDash) {
  if (Count <= 0 || C.FPen.Style() == psClear) return;
  raster::TSurface S = Surface(C);
  if (S.Empty()) return;
  const raster::TFill Pen = PenFill(C);
  if (C.FPen.Width() > 1) {
    // Wide pens are solid whatever their style, with round caps and joins.
    std::vector<TPoint> Dev;
    Dev.reserve(static_cast<size_t>(Count) + 1);
    for (int I = 0; I < Count; ++I) Dev.push_back(TImpl::Dev(C, Points[I]));
    // Repeating the first point makes WidePath draw the closing segment; a single closed point is
    // not repeated.
    if (Closed && Count > 1) Dev.push_back(Dev.front());
    raster::WidePath(S, Dev.data(), static_cast<int>(Dev.size()), C.FPen.Width(), Pen);
    return;
  }
  raster::TDash Dash;
  const bool Styled = raster::MakeDash(C.FPen.Style(), Dash);
  if (Styled && C.FBrush.Style() == bsSolid) {
    // An opaque background paints the gaps of a styled pen in the brush colour.
    Dash.OpaqueGaps = true;
    Dash.GapFill = BrushFill(C, true);
    Dash.GapFill.Style = bsSolid;
  }
  // LineTo continues the pattern from FDashPos, while Polyline and Polygon start it at 0; the
  // phase is stored back so the next LineTo carries on from here.
  int64_t DashPos = ContinueDash ? C.FDashPos : 0;
  const int64_t OX = C.FWindowOrg.X, OY = C.FWindowOrg.Y;
  // An open path of N points has N-1 segments. A closed one has N, and the modulo joins the last
  // point to point 0: with Count 4 the segments are 0-1, 1-2, 2-3 and 3-0.
  const int Segments = Closed ? Count : Count - 1;
  for (int I = 0; I < Segments; ++I) {
    const TPoint& A = Points[I];
    const TPoint& B = Points[(I + 1) % Count];
    raster::Line(S, A.X - OX, A.Y - OY, B.X - OX, B.Y - OY, Pen, Styled ? &Dash : nullptr, DashPos);
  }
  C.FDashPos = DashPos;
}

// ---------------------------------------------------------------------------

TCanvas::TCanvas(TBitmap* Target) : FTarget(Target) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(TBitmap* Target) {
  FTarget = Target;
}

void TCanvas::MoveTo(int X, int Y) {
  FPenPos = {X, Y};
  // Starting a new path resets the dash phase.
  FDashPos = 0;
}

void TCanvas::LineTo(int X, int Y) {
  const TPoint Path[2] = {FPenPos, {X, Y}};
  // The segment starts at the old pen position, and the position moves only after it is drawn.
  TImpl::StrokePath(*this, Path, 2, false, true);
  FPenPos = {X, Y};
  TImpl::Changed(*this);
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
  if (!Points || Count <= 0) return;
  TImpl::StrokePath(*this, Points, Count, false, false);
  TImpl::Changed(*this);
}

// The fill is drawn first so the outline lands on top of it. A fill needs at least 3 points, but
// one or two points still get an outline.
void TCanvas::Polygon(const TPoint* Points, int Count) {
  if (!Points || Count <= 0) return;
  raster::TSurface S = TImpl::Surface(*this);
  if (!S.Empty() && TImpl::BrushVisible(*this) && Count >= 3) {
    std::vector<TPoint> Dev;
    Dev.reserve(static_cast<size_t>(Count));
    for (int I = 0; I < Count; ++I) Dev.push_back(TImpl::Dev(*this, Points[I]));
    raster::FillPolygon(S, Dev.data(), Count, TImpl::BrushFill(*this, true));
  }
  TImpl::StrokePath(*this, Points, Count, true, false);
  TImpl::Changed(*this);
}

namespace {

// Puts the corners in order: (10,5,2,8) gives {2,5,10,8}.
TRect Normalized(int X1, int Y1, int X2, int Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

} // namespace

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  TRect Box = Normalized(X1, Y1, X2, Y2);
  raster::TSurface S = TImpl::Surface(*this);
  if (!S.Empty() && !Box.IsEmpty()) {
    raster::TDash Dash;
    const bool Visible = FPen.Style() != psClear;
    // Only one-pixel styled pens take this path. Wide pens, solid pens and psClear go through
    // DrawShape.
    if (Visible && FPen.Width() == 1 && raster::MakeDash(FPen.Style(), Dash)) {
      // A styled outline runs round the box like a closed polyline.
      const raster::TFill Brush = TImpl::BrushFill(*this, true);
      // Shrinking the fill by one pixel on each side leaves the outline pixels to the pen.
      if (TImpl::BrushVisible(*this)) raster::FillRect(S, TImpl::Dev(*this, Box).Inflate(-1, -1), Brush);
      // The box excludes its right column and bottom row, so the outline runs along Right-1 and
      // Bottom-1.
      const TPoint Path[4] = {{Box.Left, Box.Top}, {Box.Right - 1, Box.Top}, {Box.Right - 1, Box.Bottom - 1},
                              {Box.Left, Box.Bottom - 1}};
      TImpl::StrokePath(*this, Path, 4, true, false);
    } else {
      DrawShape(Box, 0, 0);
    }
  }
  TImpl::Changed(*this);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  TRect Box = Normalized(X1, Y1, X2, Y2);
  // -1 asks DrawShape for corners as large as the box, which gives an ellipse.
  DrawShape(Box, -1, -1);
  TImpl::Changed(*this);
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int RX, int RY) {
  TRect Box = Normalized(X1, Y1, X2, Y2);
  // Negative radii are clamped to 0, a square corner, so they never reach the -1 ellipse case.
  DrawShape(Box, std::max(RX, 0), std::max(RY, 0));
  TImpl::Changed(*this);
}

void TCanvas::DrawShape(const TRect& LogicalBox, int CornerW, int CornerH) {
  raster::TSurface S = TImpl::Surface(*this);
  if (S.Empty() || LogicalBox.IsEmpty()) return;
  TRect Box = TImpl::Dev(*this, LogicalBox);
  const bool HasPen = FPen.Style() != psClear;
  const int W = HasPen ? FPen.Width() : 0;
  // A wide pen is centred on the box's outline unless it is an inside-frame pen,
  // which keeps the whole outline inside the box.
  if (W > 1 && FPen.Style() != psInsideFrame) Box = {Box.Left - (W - 1) / 2, Box.Top - (W - 1) / 2,
                                                     Box.Right + W / 2, Box.Bottom + W / 2};
  // Ellipse corners are resolved after the box has grown, so they follow the widened box.
  if (CornerW < 0) CornerW = Box.Width();
  if (CornerH < 0) CornerH = Box.Height();
  const raster::TFill Pen = TImpl::PenFill(*this);
  const raster::TFill Brush = TImpl::BrushFill(*this, true);
  raster::TDash Dash;
  if (HasPen && W == 1 && raster::MakeDash(FPen.Style(), Dash)) {
    // A styled outline: the same pixels as a solid one, patterned in order round
    // the shape.
    if (FBrush.Style() == bsSolid) {
      Dash.OpaqueGaps = true;
      Dash.GapFill = Brush;
    }
    std::vector<TPoint> Ring;
    // RoundBox fills Ring with the one-pixel outline, and DashRing patterns those pixels in order.
    raster::RoundBox(S, Box, CornerW, CornerH, 1, &Pen, TImpl::BrushVisible(*this) ? &Brush : nullptr, &Ring);
    raster::DashRing(S, Ring, Box, Pen, Dash);
    return;
  }
  raster::RoundBox(S, Box, CornerW, CornerH, W, HasPen ? &Pen : nullptr,
                   TImpl::BrushVisible(*this) ? &Brush : nullptr);
}

void TCanvas::FillRect(const TRect& R) {
  raster::TSurface S = TImpl::Surface(*this);
  if (!S.Empty() && TImpl::BrushVisible(*this))
    raster::FillRect(S, TImpl::Dev(*this, Normalized(R.Left, R.Top, R.Right, R.Bottom)), TImpl::BrushFill(*this, false));
  TImpl::Changed(*this);
}

void TCanvas::SetSolidColors(TColor PenColor, TColor BrushColor) {
  FPen.SetStyle(psSolid);
  FPen.SetWidth(1);
  FPen.SetColor(PenColor);
  FBrush.SetStyle(bsSolid);
  FBrush.SetColor(BrushColor);
}

void TCanvas::FrameRect(const TRect& R) {
  raster::TSurface S = TImpl::Surface(*this);
  if (!S.Empty() && TImpl::BrushVisible(*this)) {
    const raster::TFill Frame = TImpl::BrushFill(*this, false);
    // The brush fill acts as a one-pixel pen, and no interior is drawn.
    raster::RoundBox(S, TImpl::Dev(*this, Normalized(R.Left, R.Top, R.Right, R.Bottom)), 0, 0, 1, &Frame, nullptr);
  }
  TImpl::Changed(*this);
}

void TCanvas::DrawFocusRect(const TRect& R) {
  raster::TSurface S = TImpl::Surface(*this);
  if (!S.Empty()) {
    const TRect B = TImpl::Dev(*this, Normalized(R.Left, R.Top, R.Right, R.Bottom));
    // Every other pixel of the border is inverted, so drawing it again restores it.
    auto Flip = [&](int X, int Y) {
      if (((X + Y) & 1) == 0 && S.Clip.Contains({X, Y})) S.At(X, Y) ^= 0x00FFFFFF;
    };
    if (!B.IsEmpty()) {
      // The loops are bounded to the clip plus one pixel, so a huge rectangle costs no more than
      // the visible part.
      for (int X = std::max(B.Left, S.Clip.Left - 1); X < std::min(B.Right, S.Clip.Right + 1); ++X) {
        Flip(X, B.Top);
        // For a one-row box the bottom row is the top row, and flipping it twice would cancel out.
        if (B.Bottom - 1 > B.Top) Flip(X, B.Bottom - 1);
      }
      // Side columns skip the top and bottom rows, which the first loop has already flipped.
      for (int Y = std::max(B.Top + 1, S.Clip.Top - 1); Y < std::min(B.Bottom - 1, S.Clip.Bottom + 1); ++Y) {
        Flip(B.Left, Y);
        if (B.Right - 1 > B.Left) Flip(B.Right - 1, Y);
      }
    }
  }
  TImpl::Changed(*this);
}

TColor TCanvas::Pixels(int X, int Y) const {
  const TPoint P = TImpl::Dev(*this, TPoint{X, Y});
  // Reads are checked against the whole bitmap, not the clip.
  if (!TImpl::Bounds(*this).Contains(P)) return clNone;
  return TBitmap::PixelToColor(FTarget->ScanLine(P.Y)[P.X]);
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  raster::TSurface S = TImpl::Surface(*this);
  const TPoint P = TImpl::Dev(*this, TPoint{X, Y});
  // Writes respect the clip, and Changed fires only when a pixel is written.
  if (!S.Empty() && S.Clip.Contains(P)) {
    S.At(P.X, P.Y) = TBitmap::ColorToPixel(ColorToRGB(Color));
    TImpl::Changed(*this);
  }
}

// ---------------------------------------------------------------------------
// Clip, origin and state

TRect TCanvas::ClipRect() const {
  raster::TSurface S = TImpl::Surface(*this);
  if (S.Bits == nullptr) return {};
  // The device clip is shifted back by the origin to give logical coordinates. With no target the
  // result is an empty rectangle.
  return S.Clip.Offset(FWindowOrg.X, FWindowOrg.Y);
}

void TCanvas::SetClipRect(const TRect& R) {
  FClip = TImpl::Dev(*this, R);
  // An empty clip is still marked as set, so later drawing paints nothing.
  if (FClip.IsEmpty()) FClip = {};
  FClipSet = true;
}

void TCanvas::IntersectClipRect(const TRect& R) {
  // With no clip set, the intersection starts from the whole bitmap.
  const TRect Current = FClipSet ? FClip : TImpl::Bounds(*this);
  FClip = Current.Intersect(TImpl::Dev(*this, R));
  FClipSet = true;
}

void TCanvas::ClearClipRect() {
  FClip = {};
  FClipSet = false;
}

void TCanvas::SetWindowOrg(int X, int Y) {
  FWindowOrg = {X, Y};
}

// The target and the dash phase are not part of the saved state.
std::unique_ptr<TCanvas::TState> TCanvas::SaveState() const {
  auto S = std::make_unique<TState>();
  S->Pen.Assign(const_cast<TPen*>(&FPen));
  S->Brush.Assign(const_cast<TBrush*>(&FBrush));
  S->Font.Assign(const_cast<TFont*>(&FFont));
  S->CopyMode = FCopyMode;
  S->PenPos = FPenPos;
  S->TextAlign = FTextAlign;
  S->BreakExtra = FBreakExtra;
  S->BreakCount = FBreakCount;
  S->Clip = FClip;
  S->ClipSet = FClipSet;
  S->WindowOrg = FWindowOrg;
  return S;
}

void TCanvas::RestoreState(const TState& S) {
  FPen.Assign(const_cast<TPen*>(&S.Pen));
  FBrush.Assign(const_cast<TBrush*>(&S.Brush));
  FFont.Assign(const_cast<TFont*>(&S.Font));
  FCopyMode = S.CopyMode;
  FPenPos = S.PenPos;
  FTextAlign = S.TextAlign;
  FBreakExtra = S.BreakExtra;
  FBreakCount = S.BreakCount;
  FClip = S.Clip;
  FClipSet = S.ClipSet;
  FWindowOrg = S.WindowOrg;
}

TCanvasStateSaver::TCanvasStateSaver(TCanvas* Canvas) : FCanvas(Canvas) {
  // A null canvas makes both the constructor and the destructor do nothing.
  if (FCanvas) FState = FCanvas->SaveState();
}

TCanvasStateSaver::~TCanvasStateSaver() {
  if (FCanvas && FState) FCanvas->RestoreState(*FState);
}

} // namespace sumtrace
