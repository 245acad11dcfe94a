// The item painter: grid, items, text labels and frame line of the chart area.
// Curves are drawn as polylines of up to 200 points, and pen and brush attributes
// are changed only when an item needs other ones.

#include <algorithm>
#include <cmath>

#include "chart/ZAzuva.h"
#include "widgets/Marks.h"

namespace sumtrace {

// PaintItems lets an optional handler swap the target canvas and draws the grid from GridValues.
// It then walks the item list in order, skips items whose class or layer is hidden, and hands each
// one to DrawItem. Runs of line-to items collect in FPolyBuffer through AddPolyPoint, and
// FlushPolyline draws them before any other item kind, width, color or style change takes effect.
// TPainterState mirrors what is set on the canvas and must start in step with it. World points
// become chart-image pixels through MapItemPoint, and text labels and the frame are drawn after
// all items.
const TEnumNames GridStyleNames = {"gsNone",          "gsPoints",       "gsVertLines", "gsHorizLines",
                                   "gsLines",         "gsHorizDotLines", "gsVertDotLines", "gsDotLines"};
const TEnumNames TextBkgNames = {"tbClear", "tbSolid"};

namespace {

// Bound for pixel coordinates before the margins are subtracted, used by MapItemPoint and
// DrawTextLabel; a mapped 50000 becomes 30000.
constexpr int PixelClamp = 30000;
// Caps how many values GridValues returns and how many crossing points the points grid style sets.
constexpr int MaxGridLines = 1000;
constexpr double Pi = 3.14159265358979323846;

// NaN yields 0, and values beyond the int range are clamped before rounding, so 1e12 gives
// 2147483647. lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int RoundInt(double V) {
  if (std::isnan(V)) return 0;
  return static_cast<int>(std::lround(std::clamp(V, -2147483647.0, 2147483647.0)));
}

// log10 of a grid value, snapped to a whole decade when it lies within 1e-14 of one.
double SnappedLog10(double V) {
  double L = std::log10(V);
  const double R = std::round(L);
  // A computed log10 just under a whole number, such as 2.9999999999999996 for 1000, is snapped to
  // 3. Without this, floor would give the decade 100 instead of 1000.
  if (std::fabs(L - R) < 1e-14) L = R;
  return L;
}

} // namespace

// What the painter has set on the canvas, so that it changes only what differs.
struct TCustomZAzuva::TPainterState {
  // The defaults only hold until PaintItems overwrites them to match the canvas; the helpers
  // compare against these fields and skip canvas calls when they are equal.
  TColor PenColor = clBlack;
  TPenStyle PenStyle = psSolid;
  // Width is tracked here but changed only by PaintItems, which flushes the pending polyline
  // first.
  int PenWidth = 1;
  TColor BrushColor = clWhite;
  TColor FontColor = clBlack;
  TPoint Pos;   // the pen position that polylines start from

  // Sets only what differs from the mirrored state, so repeated items with the same pen cost no
  // canvas calls.
  void Pen(TCanvas* C, TColor Color, TPenStyle Style) {
    if (Color != PenColor) {
      PenColor = Color;
      C->Pen()->SetColor(Color);
    }
    if (Style != PenStyle) {
      PenStyle = Style;
      C->Pen()->SetStyle(Style);
    }
  }
  // Color is re-applied when it differs or when the canvas brush is not currently solid. The style
  // is set on every call: clear when Clear is true, solid otherwise.
  void Brush(TCanvas* C, TColor Color, bool Clear) {
    if (Color != BrushColor || C->Brush()->Style() != bsSolid) {
      BrushColor = Color;
      C->Brush()->SetColor(Color);
    }
    C->Brush()->SetStyle(Clear ? bsClear : bsSolid);
  }
  // Only the font color is mirrored; size and style are set directly on the canvas by the item
  // kinds that use them.
  void Font(TCanvas* C, TColor Color) {
    if (Color != FontColor) {
      FontColor = Color;
      C->Font()->SetColor(Color);
    }
  }
};

// Clamping happens before the margins are subtracted, so results lie in the range -30000 minus
// margin to 30000 minus margin. For example, pixel 130 with a left margin of 50 becomes 80 on the
// chart image.
TPoint TCustomZAzuva::MapItemPoint(int Layer, double X, double Y) const {
  int PX, PY;
  WorldToPixel(Layer, X, Y, PX, PY);
  return {std::clamp(PX, -PixelClamp, PixelClamp) - FMarginLeft,
          std::clamp(PY, -PixelClamp, PixelClamp) - FMarginTop};
}

// A buffer holding only its seed point draws nothing. After a draw, the pen is moved to the last
// point so relative items and the next run start where the line ended. The count is reset in both
// cases.
void TCustomZAzuva::FlushPolyline(TCanvas* C, TPainterState& S) {
  if (FPolyCount > 1) {
    C->Polyline(FPolyBuffer.data(), FPolyCount);
    const TPoint Last = FPolyBuffer[static_cast<size_t>(FPolyCount - 1)];
    C->MoveTo(Last.X, Last.Y);
    S.Pos = Last;
  }
  FPolyCount = 0;
}

void TCustomZAzuva::AddPolyPoint(TCanvas* C, TPainterState& S, TPoint P) {
  // The first point of a run is the current start position in S.Pos, set by the last move, flush
  // or full buffer.
  if (FPolyCount == 0) FPolyBuffer[static_cast<size_t>(FPolyCount++)] = S.Pos;
  FPolyBuffer[static_cast<size_t>(FPolyCount++)] = P;
  // With a buffer of 200, the seed and 199 new points are drawn. The last point is kept as entry 0
  // so the next batch joins the previous one without a gap.
  if (FPolyCount == PolyBufferSize) {
    // A full buffer is drawn at once and restarts at its last point.
    C->Polyline(FPolyBuffer.data(), FPolyCount);
    C->MoveTo(P.X, P.Y);
    S.Pos = P;
    FPolyBuffer[0] = P;
    FPolyCount = 1;
  }
}

void TCustomZAzuva::PaintItems(TCanvas* Canvas) {
  TCanvas* C = Canvas;
  // The handler may replace the canvas through Target. The pen and brush colors read before the
  // call are written onto whichever canvas is used afterwards.
  if (OnBeforeRenderData) {
    const TColor PenColor = C->Pen()->Color(), BrushColor = C->Brush()->Color();
    TCanvas* Target = C;
    OnBeforeRenderData(this, Target, FMarginTop, FMarginLeft);
    if (Target) C = Target;
    C->Pen()->SetColor(PenColor);
    C->Brush()->SetColor(BrushColor);
  }
  if (FGridStyle != gsNone) DrawGrid(C);

  // The mirrored state and the canvas are set to the same values here, because TPainterState only
  // issues calls when its fields differ from the requested values.
  TPainterState S;
  S.PenWidth = FLineWidth;
  S.PenColor = FChartColor;
  S.BrushColor = FChartColor;
  S.PenStyle = psSolid;
  S.FontColor = Font()->Color();
  S.Pos = {0, 0};
  C->Pen()->SetWidth(S.PenWidth);
  C->Pen()->SetColor(S.PenColor);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetMode(pmCopy);
  C->Brush()->SetColor(S.BrushColor);
  C->Brush()->SetStyle(bsSolid);
  C->SetFont(Font());
  C->SetTextAlign(TA_LEFT | TA_TOP);
  C->MoveTo(0, 0);
  // Drops any points left over from a previous paint, so the first run starts at (0, 0).
  FPolyCount = 0;

  const TChartItem* Items = this->Items();
  const int Count = std::min(FItemCount, Capacity());
  for (int I = 0; I < Count; ++I) {
    const TChartItem& It = Items[I];
    // The layer is clamped to 1 through MaxDataLayers only for the visibility test; MapItemPoint
    // still receives the item's own layer.
    if (!FClassVisible[It.ClassNum] || !LayerVisible(std::clamp(It.Layer, 1, MaxDataLayers))) continue;
    // The polyline is drawn with the current pen width, so a width change must flush pending
    // points first, or they would be drawn in the new width.
    if (It.LineWidth != S.PenWidth) {
      FlushPolyline(C, S);
      S.PenWidth = It.LineWidth;
      C->Pen()->SetWidth(It.LineWidth);
    }
    DrawItem(C, S, It);
  }
  // Draws the trailing run of line-to items, then returns the pen to width 1 for labels and the
  // frame.
  FlushPolyline(C, S);
  C->Pen()->SetWidth(1);

  // Labels are drawn from the highest index down, so label 1 is drawn last and lies on top of the
  // others.
  for (int L = NumTextLabels; L >= 1; --L) DrawTextLabel(C, TextLabel(L));

  if (OnDataRendered) {
    TCanvas* Target = C;
    OnDataRendered(this, Target, FMarginTop, FMarginLeft);
    if (Target) C = Target;
  }

  // The frame is drawn last, on whatever canvas the second handler left, so items cannot cover it.
  const int W = ChartAreaWidth(), H = ChartAreaHeight();
  C->Pen()->SetColor(FChartFrameColor);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  const TPoint Frame[] = {{0, 0}, {W, 0}, {W, H}, {0, H}, {0, 0}};
  C->Polyline(Frame, 5);
}

void TCustomZAzuva::DrawItem(TCanvas* C, TPainterState& S, const TChartItem& It) {
  switch (It.Kind) {
    // Ends the current run, and stores the new point in S.Pos so the next line-to run starts from
    // it.
    case ikMoveTo: {
      const TPoint P = MapItemPoint(It.Layer, It.X, It.Y);
      FlushPolyline(C, S);
      C->MoveTo(P.X, P.Y);
      S.Pos = P;
      break;
    }
    case ikLineTo: {
      const TPoint P = MapItemPoint(It.Layer, It.X, It.Y);
      // Consecutive line-to items with the same color and style extend one polyline; a change
      // flushes first so earlier points keep their pen.
      if (It.Color != S.PenColor || It.PenStyle != S.PenStyle) {
        FlushPolyline(C, S);
        S.Pen(C, It.Color, It.PenStyle);
      }
      AddPolyPoint(C, S, P);
      break;
    }
    case ikLine: {
      FlushPolyline(C, S);
      S.Pen(C, It.Color, It.PenStyle);
      const TPoint A = MapItemPoint(It.Layer, It.X, It.Y);
      const TPoint B = MapItemPoint(It.Layer, It.X2, It.Y2);
      // A segment whose ends map to the same pixel is drawn as a single pixel in the item color.
      if (A == B) {
        C->SetPixels(A.X, A.Y, It.Color);
      } else {
        C->MoveTo(A.X, A.Y);
        C->LineTo(B.X, B.Y);
      }
      break;
    }
    case ikRect:
    case ikEllipse: {
      FlushPolyline(C, S);
      S.Pen(C, It.Color, It.PenStyle);
      S.Brush(C, It.FillColor, It.Hollow);
      TPoint A, B;
      // A rectangle is stored by two corners. An ellipse is stored by its center in X, Y and its
      // radii in X2, Y2: center (5, 5) with radii (2, 1) gives corners (3, 6) and (7, 4).
      if (It.Kind == ikRect) {
        A = MapItemPoint(It.Layer, It.X, It.Y);
        B = MapItemPoint(It.Layer, It.X2, It.Y2);
      } else {
        A = MapItemPoint(It.Layer, It.X - It.X2, It.Y + It.Y2);
        B = MapItemPoint(It.Layer, It.X + It.X2, It.Y - It.Y2);
      }
      if (A == B) {
        C->SetPixels(A.X, A.Y, It.Color);
        break;
      }
      (A.X > B.X ? A.X : B.X) += 1;
      (A.Y > B.Y ? A.Y : B.Y) += 1;
      // The larger coordinate on each axis has just been grown by one. With A.X 10 and B.X 4, the
      // call gets 11 and 4, so column 10 is included when the canvas leaves out the right and
      // bottom edges.
      if (It.Kind == ikRect)
        C->Rectangle(A.X, A.Y, B.X, B.Y);
      else
        C->Ellipse(A.X, A.Y, B.X, B.Y);
      break;
    }
    case ikFramedRect: {
      FlushPolyline(C, S);
      // Both pen and fill take FillColor, so the body has no border of its own. FrameStyle 2 and 3
      // then draw the top-left and bottom-right edges in swapped colors, 4 and 5 draw two outlines
      // one pixel apart, and any other value leaves a plain filled rectangle.
      S.Pen(C, It.FillColor, It.PenStyle);
      S.Brush(C, It.FillColor, false);
      const TPoint A = MapItemPoint(It.Layer, It.X, It.Y);
      const TPoint B = MapItemPoint(It.Layer, It.X2, It.Y2);
      const int L = std::min(A.X, B.X), R = std::max(A.X, B.X);
      const int T = std::min(A.Y, B.Y), Bt = std::max(A.Y, B.Y);
      if (A == B) {
        C->SetPixels(A.X, A.Y, It.FillColor);
        break;
      }
      C->Rectangle(L, T, R + 1, Bt + 1);
      // Draws a closed outline starting at the bottom-left corner, recording the color in S so
      // later items compare against it.
      auto Outline = [&](int L1, int T1, int R1, int B1, TColor Color) {
        S.Pen(C, Color, S.PenStyle);
        C->MoveTo(L1, B1);
        C->LineTo(L1, T1);
        C->LineTo(R1, T1);
        C->LineTo(R1, B1);
        C->LineTo(L1, B1);
      };
      auto Edges = [&](TColor First, TColor Second) {
        S.Pen(C, First, S.PenStyle);
        C->MoveTo(L, Bt);
        C->LineTo(L, T);
        C->LineTo(R, T);
        S.Pen(C, Second, S.PenStyle);
        C->LineTo(R, Bt);
        C->LineTo(L, Bt);
      };
      switch (It.FrameStyle) {
        case 2: Edges(It.EdgeColor1, It.EdgeColor2); break;
        case 3: Edges(It.EdgeColor2, It.EdgeColor1); break;
        case 4:
          // The outline shifted right and down is drawn first; the second one overdraws it
          // wherever the two coincide.
          Outline(L + 1, T + 1, R, Bt, It.EdgeColor1);
          Outline(L, T, R - 1, Bt - 1, It.EdgeColor2);
          break;
        case 5:
          Outline(L + 1, T + 1, R, Bt, It.EdgeColor2);
          Outline(L, T, R - 1, Bt - 1, It.EdgeColor1);
          break;
        default: break;
      }
      break;
    }
    case ikBar3D: {
      FlushPolyline(C, S);
      S.Pen(C, It.Color, It.PenStyle);
      S.Brush(C, It.FillColor, false);
      const TPoint A = MapItemPoint(It.Layer, It.X, It.Y);
      const TPoint B = MapItemPoint(It.Layer, It.X2, It.Y2);
      int X1 = std::min(A.X, B.X), X2 = std::max(A.X, B.X);
      const int Top = std::min(A.Y, B.Y), Bottom = std::max(A.Y, B.Y);
      // Size holds the angle in degrees and Depth the offset in pixels. DY is negated because
      // pixel y grows downward: Size 45 and Depth 10 give DX 7 and DY -7, so the faces rise to the
      // upper right.
      const double Angle = It.Size * Pi / 180;
      const int DX = RoundInt(std::cos(Angle) * It.Depth);
      const int DY = -RoundInt(std::sin(Angle) * It.Depth);
      // Beyond 90 degrees the side face lies on the left.
      if (It.Size > 90) std::swap(X1, X2);
      const TPoint TopFace[] = {{X1, Top}, {X1 + DX, Top + DY}, {X2 + DX, Top + DY}, {X2, Top}};
      C->Polygon(TopFace, 4);
      const TPoint SideFace[] = {{X2 + DX, Top + DY}, {X2, Top}, {X2, Bottom}, {X2 + DX, Bottom + DY}};
      C->Polygon(SideFace, 4);
      // The front rectangle is drawn last, over both faces, with its corners reordered after the
      // possible swap.
      C->Rectangle(std::min(X1, X2), Top, std::max(X1, X2) + 1, Bottom + 1);
      break;
    }
    case ikArrow: {
      FlushPolyline(C, S);
      S.Pen(C, It.Color, It.PenStyle);
      S.Brush(C, It.FillColor, It.Hollow);
      TPoint A = MapItemPoint(It.Layer, It.X, It.Y);
      TPoint B = MapItemPoint(It.Layer, It.X2, It.Y2);
      if (A == B) {
        C->SetPixels(A.X, A.Y, It.Color);
        break;
      }
      // Each axis is grown by one only where the ends differ, so a horizontal arrow keeps its y
      // unchanged.
      if (A.X != B.X) (A.X > B.X ? A.X : B.X) += 1;
      if (A.Y != B.Y) (A.Y > B.Y ? A.Y : B.Y) += 1;
      C->MoveTo(A.X, A.Y);
      C->LineTo(B.X, B.Y);
      if (It.Size >= 1) {
        const int DX = B.X - A.X, DY = B.Y - A.Y;
        // The head opens backwards from the tip; a vertical arrow takes the limit of
        // the slope's angle.
        double Ang;
        if (DX > 0)
          Ang = std::atan(static_cast<double>(DY) / DX) + Pi / 2;
        else if (DX < 0)
          Ang = std::atan(static_cast<double>(DY) / DX) + 3 * Pi / 2;
        else
          Ang = (DY > 0 ? Pi / 2 : -Pi / 2) + Pi / 2;
        const double Spread = 20 * Pi / 180;
        // For an arrow pointing right, Ang is pi/2. With Size 10 the head points are (B.X-9,
        // B.Y-3) and (B.X-9, B.Y+3), each 20 degrees off the shaft. A Size below 1 draws no head.
        const TPoint H1{B.X - RoundInt(std::sin(Ang + Spread) * It.Size),
                        B.Y + RoundInt(std::cos(Ang + Spread) * It.Size)};
        const TPoint H2{B.X - RoundInt(std::sin(Ang - Spread) * It.Size),
                        B.Y + RoundInt(std::cos(Ang - Spread) * It.Size)};
        // A hollow head is two strokes from the tip; a filled head is a triangle in the brush set
        // above.
        if (It.Hollow) {
          C->MoveTo(B.X, B.Y);
          C->LineTo(H1.X, H1.Y);
          C->MoveTo(B.X, B.Y);
          C->LineTo(H2.X, H2.Y);
        } else {
          const TPoint Head[] = {B, H1, H2};
          C->Polygon(Head, 3);
        }
      }
      break;
    }
    case ikText: {
      FlushPolyline(C, S);
      S.Font(C, It.Color);
      C->Font()->SetStyle(FTextFontStyle);
      // A Size of 0 keeps whatever font size an earlier text or mark item set, not the chart
      // font's size.
      if (It.Size > 0) C->Font()->SetSize(It.Size);
      S.Brush(C, FTextBkColor, FTextBkStyle != tbSolid);
      const TPoint P = MapItemPoint(It.Layer, It.X, It.Y);
      const std::string Text = It.Text.Get();
      const TSize Ext = C->TextExtent(Text);
      int X = P.X;
      if (FTextAlignment == taRightJustify)
        X -= Ext.cx;
      else if (FTextAlignment == taCenter)
        X -= Ext.cx / 2;
      // The text is centered vertically on the point. With a 40 by 14 extent and center alignment,
      // it starts 20 pixels left of and 7 pixels above the point.
      C->TextOut(X, P.Y - Ext.cy / 2, Text);
      break;
    }
    case ikMark: {
      FlushPolyline(C, S);
      S.Pen(C, It.Color, It.PenStyle);
      S.Font(C, It.Color);
      if (It.Size > 0) C->Font()->SetSize(It.Size);
      const TPoint P = MapItemPoint(It.Layer, It.X, It.Y);
      DrawMark(C, It.MarkType, P.X, P.Y);
      // Whatever brush color DrawMark leaves is copied into S, so later Brush calls compare
      // against the real canvas value.
      S.BrushColor = C->Brush()->Color();
      break;
    }
    case ikMoveRel: {
      // Relative moves start from where the last drawing ended.
      FlushPolyline(C, S);
      // The flush first moves the pen to the end of any pending run. From (100, 50), offsets 3.6
      // and -2.4 reach (104, 48).
      const TPoint From = C->PenPos();
      const TPoint P{From.X + RoundInt(It.X), From.Y + RoundInt(It.Y)};
      C->MoveTo(P.X, P.Y);
      S.Pos = P;
      break;
    }
    case ikLineRel: {
      FlushPolyline(C, S);
      const TPoint From = C->PenPos();
      const TPoint P{From.X + RoundInt(It.X), From.Y + RoundInt(It.Y)};
      S.Pen(C, It.Color, It.PenStyle);
      C->LineTo(P.X, P.Y);
      // Sets the end pixel explicitly after the line.
      C->SetPixels(P.X, P.Y, It.Color);
      break;
    }
    default:
      // Unknown kinds stay in the list, draw nothing and leave the polyline open.
      break;
  }
}

// ------------------------------------------------------------------------ Grid

std::vector<double> TCustomZAzuva::GridValues(bool IsX) const {
  std::vector<double> Values;
  // The range is ordered, so a reversed axis with RangeLow above RangeHigh still gives Min at most
  // Max.
  const TScaleProps* P = IsX ? static_cast<const TScaleProps*>(ScaleX(FDataLayer)) : ScaleY(FDataLayer);
  const double G = IsX ? FGridDx : FGridDy;
  const double Min = std::min(P->RangeLow(), P->RangeHigh());
  const double Max = std::max(P->RangeLow(), P->RangeHigh());

  // A step of 0 takes the axis's own tick values, capped at MaxGridLines. An axis with no ticks
  // yields only Min.
  if (G == 0) {
    // The axis's own ticks, as its last drawing listed them.
    const TScale* Axis = IsX ? AxisX(FDataLayer) : AxisY(FDataLayer);
    const int N = Axis->NumTicks();
    if (N <= 0) {
      Values.push_back(Min);
    } else {
      for (int I = 1; I <= N && static_cast<int>(Values.size()) < MaxGridLines; ++I)
        Values.push_back(Axis->TickValue(I));
    }
    return Values;
  }

  double V;
  auto Next = [&](double Cur) -> double {
    // A positive step, or any step on a linear axis, adds its absolute value. On a log axis, -1
    // multiplies by ten, -2 walks the 1, 2, 5 sequence, and other negative steps add one decade
    // unit.
    if (!P->Logarithmic() || G > 0) return Cur + std::fabs(G);
    const double L = SnappedLog10(Cur);
    const double Decade = std::pow(10.0, std::floor(L));
    const double M = std::round(std::pow(10.0, L - std::floor(L)));
    if (G == -1) return Cur * 10;
    if (G == -2) return M < 2 ? 2 * Decade : M < 5 ? 5 * Decade : 10 * Decade;
    return Cur + Decade;
  };
  if (!P->Logarithmic() || G > 0) {
    // Starts at the first multiple of G not below Min: Min 0.3, Max 2 and G 0.5 give 0.5, 1 and
    // 1.5. Max itself is left out because the loop needs V below Max.
    V = std::ceil(Min / G) * G;
  } else {
    // A log axis whose range does not start above zero gets no grid values.
    if (!(Min > 0)) return Values;
    const double L = SnappedLog10(Min);
    const double Decade = std::pow(10.0, std::floor(L));
    const double M = std::round(std::pow(10.0, L - std::floor(L)));
    // With Min 3, mode -1 starts at 10, mode -2 at 5 (giving 5, 10, 20, 50), and mode -3 at 3
    // (giving 3, 4 … 9, 10, 20). Other negative steps start at Min itself.
    if (G == -1)
      V = std::pow(10.0, std::ceil(L));
    else if (G == -2)
      V = (M <= 2 ? 2 : M <= 5 ? 5 : 10) * Decade;
    else if (G == -3)
      V = M * Decade;
    else
      V = Min;
  }
  while (std::isfinite(V) && V < Max && static_cast<int>(Values.size()) < MaxGridLines) {
    Values.push_back(V);
    const double N = Next(V);
    // Stops when a step no longer raises the value, such as a step too small to change a large V,
    // so the loop cannot spin.
    if (!(N > V)) break;
    V = N;
  }
  return Values;
}

void TCustomZAzuva::DrawGrid(TCanvas* C) {
  const int Layer = FDataLayer;
  const TScaleProps* XP = ScaleX(Layer);
  const TScaleProps* YP = ScaleY(Layer);
  C->Pen()->SetColor(FGridColor);
  C->Pen()->SetWidth(1);
  C->Pen()->SetMode(pmCopy);
  const bool Dotted = FGridStyle == gsHorizDotLines || FGridStyle == gsVertDotLines || FGridStyle == gsDotLines;
  C->Pen()->SetStyle(Dotted ? psDot : psSolid);
  const bool Vert = FGridStyle == gsVertLines || FGridStyle == gsLines || FGridStyle == gsVertDotLines ||
                    FGridStyle == gsDotLines;
  const bool Horiz = FGridStyle == gsHorizLines || FGridStyle == gsLines || FGridStyle == gsHorizDotLines ||
                     FGridStyle == gsDotLines;
  if (FGridStyle == gsPoints) {
    const std::vector<double> Xs = GridValues(true), Ys = GridValues(false);
    int Count = 0;
    for (double X : Xs) {
      for (double Y : Ys) {
        // Once the cap is reached, every remaining inner loop stops at its first point, so no more
        // points are set.
        if (Count++ >= MaxGridLines) break;
        const TPoint P = MapItemPoint(Layer, X, Y);
        C->SetPixels(P.X, P.Y, FGridColor);
      }
    }
  }
  // Vertical lines span the Y scale's full range, and horizontal lines span the X scale's range.
  if (Vert) {
    for (double X : GridValues(true)) {
      const TPoint A = MapItemPoint(Layer, X, YP->RangeLow());
      const TPoint B = MapItemPoint(Layer, X, YP->RangeHigh());
      C->MoveTo(A.X, A.Y);
      C->LineTo(B.X, B.Y);
    }
  }
  if (Horiz) {
    for (double Y : GridValues(false)) {
      const TPoint A = MapItemPoint(Layer, XP->RangeLow(), Y);
      const TPoint B = MapItemPoint(Layer, XP->RangeHigh(), Y);
      C->MoveTo(A.X, A.Y);
      C->LineTo(B.X, B.Y);
    }
  }
  // Only the style is restored; PaintItems sets its own pen color and width afterwards.
  C->Pen()->SetStyle(psSolid);
}

// ----------------------------------------------------------------- Text labels

TPoint TCustomZAzuva::LabelAnchor(const TTextLabel* L) const {
  int MX, MY;
  WorldToPixel(L->Layer(), L->PosX(), L->PosY(), MX, MY);
  // Coordinates not attached to data are taken as control pixels, rounded. With tlamXOnly and PosY
  // 40.6, y is 41 while x is mapped from data.
  const int PX = RoundInt(L->PosX()), PY = RoundInt(L->PosY());
  switch (L->AttachToData()) {
    case tlamNone: return {PX, PY};
    case tlamXOnly: return {MX, PY};
    case tlamYOnly: return {PX, MY};
    case tlamBoth: break;
  }
  return {MX, MY};
}

void TCustomZAzuva::DrawTextLabel(TCanvas* C, TTextLabel* L) {
  // Hidden labels and labels on hidden layers return before any canvas state changes.
  if (L->Mode() == tlOff || !L->Visible() || !LayerVisible(L->Layer())) return;
  const TPoint A = LabelAnchor(L);
  int X = std::clamp(A.X, -PixelClamp, PixelClamp) - FMarginLeft;
  int Y = std::clamp(A.Y, -PixelClamp, PixelClamp) - FMarginTop;

  C->SetFont(L->Font());
  C->Pen()->SetColor(L->ColorBorder());
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Brush()->SetColor(L->ColorBkg());
  C->Brush()->SetStyle(L->Transparent() ? bsClear : bsSolid);

  std::vector<std::string> Lines;
  const std::string& Caption = L->Caption();
  size_t Start = 0;
  for (;;) {
    const size_t End = Caption.find('\n', Start);
    // Splits the caption on newlines. A trailing newline yields an empty last line, so "a\n" gives
    // two lines.
    Lines.push_back(Caption.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  const int N = static_cast<int>(Lines.size());
  int TW = 0;
  for (const std::string& Line : Lines) TW = std::max(TW, C->TextWidth(Line));
  // When every line measures zero wide, the whole caption's width is used instead. The height of
  // the whole caption serves as each line's height.
  if (TW == 0) TW = C->TextWidth(Caption);
  const int TH = C->TextHeight(Caption);

  // The anchor is the bottom of the text block by default. vaTop adds one line height, so for a
  // single 14-pixel line anchored at y 100, the text is drawn from y 100.
  if (L->VerticalAlignment() == vaTop)
    Y += TH;
  else if (L->VerticalAlignment() == vaCenter)
    Y += TH / 2;
  if (L->Alignment() == taRightJustify)
    X -= TW;
  else if (L->Alignment() == taCenter)
    X -= TW / 2;

  // The box pads the text by 4 pixels sideways and 2 vertically. X 10, Y 114, TW 50, TH 14 and one
  // line give (6, 98, 64, 116).
  const TRect Box = Rect(X - 4, Y - TH * N - 2, X + TW + 4, Y + 2);
  switch (L->Mode()) {
    case tlOff: return;
    case tlsimple:
    case tlUnderline:
      // The background box is drawn with its border in the background color, so these modes show
      // no frame.
      if (!L->Transparent()) {
        C->Pen()->SetColor(L->ColorBkg());
        C->Rectangle(Box);
      }
      if (L->Mode() == tlUnderline) {
        C->Pen()->SetColor(L->ColorBorder());
        C->MoveTo(X, Y);
        C->LineTo(X + TW, Y);
      }
      break;
    case tlBox: C->Rectangle(Box); break;
    // The shadow box is drawn solid at the ShadowDx and ShadowDy offset first, then the label box
    // over it with the label's own brush.
    case tlShadow:
      C->Pen()->SetColor(L->ColorShadow());
      C->Brush()->SetColor(L->ColorShadow());
      C->Brush()->SetStyle(bsSolid);
      C->Rectangle(Box.Offset(L->ShadowDx(), L->ShadowDy()));
      C->Pen()->SetColor(L->ColorBorder());
      C->Brush()->SetColor(L->ColorBkg());
      C->Brush()->SetStyle(L->Transparent() ? bsClear : bsSolid);
      C->Rectangle(Box);
      break;
  }

  // The box is drawn; the text goes over it without a background of its own.
  C->Brush()->SetStyle(bsClear);
  if (N == 1) {
    C->TextOut(X, Y - TH, Caption);
    return;
  }
  for (int K = 0; K < N; ++K) {
    const std::string& Line = Lines[static_cast<size_t>(K)];
    const int LW = C->TextWidth(Line);
    int LX = X;
    if (L->Alignment() == taRightJustify)
      LX += TW - LW;
    else if (L->Alignment() == taCenter)
      LX += (TW - LW) / 2;
    // Line K sits K lines below the top of the block: with three lines, they are drawn at Y-3TH,
    // Y-2TH and Y-TH.
    C->TextOut(LX, Y - TH * (N - K), Line);
  }
}

TTextLabel* TCustomZAzuva::TextLabel(int Index) const {
  // The index is 1-based and clamped, so 0 returns label 1 and any index beyond the count returns
  // the last label.
  return FTextLabels[static_cast<size_t>(std::clamp(Index, 1, NumTextLabels) - 1)].get();
}

} // namespace sumtrace
