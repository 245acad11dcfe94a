#pragma once
// The HTML viewer: everything a program or a test outside this folder includes.

#include "htmlview/style/Colors.h"
#include "htmlview/style/HtmlFont.h"
#include "htmlview/style/Properties.h"
#include "htmlview/style/StyleList.h"
#include "htmlview/style/StyleTypes.h"
#include "htmlview/style/Units.h"
