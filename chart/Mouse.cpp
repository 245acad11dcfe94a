// Mouse interaction: the zoom window, panning, drag zoom, and dragging of
// crosshairs and text labels; the cursor the chart shows.

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/ZAzuva.h"
#include "platform/ui/Screen.h"

namespace sumtrace {

const TEnumNames MouseActModeNames = {"maNone",       "maPan",         "maPanHoriz",  "maPanVert",   "maRubberBand",
                                      "maZoom",       "maZoomWind",    "maZoomWindPos", "maZoomDrag", "maDragCrossH",
                                      "maDragLabel",  "maRotate",      "maRotAndZoom", "maRotXOnly", "maRotZOnly"};

namespace {

// Both zoom-window modes share the press, move and release handling of the outline.
bool IsZoomWindow(TMouseActMode M) { return M == maZoomWind || M == maZoomWindPos; }

// The small pictures of the chart's own cursors, drawn on a transparent key colour.
constexpr TColor CursorKey = clFuchsia;

// The image is 32 by 32. Pixels left in the key colour become transparent when the cursor is
// registered with CursorKey.
void DrawCursorImage(TBitmap& B, TCursor Which) {
  B.SetSize(32, 32);
  TCanvas* C = B.Canvas();
  C->Brush()->SetColor(CursorKey);
  C->FillRect(Rect(0, 0, 32, 32));
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clWhite);
  if (Which == TCustomZAzuva::crChartHand) {
    // An open hand: palm and four fingers.
    C->RoundRect(6, 12, 22, 26, 6, 6);
    // Fingers are 4 px apart, and the two outer ones start 3 px lower, so they are shorter.
    for (int F = 0; F < 4; ++F) C->RoundRect(6 + F * 4, 4 + (F == 0 || F == 3 ? 3 : 0), 10 + F * 4, 16, 4, 4);
    // This rounded rectangle is the thumb, on the left of the palm.
    C->RoundRect(1, 14, 8, 18, 4, 4);
  } else {
    // A magnifier whose glass shows the kind of zoom.
    C->Ellipse(2, 2, 20, 20);
    C->Pen()->SetWidth(3);
    C->MoveTo(17, 17);
    C->LineTo(27, 27);
    C->Pen()->SetWidth(1);
    // A window zoom shows a square in the glass, and the positive window adds a vertical bar. Drag
    // zoom shows a plus sign.
    if (Which == TCustomZAzuva::crChartZoomWind || Which == TCustomZAzuva::crChartZoomWindPos) {
      C->Brush()->SetStyle(bsClear);
      C->Rectangle(7, 7, 15, 15);
      if (Which == TCustomZAzuva::crChartZoomWindPos) {
        C->MoveTo(11, 7);
        C->LineTo(11, 15);
      }
    } else {
      C->MoveTo(7, 11);
      C->LineTo(16, 11);
      C->MoveTo(11, 7);
      C->LineTo(11, 16);
    }
  }
}

} // namespace

void TCustomZAzuva::RegisterCursors() {
  if (!Screen) return;
  for (TCursor Which : {crChartHand, crChartZoomWind, crChartZoomDrag, crChartZoomWindPos}) {
    // Cursors that are already registered are kept, so repeated calls draw each image at most
    // once.
    if (Screen->CustomCursor(Which)) continue;
    TBitmap Image;
    DrawCursorImage(Image, Which);
    // The hotspot is the hand's centre, or the centre of the magnifier glass, which spans 2..20.
    const TPoint HotSpot = Which == crChartHand ? Point(14, 14) : Point(11, 11);
    Screen->SetCursors(Which, Image, HotSpot, CursorKey);
  }
}

bool TCustomZAzuva::ZoomLayer(int Layer) const {
  // Out-of-range layers read as false rather than being clamped.
  return Layer >= 1 && Layer <= MaxDataLayers && FZoomLayers[static_cast<size_t>(Layer - 1)];
}

void TCustomZAzuva::SetZoomLayer(int Layer, bool Value) {
  if (Layer >= 1 && Layer <= MaxDataLayers) FZoomLayers[static_cast<size_t>(Layer - 1)] = Value;
}

void TCustomZAzuva::SaveDragStart(int X, int Y) {
  // Each move works from these saved ranges, not from the last move's result, so errors do not add
  // up over a drag.
  FDragStart = {X, Y};
  for (int N = 1; N <= MaxDataLayers; ++N) {
    const size_t I = static_cast<size_t>(N - 1);
    FSavedXLow[I] = ScaleX(N)->RangeLow();
    FSavedXHigh[I] = ScaleX(N)->RangeHigh();
    FSavedYLow[I] = ScaleY(N)->RangeLow();
    FSavedYHigh[I] = ScaleY(N)->RangeHigh();
  }
}

void TCustomZAzuva::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only a left press inside the chart area starts a window, and a second press while one is open
  // is ignored.
  if (IsZoomWindow(FMouseAction) && !FZoomWindActive && Button == mbLeft && InChartArea(X, Y)) {
    FZoomWindActive = true;
    FZoomWindDrawn = false;
    FZoomStart = FZoomCurrent = {X, Y};
  }
}

void TCustomZAzuva::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const bool Left = Shift.Contains(ssLeft);
  switch (FMouseAction) {
    case maPan:
    case maPanHoriz:
    case maPanVert:
    case maZoomDrag:
    case maDragCrossH:
    case maDragLabel:
      // A drag starts on the first move with the left button held and ends on the
      // first move without it.
      if (!Left) {
        FDragInProgress = false;
      } else if (!FDragInProgress) {
        StartDrag(X, Y);
      } else {
        DragMove(X, Y);
      }
      break;
    case maZoomWind:
    case maZoomWindPos:
      if (FZoomWindActive) ZoomWindMove(X, Y);
      break;
    default: break;
  }
  UpdateCursor(X, Y);
  if (OnMouseMoveInChart) {
    double WX, WY;
    // The world position uses the current data layer's mapping, even when the pointer is outside
    // the area.
    PixelToWorld(FDataLayer, X, Y, WX, WY);
    OnMouseMoveInChart(this, InChartArea(X, Y), Shift, WX, WY);
  }
}

void TCustomZAzuva::PanMove(int X, int Y) {
  const int W = ChartAreaWidth(), H = ChartAreaHeight();
  if (W <= 0 || H <= 0) return;
  SuspendPaint();
  for (int N = 1; N <= MaxDataLayers; ++N) {
    if (!ZoomLayer(N)) continue;
    const size_t I = static_cast<size_t>(N - 1);
    const TScaleProps* XP = ScaleX(N);
    const TScaleProps* YP = ScaleY(N);
    double XL = XP->RangeLow(), XH = XP->RangeHigh(), YL = YP->RangeLow(), YH = YP->RangeHigh();
    if (FMouseAction != maPanVert) {
      if (XP->Logarithmic()) {
        // A log pan multiplies both ends by the same factor. For example, with a range of 1..100,
        // W 400 and a drag of 100 px left, F is 100^0.25 ≈ 3.16, giving about 3.16..316. Panning
        // keeps the ratio, so the current and saved ratios agree.
        const double F = std::exp(std::log(XH / XL) * (FDragStart.X - X) / W);
        XL = FSavedXLow[I] * F;
        XH = FSavedXHigh[I] * F;
      } else {
        // Content follows the pointer. For example, with a range of 0..10, W 500 and a drag of 50
        // px right, D is -1 and the range becomes -1..9.
        const double D = -(XH - XL) * (X - FDragStart.X) / W;
        XL = FSavedXLow[I] + D;
        XH = FSavedXHigh[I] + D;
      }
    }
    if (FMouseAction != maPanHoriz) {
      if (YP->Logarithmic()) {
        const double F = std::exp(std::log(YH / YL) * (Y - FDragStart.Y) / H);
        YL = FSavedYLow[I] * F;
        YH = FSavedYHigh[I] * F;
      } else {
        // The sign is opposite to x because rows grow downward. For example, with a range of
        // 0..10, H 200 and a drag of 20 px down, D is 1 and the range becomes 1..11.
        const double D = (YH - YL) * (Y - FDragStart.Y) / H;
        YL = FSavedYLow[I] + D;
        YH = FSavedYHigh[I] + D;
      }
    }
    // On an axis joined to another layer, SetLayerRanges keeps the current range.
    SetLayerRanges(N, XL, XH, YL, YH);
  }
  ResumePaint();
  if (OnZoomPan) OnZoomPan(this);
}

void TCustomZAzuva::ZoomDragMove(int X, int Y) {
  if (Width() <= 0 || Height() <= 0) return;
  // Dragging right shrinks the span, which zooms in, and dragging down on y widens it. For
  // example, 100 px right on a width of 500 gives FX 0.8. An isometric chart uses the x factor on
  // both axes.
  const double FX = 1 - static_cast<double>(X - FDragStart.X) / Width();
  const double FY = FIsometric ? FX : 1 + static_cast<double>(Y - FDragStart.Y) / Height();
  SuspendPaint();
  for (int N = 1; N <= MaxDataLayers; ++N) {
    if (!ZoomLayer(N)) continue;
    const size_t I = static_cast<size_t>(N - 1);
    // The zoom is centred on the saved range. For example, 0..10 with FX 0.8 has centre 5 and
    // half-span 4, giving 1..9.
    const double XC = (FSavedXLow[I] + FSavedXHigh[I]) / 2, XHalf = (FSavedXHigh[I] - FSavedXLow[I]) / 2 * FX;
    const double YC = (FSavedYLow[I] + FSavedYHigh[I]) / 2, YHalf = (FSavedYHigh[I] - FSavedYLow[I]) / 2 * FY;
    SetLayerRanges(N, XC - XHalf, XC + XHalf, YC - YHalf, YC + YHalf);
  }
  ResumePaint();
  if (OnZoomPan) OnZoomPan(this);
}

void TCustomZAzuva::ZoomWindMove(int X, int Y) {
  const int Right = Width() - FMarginRight - FShadowWidth;
  const int Bottom = Height() - FMarginBottom - FShadowWidth;
  X = std::clamp(X, FMarginLeft, std::max(FMarginLeft, Right));
  if (FIsometric) {
    const int DX = X - FZoomStart.X;
    // This forces a square: the vertical offset takes DX's size, on the pointer's side. For
    // example, from (100,100), the pointer at (140,130) gives Y 140 and at (140,70) gives Y 60.
    Y = (Y - FZoomStart.Y) * DX < 1 ? FZoomStart.Y - DX : FZoomStart.Y + DX;
  }
  Y = std::clamp(Y, FMarginTop, std::max(FMarginTop, Bottom));
  // The previous outline is drawn again first, which erases it, before the new one goes on.
  if (FZoomWindDrawn) DrawZoomWindow();
  FZoomCurrent = {X, Y};
  DrawZoomWindow();
  FZoomWindDrawn = true;
}

void TCustomZAzuva::DrawZoomWindow() {
  // Exclusive-or on the screen: drawing the same rectangle twice restores the
  // picture.
  TCanvas* C = Canvas();
  if (!C) return;
  C->Pen()->SetMode(pmXor);
  C->Pen()->SetColor(clWhite);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Brush()->SetStyle(bsClear);
  // The corners are ordered, so a drag in any direction draws the same rectangle.
  C->Rectangle(std::min(FZoomStart.X, FZoomCurrent.X), std::min(FZoomStart.Y, FZoomCurrent.Y),
               std::max(FZoomStart.X, FZoomCurrent.X) + 1, std::max(FZoomStart.Y, FZoomCurrent.Y) + 1);
  // The pen and brush are restored so that later drawing is not XOR.
  C->Pen()->SetMode(pmCopy);
  C->Brush()->SetStyle(bsSolid);
}

void TCustomZAzuva::StartDrag(int X, int Y) {
  SaveDragStart(X, Y);
  FDragInProgress = true;
  // The crosshair or label is chosen once, at the drag's start, and kept for the whole drag.
  if (FMouseAction == maDragCrossH) FDragCrossHair = NearestCrossHair(X, Y);
  if (FMouseAction == maDragLabel) FDragLabel = NearestTextLabel(X, Y);
}

void TCustomZAzuva::DragMove(int X, int Y) {
  switch (FMouseAction) {
    case maZoomDrag:
      // Moves outside the area are skipped, but the drag stays in progress.
      if (InChartArea(X, Y)) ZoomDragMove(X, Y);
      break;
    case maDragCrossH: CrossHairDragMove(X, Y); break;
    case maDragLabel: LabelDragMove(X, Y); break;
    default:
      if (InChartArea(X, Y)) PanMove(X, Y);
      break;
  }
}

int TCustomZAzuva::NearestCrossHair(int X, int Y) const {
  // A vertical line competes by its horizontal distance, a horizontal one by its
  // vertical distance; crosshair 1 wins when none is nearer, ties go to the earlier.
  int Nearest = 1;
  double Best = std::numeric_limits<double>::infinity();
  for (int I = 1; I <= 4; ++I) {
    const TCrossHair* CH = CrossHair(I);
    int PX, PY;
    WorldToPixel(CH->Layer(), CH->PosX(), CH->PosY(), PX, PY);
    double D = std::numeric_limits<double>::infinity();
    // Distances are squared. A crosshair whose mode is none of these keeps an infinite distance
    // and never wins.
    if (CH->Mode() == chVert || CH->Mode() == chBoth) D = std::min(D, std::pow(double(X) - PX, 2));
    if (CH->Mode() == chHoriz || CH->Mode() == chBoth) D = std::min(D, std::pow(double(Y) - PY, 2));
    if (D < Best) {
      Best = D;
      Nearest = I;
    }
  }
  return Nearest;
}

int TCustomZAzuva::NearestTextLabel(int X, int Y) const {
  // Only shown labels compete, by the squared distance of their anchor.
  int Nearest = 1;
  double Best = std::numeric_limits<double>::infinity();
  for (int I = 1; I <= NumTextLabels; ++I) {
    const TTextLabel* L = TextLabel(I);
    // When no label is shown, label 1 is returned.
    if (!L->Visible() || L->Mode() == tlOff) continue;
    const TPoint A = LabelAnchor(L);
    const double D = std::pow(double(X) - A.X, 2) + std::pow(double(Y) - A.Y, 2);
    if (D < Best) {
      Best = D;
      Nearest = I;
    }
  }
  return Nearest;
}

void TCustomZAzuva::CrossHairDragMove(int X, int Y) {
  TCrossHair* CH = CrossHair(FDragCrossHair);
  double WX, WY;
  PixelToWorld(CH->Layer(), X, Y, WX, WY);
  // Raising the counter stops the two setters from each repainting; the chart is drawn once
  // afterwards.
  ++FPaintSuspended;
  CH->SetPosX(WX);
  CH->SetPosY(WY);
  --FPaintSuspended;
  Paint();
  if (OnCrossHairMove) OnCrossHairMove(this, CH);
}

void TCustomZAzuva::LabelDragMove(int X, int Y) {
  TTextLabel* L = TextLabel(FDragLabel);
  double WX, WY;
  PixelToWorld(L->Layer(), X, Y, WX, WY);
  const TTxtLblAttachMode M = L->AttachToData();
  ++FPaintSuspended;
  // An attached coordinate takes the world value; an unattached one keeps the raw pixel position.
  L->SetPosX(M == tlamXOnly || M == tlamBoth ? WX : X);
  L->SetPosY(M == tlamYOnly || M == tlamBoth ? WY : Y);
  --FPaintSuspended;
  Paint();
  if (OnTextLabelMove) OnTextLabelMove(this, L);
}

void TCustomZAzuva::UpdateCursor(int X, int Y) {
  if (!Screen) return;
  TCursor Cur = crDefault;
  // Outside the area, or with a fixed cursor, the default cursor applies. Modes not listed leave
  // the cursor untouched.
  if (InChartArea(X, Y) && !FMouseCursorFixed) {
    switch (FMouseAction) {
      case maNone: Cur = crCross; break;
      case maPan:
      case maPanHoriz:
      case maPanVert: Cur = crChartHand; break;
      case maZoomWind: Cur = crChartZoomWind; break;
      case maZoomWindPos: Cur = crChartZoomWindPos; break;
      case maZoomDrag: Cur = crChartZoomDrag; break;
      case maDragCrossH:
      case maDragLabel: Cur = crDefault; break;
      default: return;
    }
  }
  Screen->SetCursor(Cur);
  // This records whether a chart cursor is showing, so MouseLeave restores the default only in
  // that case.
  FCursorSet = Cur != crDefault;
}

void TCustomZAzuva::MouseLeave() {
  TCustomControl::MouseLeave();
  // The chart's cursor belongs to the chart area; outside the control the
  // application's own cursor returns.
  if (FCursorSet && Screen) Screen->SetCursor(crDefault);
  FCursorSet = false;
}

void TCustomZAzuva::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (!IsZoomWindow(FMouseAction) || !FZoomWindActive) return;
  // A right release cancels the window and erases its outline.
  if (Button == mbRight) {
    FZoomWindActive = false;
    if (FZoomWindDrawn) DrawZoomWindow();
    FZoomWindDrawn = false;
  } else if (Button == mbLeft) {
    FZoomWindActive = false;
    // The window needs extent on both axes; a flat window would give a zero-span range.
    if (FZoomStart.X != FZoomCurrent.X && FZoomStart.Y != FZoomCurrent.Y) {
      ZoomToWindow();
    } else if (FZoomWindDrawn) {
      // A window without area changes nothing; its outline goes away.
      DrawZoomWindow();
    }
    FZoomWindDrawn = false;
  }
}

namespace {

// The range Low..High zoomed by Factor about the world value At, linearly or on a
// logarithmic axis by the logarithms; false when the range rules refuse the result.
bool ZoomedRange(const TScaleProps* P, double At, double Factor, double& Low, double& High) {
  const double L = P->RangeLow(), H = P->RangeHigh();
  if (P->Logarithmic()) {
    if (!(At > 0)) return false;
    // Zooming happens in log space about At. For example, with At 10, a range of 1..100 and Factor
    // 0.5, the result is about 3.16..31.6.
    Low = At * std::pow(L / At, Factor);
    High = At * std::pow(H / At, Factor);
    if (!(Low >= 1e-100) || !(High >= 1e-100)) return false;
  } else {
    // For example, with a range of 0..10, At 4 and Factor 0.5, the result is 2..7.
    Low = At + (L - At) * Factor;
    High = At + (H - At) * Factor;
  }
  // Spans narrower than the axis's MinRange are refused, like non-finite ends.
  return std::isfinite(Low) && std::isfinite(High) && std::fabs(High - Low) >= P->MinRange();
}

} // namespace

bool TCustomZAzuva::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  const TPoint P = ScreenToClient(MousePos);
  if (WheelDelta == 0 || !InChartArea(P.X, P.Y)) return false;
  // A notch away from the user zooms in.
  ZoomAbout(P.X, P.Y, std::pow(WheelZoomStep, WheelDelta / 120.0));
  return true;
}

void TCustomZAzuva::ZoomAbout(int X, int Y, double Factor) {
  // Zero, negative, NaN or infinite factors are ignored.
  if (!(Factor > 0) || !std::isfinite(Factor)) return;
  SuspendPaint();
  for (int N = 1; N <= MaxDataLayers; ++N) {
    if (!ZoomLayer(N)) continue;
    const TScaleProps* XP = ScaleX(N);
    const TScaleProps* YP = ScaleY(N);
    double WX, WY;
    // Each layer zooms about the world point under the pointer in its own mapping, so that point
    // stays where it is on screen.
    PixelToWorld(N, X, Y, WX, WY);
    double XL = XP->RangeLow(), XH = XP->RangeHigh(), YL = YP->RangeLow(), YH = YP->RangeHigh();
    // A refused axis keeps its range while the other axis still zooms.
    if (!ZoomedRange(XP, WX, Factor, XL, XH)) {
      XL = XP->RangeLow();
      XH = XP->RangeHigh();
    }
    if (!ZoomedRange(YP, WY, Factor, YL, YH)) {
      YL = YP->RangeLow();
      YH = YP->RangeHigh();
    }
    SetLayerRanges(N, XL, XH, YL, YH);
  }
  ResumePaint();
  if (OnZoomPan) OnZoomPan(this);
}

void TCustomZAzuva::ZoomToWindow() {
  SuspendPaint();
  for (int N = 1; N <= MaxDataLayers; ++N) {
    if (!ZoomLayer(N)) continue;
    double X1, Y1, X2, Y2;
    // Both corners are converted before this layer's ranges change.
    PixelToWorld(N, FZoomStart.X, FZoomStart.Y, X1, Y1);
    PixelToWorld(N, FZoomCurrent.X, FZoomCurrent.Y, X2, Y2);
    if (FMouseAction == maZoomWindPos) {
      // The axes keep their direction whichever way the window was dragged.
      const TScaleProps* XP = ScaleX(N);
      const TScaleProps* YP = ScaleY(N);
      // For example, on an ascending x range, a window dragged right to left gives X2 < X1 and is
      // swapped. In the plain window mode no swap happens, so such a drag reverses the axis.
      if ((X2 < X1) != (XP->RangeHigh() < XP->RangeLow())) std::swap(X1, X2);
      if ((Y2 < Y1) != (YP->RangeHigh() < YP->RangeLow())) std::swap(Y1, Y2);
    }
    SetLayerRanges(N, X1, X2, Y1, Y2);
  }
  ResumePaint();
  if (OnZoomPan) OnZoomPan(this);
}

} // namespace sumtrace
