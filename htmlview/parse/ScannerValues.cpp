// The attribute and entity reading of the HTML scanner.


#include <cstdint>

#include "htmlview/parse/CharClasses.h"
#include "htmlview/parse/HtmlScanner.h"
#include "htmlview/parse/NumberText.h"
#include "platform/core/CodePage.h"

namespace sumtrace {

namespace {

constexpr unsigned char CR = THtmlReader::CR;

bool IsDigit(unsigned char C) { return C >= '0' && C <= '9'; }
bool IsAlphaNum(unsigned char C) { return IsDigit(C) || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
int HexDigit(unsigned char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

} // namespace

TAttribute* THtmlScanner::ReadAttribute(TAttributeList& List, bool InComment, std::string* WrittenName) {
  // The name: a letter, then letters and "-". The longest known name has 16
  // characters; longer ones are unknown, whatever they say.
  constexpr size_t MaxName = 32;
  char Name[MaxName];
  const size_t Length = ReadName(RunStops.NotNameChar, Name, MaxName, WrittenName);
  const TAttrSymbol Which = Length <= MaxName ? AttrSymbol(std::string_view(Name, Length)) : atUnknown;
  TAttribute* A = List.Add(Which);
  if (!A) {
    A = &FSpareAttr;
    A->Which = Which;
    A->Value = 0;
    A->Text.clear();
  }
  SkipWhiteSpace();
  if (Ch() == '=') {
    ReadCh();
    SkipWhiteSpace();
    ReadValue(*A, InComment);
  }
  return A;
}

void THtmlScanner::ReadValue(TAttribute& A, bool InComment) {
  const unsigned char First = Ch();
  if (First == '"' || First == '\'') {
    // Quoted: the other quote may occur inside, line ends are dropped, entities are
    // decoded; the number is the whole text less a trailing "%".
    ReadCh();
    const bool(&Stop)[256] = First == '"' ? RunStops.DoubleQuoted : RunStops.SingleQuoted;
    while (!FReader.AtEnd() && Ch() != First) {
      if (Ch() == CR) {
        ReadCh();
      } else if (Ch() == '&') {
        FEntity.clear();
        ReadEntity(FEntity);
        // Outside a document's text the internal non-breaking space would be shown
        // as a stray control character: it is a space here.
        for (char C : FEntity) A.Text += C == NbspChar ? ' ' : C;
      } else {
        AppendRun(A.Text, Stop);
      }
    }
    if (Ch() == First) ReadCh();
    A.Value = QuotedValueNumber(A.Text);
    return;
  }
  // A number (sign or digit first) or a bare word: everything up to white space or
  // ">". Inside a comment a "--" ends it too, so that a value never eats the end of
  // the comment.
  while (!FReader.AtEnd() && Ch() != ' ' && Ch() != CR && Ch() != '>') {
    if (InComment) {
      if (Ch() == '-' && FReader.PeekRaw() == '-') break;
      A.Text += static_cast<char>(Ch());
      ReadCh();
    } else {
      AppendRun(A.Text, RunStops.BareValue);
    }
  }
  if (First == '+' || First == '-' || IsDigit(First)) A.Value = LeadingNumber(A.Text);
}

void THtmlScanner::AppendRun(std::string& Out, const bool (&Stop)[256]) {
  Out += static_cast<char>(Ch());
  const size_t Run = FReader.RunAfterCh(Stop, SIZE_MAX);
  Out.append(FReader.RawAfterCh(), Run);
  FReader.SkipRunAndReadCh(Run);
}

void THtmlScanner::ReadEntityInto(TTokenObj& Token) {
  const int Index = FReader.ChIndex();
  FEntity.clear();
  ReadEntity(FEntity);
  Token.AddText(FEntity, Index);
}

void THtmlScanner::ReadEntity(std::string& Out) {
  // Ch is "&". What is read is kept in Literal, which is the result whenever the
  // reference turns out not to be one.
  char Literal[16];
  int Length = 0;
  Literal[Length++] = '&';
  ReadCh();
  if (Ch() == '#') {
    Literal[Length++] = '#';
    ReadCh();
    const bool Hex = UCh() == 'X';
    if (Hex) {
      Literal[Length++] = static_cast<char>(Ch());
      ReadCh();
    }
    uint32_t Code = 0;
    int Digits = 0;
    for (;;) {
      const int D = Hex ? HexDigit(Ch()) : (IsDigit(Ch()) ? Ch() - '0' : -1);
      if (D < 0) break;
      Literal[Length++] = static_cast<char>(Ch());
      ReadCh();
      if (++Digits > 5) {   // a sixth digit: no reference at all
        Out.append(Literal, static_cast<size_t>(Length));
        return;
      }
      Code = Code * (Hex ? 16 : 10) + static_cast<uint32_t>(D);
    }
    if (Digits == 0) {
      Out.append(Literal, static_cast<size_t>(Length));
      return;
    }
    if (Ch() == ';') ReadCh();
    FCharCodes.AppendNumeric(Code, Code > 255 ? CodePage() : CP_PLATFORM, Out);
    return;
  }
  // A name of up to 6 letters and digits; a seventh makes it literal text.
  while (IsAlphaNum(Ch())) {
    Literal[Length++] = static_cast<char>(Ch());
    ReadCh();
    if (Length > 7) {
      Out.append(Literal, static_cast<size_t>(Length));
      return;
    }
  }
  const int Code = Length > 1 ? NamedEntityCode(std::string_view(Literal + 1, static_cast<size_t>(Length - 1))) : -1;
  if (Ch() == ';' && Length > 1) {
    Literal[Length++] = ';';
    ReadCh();
  }
  if (Code == -1) {
    Out.append(Literal, static_cast<size_t>(Length));
    return;
  }
  FCharCodes.AppendNamed(Code, Code > 255 ? CodePage() : CP_PLATFORM, Out);
}

} // namespace sumtrace
