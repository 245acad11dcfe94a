#pragma once
// The component suite's widgets: numeric and text helpers, base types and marks,
// date/time formatting, the axis scale and the dot-matrix display.

#include "widgets/CrossHair.h"
#include "widgets/DTLabel.h"
#include "widgets/DateTimeFormat.h"
#include "widgets/DotFont.h"
#include "widgets/LumoTypes.h"
#include "widgets/Marks.h"
#include "widgets/NumericHelpers.h"
#include "widgets/RasterLab.h"
#include "widgets/Scale.h"
#include "widgets/TextHelpers.h"
#include "widgets/TextLabel.h"
