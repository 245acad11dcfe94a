#pragma once
// The axis settings of one data layer's x or y axis. The chart owns 16 of each
// kind, copies them into its TScale objects and maps world coordinates with their
// ranges. Every accepted change is announced through OnChange.

#include <string>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/gfx/Graphics.h"
#include "platform/ui/Control.h"
#include "chart/ChartTypes.h"
#include "widgets/DTLabel.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

// Where an axis lies around the chart area; the order matches the TScale types
// that draw an axis there (sctXB, sctXT, sctYL, sctYR).
enum TScaleLocationCode : uint8_t { slcTop, slcBottom, slcRight, slcLeft };

class TScaleProps : public TPersistent {
  SUMTRACE_CLASS(TScaleProps)
  TScaleProps();
  ~TScaleProps() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  TColor ColorScale() const { return FColorScale; }
  void SetColorScale(TColor Value);
  TDTLabel* DateFormat() { return &FDateFormat; }
  void SetDateFormat(TDTLabel* Value) { FDateFormat.Assign(Value); }
  // Clamped to -3..12.
  int DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int Value);
  TFont* Font() { return &FFont; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  // Switching on needs both range ends >= 1e-100 and no date/time labels, except
  // while the owning chart is being loaded.
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  // ftDateTime switches Logarithmic off; ftTime sets DecPlaces to 4.
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  int MinTicks() const { return FMinTicks; }
  void SetMinTicks(int Value);
  // The smallest width of the range; values <= 1e-100 are refused, a narrower
  // range is widened about its centre.
  double MinRange() const { return FMinRange; }
  void SetMinRange(double Value);
  // A range end that comes closer to the other end than MinRange pushes the other
  // end away; on a logarithmic axis an end below 1e-100 is refused.
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  const std::string& ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  // The outward displacement of the axis line from the chart area's edge; one value
  // is kept for the top/bottom locations and one for left/right.
  int ScalePos() const;
  void SetScalePos(int Value);
  const std::string& UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  TScaleLocationCode LocationCode() const { return FLocation; }
  // True until the owning chart has finished loading from a stored layout.
  bool LoadingFlag() const { return FLoadingFlag; }
  void SetLoadingFlag(bool Value) { FLoadingFlag = Value; }
  // Writes both range ends without the setter rules and without OnChange (used by
  // the chart to move joined layers).
  void SetRangeDirect(double Low, double High) {
    FRangeLow = Low;
    FRangeHigh = High;
  }

  // From another axis settings object: copies every setting and announces once.
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

protected:
  void Changed();
  void SetLocationCode(TScaleLocationCode Value) { FLocation = Value; }

private:
  std::string FCaption;
  int FCaptionPosX = 0;
  int FCaptionPosY = 0;
  TAlignment FCaptionAlignment = taCenter;
  TScaleUnitAnchor FCaptionAnchor = uaSclTopLft;
  TColor FColorScale = clBlack;
  TDTLabel FDateFormat;
  int FDecPlaces = -2;
  TFont FFont;
  bool FLogarithmic = false;
  TFigType FLabelType = ftNum;
  int FMinTicks = 3;
  double FMinRange = 1e-10;
  double FRangeLow = 0;
  double FRangeHigh = 1;
  bool FShortTicks = true;
  std::string FScaleInscript;
  int FScalePosHoriz = 0;   // used while the axis lies at the top or bottom
  int FScalePosVert = 0;    // used while it lies at the left or right
  std::string FUserTickText;
  bool FVisible = false;
  TScaleLocationCode FLocation = slcBottom;
  bool FLoadingFlag = true;
  bool FAssigning = false;
};

class TScalePropsHoriz : public TScaleProps {
  SUMTRACE_CLASS(TScalePropsHoriz)
  TScalePropsHoriz();
  TScaleLocationHoriz ScaleLocation() const { return FScaleLocation; }
  void SetScaleLocation(TScaleLocationHoriz Value);

private:
  TScaleLocationHoriz FScaleLocation = slBottom;
};

class TScalePropsVert : public TScaleProps {
  SUMTRACE_CLASS(TScalePropsVert)
  TScalePropsVert();
  TScaleLocationVert ScaleLocation() const { return FScaleLocation; }
  void SetScaleLocation(TScaleLocationVert Value);

private:
  TScaleLocationVert FScaleLocation = slLeft;
};

} // namespace sumtrace
