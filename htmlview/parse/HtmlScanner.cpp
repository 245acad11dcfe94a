#include "htmlview/parse/HtmlScanner.h"

#include <cstdint>

#include "htmlview/parse/CharClasses.h"
#include "platform/core/CodePage.h"

namespace sumtrace {

namespace {

constexpr unsigned char CR = THtmlReader::CR;

bool IsLetter(unsigned char UpperC) { return UpperC >= 'A' && UpperC <= 'Z'; }

} // namespace

void THtmlScanner::Open(std::string Text) {
  FReader.Open(std::move(Text));
  for (TSymbolState& S : FSlots) Begin(S).Sy = syEof;
  FCurrent = 0;
  FHasPeek = false;
  FNeedRead = true;
  FPreformatted = false;
  FOpenComment = false;
}

THtmlScanner::TSymbolState& THtmlScanner::Begin(TSymbolState& S) {
  S.Level = 0;
  S.Char = 0;
  S.Attributes.Clear();
  S.Token.Clear();
  return S;
}

TSymbol THtmlScanner::Next() {
  if (FHasPeek) {
    FHasPeek = false;
    FCurrent ^= 1;
  } else {
    Scan(FSlots[FCurrent]);
  }
  return Sy();
}

TSymbol THtmlScanner::Peek() {
  TSymbolState& Ahead = FSlots[FCurrent ^ 1];
  if (!FHasPeek) {
    Scan(Ahead);
    FHasPeek = true;
  }
  return Ahead.Sy;
}

void THtmlScanner::Scan(TSymbolState& S) {
  // A reference that gives nothing (a control code) leaves no text: scanning then
  // goes on behind it.
  do ScanOne(S);
  while (S.Sy == syText && S.Token.Leng() == 0);
}

void THtmlScanner::ScanOne(TSymbolState& S) {
  Begin(S);
  EnsureCh();
  SkipComments();
  S.Index = FReader.ChIndex();
  if (FReader.AtEnd()) {
    S.Sy = syEof;
    if (FOpenComment) {
      FOpenComment = false;
      throw EParseError("Open Comment at End of HTML File");
    }
    return;
  }
  const unsigned char C = Ch();
  if (C == '<') {
    ReadCh();
    if (IsLetter(UCh()) || Ch() == '/') {
      ScanTag(S);
      return;
    }
    // "<" followed by anything else is text.
    S.Token.AddChar('<', S.Index);
    ScanText(S);
    return;
  }
  if (C < ' ' && C != CR) {
    S.Sy = syChar;
    S.Char = C;
    FNeedRead = true;
    return;
  }
  if (FPreformatted && C == CR) {
    S.Sy = syEol;
    FNeedRead = true;
    return;
  }
  ScanText(S);
}

void THtmlScanner::ScanTag(TSymbolState& S) {
  // Ch is the character after "<": "/" or the first letter of the name.
  const bool EndTag = Ch() == '/';
  if (EndTag) ReadCh();
  constexpr size_t MaxName = 255;
  char Name[MaxName];
  const size_t Length = ReadName(RunStops.NotLetter, Name, MaxName, nullptr);
  const TSymbol Tag = Length < MaxName ? TagSymbol(std::string_view(Name, Length)) : syUnknown;
  if (EndTag)
    S.Sy = Tag != syUnknown && HasEndTag(Tag) ? EndSymbol(Tag) : syUnknown;
  else
    S.Sy = Tag;
  if (Tag == syH && Ch() >= '0' && Ch() <= '9') {
    S.Level = Ch() - '0';
    ReadCh();
  }

  SkipWhiteSpace();
  while (IsLetter(UCh())) {
    const TAttribute* A = ReadAttribute(S.Attributes, false, nullptr);
    if (A->Which == atID && !EndTag && OnID && !A->Text.empty()) {
      std::string Upper = A->Text;
      for (char& C : Upper)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 32);
      OnID(Upper, S.Index);
    }
    SkipWhiteSpace();
  }
  while (!FReader.AtEnd() && Ch() != '>') ReadCh();
  // The ">" is used up; what follows is read by the next call, so that the style
  // sheet, script and text area readers start right after the tag.
  FNeedRead = true;
}

void THtmlScanner::ScanText(TSymbolState& S) {
  S.Sy = syText;
  TTokenObj& Token = S.Token;
  while (Token.Leng() < MaxTokenLength && !FReader.AtEnd()) {
    const unsigned char C = Ch();
    if (C == ' ' || C == CR) {
      if (FPreformatted) {
        if (C == CR) break;
        Token.AddChar(' ', FReader.ChIndex());
        ReadCh();
        continue;
      }
      // A run of spaces and line ends, with any comments between them, is one space.
      const int Index = FReader.ChIndex();
      do {
        ReadCh();
        SkipComments();
      } while (Ch() == ' ' || Ch() == CR);
      Token.AddChar(' ', Index);
    } else if (C < ' ') {
      break;
    } else if (C == '<') {
      if (!AtComment()) break;
      SkipComment();
      ReadCh();
    } else if (C == '&') {
      ReadEntityInto(Token);
    } else {
      // Outside preformatted text a single space between words joins the run: the
      // longer runs of white space are what the branch above squeezes.
      AddTextRun(Token, MaxTokenLength, !FPreformatted);
    }
  }
}

void THtmlScanner::AddTextRun(TTokenObj& Token, int MaxLength, bool SingleSpaces) {
  // Ch and the bytes after it up to a control character, "<" or "&" (where the
  // callers look again), within the token's limit.
  Token.AddChar(static_cast<char>(Ch()), FReader.ChIndex());
  const size_t Room = static_cast<size_t>(MaxLength - Token.Leng());
  const size_t Run =
      SingleSpaces ? FReader.TextRunAfterCh(RunStops.Text, Room) : FReader.RunAfterCh(RunStops.PreText, Room);
  Token.AddRun(FReader.RawAfterCh(), Run, FReader.IndexAfterCh(), !FReader.InInclude());
  FReader.SkipRunAndReadCh(Run);
}

size_t THtmlScanner::ReadName(const bool (&Stop)[256], char* Upper, size_t Max, std::string* Written) {
  size_t Length = 0;
  while (!Stop[Ch()]) {
    if (Length < Max) Upper[Length] = static_cast<char>(UCh());
    ++Length;
    const size_t Run = FReader.RunAfterCh(Stop, SIZE_MAX);
    const char* P = FReader.RawAfterCh();
    for (size_t K = 0; K < Run; ++K, ++Length) {
      const char C = P[K];
      if (Length < Max) Upper[Length] = C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C;
    }
    if (Written && Written->size() < 255) {
      *Written += static_cast<char>(Ch());
      Written->append(P, Run < 254 ? Run : 254);
    }
    FReader.SkipRunAndReadCh(Run);
  }
  return Length;
}

int THtmlScanner::CodePage() const { return CurrentCodePage ? CurrentCodePage() : CP_PLATFORM; }

} // namespace sumtrace
