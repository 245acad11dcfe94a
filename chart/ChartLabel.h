#pragma once
// A free text label of a chart, drawn over the items of the chart area.

#include "widgets/TextLabel.h"

namespace sumtrace {

class TTextLabel : public TCustomTextLabel {
  SUMTRACE_CLASS(TTextLabel)
  TTextLabel() = default;
};

} // namespace sumtrace
