/*
 * Holds and checks the settings of one chart axis and reports each change to a single listener.
 * Each setter stores its value, applies the range and logarithm rules where they apply, and calls
 * Changed, which forwards to OnChange. The nested date format and font forward their own changes
 * the same way, except while Assign is copying. The class tables register every setting by name
 * with its getter and setter; the two derived classes add the axis side, which also decides which
 * of two displacement values ScalePos reads and writes. The range rules depend on call order,
 * because MinRange, Logarithmic and LabelType each test the range as it stands at that moment.
 */
#include "chart/ScaleProps.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

namespace {
// The smallest range end a logarithmic axis takes.
constexpr double LogFloor = 1e-100;
} // namespace

// Streamed names of the two horizontal and the two vertical axis sides, used by the ScaleLocation
// entries of the derived class tables.
const TEnumNames ScaleLocationHorizNames = {"slTop", "slBottom"};
const TEnumNames ScaleLocationVertNames = {"slLeft", "slRight"};

// Built once, on the first call, the table binds each property name to its getter and, where there
// is one, its setter; DateFormat and Font are registered with their getters only.
const TClassInfo& TScaleProps::StaticClass() {
  static const TClassInfo Info =
      TClassBuilder<TScaleProps>("TScaleProps", &TPersistent::StaticClass())
          .Text("Caption", &TScaleProps::Caption, &TScaleProps::SetCaption)
          .Integer("CaptionPosX", &TScaleProps::CaptionPosX, &TScaleProps::SetCaptionPosX)
          .Integer("CaptionPosY", &TScaleProps::CaptionPosY, &TScaleProps::SetCaptionPosY)
          .Enum("CaptionAlignment", &TScaleProps::CaptionAlignment, &TScaleProps::SetCaptionAlignment,
                AlignmentNames)
          .Enum("CaptionAnchor", &TScaleProps::CaptionAnchor, &TScaleProps::SetCaptionAnchor,
                ScaleUnitAnchorNames)
          .Color("ColorScale", &TScaleProps::ColorScale, &TScaleProps::SetColorScale)
          .Object("DateFormat", &TScaleProps::DateFormat)
          .Integer("DecPlaces", &TScaleProps::DecPlaces, &TScaleProps::SetDecPlaces)
          .Object("Font", &TScaleProps::Font)
          .Boolean("Logarithmic", &TScaleProps::Logarithmic, &TScaleProps::SetLogarithmic)
          .Enum("LabelType", &TScaleProps::LabelType, &TScaleProps::SetLabelType, FigTypeNames)
          .Integer("MinTicks", &TScaleProps::MinTicks, &TScaleProps::SetMinTicks)
          .Float("MinRange", &TScaleProps::MinRange, &TScaleProps::SetMinRange)
          .Float("RangeLow", &TScaleProps::RangeLow, &TScaleProps::SetRangeLow)
          .Float("RangeHigh", &TScaleProps::RangeHigh, &TScaleProps::SetRangeHigh)
          .Boolean("ShortTicks", &TScaleProps::ShortTicks, &TScaleProps::SetShortTicks)
          .Text("ScaleInscript", &TScaleProps::ScaleInscript, &TScaleProps::SetScaleInscript)
          .Integer("ScalePos", &TScaleProps::ScalePos, &TScaleProps::SetScalePos)
          .Text("UserTickText", &TScaleProps::UserTickText, &TScaleProps::SetUserTickText)
          .Boolean("Visible", &TScaleProps::Visible, &TScaleProps::SetVisible);
  return Info;
}

// Adds ScaleLocation on top of the base table, which is passed in as the parent.
const TClassInfo& TScalePropsHoriz::StaticClass() {
  static const TClassInfo Info =
      TClassBuilder<TScalePropsHoriz>("TScalePropsHoriz", &TScaleProps::StaticClass())
          .Enum("ScaleLocation", &TScalePropsHoriz::ScaleLocation, &TScalePropsHoriz::SetScaleLocation,
                ScaleLocationHorizNames);
  return Info;
}

const TClassInfo& TScalePropsVert::StaticClass() {
  static const TClassInfo Info =
      TClassBuilder<TScalePropsVert>("TScalePropsVert", &TScaleProps::StaticClass())
          .Enum("ScaleLocation", &TScalePropsVert::ScaleLocation, &TScalePropsVert::SetScaleLocation,
                ScaleLocationVertNames);
  return Info;
}

// Sets the date label defaults and routes changes of the date format and the font into Changed;
// the lambdas test FAssigning, so Assign, which copies both objects, announces only once.
TScaleProps::TScaleProps() {
  FDateFormat.SetTimeFormat(tfHHMMSS);
  FDateFormat.SetDateSeparator('-');
  FDateFormat.SetTimeSeparator(':');
  FDateFormat.SetYearLength(ylYYYY);
  FDateFormat.SetMonthName(true);
  FDateFormat.SetDateForTime(dtOnePerDay);
  FDateFormat.SetDateOrder(doDDMMYY);
  FDateFormat.OnChange = [this](TObject*) {
    if (!FAssigning) Changed();
  };
  FFont.OnChange = [this](TObject*) {
    if (!FAssigning) Changed();
  };
}

// The callbacks capture this, so they are cleared before the members are destroyed after this
// body.
TScaleProps::~TScaleProps() {
  FDateFormat.OnChange = nullptr;
  FFont.OnChange = nullptr;
}

void TScaleProps::Changed() {
  if (OnChange) OnChange(this);
}

void TScaleProps::SetCaption(const std::string& Value) {
  FCaption = Value;
  Changed();
}

void TScaleProps::SetCaptionPosX(int Value) {
  FCaptionPosX = Value;
  Changed();
}

void TScaleProps::SetCaptionPosY(int Value) {
  FCaptionPosY = Value;
  Changed();
}

void TScaleProps::SetCaptionAlignment(TAlignment Value) {
  FCaptionAlignment = Value;
  Changed();
}

void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FCaptionAnchor = Value;
  Changed();
}

void TScaleProps::SetColorScale(TColor Value) {
  FColorScale = Value;
  Changed();
}

void TScaleProps::SetDecPlaces(int Value) {
  // Example: 20 becomes 12 and -5 becomes -3.
  FDecPlaces = std::clamp(Value, -3, 12);
  Changed();
}

void TScaleProps::SetLogarithmic(bool Value) {
  if (!Value || FLoadingFlag || (FRangeLow >= LogFloor && FRangeHigh >= LogFloor && FLabelType != ftDateTime))
    FLogarithmic = Value;
  Changed();
}

void TScaleProps::SetLabelType(TFigType Value) {
  FLabelType = Value;
  // A date/time axis cannot be logarithmic, so the flag is cleared directly; ftTime writes 4
  // decimal places past the clamp, which 4 already meets.
  if (Value == ftDateTime) FLogarithmic = false;
  if (Value == ftTime) FDecPlaces = 4;
  Changed();
}

void TScaleProps::SetMinTicks(int Value) {
  FMinTicks = Value;
  Changed();
}

void TScaleProps::SetMinRange(double Value) {
  // The negated test refuses values at or below LogFloor and also NaN, because every comparison
  // with NaN is false.
  if (!(Value > LogFloor)) return;
  FMinRange = Value;
  // A range that is already at least Value wide is left alone.
  if (std::fabs(FRangeHigh - FRangeLow) >= Value) return;
  // Example: range 0..1 and Value 3 give centre 0.5 and the new range -1..2.
  const double Centre = (FRangeLow + FRangeHigh) / 2;
  FRangeLow = Centre - Value / 2;
  FRangeHigh = Centre + Value / 2;
  Changed();
}

void TScaleProps::SetRangeLow(double Value) {
  // Example with MinRange 1e-10 and range 0..1: SetRangeLow(1) leaves a width of 0, so the range
  // becomes 1..1+1e-10.
  if (std::fabs(FRangeHigh - Value) < FMinRange) {
    FRangeLow = Value;
    FRangeHigh = Value + FMinRange;
  } else if (!(FLogarithmic && Value < LogFloor)) {
    // Otherwise the new end is taken unless the axis is logarithmic and the value lies below
    // LogFloor.
    FRangeLow = Value;
  }
  Changed();
}

void TScaleProps::SetRangeHigh(double Value) {
  // Mirrors SetRangeLow: an end too close to the low end drags the low end to Value - MinRange.
  if (std::fabs(FRangeLow - Value) < FMinRange) {
    FRangeHigh = Value;
    FRangeLow = Value - FMinRange;
  } else if (!(FLogarithmic && Value < LogFloor)) {
    FRangeHigh = Value;
  }
  Changed();
}

void TScaleProps::SetShortTicks(bool Value) {
  FShortTicks = Value;
  Changed();
}

void TScaleProps::SetScaleInscript(const std::string& Value) {
  FScaleInscript = Value;
  Changed();
}

int TScaleProps::ScalePos() const {
  // The top and bottom codes select the horizontal slot and the left and right codes the vertical
  // one, so each object reads the slot of its current side.
  return (FLocation == slcTop || FLocation == slcBottom) ? FScalePosHoriz : FScalePosVert;
}

void TScaleProps::SetScalePos(int Value) {
  if (FLocation == slcTop || FLocation == slcBottom)
    FScalePosHoriz = Value;
  else
    FScalePosVert = Value;
  Changed();
}

void TScaleProps::SetUserTickText(const std::string& Value) {
  FUserTickText = Value;
  Changed();
}

void TScaleProps::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TScaleProps::Assign(TPersistent* Source) {
  // Any source that is not axis settings is handed to the base class.
  auto* S = dynamic_cast<TScaleProps*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FAssigning = true;
  // Fields are copied directly, so none of the setter rules (clamping, range widening, logarithm
  // checks) run, and the source's values arrive unchanged.
  FCaption = S->FCaption;
  FCaptionPosX = S->FCaptionPosX;
  FCaptionPosY = S->FCaptionPosY;
  FCaptionAlignment = S->FCaptionAlignment;
  FCaptionAnchor = S->FCaptionAnchor;
  FColorScale = S->FColorScale;
  FDateFormat.Assign(&S->FDateFormat);
  FDecPlaces = S->FDecPlaces;
  FFont.Assign(&S->FFont);
  FLogarithmic = S->FLogarithmic;
  FLabelType = S->FLabelType;
  FMinTicks = S->FMinTicks;
  FMinRange = S->FMinRange;
  FRangeLow = S->FRangeLow;
  FRangeHigh = S->FRangeHigh;
  FShortTicks = S->FShortTicks;
  FScaleInscript = S->FScaleInscript;
  FScalePosHoriz = S->FScalePosHoriz;
  FScalePosVert = S->FScalePosVert;
  FUserTickText = S->FUserTickText;
  FVisible = S->FVisible;
  // The location stays: an x axis cannot become a y axis.
  FAssigning = false;
  Changed();
}

// Horizontal axes start with the bottom code, which matches the default slBottom of
// FScaleLocation.
TScalePropsHoriz::TScalePropsHoriz() { SetLocationCode(slcBottom); }

void TScalePropsHoriz::SetScaleLocation(TScaleLocationHoriz Value) {
  FScaleLocation = Value;
  // slTop maps to slcTop and any other value to slcBottom; the code is set before Changed, so
  // listeners see the new side.
  SetLocationCode(Value == slTop ? slcTop : slcBottom);
  Changed();
}

// Vertical axes start with the left code, which matches the default slLeft.
TScalePropsVert::TScalePropsVert() { SetLocationCode(slcLeft); }

void TScalePropsVert::SetScaleLocation(TScaleLocationVert Value) {
  FScaleLocation = Value;
  // slLeft maps to slcLeft and any other value to slcRight.
  SetLocationCode(Value == slLeft ? slcLeft : slcRight);
  Changed();
}

} // namespace sumtrace
