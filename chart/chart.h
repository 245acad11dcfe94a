#pragma once
// The chart component: TZAzuva with its item store, axis settings, joined layers,
// background picture and text labels.

#include "chart/BakGndImg.h"
#include "chart/ChartLabel.h"
#include "chart/ChartTypes.h"
#include "chart/JointLayers.h"
#include "chart/ScaleProps.h"
#include "chart/ZAzuva.h"
