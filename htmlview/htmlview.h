#pragma once
// The HTML viewer: everything a program or a test outside this folder includes.

#include "htmlview/style/Colors.h"
#include "htmlview/style/HtmlFont.h"
#include "htmlview/style/Properties.h"
#include "htmlview/style/StyleList.h"
#include "htmlview/style/StyleTypes.h"
#include "htmlview/style/Units.h"
#include "htmlview/document/Block.h"
#include "htmlview/document/DocTypes.h"
#include "htmlview/document/FontObj.h"
#include "htmlview/document/IDObject.h"
#include "htmlview/document/IndentManager.h"
#include "htmlview/document/InlineObjects.h"
#include "htmlview/document/Section.h"
#include "htmlview/document/SectionBase.h"
#include "htmlview/document/SectionList.h"
#include "htmlview/document/Table.h"
