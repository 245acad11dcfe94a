#pragma once
// The component suite's widgets: numeric helpers, base types and marks, the axis scale.

#include "widgets/LumoTypes.h"
#include "widgets/NumericHelpers.h"
