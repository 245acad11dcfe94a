// Axis settings of the data layers, the chart's geometry and the mapping of world
// coordinates to control pixels and back.

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/ZAzuva.h"

namespace sumtrace {

namespace {

// Logarithmic values at or below this floor are treated as off the scale.
constexpr double LogFloor = 1e-100;

// The default axis colour of each layer.
constexpr TColor LayerColors[MaxDataLayers] = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

// Clamping maps any layer number to a valid array slot, so out-of-range callers read layer 1 or
// layer 16.
size_t Slot(int Layer) { return static_cast<size_t>(std::clamp(Layer, 1, MaxDataLayers) - 1); }

// Sets both ends of a scale's range without tripping its rule that equal ends push
// each other apart.
void SetScaleRange(TScale* S, double Low, double High) {
  // For example, a range of 0..10 moved to 10..20: setting the low end first would make both ends
  // 10, so the high end goes first.
  if (Low == S->RangeHigh()) {
    S->SetRangeHigh(High);
    S->SetRangeLow(Low);
  } else {
    S->SetRangeLow(Low);
    S->SetRangeHigh(High);
  }
}

// One end of a range in the units the mapping is linear in.
bool MapUnits(bool Log, double Low, double High, long double& L, long double& H) {
  if (Log) {
    // The negated comparisons also reject NaN ends.
    if (!(Low > 0) || !(High > 0)) return false;
    L = std::log(static_cast<long double>(Low));
    H = std::log(static_cast<long double>(High));
  } else {
    L = Low;
    H = High;
  }
  // Equal ends give no slope, so the caller falls back to the degenerate mapping.
  return std::isfinite(L) && std::isfinite(H) && H != L;
}

// Rounds to the nearest integer, ties to even. Adding and taking away 1.5 x 2^52
// leaves a double rounded in the current (nearest, ties-to-even) mode, much faster
// than the library's long double rounding.
int RoundPixel(long double V) {
  // NaN maps to pixel 0. Other values are clamped to the int range first, so the cast back to int
  // stays defined; 2.5 gives 2 and 3.5 gives 4.
  if (std::isnan(V)) return 0;
  const double D = static_cast<double>(std::clamp(V, -2147483647.0L, 2147483647.0L));
  const double Shifted = D + 6755399441055744.0;
  return static_cast<int>(Shifted - 6755399441055744.0);
}

} // namespace

void TCustomZAzuva::CreateScales() {
  for (int N = 1; N <= MaxDataLayers; ++N) {
    const size_t I = Slot(N);
    auto X = std::make_unique<TScalePropsHoriz>();
    auto Y = std::make_unique<TScalePropsVert>();
    X->SetColorScale(LayerColors[I]);
    Y->SetColorScale(LayerColors[I]);
    // Odd layers sit at the bottom and left, even layers at the top and right. Each further pair
    // moves out by 30 px for x and 50 px for y, so layers 3 and 4 get positions 30 and 50.
    X->SetScaleLocation(N % 2 == 1 ? slBottom : slTop);
    Y->SetScaleLocation(N % 2 == 1 ? slLeft : slRight);
    X->SetScalePos(((N - 1) / 2) * 30);
    Y->SetScalePos(((N - 1) / 2) * 50);
    // Any change to a layer's axis settings sends the chart through ScalePropsChanged.
    X->OnChange = [this](TObject*) { ScalePropsChanged(); };
    Y->OnChange = [this](TObject*) { ScalePropsChanged(); };
    FScalePropsX[I] = std::move(X);
    FScalePropsY[I] = std::move(Y);

    for (bool IsX : {true, false}) {
      auto* S = new TScale(this);
      S->SetName(std::string(IsX ? "RC_FScale_X_" : "RC_FScale_Y_") + std::to_string(N));
      S->SuspendUpdates(true);
      S->SetEmbedded(true);
      // The scale draws onto the control image's canvas at its origin.
      S->SetExternalCanvas(FControlImage.Canvas(), 0, 0);
      S->SetTransparent(true);
      S->SetColorBackGnd(FWindColor);
      S->SetFrameStyle(fsNone);
      // Tick events are passed on with the chart as sender.
      S->OnScaleTickDrawn = [this](TObject*, TCanvas*& Canvas, TScaleType Type, double Pos, int CX, int CY) {
        if (OnScaleTickDrawn) OnScaleTickDrawn(this, Canvas, Type, Pos, CX, CY);
      };
      (IsX ? FAxisX : FAxisY)[I] = S;
    }
  }
}

TScalePropsHoriz* TCustomZAzuva::ScaleX(int Layer) const { return FScalePropsX[Slot(Layer)].get(); }
TScalePropsVert* TCustomZAzuva::ScaleY(int Layer) const { return FScalePropsY[Slot(Layer)].get(); }
TScale* TCustomZAzuva::AxisX(int Layer) const { return FAxisX[Slot(Layer)]; }
TScale* TCustomZAzuva::AxisY(int Layer) const { return FAxisY[Slot(Layer)]; }

bool TCustomZAzuva::InChartArea(int X, int Y) const {
  return X >= FMarginLeft && X <= Width() - FMarginRight - FShadowWidth && Y >= FMarginTop &&
         Y <= Height() - FMarginBottom - FShadowWidth;
}

void TCustomZAzuva::SyncScale(TScaleProps* Props) {
  for (int N = 1; N <= MaxDataLayers; ++N) {
    const size_t I = Slot(N);
    // The slot is found by pointer identity. A pointer that matches no layer does nothing, and the
    // loop stops at the first match.
    const bool IsX = FScalePropsX[I].get() == Props;
    if (!IsX && FScalePropsY[I].get() != Props) continue;
    TScale* S = IsX ? FAxisX[I] : FAxisY[I];
    const int W = Width(), H = Height();
    S->SetBounds(0, 0, W, H);
    S->SetScaleType(static_cast<TScaleType>(Props->LocationCode()));
    // The one margin that puts the axis line on the chart area's edge, moved
    // outward by ScalePos.
    switch (Props->LocationCode()) {
      // Each scale covers the whole control, so the margin on the far side places the axis line.
      // For example, a bottom axis with H 300, a bottom margin of 40, no shadow and position 0
      // gets a top margin of 260; with position 30 it gets 290.
      case slcTop: S->SetMarginBottom(Props->ScalePos() + H - FMarginTop - 1); break;
      case slcBottom: S->SetMarginTop(Props->ScalePos() + H - FMarginBottom - FShadowWidth); break;
      case slcRight: S->SetMarginLeft(Props->ScalePos() + W - FMarginRight - FShadowWidth); break;
      case slcLeft: S->SetMarginRight(Props->ScalePos() + W - FMarginLeft - 1); break;
    }
    // Along the axis the scale spans exactly the chart area.
    if (IsX) {
      S->SetMarginLeft(FMarginLeft);
      // The shadow is included and one is taken off, so the scale ends on the chart area's last
      // pixel column.
      S->SetMarginRight(FMarginRight + FShadowWidth - 1);
    } else {
      S->SetMarginTop(FMarginTop);
      S->SetMarginBottom(FMarginBottom + FShadowWidth - 1);
    }
    // SetScaleRange is used so that a new range touching an old end is not pushed apart.
    SetScaleRange(S, Props->RangeLow(), Props->RangeHigh());
    S->SetVisible(Props->Visible());
    S->SetCaption(Props->Caption());
    S->SetCaptionPosX(Props->CaptionPosX());
    S->SetCaptionPosY(Props->CaptionPosY());
    S->SetCaptionAlignment(Props->CaptionAlignment());
    S->SetCaptionAnchor(Props->CaptionAnchor());
    S->SetColorScale(Props->ColorScale());
    S->SetLabelType(Props->LabelType());
    S->SetDecPlaces(Props->DecPlaces());
    S->SetLogarithmic(Props->Logarithmic());
    S->SetShortTicks(Props->ShortTicks());
    S->SetMinTicks(Props->MinTicks());
    S->SetScaleInscript(Props->ScaleInscript());
    S->SetUserTickText(Props->UserTickText());
    S->Font()->Assign(Props->Font());
    // The axis colour overrides the colour of the assigned font, so this must follow the Assign.
    S->Font()->SetColor(Props->ColorScale());
    S->SetDateFormat(Props->DateFormat());
    return;
  }
}

void TCustomZAzuva::SyncAllScales() {
  for (int N = 1; N <= MaxDataLayers; ++N) {
    SyncScale(ScaleX(N));
    SyncScale(ScaleY(N));
  }
}

void TCustomZAzuva::ScalePropsChanged() {
  // Before construction ends, or during a bulk change, a change is ignored.
  if (!FConstructed || FBulkChange > 0) return;
  // One repaint for the whole reaction, not one per layer.
  SuspendPaint();
  SyncAllScales();
  // Passing each layer's own ranges back in re-applies the joins, so followers copy their
  // controllers again.
  for (int N = 1; N <= MaxDataLayers; ++N)
    SetLayerRanges(N, ScaleX(N)->RangeLow(), ScaleX(N)->RangeHigh(), ScaleY(N)->RangeLow(),
                   ScaleY(N)->RangeHigh());
  --FPaintSuspended;
  RepaintRequest();
}

void TCustomZAzuva::SetLayerRanges(int Layer, double XLow, double XHigh, double YLow, double YHigh) {
  Layer = std::clamp(Layer, 1, MaxDataLayers);
  SuspendPaint();
  TScalePropsHoriz* X = ScaleX(Layer);
  TScalePropsVert* Y = ScaleY(Layer);
  // On an axis where the layer follows another, the requested values are dropped and the current
  // range stays. A pan on a follower therefore leaves its joined axis alone.
  if (FJointLayers->XControlledBy(Layer) != Layer) {
    XLow = X->RangeLow();
    XHigh = X->RangeHigh();
  }
  if (FJointLayers->YControlledBy(Layer) != Layer) {
    YLow = Y->RangeLow();
    YHigh = Y->RangeHigh();
  }
  X->SetRangeDirect(XLow, XHigh);
  Y->SetRangeDirect(YLow, YHigh);
  SyncScale(X);
  SyncScale(Y);
  // Every layer that follows this one on either axis copies both axes again. On an axis where N
  // follows itself, this copies N's own range back unchanged.
  for (int N = 1; N <= MaxDataLayers; ++N) {
    if (N == Layer) continue;
    if (FJointLayers->XControlledBy(N) == Layer || FJointLayers->YControlledBy(N) == Layer) {
      FollowController(N, true);
      FollowController(N, false);
    }
  }
  // FollowController also recomputes the factors; this final call covers this layer's new ranges.
  CalcScaling();
  ResumePaint();
}

void TCustomZAzuva::FollowController(int Layer, bool IsX) {
  if (IsX) {
    TScaleProps* C = ScaleX(FJointLayers->XControlledBy(Layer));
    ScaleX(Layer)->SetRangeDirect(C->RangeLow(), C->RangeHigh());
    SyncScale(ScaleX(Layer));
  } else {
    TScaleProps* C = ScaleY(FJointLayers->YControlledBy(Layer));
    ScaleY(Layer)->SetRangeDirect(C->RangeLow(), C->RangeHigh());
    SyncScale(ScaleY(Layer));
  }
  CalcScaling();
}

void TCustomZAzuva::CalcScaling() {
  // While the chart is loading, the factors stay as they are.
  if (ComponentState().Contains(csLoading)) return;
  const int W = Width(), H = Height();
  const int W0 = ChartAreaWidth(), H0 = ChartAreaHeight();
  const long double Right = W - FMarginRight - FShadowWidth;
  const long double Bottom = H - FMarginBottom - FShadowWidth;
  for (int N = 1; N <= MaxDataLayers; ++N) {
    const size_t I = Slot(N);
    const TScaleProps* X = FScalePropsX[I].get();
    const TScaleProps* Y = FScalePropsY[I].get();
    long double L = 0, Hi = 0;
    // A degenerate area (or range) maps every point to the middle of the control.
    if (W0 > 0 && MapUnits(X->Logarithmic(), X->RangeLow(), X->RangeHigh(), L, Hi)) {
      FKx[I] = W0 / (Hi - L);
      // The low end maps to FMarginLeft and the high end to Right when the area width equals their
      // gap. For example, with FMarginLeft 50, Right 450, an area width of 400 and a range of
      // 0..100: FKx is 4, FDx is 50, and x = 25 lands on 150.
      FDx[I] = (FMarginLeft * Hi - Right * L) / (Hi - L);
    } else {
      FKx[I] = 0;
      FDx[I] = W / 2;
    }
    if (H0 > 0 && MapUnits(Y->Logarithmic(), Y->RangeLow(), Y->RangeHigh(), L, Hi)) {
      // The slope is negative because pixel rows grow downward: the low end maps to Bottom and the
      // high end to FMarginTop.
      FKy[I] = -H0 / (Hi - L);
      FDy[I] = (Bottom * Hi - FMarginTop * L) / (Hi - L);
    } else {
      FKy[I] = 0;
      FDy[I] = H / 2;
    }
  }
}

long double TCustomZAzuva::MapX(int Layer, double X) const {
  const size_t I = Slot(Layer);
  const TScaleProps* P = FScalePropsX[I].get();
  if (!P->Logarithmic()) return FKx[I] * X + FDx[I];
  if (X > LogFloor) return FKx[I] * std::log(static_cast<long double>(X)) + FDx[I];
  // A value at or below the floor on a log axis goes to the low end's edge: 0 for an ascending
  // range, Width for a descending one.
  return P->RangeHigh() >= P->RangeLow() ? 0 : Width();
}

long double TCustomZAzuva::MapY(int Layer, double Y) const {
  const size_t I = Slot(Layer);
  const TScaleProps* P = FScalePropsY[I].get();
  if (!P->Logarithmic()) return FKy[I] * Y + FDy[I];
  if (Y > LogFloor) return FKy[I] * std::log(static_cast<long double>(Y)) + FDy[I];
  // On y, the low end is at the bottom, so an ascending range sends such values to Height.
  return P->RangeHigh() >= P->RangeLow() ? Height() : 0;
}

void TCustomZAzuva::WorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const {
  PX = RoundPixel(MapX(Layer, X));
  PY = RoundPixel(MapY(Layer, Y));
}

void TCustomZAzuva::PixelToWorld(int Layer, int PX, int PY, double& X, double& Y) const {
  const size_t I = Slot(Layer);
  // A degenerate axis has no inverse; its points all lie at the lower range end.
  if (FKx[I] == 0)
    X = FScalePropsX[I]->RangeLow();
  else if (FScalePropsX[I]->Logarithmic())
    X = static_cast<double>(std::exp((PX - FDx[I]) / FKx[I]));
  else
    X = static_cast<double>((PX - FDx[I]) / FKx[I]);
  // The inverse undoes the scaling: for example, with FKx 4 and FDx 50 on a linear axis, pixel 150
  // gives 25.
  if (FKy[I] == 0)
    Y = FScalePropsY[I]->RangeLow();
  else if (FScalePropsY[I]->Logarithmic())
    Y = static_cast<double>(std::exp((PY - FDy[I]) / FKy[I]));
  else
    Y = static_cast<double>((PY - FDy[I]) / FKy[I]);
}

// ---------------------------------------------------------------- Geometry

void TCustomZAzuva::SizeChartImage() {
  // One is added because the area includes both edge pixels; negative sizes become 0.
  FChartImage.SetSize(std::max(ChartAreaWidth() + 1, 0), std::max(ChartAreaHeight() + 1, 0));
}

void TCustomZAzuva::ApplyIsometric(bool /*Resizing*/) {
  if (!FIsometric) return;
  // The same area size serves after a resize as after any other change, so that a
  // shadow does not spoil the equal units.
  const double W1 = ChartAreaWidth() + 1;
  const double H1 = ChartAreaHeight() + 1;
  // An area of zero or negative width would divide by zero, so nothing changes.
  if (W1 <= 0) return;
  for (int N = 1; N <= MaxDataLayers; ++N) {
    TScalePropsHoriz* X = ScaleX(N);
    TScalePropsVert* Y = ScaleY(N);
    // Only the y high end moves. For example, with x 0..10, an area 401 wide and 201 high and a
    // 1:1 aspect, the y span becomes about 5.01 above y low.
    Y->SetRangeHigh((X->RangeHigh() - X->RangeLow()) * H1 / W1 * FAspectV / FAspectH + Y->RangeLow());
  }
}

void TCustomZAzuva::GeometryChanged(bool Resizing) {
  if (!FConstructed) return;
  SuspendPaint();
  SizeChartImage();
  ApplyIsometric(Resizing);
  SyncAllScales();
  CalcScaling();
  // The counter is lowered by hand so that the single RepaintRequest below is the only repaint.
  --FPaintSuspended;
  RepaintRequest();
}

void TCustomZAzuva::SetMarginLeft(int Value) {
  FMarginLeft = Value;
  GeometryChanged(false);
}

void TCustomZAzuva::SetMarginRight(int Value) {
  FMarginRight = Value;
  GeometryChanged(false);
}

void TCustomZAzuva::SetMarginTop(int Value) {
  FMarginTop = Value;
  GeometryChanged(false);
}

void TCustomZAzuva::SetMarginBottom(int Value) {
  FMarginBottom = Value;
  GeometryChanged(false);
}

void TCustomZAzuva::SetShadowWidth(int Value) {
  FShadowWidth = std::clamp(Value, 0, 32);
  GeometryChanged(false);
}

void TCustomZAzuva::SetIsometric(bool Value) {
  FIsometric = Value;
  // Turning isometric off leaves the ranges as they are.
  if (Value) ApplyIsometric(false);
}

void TCustomZAzuva::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FConstructed) {
    // After construction, the chart area stays at least 80 px wide and 20 px high. Earlier bounds,
    // such as those streamed while loading, are applied as given.
    AWidth = std::max(AWidth, FMarginLeft + FMarginRight + FShadowWidth + 80);
    AHeight = std::max(AHeight, FMarginTop + FMarginBottom + FShadowWidth + 20);
  }
  // This is compared before the base call updates Width and Height.
  const bool SizeChanged = AWidth != Width() || AHeight != Height();
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (SizeChanged) GeometryChanged(true);
}

} // namespace sumtrace
