// Feeds arbitrary bytes to the HTML scanner alone, the way the parser's body loop
// drives it: preformatted text, text areas, scripts, style sheets, includes, peeking,
// a META switching to EUC-JP, and the plain-text reading. The first byte chooses the
// options. Every symbol is checked: a text token holds no document markers, at most
// its limit of characters, and source indexes inside the page; the scan ends.
//
// The test suite runs this function over the inputs in fuzz/regressions/html_scan.

#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlview/parse/HtmlScanner.h"
#include "platform/core/Strings.h"

namespace {

using namespace sumtrace;

void Check(bool Condition) {
  if (!Condition) __builtin_trap();
}

void CheckSymbol(const THtmlScanner& S, int Limit) {
  Check(S.SymbolIndex() >= 0 && S.SymbolIndex() <= S.Size());
  if (S.Sy() != syText) return;
  const TTokenObj& T = S.Token();
  Check(T.Leng() > 0 && T.Leng() <= Limit + 16);
  Check(T.I().size() == T.S().size());
  int Last = 0;
  for (int I = 0; I < T.Leng(); ++I) {
    const unsigned char C = static_cast<unsigned char>(T.S()[static_cast<size_t>(I)]);
    // The internal non-breaking space (5) and a line feed (10) come only from
    // references; no other control character reaches the document's text.
    Check(C >= 32 || C == 5 || C == 10);
    const int Index = T.I()[static_cast<size_t>(I)];
    Check(Index >= Last && Index <= S.Size());
    Last = Index;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Options = Data[0];
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);

  THtmlScanner S;
  size_t Included = 0;
  if (Options & 1) {
    S.OnInclude = [&](const std::string& Command, TStrings* Params, std::string& Buffer) {
      Check(Command.size() <= 255);
      for (const std::string& Line : Params->Lines()) Check(Line.find('=') != std::string::npos);
      Buffer = Text.substr(0, Text.size() < 64 ? Text.size() : 64);
      Included += Buffer.size();
    };
  }
  if (Options & 2) S.CurrentCodePage = [] { return 932; };
  S.OnID = [&](const std::string& Name, int Index) { Check(!Name.empty() && Index >= 0 && Index <= S.Size()); };
  const bool UsePeek = Options & 4;
  const bool Euc = Options & 8;

  try {
    S.Open(Text);
    // Every symbol uses at least one character of the page or of an included buffer.
    size_t Budget = 2 * (Text.size() + 1);
    for (size_t Count = 0;; ++Count) {
      Check(Count <= Budget + 2 * Included);
      if (UsePeek && Count % 3 == 0) S.Peek();
      const TSymbol Sy = S.Next();
      CheckSymbol(S, THtmlScanner::MaxTokenLength);
      if (Sy == syEof) break;
      if (Sy == syH) Check(S.HeadingLevel() >= 0 && S.HeadingLevel() <= 9);
      Check(S.Attributes().Count() <= TAttributeList::MaxCount);
      switch (Sy) {
        case syPre: S.SetPreformatted(true); break;
        case syPreEnd: S.SetPreformatted(false); break;
        case syMeta:
          if (Euc) S.ConvertRestFromEucJp();
          break;
        case syScript: Check(S.ReadScript().size() <= Text.size() + Included); break;
        case syStyle: Check(S.ReadStyleSheet().size() <= Text.size() + Included); break;
        case syTextArea:
          while (S.NextTextAreaSymbol() != syTextAreaEnd && S.Sy() != syEof) {
            CheckSymbol(S, THtmlScanner::MaxTokenLength);
            Check(++Count <= Budget + 2 * Included);
          }
          break;
        default: break;
      }
    }
  } catch (const EParseError& E) {
    Check(E.Message() == "Open Comment at End of HTML File");
  }

  S.Open(Text);
  for (size_t Count = 0; S.NextPlainSymbol() != syEof; ++Count) {
    CheckSymbol(S, THtmlScanner::MaxPlainTokenLength);
    Check(Count <= Text.size());
  }
  return 0;
}
