/*
 * Scan-converts canvas shapes into a TSurface: fills, lines, wide polylines, rounded boxes and
 * polygons all reduce to horizontal runs passed to FillRow, which clips to the surface's clip
 * rectangle and applies the fill's mode and hatch. Wide paths gather per-row spans from
 * round-capped segments and merge them before filling. RoundBox can instead collect its outline
 * pixels in a ring, which DashRing orders by angle and paints with a dash pattern.
 */
#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cmath>

namespace sumtrace::raster {

namespace {

constexpr double Eps = 1e-9;

struct TRowSpan {
  int Y;
  int X0;   // inclusive
  int X1;   // inclusive
  bool operator<(const TRowSpan& O) const { return Y != O.Y ? Y < O.Y : X0 < O.X0; }
};

// Narrows the real interval [A, B] to the x values where K*x + C lies in [Lo, Hi].
bool Constrain(double K, double C, double Lo, double Hi, double& A, double& B) {
  // With K near zero the expression is the constant C: the interval is left as it is, and only
  // whether C lies in range matters.
  if (std::fabs(K) < 1e-12) return C >= Lo - Eps && C <= Hi + Eps;
  double X0 = (Lo - C) / K, X1 = (Hi - C) / K;
  if (X0 > X1) std::swap(X0, X1);
  A = std::max(A, X0);
  B = std::min(B, X1);
  return A <= B;
}

// The real x interval of row Yc covered by the round-capped segment (X0,Y0)-(X1,Y1)
// of radius R.
bool CapsuleRow(double X0, double Y0, double X1, double Y1, double R, double Yc, double& A, double& B) {
  bool Any = false;
  // Takes the hull of the pieces; the capsule is convex, so its cut by one row is a single
  // interval and the hull is exact.
  auto Add = [&](double Lo, double Hi) {
    if (!Any) {
      A = Lo;
      B = Hi;
      Any = true;
    } else {
      A = std::min(A, Lo);
      B = std::max(B, Hi);
    }
  };
  for (auto [Px, Py] : {std::pair{X0, Y0}, std::pair{X1, Y1}}) {
    double D = Yc - Py;
    if (std::fabs(D) <= R + Eps) {
      // Half chord of the end circle on this row: R 2 and D 1 give sqrt(3), about 1.73 on each
      // side of the end point.
      double H = std::sqrt(std::max(0.0, R * R - D * D));
      Add(Px - H, Px + H);
    }
  }
  double DX = X1 - X0, DY = Y1 - Y0, L = std::hypot(DX, DY);
  if (L > 0) {
    double Ux = DX / L, Uy = DY / L;
    double Lo = -1e300, Hi = 1e300;
    // Along the segment: (x - X0) * Ux + (Yc - Y0) * Uy in [0, L].
    // Across it: -(x - X0) * Uy + (Yc - Y0) * Ux in [-R, R].
    if (Constrain(Ux, -X0 * Ux + (Yc - Y0) * Uy, 0, L, Lo, Hi) &&
        Constrain(-Uy, X0 * Uy + (Yc - Y0) * Ux, -R, R, Lo, Hi))
      Add(Lo, Hi);
  }
  return Any;
}

int ClampToInt(double V) {
  // Saturates out-of-range values instead of casting them, which would be undefined.
  if (V < -2e9) return -2000000000;
  if (V > 2e9) return 2000000000;
  return static_cast<int>(V);
}

// The pixels X0..X1 (inclusive) of row Y inside a box with elliptic corners.
bool BoxSpan(const TRect& B, int CW, int CH, int Y, int& X0, int& X1) {
  if (B.IsEmpty() || Y < B.Top || Y >= B.Bottom) return false;
  double Inset = 0;
  if (CW > 0 && CH > 0) {
    // Rows are tested at their centres; D is the normalised depth into a corner's ellipse, and
    // Inset is how far the ellipse lies inside the straight side at that depth.
    const double Yc = Y + 0.5, Ry = CH / 2.0, Rx = CW / 2.0;
    double D = 0;
    if (Yc < B.Top + Ry)
      D = (B.Top + Ry - Yc) / Ry;
    else if (Yc > B.Bottom - Ry)
      D = (Yc - (B.Bottom - Ry)) / Ry;
    if (D > 1) return false;
    Inset = Rx * (1 - std::sqrt(1 - D * D));
  }
  // A pixel counts when its centre X + 0.5 lies in the span: Left 0 and Right 4 with no inset give
  // pixels 0 to 3.
  X0 = ClampToInt(std::ceil(B.Left + Inset - 0.5 - Eps));
  X1 = ClampToInt(std::floor(B.Right - Inset - 0.5 + Eps));
  return X0 <= X1;
}

int64_t CeilDiv(__int128 Num, int64_t Den) {   // Den > 0
  __int128 Q = Num / Den;
  // Division truncates toward zero, which is already the ceiling for negative quotients; positive
  // inexact ones go up by one: 7/2 gives 4, -7/2 gives -3.
  if (Num % Den != 0 && Num > 0) ++Q;
  return static_cast<int64_t>(Q);
}

} // namespace

bool HatchCovers(TBrushStyle Style, int X, int Y) {
  switch (Style) {
    case bsSolid: return true;
    case bsClear: return false;
    // Each hatch repeats every 8 pixels; & 7 yields the remainder 0 to 7 for negative coordinates
    // too.
    case bsHorizontal: return (Y & 7) == 0;
    case bsVertical: return (X & 7) == 0;
    case bsFDiagonal: return ((X - Y) & 7) == 0;
    case bsBDiagonal: return ((X + Y) & 7) == 0;
    case bsCross: return (X & 7) == 0 || (Y & 7) == 0;
    case bsDiagCross: return ((X - Y) & 7) == 0 || ((X + Y) & 7) == 0;
  }
  return true;
}

void FillRow(const TSurface& S, int Y, int X0, int X1, const TFill& F) {
  if (S.Empty() || Y < S.Clip.Top || Y >= S.Clip.Bottom || F.Style == bsClear) return;
  X0 = std::max(X0, S.Clip.Left);
  X1 = std::min(X1, S.Clip.Right);
  if (X0 >= X1) return;
  uint32_t* Row = &S.At(0, Y);
  if (F.Style == bsSolid) {
    if (F.Mode == pmCopy) {
      std::fill(Row + X0, Row + X1, F.Pixel);
    } else {
      for (int X = X0; X < X1; ++X) Row[X] = Mix(F.Mode, F.Pixel, Row[X]);
    }
    return;
  }
  for (int X = X0; X < X1; ++X)
    if (HatchCovers(F.Style, X, Y)) Row[X] = Mix(F.Mode, F.Pixel, Row[X]);
}

void FillRect(const TSurface& S, const TRect& R, const TFill& F) {
  TRect C = R.Intersect(S.Clip);
  for (int Y = C.Top; Y < C.Bottom; ++Y) FillRow(S, Y, C.Left, C.Right, F);
}

bool MakeDash(TPenStyle Style, TDash& Dash) {
  // Each pattern is 24 pixels long except the dot's 6; even-numbered segments are on, odd ones
  // gaps.
  static constexpr int DashSegs[] = {18, 6}, DotSegs[] = {3, 3}, DashDotSegs[] = {9, 6, 3, 6},
                       DashDotDotSegs[] = {9, 3, 3, 3, 3, 3};
  const int* Segs;
  int Count;
  switch (Style) {
    case psDash: Segs = DashSegs, Count = 2; break;
    case psDot: Segs = DotSegs, Count = 2; break;
    case psDashDot: Segs = DashDotSegs, Count = 4; break;
    case psDashDotDot: Segs = DashDotDotSegs, Count = 6; break;
    // Solid, clear and inside-frame pens get no dash, and Dash is left untouched.
    default: return false;
  }
  Dash.Period = 0;
  for (int S = 0; S < Count; ++S)
    for (int I = 0; I < Segs[S]; ++I) Dash.On[Dash.Period++] = (S % 2) == 0;
  return true;
}

void Line(const TSurface& S, int64_t X0, int64_t Y0, int64_t X1, int64_t Y1, const TFill& Pen, const TDash* Dash,
          int64_t& DashPos) {
  // The larger of the two axis distances, by which the dash phase advances so the next segment
  // continues the pattern.
  const int64_t Len = std::max(std::llabs(X1 - X0), std::llabs(Y1 - Y0));
  if (!Dash) {
    const uint32_t P = Pen.Pixel;
    if (Pen.Mode == pmCopy)
      WalkLine(S, X0, Y0, X1, Y1, [P](uint32_t& D, int64_t) { D = P; });
    else
      WalkLine(S, X0, Y0, X1, Y1, [&Pen](uint32_t& D, int64_t) { D = Mix(Pen.Mode, Pen.Pixel, D); });
    return;
  }
  const int64_t Base = DashPos;
  WalkLine(S, X0, Y0, X1, Y1, [&](uint32_t& D, int64_t I) {
    if (Dash->On[(Base + I) % Dash->Period])
      D = Mix(Pen.Mode, Pen.Pixel, D);
    else if (Dash->OpaqueGaps)
      D = Mix(Dash->GapFill.Mode, Dash->GapFill.Pixel, D);
  });
  DashPos = (Base + Len) % Dash->Period;
}

void WidePath(const TSurface& S, const TPoint* Points, int Count, int Width, const TFill& Pen) {
  if (S.Empty() || Count <= 0) return;
  const double R = Width / 2.0;
  // Odd widths centre on pixel centres, even widths on the corner between pixels,
  // so that a line is exactly Width pixels thick.
  const double Shift = (Width % 2 == 0) ? -0.5 : 0.0;
  std::vector<TRowSpan> Spans;
  auto AddSegment = [&](const TPoint& P0, const TPoint& P1) {
    const double X0 = P0.X + Shift, Y0 = P0.Y + Shift, X1 = P1.X + Shift, Y1 = P1.Y + Shift;
    // Width 3 gives R 1.5 and no shift, so a horizontal line on row 0 covers rows -1 to 1; Width 2
    // gives R 1 and centre -0.5, covering rows -1 and 0.
    double YLo = std::ceil(std::min(Y0, Y1) - R - Eps), YHi = std::floor(std::max(Y0, Y1) + R + Eps);
    YLo = std::max(YLo, static_cast<double>(S.Clip.Top));
    YHi = std::min(YHi, static_cast<double>(S.Clip.Bottom - 1));
    for (int Y = static_cast<int>(YLo); Y <= static_cast<int>(YHi) && YLo <= YHi; ++Y) {
      double A, B;
      if (!CapsuleRow(X0, Y0, X1, Y1, R, Y, A, B)) continue;
      A = std::max(std::ceil(A - Eps), static_cast<double>(S.Clip.Left));
      B = std::min(std::floor(B + Eps), static_cast<double>(S.Clip.Right - 1));
      if (A <= B) Spans.push_back({Y, static_cast<int>(A), static_cast<int>(B)});
    }
  };
  if (Count == 1) AddSegment(Points[0], Points[0]);
  for (int I = 0; I + 1 < Count; ++I) AddSegment(Points[I], Points[I + 1]);
  std::sort(Spans.begin(), Spans.end());
  for (size_t I = 0; I < Spans.size();) {
    TRowSpan Cur = Spans[I++];
    while (I < Spans.size() && Spans[I].Y == Cur.Y && Spans[I].X0 <= Cur.X1 + 1) Cur.X1 = std::max(Cur.X1, Spans[I++].X1);
    FillRow(S, Cur.Y, Cur.X0, Cur.X1 + 1, Pen);
  }
}

void RoundBox(const TSurface& S, const TRect& Box, int CornerW, int CornerH, int PenWidth, const TFill* Pen,
              const TFill* Brush, std::vector<TPoint>* Ring) {
  if (S.Empty() || Box.IsEmpty()) return;
  // Corner sizes are clamped to the box; the inner box is inset by the pen width on each side,
  // with its corners shrunk by twice that width.
  const int CW = std::clamp(CornerW, 0, Box.Width()), CH = std::clamp(CornerH, 0, Box.Height());
  const int PW = Pen ? std::max(PenWidth, 1) : 0;
  const TRect Inner = Box.Inflate(-PW, -PW);
  const int ICW = std::max(CW - 2 * PW, 0), ICH = std::max(CH - 2 * PW, 0);
  const bool Rounded = CW > 0 && CH > 0;
  const int Y0 = std::max(Box.Top, S.Clip.Top), Y1 = std::min(Box.Bottom, S.Clip.Bottom);
  for (int Y = Y0; Y < Y1; ++Y) {
    int OA, OB, IA, IB;
    if (!BoxSpan(Box, CW, CH, Y, OA, OB)) continue;
    bool HasInner = !Inner.IsEmpty() && BoxSpan(Inner, Rounded ? ICW : 0, Rounded ? ICH : 0, Y, IA, IB);
    if (!Pen) {
      if (Brush) FillRow(S, Y, OA, OB + 1, *Brush);
      continue;
    }
    auto Outline = [&](int X0, int X1) {
      // With a Ring, the outline pixels inside the clip are collected for DashRing instead of
      // painted.
      if (!Ring) return FillRow(S, Y, X0, X1, *Pen);
      for (int X = std::max(X0, S.Clip.Left); X < std::min(X1, S.Clip.Right); ++X) Ring->push_back({X, Y});
    };
    // A row with no inner span lies in the pen band at the top or bottom and is pen from end to
    // end.
    if (!HasInner) {
      Outline(OA, OB + 1);
      continue;
    }
    // The pen covers the outer span less the inner one; the brush fills the inner span between
    // them.
    Outline(OA, IA);
    if (Brush) FillRow(S, Y, IA, IB + 1, *Brush);
    Outline(IB + 1, OB + 1);
  }
}

void DashRing(const TSurface& S, std::vector<TPoint>& Ring, const TRect& Box, const TFill& Pen, const TDash& Dash) {
  // Centre of the pixel range, Right and Bottom being exclusive; the half sizes stay at least 1 so
  // the division below is defined.
  const double Cx = (Box.Left + Box.Right - 1) / 2.0, Cy = (Box.Top + Box.Bottom - 1) / 2.0;
  const double Sx = std::max(1.0, Box.Width() / 2.0), Sy = std::max(1.0, Box.Height() / 2.0);
  auto Angle = [&](const TPoint& P) {
    // Clockwise from the top, on the box scaled to a circle.
    double A = std::atan2((P.X - Cx) / Sx, -(P.Y - Cy) / Sy);
    return A < 0 ? A + 2 * M_PI : A;
  };
  std::vector<std::pair<double, TPoint>> Ordered;
  Ordered.reserve(Ring.size());
  for (const TPoint& P : Ring) Ordered.push_back({Angle(P), P});
  std::sort(Ordered.begin(), Ordered.end(), [](const auto& A, const auto& B) {
    return A.first != B.first ? A.first < B.first : (A.second.Y != B.second.Y ? A.second.Y < B.second.Y : A.second.X < B.second.X);
  });
  for (size_t I = 0; I < Ordered.size(); ++I) {
    uint32_t& D = S.At(Ordered[I].second.X, Ordered[I].second.Y);
    if (Dash.On[I % static_cast<size_t>(Dash.Period)])
      D = Mix(Pen.Mode, Pen.Pixel, D);
    else if (Dash.OpaqueGaps)
      D = Mix(Dash.GapFill.Mode, Dash.GapFill.Pixel, D);
  }
}

void FillPolygon(const TSurface& S, const TPoint* Points, int Count, const TFill& F) {
  if (S.Empty() || Count < 3 || F.Style == bsClear) return;
  struct TEdge {
    int64_t YMin, YMax, XA, YA, DX, DY;   // DY > 0
  };
  std::vector<TEdge> Edges;
  Edges.reserve(static_cast<size_t>(Count));
  for (int I = 0; I < Count; ++I) {
    const TPoint& A = Points[I];
    const TPoint& B = Points[(I + 1) % Count];
    if (A.Y == B.Y) continue;
    const TPoint& Lo = A.Y < B.Y ? A : B;
    const TPoint& Hi = A.Y < B.Y ? B : A;
    // Each edge covers rows from YMin up to but not including YMax, so a vertex shared by an
    // ending and a starting edge is counted once.
    Edges.push_back({Lo.Y, Hi.Y, Lo.X, Lo.Y, static_cast<int64_t>(Hi.X) - Lo.X, static_cast<int64_t>(Hi.Y) - Lo.Y});
  }
  if (Edges.empty()) return;
  std::sort(Edges.begin(), Edges.end(), [](const TEdge& A, const TEdge& B) { return A.YMin < B.YMin; });
  int64_t YTop = Edges.front().YMin, YBottom = YTop;
  for (const TEdge& E : Edges) YBottom = std::max(YBottom, E.YMax);
  YTop = std::max<int64_t>(YTop, S.Clip.Top);
  YBottom = std::min<int64_t>(YBottom, S.Clip.Bottom);
  std::vector<const TEdge*> Active;
  std::vector<int64_t> Xs;
  size_t Next = 0;
  for (int64_t Y = YTop; Y < YBottom; ++Y) {
    while (Next < Edges.size() && Edges[Next].YMin <= Y) Active.push_back(&Edges[Next++]);
    std::erase_if(Active, [Y](const TEdge* E) { return E->YMax <= Y; });
    Xs.clear();
    for (const TEdge* E : Active) {
      // The pixels to the right of the crossing start at its ceiling.
      __int128 Num = static_cast<__int128>(E->XA) * E->DY + static_cast<__int128>(Y - E->YA) * E->DX;
      Xs.push_back(CeilDiv(Num, E->DY));
    }
    std::sort(Xs.begin(), Xs.end());
    // Sorted crossings pair up as even-odd runs, each filled from the first up to but not
    // including the second; an unpaired last crossing is ignored.
    for (size_t I = 0; I + 1 < Xs.size(); I += 2) {
      int64_t A = std::max<int64_t>(Xs[I], S.Clip.Left), B = std::min<int64_t>(Xs[I + 1], S.Clip.Right);
      if (A < B) FillRow(S, static_cast<int>(Y), static_cast<int>(A), static_cast<int>(B), F);
    }
  }
}

} // namespace sumtrace::raster
