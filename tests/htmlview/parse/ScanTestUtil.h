#pragma once
// Writes what the HTML scanner delivers as one short line, so that tests can compare
// whole symbol sequences: tags by name ("B", "/B", "H2"), text in quotes, "EOL" for a
// line end, "?" for an unknown tag, "#n" for a control character.

#include <string>

#include "htmlview/parse/HtmlScanner.h"

namespace sumtrace {

inline std::string DescribeSymbol(const THtmlScanner& Scanner) {
  const TSymbol Sy = Scanner.Sy();
  if (IsStartTag(Sy) || IsEndTag(Sy)) {
    std::string S = IsEndTag(Sy) ? "/" : "";
    S += TagName(Sy);
    if (Sy == syH || Sy == syHEnd) S += std::to_string(Scanner.HeadingLevel());
    return S;
  }
  switch (Sy) {
    case syText: return "'" + Scanner.Token().S() + "'";
    case syChar: return "#" + std::to_string(Scanner.SingleChar());
    case syUnknown: return "?";
    case syEol: return "EOL";
    default: return "EOF";
  }
}

// Every symbol of Text up to the end, separated by spaces.
inline std::string ScanAll(const std::string& Text, THtmlScanner* Use = nullptr) {
  THtmlScanner Own;
  THtmlScanner& Scanner = Use ? *Use : Own;
  Scanner.Open(Text);
  std::string Out;
  for (int Guard = 0; Scanner.Next() != syEof && Guard < 100000; ++Guard) {
    if (!Out.empty()) Out += ' ';
    Out += DescribeSymbol(Scanner);
  }
  return Out;
}

} // namespace sumtrace
