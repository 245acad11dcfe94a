/*
 * Setters store a setting and call Changed, which passes the label to OnChange. SetTimeFormat and
 * SetDateOrder notify on every call; the other setters return early when the value is unchanged.
 * StaticClass lists the settings for stored layouts and writes each separator as a text of one
 * character, so a layout round trip goes through CharText and TextChar. Assign copies all seven
 * fields directly and notifies only once.
 */
#include "widgets/DTLabel.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

namespace {

// Separators are single characters; stored layouts write them as one-character texts.
std::string CharText(char C) { return C ? std::string(1, C) : std::string(); }
// Only the first character of a longer text is kept. An empty text becomes '\0', which CharText
// turns back into an empty text, so "no separator" survives a save and a load.
char TextChar(const std::string& S) { return S.empty() ? '\0' : S[0]; }

} // namespace

const TClassInfo& TDTLabel::StaticClass() {
  static const TClassInfo Info =
      TClassBuilder<TDTLabel>("TDTLabel", &TPersistent::StaticClass())
          .Enum("TimeFormat", &TDTLabel::TimeFormat, &TDTLabel::SetTimeFormat, TimeFormatNames)
          .Text("DateSeparator", [](TDTLabel& L) { return CharText(L.DateSeparator()); },
                [](TDTLabel& L, const std::string& V) { L.SetDateSeparator(TextChar(V)); })
          .Text("TimeSeparator", [](TDTLabel& L) { return CharText(L.TimeSeparator()); },
                [](TDTLabel& L, const std::string& V) { L.SetTimeSeparator(TextChar(V)); })
          .Enum("YearLength", &TDTLabel::YearLength, &TDTLabel::SetYearLength, YearLengthNames)
          .Boolean("MonthName", &TDTLabel::MonthName, &TDTLabel::SetMonthName)
          .Enum("DateOrder", &TDTLabel::DateOrder, &TDTLabel::SetDateOrder, DateOrderNames)
          .Enum("DateForTime", &TDTLabel::DateForTime, &TDTLabel::SetDateForTime, DateForTimeNames)
          .Event("OnChange", &TDTLabel::OnChange);
  return Info;
}

void TDTLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}

// The early return keeps a layout load that repeats the current separator from refreshing the
// owner.
void TDTLabel::SetDateSeparator(char Value) {
  if (Value == FDateSeparator) return;
  FDateSeparator = Value;
  Changed();
}

void TDTLabel::SetTimeSeparator(char Value) {
  if (Value == FTimeSeparator) return;
  FTimeSeparator = Value;
  Changed();
}

void TDTLabel::SetYearLength(TYearLength Value) {
  if (Value == FYearLength) return;
  FYearLength = Value;
  Changed();
}

void TDTLabel::SetMonthName(bool Value) {
  if (Value == FMonthName) return;
  FMonthName = Value;
  Changed();
}

void TDTLabel::SetDateOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}

void TDTLabel::SetDateForTime(TDateForTime Value) {
  if (Value == FDateForTime) return;
  FDateForTime = Value;
  Changed();
}

// Copying the fields directly means the owner refreshes once rather than up to seven times.
void TDTLabel::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TDTLabel*>(Source)) {
    FTimeFormat = S->FTimeFormat;
    FDateSeparator = S->FDateSeparator;
    FTimeSeparator = S->FTimeSeparator;
    FYearLength = S->FYearLength;
    FMonthName = S->FMonthName;
    FDateOrder = S->FDateOrder;
    FDateForTime = S->FDateForTime;
    Changed();
    return;
  }
  // Sources that are not a TDTLabel are passed to the base class.
  TPersistent::Assign(Source);
}

} // namespace sumtrace
