#pragma once
// The component suite's widgets: the public headers of this folder.

#include "widgets/DotFont.h"
#include "widgets/LumoTypes.h"
#include "widgets/RasterLab.h"
