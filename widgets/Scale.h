#pragma once
// TScale: a graphic control that draws one axis — a base line, long ticks with
// labels, short ticks between them and a caption — for linear, logarithmic, time of
// day and calendar axes. It maps axis values to pixels and keeps the list of tick
// values of its last drawing.
//
// Besides standing on a form by itself, it is the axis engine of the chart: the
// chart copies its axis settings into its scales, draws them onto its own image
// (SetExternalCanvas, SetEmbedded, Transparent, ForceRefresh while updates are
// suspended) and reads the tick list back (NumTicks, TickValue) to draw its grid.
//
// The code is split by concern: Scale.cpp (properties, mapping, painting, frame),
// ScaleTicks.cpp (linear and logarithmic ticks), ScaleTimeTicks.cpp (time of day
// in seconds) and ScaleDateTicks.cpp (calendar axes); the label texts are in
// ScaleLabels.h.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Control.h"
#include "widgets/DTLabel.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

// Fired for every long tick drawn, with the value and the tick's point on the base
// line. A handler that replaces Canvas redirects the rest of that drawing.
using TScaleTickDrawnEvent = std::function<void(TObject* Sender, TCanvas*& Canvas, TScaleType ScaleType,
                                                double CurrentTickPos, int ChartX, int ChartY)>;
// Fired before and after a drawing, with the canvas drawn on.
using TScaleRenderedEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;

class TScale : public TGraphicControl {
  SUMTRACE_CLASS(TScale)
  // The tick list keeps this many values; further ticks are drawn but not listed.
  static constexpr int MaxTickList = 50;

  explicit TScale(TComponent* AOwner);
  ~TScale() override;

  // --- Published properties -------------------------------------------------------
  // Axis values at the two ends of the plotting band; RangeLow may exceed RangeHigh
  // (a reversed axis). Setting one end to the value of the other moves the other
  // end to that value + 1.
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  TScaleType ScaleType() const { return FScaleType; }
  void SetScaleType(TScaleType Value);
  // Switching on needs both range ends >= 1e-100 and a label type other than
  // ftDateTime (not checked before a stored layout has been read completely).
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  // ftDateTime switches Logarithmic off; ftTime sets DecPlaces to 4.
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  // -3..12: -1 exponent form, -2 automatic, -3 automatic and decade exponents on
  // logarithmic axes.
  int DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int Value);
  // 2..10: the range is cut into at least this many tick intervals.
  int MinTicks() const { return FMinTicks; }
  void SetMinTicks(int Value);
  // Number of values in the tick list of the last drawing.
  int NumTicks() const { return FNumTicks; }
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const { return FShowBaseLine; }
  void SetShowBaseLine(bool Value);
  // Labels of ftUserText axes, items separated by '|'.
  const std::string& UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string& Value);
  // Put around every numeric label: a prefix, or prefix and suffix split at '&'.
  const std::string& ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  // The axis caption is the control's Caption (Caption()/SetCaption()).
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  // Distances from the control's edges to the plotting band; negative values give 0.
  int MarginTop() const { return FMarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int Value);
  int MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FMarginRight; }
  void SetMarginRight(int Value);
  // Pen colour of ticks and base line (labels and caption use the font colour).
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Draw straight onto the canvas, without background, frame or off-screen image.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // The date/time label settings, owned by the scale; SetDateFormat copies them.
  TDTLabel* DateFormat() { return FDateFormat.get(); }
  void SetDateFormat(TDTLabel* Value);

  TScaleTickDrawnEvent OnScaleTickDrawn;
  TScaleRenderedEvent OnBeforeScaleRendered;
  TScaleRenderedEvent OnAfterScaleRendered;

  // --- Operations -------------------------------------------------------------------
  // Recomputes the value -> pixel mapping from the range, the margins and the size.
  // Skipped while a stored layout is being read and for an empty range.
  void CalcScaleMapping();
  // The pixel (x for horizontal, y for vertical scales) of an axis value, in control
  // coordinates.
  int ValueToPixel(double Value) const;
  // The Index-th value (1-based) of the tick list; 0 outside 1..NumTicks.
  double TickValue(int Index) const;
  // Paints at once when opaque or embedded, otherwise asks for a repaint.
  void RefreshScale();
  void SuspendUpdates(bool Flag);
  // Paints even while updates are suspended, leaving the suspension as it was.
  void ForceRefresh();
  // Draws onto Canvas (not owned) instead of the control's own; DX, DY shift the
  // drawing. A null canvas returns to the control's own.
  void SetExternalCanvas(TCanvas* Canvas, int DX, int DY);
  void SetEmbedded(bool Flag);
  // From another TScale: its own properties, the tick handler, the mapping, the tick
  // list, the external canvas and the suspension; then refreshes.
  void Assign(TPersistent* Source) override;

  void Paint() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Loaded() override;

  // --- State --------------------------------------------------------------------------
  // pixel = PixelOffset + value x PixelFactor (ln(value) on logarithmic axes).
  double PixelFactor() const { return FPixelFactor; }
  double PixelOffset() const { return FPixelOffset; }
  bool Embedded() const { return FEmbedded; }
  bool UpdatesSuspended() const { return FUpdatesSuspended; }
  TCanvas* ExternalCanvas() const { return FExternalCanvas; }
  int ExternalDX() const { return FExternalDX; }
  int ExternalDY() const { return FExternalDY; }
  TColor FrameDark() const { return FFrameDark; }
  TColor FrameShadow() const { return FFrameShadow; }
  TColor FrameLight() const { return FFrameLight; }

protected:
  void TextChanged() override;
  void FontChanged() override;
  // Writes one text of the axis (a tick label, the caption, a message) with its top
  // left corner at (X, Y). Derived scales may draw texts their own way.
  virtual void DrawLabelText(TCanvas* Canvas, int X, int Y, const std::string& Text);

private:
  // Drawing pieces shared by every kind of axis.
  bool Horizontal() const { return FScaleType == sctXB || FScaleType == sctXT; }
  int BaseLinePos() const;                     // y0 or x0, with the drawing's shift
  void DrawAxis();                             // ticks, labels and caption by the label type
  void ClearTickList() { FNumTicks = 0; }
  void ListTick(double Value);
  int DrawTick(double Value, int Length);      // returns the tick's pixel along the axis
  void FireTickDrawn(double Value, int Pos);
  // Writes a tick label; vertical labels are centred on the height of "0" unless
  // OwnHeight (date and time labels). LinesOut moves it that many lines outwards.
  void DrawTickLabel(int Pos, const std::string& Text, bool OwnHeight, int LinesOut = 0);
  // A message written instead of ticks at the middle of the axis.
  void DrawAxisMessage(const std::vector<std::string>& VerticalLines, const std::string& HorizontalLine);
  void DrawCaption();
  void DrawBaseLine();
  void DrawFrame(TCanvas* C);
  void Changed();                              // remap and refresh
  int LongTickLength() const { return Horizontal() ? 7 : 6; }
  static constexpr int ShortTickLength = 4;

  // Tick rules (ScaleTicks.cpp, ScaleTimeTicks.cpp, ScaleDateTicks.cpp).
  void DrawLinearTicks();
  void DrawLogTicks();
  bool DrawTimeTicks();                        // false: fall back to the numeric rules
  void DrawNumericTicks();
  void DrawDateTimeTicks();
  void DrawYearTicks();
  void DrawMonthTicks();
  void DrawDayTicks();
  void DrawTimeOfDayTicks(int Level, double DayFraction);
  std::string NumericLabel(int Index, double Value, int Decimals) const;

  double FRangeLow = 0;
  double FRangeHigh = 100;
  TScaleType FScaleType = sctXB;
  bool FLogarithmic = false;
  TFigType FLabelType = ftNum;
  int FDecPlaces = -2;
  int FMinTicks = 3;
  bool FShortTicks = true;
  bool FShowBaseLine = true;
  std::string FUserTickText;
  std::string FScaleInscript;
  int FCaptionPosX = 4;
  int FCaptionPosY = 4;
  TAlignment FCaptionAlignment = taCenter;
  TScaleUnitAnchor FCaptionAnchor = uaSclTopLft;
  int FMarginTop = 20;
  int FMarginBottom = 20;
  int FMarginLeft = 20;
  int FMarginRight = 20;
  TColor FColorScale = clBlack;
  TColor FColorBackGnd = clBtnFace;
  TColorScheme FColorScheme = csBWG;
  TFrameStyle FFrameStyle = fsLowered;
  bool FTransparent = false;
  std::unique_ptr<TDTLabel> FDateFormat;

  double FPixelFactor = 1;
  double FPixelOffset = 0;
  std::array<double, MaxTickList> FTickList{};
  int FNumTicks = 0;
  TCanvas* FExternalCanvas = nullptr;
  int FExternalDX = 0;
  int FExternalDY = 0;
  bool FEmbedded = false;
  bool FUpdatesSuspended = false;
  // Set from construction until a stored layout has been read completely; while it
  // is set, Logarithmic is taken without checking the range.
  bool FLoading = true;
  TColor FFrameDark = clBlack;
  TColor FFrameShadow = clGray;
  TColor FFrameLight = clWhite;

  // The drawing in progress: its canvas (a tick handler may replace it) and the shift
  // of the base line.
  TCanvas* FDrawCanvas = nullptr;
  int FBaseShift = 0;
  std::unique_ptr<TBitmap> FImage;
};

} // namespace sumtrace
