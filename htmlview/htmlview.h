#pragma once
// The HTML viewer: everything a program or a test outside this folder includes.

#include "htmlview/parse/Attributes.h"
#include "htmlview/parse/Entities.h"
#include "htmlview/parse/HtmlReader.h"
#include "htmlview/parse/HtmlScanner.h"
#include "htmlview/parse/JapaneseText.h"
#include "htmlview/parse/NumberText.h"
#include "htmlview/parse/ParseError.h"
#include "htmlview/parse/Symbols.h"
#include "htmlview/parse/TokenObj.h"
