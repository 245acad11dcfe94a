#pragma once
// Date and time label settings of an axis: how time-of-day and calendar labels are
// written. The owner (an axis scale, a chart's axis settings) points OnChange at its
// own refresh.

#include <string>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

class TDTLabel : public TPersistent {
  SUMTRACE_CLASS(TDTLabel)
  // Every field starts at zero: tfHHMMSS, no separators, ylNone, month numbers,
  // doMMDDYY, dtNone. Owners set their own start values.
  TDTLabel() = default;

  // TimeFormat and DateOrder announce every assignment; the other settings only
  // real changes.
  TTimeFormat TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(TTimeFormat Value);
  char DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(char Value);
  char TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(char Value);
  TYearLength YearLength() const { return FYearLength; }
  void SetYearLength(TYearLength Value);
  bool MonthName() const { return FMonthName; }
  void SetMonthName(bool Value);
  TDateOrder DateOrder() const { return FDateOrder; }
  void SetDateOrder(TDateOrder Value);
  TDateForTime DateForTime() const { return FDateForTime; }
  void SetDateForTime(TDateForTime Value);

  // From another TDTLabel: copies the seven settings and announces the change once.
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  void Changed();

  TTimeFormat FTimeFormat = tfHHMMSS;
  char FDateSeparator = 0;
  char FTimeSeparator = 0;
  TYearLength FYearLength = ylNone;
  bool FMonthName = false;
  TDateOrder FDateOrder = doMMDDYY;
  TDateForTime FDateForTime = dtNone;
};

} // namespace sumtrace
