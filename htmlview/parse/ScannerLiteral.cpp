// The contents that are not HTML: text areas, scripts, style sheets and plain text
// files.

#include "htmlview/parse/HtmlScanner.h"

namespace sumtrace {

namespace {

constexpr unsigned char CR = THtmlReader::CR;

bool IsLetter(int C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

} // namespace

// The check needs "<" as the current character, the raw text after it to match the name, and a
// non-letter next. So "</TEXTAREA>" ends the content, while "</TEXTAREAS" does not.
bool THtmlScanner::AtEndTag(std::string_view UpperSlashName) const {
  return Ch() == '<' && FReader.PeekRawMatches(UpperSlashName) && !IsLetter(FReader.PeekRawAt(UpperSlashName.size()));
}

TSymbol THtmlScanner::NextTextAreaSymbol() {
  if (FHasPeek) return Next();
  TSymbolState& S = FSlots[FCurrent];
  // A reference that gives nothing leaves no text: reading goes on behind it.
  do ScanTextAreaOne(S);
  while (S.Sy == syText && S.Token.Leng() == 0);
  return S.Sy;
}

TSymbol THtmlScanner::ScanTextAreaOne(TSymbolState& S) {
  Begin(S);
  EnsureCh();
  S.Index = FReader.ChIndex();
  if (FReader.AtEnd()) return S.Sy = syEof;
  if (Ch() == CR) {
    FNeedRead = true;
    return S.Sy = syEol;
  }
  // The end tag is scanned as an ordinary tag, so the caller receives it like any other tag
  // symbol.
  if (AtEndTag("/TEXTAREA")) {
    ReadCh();
    ScanTag(S);
    return S.Sy;
  }
  if (Ch() < ' ') {
    S.Char = Ch();
    FNeedRead = true;
    return S.Sy = syChar;
  }
  S.Sy = syText;
  // A token grows until MaxTokenLength, the end tag, a control character or the end of the text.
  // Entities are decoded along the way; other runs are added as they stand.
  while (S.Token.Leng() < MaxTokenLength && !FReader.AtEnd() && Ch() >= ' ') {
    if (AtEndTag("/TEXTAREA")) break;
    if (Ch() == '&')
      ReadEntityInto(S.Token);
    else
      AddTextRun(S.Token, MaxTokenLength, false);
  }
  return S.Sy;
}

std::string THtmlScanner::ReadScript() { return ReadRawUntilEndTag("/SCRIPT"); }

std::string THtmlScanner::ReadStyleSheet() { return ReadRawUntilEndTag("/STYLE"); }

std::string THtmlScanner::ReadRawUntilEndTag(std::string_view UpperSlashName) {
  // After a Peek the reading has gone past the content already.
  if (FHasPeek) return {};
  EnsureCh();
  std::string Text;
  // The content is copied character by character, with no entity decoding. If the end tag never
  // appears, the rest of the text is returned.
  while (!FReader.AtEnd()) {
    if (AtEndTag(UpperSlashName)) break;
    Text += static_cast<char>(Ch());
    ReadCh();
  }
  return Text;
}

TSymbol THtmlScanner::NextPlainSymbol() {
  if (FHasPeek) return Next();
  TSymbolState& S = Begin(FSlots[FCurrent]);
  EnsureCh();
  S.Index = FReader.ChIndex();
  if (FReader.AtEnd()) return S.Sy = syEof;
  if (Ch() == CR) {
    FNeedRead = true;
    return S.Sy = syEol;
  }
  if (Ch() < ' ') {
    S.Char = Ch();
    FNeedRead = true;
    return S.Sy = syChar;
  }
  S.Sy = syText;
  // Plain text recognises no tags or entities. Only line ends, control characters, the length
  // limit and the end of the text break a token.
  while (S.Token.Leng() < MaxPlainTokenLength && !FReader.AtEnd() && Ch() >= ' ')
    AddTextRun(S.Token, MaxPlainTokenLength, false);
  return S.Sy;
}

} // namespace sumtrace
