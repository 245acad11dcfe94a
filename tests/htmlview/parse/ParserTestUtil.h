#pragma once
// Parsing pages for the parser's tests: a document with the test defaults, laid out
// at a width, and its layout dump with the geometry left out where only the
// structure matters.

#include <regex>
#include <string>

#include "htmlview/htmlview.h"
#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace::test {

// Parses Html into Doc (after building the test defaults) and lays it out.
inline THtmlParseResult ParseInto(TSectionList& Doc, const std::string& Html, int Width = 400,
                                  const THtmlParseHandlers& Handlers = THtmlParseHandlers()) {
  Doc.Clear();
  Doc.Styles().Initialize(TestStyleDefaults());
  Doc.Background = clWhite;
  THtmlParseResult R = ParseHtmlText(Html, Doc, Handlers);
  LayOut(Doc, Width);
  return R;
}

// The layout dump without positions and sizes: kinds, tags, texts, objects and,
// with Runs, the font runs.
inline std::string StructureOf(const TSectionList& Doc, bool Runs = false) {
  static const std::regex Geometry(" (x|y|w|h|full|baseline)=-?[0-9]+| margins=[-0-9,]+| cols=[0-9,]*");
  std::string S = std::regex_replace(Doc.LayoutDump(Runs), Geometry, "");
  // The first line ("Document") carries the height only.
  return S.substr(S.find('\n') + 1);
}

inline std::string ParseStructure(const std::string& Html, bool Runs = false, int Width = 400) {
  TSectionList Doc;
  ParseInto(Doc, Html, Width);
  return StructureOf(Doc, Runs);
}

// The texts of all laid-out lines in document order, joined by "|".
inline std::string LinesOf(const TSectionList& Doc) {
  static const std::regex Line("Line[^\"]*\"(.*)\"");
  const std::string Dump = Doc.LayoutDump();
  std::string Out;
  for (auto It = std::sregex_iterator(Dump.begin(), Dump.end(), Line); It != std::sregex_iterator(); ++It)
    Out += (Out.empty() ? "" : "|") + (*It)[1].str();
  return Out;
}

inline std::string ParseLines(const std::string& Html, int Width = 400) {
  TSectionList Doc;
  ParseInto(Doc, Html, Width);
  return LinesOf(Doc);
}

} // namespace sumtrace::test
