#pragma once
// The component suite's widgets: numeric and text helpers, base types and marks,
// date/time formatting and the axis scale.

#include "widgets/CrossHair.h"
#include "widgets/DTLabel.h"
#include "widgets/DateTimeFormat.h"
#include "widgets/LumoTypes.h"
#include "widgets/Marks.h"
#include "widgets/NumericHelpers.h"
#include "widgets/Scale.h"
#include "widgets/TextHelpers.h"
#include "widgets/TextLabel.h"
