/*
 * Draws one axis along a side of the control (bottom, top, left or right), with ticks, tick
 * labels, a caption, a base line and an optional frame. Setters store a value and then either call
 * Changed, which recomputes the value-to-pixel mapping before repainting, or call RefreshScale
 * alone when the mapping is unaffected. CalcScaleMapping turns the range and margins into
 * FPixelFactor and FPixelOffset, and ValueToPixel reads them. Paint sets FDrawCanvas and
 * FBaseShift for the length of one drawing pass; DrawAxis and the tick, label and caption helpers
 * use them and must only run inside that pass. Painting and mapping are skipped while the
 * component is loading, and Loaded catches up on both.
 */
#include "widgets/Scale.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& TScale::StaticClass() {
  // Publishes the properties with their defaults; NumTicks has no setter and can only be read.
  static const TClassInfo Info =
      TClassBuilder<TScale>("TScale", &TGraphicControl::StaticClass())
          .Creatable()
          .Float("RangeLow", &TScale::RangeLow, &TScale::SetRangeLow)
          .Float("RangeHigh", &TScale::RangeHigh, &TScale::SetRangeHigh)
          .Enum("ScaleType", &TScale::ScaleType, &TScale::SetScaleType, ScaleTypeNames, sctXB)
          .Boolean("Logarithmic", &TScale::Logarithmic, &TScale::SetLogarithmic, false)
          .Enum("LabelType", &TScale::LabelType, &TScale::SetLabelType, FigTypeNames, ftNum)
          .Integer("DecPlaces", &TScale::DecPlaces, &TScale::SetDecPlaces, -2)
          .Integer("MinTicks", &TScale::MinTicks, &TScale::SetMinTicks, 3)
          .Integer("NumTicks", &TScale::NumTicks, nullptr)
          .Boolean("ShortTicks", &TScale::ShortTicks, &TScale::SetShortTicks, true)
          .Boolean("ShowBaseLine", &TScale::ShowBaseLine, &TScale::SetShowBaseLine, true)
          .Text("UserTickText", &TScale::UserTickText, &TScale::SetUserTickText)
          .Text("ScaleInscript", &TScale::ScaleInscript, &TScale::SetScaleInscript)
          .Text("Caption", &TScale::Caption, &TScale::SetCaption)
          .Integer("CaptionPosX", &TScale::CaptionPosX, &TScale::SetCaptionPosX, 4)
          .Integer("CaptionPosY", &TScale::CaptionPosY, &TScale::SetCaptionPosY, 4)
          .Enum("CaptionAlignment", &TScale::CaptionAlignment, &TScale::SetCaptionAlignment, AlignmentNames,
                taCenter)
          .Enum("CaptionAnchor", &TScale::CaptionAnchor, &TScale::SetCaptionAnchor, ScaleUnitAnchorNames,
                uaSclTopLft)
          .Integer("MarginTop", &TScale::MarginTop, &TScale::SetMarginTop, 20)
          .Integer("MarginBottom", &TScale::MarginBottom, &TScale::SetMarginBottom, 20)
          .Integer("MarginLeft", &TScale::MarginLeft, &TScale::SetMarginLeft, 20)
          .Integer("MarginRight", &TScale::MarginRight, &TScale::SetMarginRight, 20)
          .Color("ColorScale", &TScale::ColorScale, &TScale::SetColorScale, clBlack)
          .Color("ColorBackGnd", &TScale::ColorBackGnd, &TScale::SetColorBackGnd, clBtnFace)
          .Enum("ColorScheme", &TScale::ColorScheme, &TScale::SetColorScheme, ColorSchemeNames, csBWG)
          .Enum("FrameStyle", &TScale::FrameStyle, &TScale::SetFrameStyle, FrameStyleNames, fsLowered)
          .Boolean("Transparent", &TScale::Transparent, &TScale::SetTransparent, false)
          .Object("DateFormat", &TScale::DateFormat)
          .Event("OnScaleTickDrawn", &TScale::OnScaleTickDrawn)
          .Event("OnBeforeScaleRendered", &TScale::OnBeforeScaleRendered)
          .Event("OnAfterScaleRendered", &TScale::OnAfterScaleRendered);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TScale)

TScale::TScale(TComponent* AOwner) : TGraphicControl(AOwner), FDateFormat(std::make_unique<TDTLabel>()) {
  // Sets the date format used for date and time labels; any later change to it repaints the scale
  // through OnChange.
  FDateFormat->SetTimeFormat(tfHHMMSS);
  FDateFormat->SetDateSeparator('-');
  FDateFormat->SetTimeSeparator(':');
  FDateFormat->SetYearLength(ylYYYY);
  FDateFormat->SetMonthName(true);
  FDateFormat->SetDateForTime(dtOnePerDay);
  FDateFormat->SetDateOrder(doDDMMYY);
  FDateFormat->OnChange = [this](TObject*) { RefreshScale(); };
  // The base SetBounds is called so that Changed does not run on a half-built object; the mapping
  // is computed explicitly on the next line.
  TGraphicControl::SetBounds(Left(), Top(), 400, 400);
  CalcScaleMapping();
}

// Detaches the handler that captures this, so a change announced while FDateFormat is torn down
// cannot call RefreshScale.
TScale::~TScale() { FDateFormat->OnChange = nullptr; }

// --- Setters --------------------------------------------------------------------------

void TScale::Changed() {
  // The mapping must be recomputed first, because painting places every tick through FPixelFactor
  // and FPixelOffset.
  CalcScaleMapping();
  RefreshScale();
}

void TScale::SetRangeLow(double Value) {
  // A range end that is not a number would poison the mapping; it is refused.
  if (!std::isfinite(Value)) return;
  FRangeLow = Value;
  // Equal ends would make CalcScaleMapping divide by zero, so the other end is pushed away by 1.
  // For example, with High = 5, SetRangeLow(5) makes High 6.
  if (FRangeLow == FRangeHigh) FRangeHigh = Value + 1;
  Changed();
}

void TScale::SetRangeHigh(double Value) {
  if (!std::isfinite(Value)) return;
  FRangeHigh = Value;
  // In this setter it is the low end that moves: with Low = 5, SetRangeHigh(5) sets Low to 6,
  // which leaves a descending range from 6 down to 5.
  if (FRangeHigh == FRangeLow) FRangeLow = Value + 1;
  Changed();
}

void TScale::SetScaleType(TScaleType Value) {
  FScaleType = Value;
  Changed();
}

void TScale::SetLogarithmic(bool Value) {
  // Turning the logarithm on is refused for an end below 1e-100 or for date-time labels. While
  // loading it is accepted unchecked, because the range may not be read yet; CalcScaleMapping
  // later declines ends at or below zero.
  if (Value && !FLoading && (FRangeLow < 1e-100 || FRangeHigh < 1e-100 || FLabelType == ftDateTime)) return;
  FLogarithmic = Value;
  Changed();
}

void TScale::SetLabelType(TFigType Value) {
  FLabelType = Value;
  // Date-time labels cannot be logarithmic, and time labels force 4 decimal places.
  if (Value == ftDateTime) FLogarithmic = false;
  if (Value == ftTime) FDecPlaces = 4;
  // Switching the logarithm off changes the mapping.
  Changed();
}

void TScale::SetDecPlaces(int Value) {
  // Out-of-range values are pinned to the nearest limit: 20 becomes 12 and -5 becomes -3.
  FDecPlaces = std::clamp(Value, -3, 12);
  Changed();
}

void TScale::SetMinTicks(int Value) {
  // Only the tick layout depends on this, so a repaint without remapping is enough.
  FMinTicks = std::clamp(Value, 2, 10);
  RefreshScale();
}

void TScale::SetShortTicks(bool Value) {
  if (Value == FShortTicks) return;
  FShortTicks = Value;
  RefreshScale();
}

void TScale::SetShowBaseLine(bool Value) {
  FShowBaseLine = Value;
  RefreshScale();
}

void TScale::SetUserTickText(const std::string& Value) {
  FUserTickText = Value;
  RefreshScale();
}

void TScale::SetScaleInscript(const std::string& Value) {
  FScaleInscript = Value;
  RefreshScale();
}

void TScale::SetCaptionPosX(int Value) {
  FCaptionPosX = Value;
  RefreshScale();
}

void TScale::SetCaptionPosY(int Value) {
  FCaptionPosY = Value;
  RefreshScale();
}

void TScale::SetCaptionAlignment(TAlignment Value) {
  FCaptionAlignment = Value;
  RefreshScale();
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FCaptionAnchor = Value;
  RefreshScale();
}

void TScale::SetMarginTop(int Value) {
  // Margins cannot be negative. They shrink the band the range is mapped onto, so the mapping is
  // recomputed.
  FMarginTop = std::max(Value, 0);
  Changed();
}

void TScale::SetMarginBottom(int Value) {
  FMarginBottom = std::max(Value, 0);
  Changed();
}

void TScale::SetMarginLeft(int Value) {
  FMarginLeft = std::max(Value, 0);
  Changed();
}

void TScale::SetMarginRight(int Value) {
  FMarginRight = std::max(Value, 0);
  Changed();
}

void TScale::SetColorScale(TColor Value) {
  if (Value == FColorScale) return;
  FColorScale = Value;
  RefreshScale();
}

void TScale::SetColorBackGnd(TColor Value) {
  if (Value == FColorBackGnd) return;
  FColorBackGnd = Value;
  RefreshScale();
}

void TScale::SetColorScheme(TColorScheme Value) {
  // The frame colours are set before the equality test, so they are refreshed even when the scheme
  // itself is unchanged.
  FFrameShadow = Value == csSystem ? clBtnShadow : clGray;
  FFrameLight = Value == csSystem ? clBtnHighlight : clWhite;
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  RefreshScale();
}

void TScale::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle) return;
  FFrameStyle = Value;
  RefreshScale();
}

void TScale::SetTransparent(bool Value) {
  FTransparent = Value;
  RefreshScale();
}

void TScale::SetDateFormat(TDTLabel* Value) {
  // Copies the contents into the owned object instead of taking the pointer; null and the owned
  // object itself are ignored.
  if (Value && Value != FDateFormat.get()) FDateFormat->Assign(Value);
}

void TScale::TextChanged() {
  TGraphicControl::TextChanged();
  RefreshScale();
}

void TScale::FontChanged() {
  TGraphicControl::FontChanged();
  RefreshScale();
}

void TScale::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Must be computed before the base call changes Width() and Height(). A pure move keeps the
  // mapping.
  const bool Resized = AWidth != Width() || AHeight != Height();
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (Resized) Changed();
}

void TScale::Loaded() {
  TGraphicControl::Loaded();
  // Clears FLoading so that SetLogarithmic checks its input again; the mapping skipped during
  // loading is computed now.
  FLoading = false;
  CalcScaleMapping();
  RefreshScale();
}

// --- Mapping and operations -------------------------------------------------------------

void TScale::CalcScaleMapping() {
  // On an early return the previous factor and offset stay in force.
  if (ComponentState().Contains(csLoading) || FRangeLow == FRangeHigh) return;
  double Low = FRangeLow, High = FRangeHigh;
  if (FLogarithmic) {
    if (Low <= 0 || High <= 0) return;
    Low = std::log(Low);
    High = std::log(High);
  }
  const bool Horz = Horizontal();
  // The band runs from the margin start to its last pixel. Example: Width 400 and margins 20/20
  // give Length 359; with range 0..100 the factor is 3.59 and the offset 20, so 0 maps to 20 and
  // 100 to 379.
  const int Length = Horz ? Width() - FMarginLeft - FMarginRight - 1 : Height() - FMarginTop - FMarginBottom - 1;
  const int Start = Horz ? FMarginLeft : FMarginTop;
  // With no room left, a factor of 0 puts every value in the middle of the control.
  if (Length <= 0) {
    FPixelFactor = 0;
    FPixelOffset = (Horz ? Width() : Height()) / 2.0;
    return;
  }
  if (Horz) {
    FPixelFactor = Length / (High - Low);
    FPixelOffset = Start - Low * FPixelFactor;
  } else {
    // Values grow upwards: RangeHigh lies on the top edge of the band.
    FPixelFactor = Length / (Low - High);
    // Example: Height 400, margins 20 and range 0..100 give a factor of -3.59 and an offset of
    // 379, so 100 maps to 20 and 0 maps to 379.
    FPixelOffset = Start - High * FPixelFactor;
  }
}

int TScale::ValueToPixel(double Value) const {
  double P;
  if (FLogarithmic) {
    // The negated test also catches NaN.
    if (!(Value > 1e-100)) {
      // Values a logarithm cannot place go to the low end of the axis.
      const bool Ascending = FRangeHigh >= FRangeLow;
      if (Horizontal()) return Ascending ? 0 : Width();
      return Ascending ? Height() : 0;
    }
    P = FPixelOffset + std::log(Value) * FPixelFactor;
  } else {
    P = FPixelOffset + Value * FPixelFactor;
  }
  // A NaN position maps to 0, and values outside the int range are clamped before conversion,
  // because converting an out-of-range double to int is undefined.
  if (std::isnan(P)) return 0;
  P = std::clamp(P, -2147483647.0, 2147483647.0);
  return static_cast<int>(std::nearbyint(P));
}

double TScale::TickValue(int Index) const {
  // Indices are 1-based; any index outside 1..NumTicks yields 0.
  if (Index < 1 || Index > FNumTicks) return 0;
  return FTickList[static_cast<size_t>(Index - 1)];
}

void TScale::RefreshScale() {
  // An opaque or embedded scale is painted at once; a transparent standalone one asks for a later
  // repaint through Invalidate.
  if (!FTransparent || FEmbedded)
    Paint();
  else
    Invalidate();
}

void TScale::SuspendUpdates(bool Flag) {
  // While suspended, Paint returns early; clearing the flag repaints once.
  FUpdatesSuspended = Flag;
  if (!Flag) RefreshScale();
}

void TScale::ForceRefresh() {
  // Paints once even while suspended, then restores the caller's suspension state.
  const bool Was = FUpdatesSuspended;
  FUpdatesSuspended = false;
  RefreshScale();
  FUpdatesSuspended = Was;
}

void TScale::SetExternalCanvas(TCanvas* Canvas, int DX, int DY) {
  // The canvas is not owned. Paint draws onto it at (DX, DY) instead of onto the control's own
  // canvas until it is reset.
  FExternalCanvas = Canvas;
  FExternalDX = DX;
  FExternalDY = DY;
}

void TScale::SetEmbedded(bool Flag) {
  if (Flag == FEmbedded) return;
  FEmbedded = Flag;
  RefreshScale();
}

void TScale::Assign(TPersistent* Source) {
  // Any other source goes to the base class, and assigning a scale to itself does nothing.
  auto* S = dynamic_cast<TScale*>(Source);
  if (!S) {
    TGraphicControl::Assign(Source);
    return;
  }
  if (S == this) return;
  FRangeLow = S->FRangeLow;
  FRangeHigh = S->FRangeHigh;
  FScaleType = S->FScaleType;
  FLogarithmic = S->FLogarithmic;
  FLabelType = S->FLabelType;
  FDecPlaces = S->FDecPlaces;
  FMinTicks = S->FMinTicks;
  FShortTicks = S->FShortTicks;
  FShowBaseLine = S->FShowBaseLine;
  FUserTickText = S->FUserTickText;
  FScaleInscript = S->FScaleInscript;
  FCaptionPosX = S->FCaptionPosX;
  FCaptionPosY = S->FCaptionPosY;
  FCaptionAlignment = S->FCaptionAlignment;
  FCaptionAnchor = S->FCaptionAnchor;
  FMarginTop = S->FMarginTop;
  FMarginBottom = S->FMarginBottom;
  FMarginLeft = S->FMarginLeft;
  FMarginRight = S->FMarginRight;
  FColorScale = S->FColorScale;
  FColorBackGnd = S->FColorBackGnd;
  FColorScheme = S->FColorScheme;
  FFrameShadow = S->FFrameShadow;
  FFrameLight = S->FFrameLight;
  FFrameStyle = S->FFrameStyle;
  FTransparent = S->FTransparent;
  OnScaleTickDrawn = S->OnScaleTickDrawn;
  // The computed mapping and tick list are copied too, so TickValue and ValueToPixel match the
  // source until the next Changed.
  FPixelFactor = S->FPixelFactor;
  FPixelOffset = S->FPixelOffset;
  FTickList = S->FTickList;
  FNumTicks = S->FNumTicks;
  FExternalCanvas = S->FExternalCanvas;
  FExternalDX = S->FExternalDX;
  FExternalDY = S->FExternalDY;
  FUpdatesSuspended = S->FUpdatesSuspended;
  // The caption and the date format announce themselves; the refresh below covers
  // everything at once.
  {
    // The handler is set aside while copying, so this object keeps its own handler and not the
    // source's behaviour.
    auto Keep = std::move(FDateFormat->OnChange);
    FDateFormat->Assign(S->FDateFormat.get());
    FDateFormat->OnChange = std::move(Keep);
  }
  // FUpdatesSuspended now holds the source's flag, so the final RefreshScale paints only if the
  // source was not suspended.
  const bool WasSuspended = FUpdatesSuspended;
  FUpdatesSuspended = true;
  SetCaption(S->Caption());
  FUpdatesSuspended = WasSuspended;
  RefreshScale();
}

// --- Painting ---------------------------------------------------------------------------

int TScale::BaseLinePos() const {
  // FBaseShift is nonzero only during a transparent paint. Example: sctXB with Height 400 and
  // MarginBottom 20 gives 379.
  switch (FScaleType) {
    case sctXB: return Height() - FMarginBottom - 1 + FBaseShift;
    case sctXT: return FMarginTop + FBaseShift;
    case sctYL: return FMarginLeft + FBaseShift;
    default: return Width() - FMarginRight - 1 + FBaseShift;
  }
}

void TScale::ListTick(double Value) {
  // Ticks beyond MaxTickList are dropped, and FNumTicks stays at the cap.
  if (FNumTicks < MaxTickList) FTickList[static_cast<size_t>(FNumTicks++)] = Value;
}

int TScale::DrawTick(double Value, int Length) {
  // Each tick runs from the base line towards the inside of the control, Length pixels long.
  const int Pos = ValueToPixel(Value);
  const int B = BaseLinePos();
  TCanvas* C = FDrawCanvas;
  switch (FScaleType) {
    case sctXB: C->MoveTo(Pos, B); C->LineTo(Pos, B - Length); break;
    case sctXT: C->MoveTo(Pos, B); C->LineTo(Pos, B + Length); break;
    case sctYL: C->MoveTo(B, Pos); C->LineTo(B + Length, Pos); break;
    case sctYR: C->MoveTo(B, Pos); C->LineTo(B - Length, Pos); break;
  }
  return Pos;
}

void TScale::FireTickDrawn(double Value, int Pos) {
  if (!OnScaleTickDrawn) return;
  const int B = BaseLinePos();
  TCanvas* C = FDrawCanvas;
  if (Horizontal())
    OnScaleTickDrawn(this, C, FScaleType, Value, Pos, B);
  else
    OnScaleTickDrawn(this, C, FScaleType, Value, B, Pos);
  if (C) FDrawCanvas = C;
}

void TScale::DrawTickLabel(int Pos, const std::string& Text, bool OwnHeight, int LinesOut) {
  if (Text.empty()) return;
  TCanvas* C = FDrawCanvas;
  const TSize Size = C->TextExtent(Text);
  const int B = BaseLinePos();
  int X, Y;
  if (Horizontal()) {
    const int Half = Size.cx / 2;
    // Centred on the tick, but never closer than 2 pixels to either edge.
    if (static_cast<long long>(Pos) + Half < Width() - 2)
      X = Pos - std::min(Pos - 2, Half);
    else
      X = Width() - 2 * Half - 2;
    // Text starts 7 pixels from the base line, and each LinesOut step moves it one text height
    // further outwards.
    Y = FScaleType == sctXB ? B - Size.cy - 7 - LinesOut * Size.cy : B + 7 + LinesOut * Size.cy;
  } else {
    const int H = OwnHeight ? Size.cy : C->TextHeight("0");
    // With LinesOut 0 the label is centred on the tick at Pos - H/2; with LinesOut 1 it starts at
    // Pos - 3*(H/2).
    Y = Pos - (2 * LinesOut + 1) * (H / 2);
    X = FScaleType == sctYL ? B + 8 : B - Size.cx - 8;
  }
  DrawLabelText(C, X, Y, Text);
}

void TScale::DrawAxisMessage(const std::vector<std::string>& VerticalLines, const std::string& HorizontalLine) {
  TCanvas* C = FDrawCanvas;
  // The message is placed at the pixel of the arithmetic middle of the range, clamped to plus or
  // minus 1000000.
  const int Pos = std::clamp(ValueToPixel((FRangeLow + FRangeHigh) / 2), -1000000, 1000000);
  const int B = BaseLinePos();
  if (Horizontal()) {
    DrawLabelText(C, Pos - C->TextWidth(HorizontalLine) / 2, B + 7, HorizontalLine);
    return;
  }
  const int H = C->TextHeight("T");
  for (size_t I = 0; I < VerticalLines.size(); ++I) {
    const std::string& Line = VerticalLines[I];
    const int X = FScaleType == sctYR ? B - 2 - C->TextWidth(Line) : B + 2;
    // The second line is centred on the level of Pos, with each other line one text height above
    // or below it.
    DrawLabelText(C, X, Pos + (static_cast<int>(I) - 1) * H, Line);
  }
}

void TScale::DrawCaption() {
  const std::string& Text = Caption();
  TCanvas* C = FDrawCanvas;
  int X, Y;
  if (Horizontal()) {
    // The anchor picks the start, middle or end of the band; the base line gives the other
    // coordinate, and the caption offsets are added after.
    switch (FCaptionAnchor) {
      case uaSclTopLft: X = FMarginLeft; break;
      case uaSclCenter: X = FMarginLeft + (Width() - FMarginLeft - FMarginRight) / 2; break;
      default: X = Width() - FMarginRight; break;
    }
    Y = BaseLinePos();
  } else {
    switch (FCaptionAnchor) {
      case uaSclTopLft: Y = FMarginTop; break;
      case uaSclCenter: Y = FMarginTop + (Height() - FMarginTop - FMarginBottom) / 2; break;
      default: Y = Height() - FMarginBottom; break;
    }
    X = BaseLinePos();
  }
  X += FCaptionPosX;
  Y += FCaptionPosY;
  const int W = C->TextWidth(Text);
  // The alignment is measured from the anchor point: right-justified text ends there, and centred
  // text straddles it.
  if (FCaptionAlignment == taRightJustify)
    X -= W;
  else if (FCaptionAlignment == taCenter)
    X -= W / 2;
  DrawLabelText(C, X, Y, Text);
}

// Every label, message and caption is drawn through this one call.
void TScale::DrawLabelText(TCanvas* Canvas, int X, int Y, const std::string& Text) { Canvas->TextOut(X, Y, Text); }

void TScale::DrawBaseLine() {
  TCanvas* C = FDrawCanvas;
  const int B = BaseLinePos();
  // The band includes both of its end pixels.
  if (Horizontal()) {
    C->MoveTo(FMarginLeft, B);
    C->LineTo(Width() - FMarginRight, B);
  } else {
    C->MoveTo(B, FMarginTop);
    C->LineTo(B, Height() - FMarginBottom);
  }
}

void TScale::DrawAxis() {
  // The list is rebuilt on every paint, so TickValue and NumTicks describe the last drawing pass.
  ClearTickList();
  switch (FLabelType) {
    case ftDateTime:
      DrawDateTimeTicks();
      break;
    case ftTime:
      // If the time drawer returns false, the ticks are drawn as plain numbers instead.
      if (!DrawTimeTicks()) DrawNumericTicks();
      break;
    default:
      DrawNumericTicks();
      break;
  }
  // Caption and base line are drawn after the ticks, over them.
  if (!Caption().empty()) DrawCaption();
  if (FShowBaseLine) DrawBaseLine();
}

namespace {

// The pen, brush and text settings every axis is drawn with.
void PrepareCanvas(TCanvas* C, TColor ScaleColor) {
  C->Pen()->SetColor(ScaleColor);
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetMode(pmCopy);
  // A clear brush draws text without filling a box behind it.
  C->Brush()->SetStyle(bsClear);
  C->SetTextAlign(TA_LEFT | TA_TOP);
}

// A one-pixel bevel around (L, T)-(R, B), both corners included: the left column and
// top row in TopLeft, the right column and bottom row (with the two far corners) in
// BottomRight.
void Bevel(TCanvas* C, int L, int T, int R, int B, TColor TopLeft, TColor BottomRight) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(TopLeft);
  C->FillRect(Rect(L, T, L + 1, B));
  C->FillRect(Rect(L, T, R, T + 1));
  C->Brush()->SetColor(BottomRight);
  // FillRect leaves out the right and bottom edges of its rectangle, so R + 1 and B + 1 are what
  // put column R and row B inside the bevel.
  C->FillRect(Rect(R, T, R + 1, B + 1));
  C->FillRect(Rect(L, B, R + 1, B + 1));
}

} // namespace

void TScale::DrawFrame(TCanvas* C) {
  // Each style other than fsSimple lays two nested one-pixel bevels; the frame is drawn after
  // OnAfterScaleRendered, so it lies on top.
  const int R = Width() - 1, B = Height() - 1;
  const TColor Silver = clSilver;
  switch (FFrameStyle) {
    case fsNone:
      return;
    case fsSimple:
      Bevel(C, 0, 0, R, B, FFrameDark, FFrameDark);
      break;
    case fsLowered:
      Bevel(C, 0, 0, R, B, FFrameShadow, FFrameLight);
      Bevel(C, 1, 1, R - 1, B - 1, FFrameDark, Silver);
      break;
    case fsRaised:
      Bevel(C, 0, 0, R, B, FFrameLight, FFrameDark);
      Bevel(C, 1, 1, R - 1, B - 1, Silver, FFrameShadow);
      break;
    case fsEmbossed:
      Bevel(C, 0, 0, R, B, FFrameLight, FFrameShadow);
      Bevel(C, 1, 1, R - 1, B - 1, FFrameShadow, FFrameLight);
      break;
    case fsEngraved:
      Bevel(C, 0, 0, R, B, FFrameShadow, FFrameLight);
      Bevel(C, 1, 1, R - 1, B - 1, FFrameLight, FFrameShadow);
      break;
  }
  // The brush is set back to clear so that later text is not drawn onto a filled box.
  C->Brush()->SetStyle(bsClear);
}

void TScale::Paint() {
  // At design time the scale is painted even when hidden, unless it is embedded.
  if (ComponentState().Contains(csLoading) || FUpdatesSuspended) return;
  if (!Visible() && !(ComponentState().Contains(csDesigning) && !FEmbedded)) return;
  TCanvas* Target = FExternalCanvas ? FExternalCanvas : Canvas();
  if (!Target) return;
  const int DX = FExternalCanvas ? FExternalDX : 0;
  const int DY = FExternalCanvas ? FExternalDY : 0;
  Target->SetFont(Font());
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, Target);
  // The transparent path draws no backdrop and no frame.
  if (FTransparent) {
    // Straight onto the target: only the base line moves with the offsets; positions
    // along the axis come from the mapping.
    FDrawCanvas = Target;
    FBaseShift = Horizontal() ? DY : DX;
    PrepareCanvas(Target, FColorScale);
    DrawAxis();
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, FDrawCanvas);
  } else {
    // The bitmap is created once and resized on every paint; the axis is drawn there and then
    // copied to the target at (DX, DY).
    if (!FImage) FImage = std::make_unique<TBitmap>();
    FImage->SetSize(Width(), Height());
    TCanvas* C = FImage->Canvas();
    C->SetFont(Font());
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColorBackGnd);
    C->FillRect(Rect(0, 0, Width(), Height()));
    FDrawCanvas = C;
    FBaseShift = 0;
    PrepareCanvas(C, FColorScale);
    DrawAxis();
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, C);
    DrawFrame(C);
    Target->Draw(DX, DY, FImage.get());
  }
  // Reset so that the drawing helpers are only ever used inside Paint.
  FDrawCanvas = nullptr;
  FBaseShift = 0;
}

} // namespace sumtrace
