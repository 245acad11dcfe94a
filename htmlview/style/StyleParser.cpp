// Reading style sheets and STYLE attributes, with the shorthand properties.

#include <cctype>
#include <functional>
#include <vector>

#include "htmlview/style/Colors.h"
#include "htmlview/style/StyleList.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

using TSetter = std::function<void(const std::string& Name, const std::string& Value)>;

// Splits on whitespace, but counts parentheses so a bracketed group stays in one word, e.g. "url(
// a b ) red" gives "url( a b )" and "red". A ")" with no open "(" is kept as an ordinary
// character, and an unclosed "(" runs the word to the end of S.
std::vector<std::string> Words(const std::string& S) {
  std::vector<std::string> W;
  size_t I = 0;
  while (I < S.size()) {
    while (I < S.size() && std::isspace(static_cast<unsigned char>(S[I]))) ++I;
    const size_t Start = I;
    int Depth = 0;   // "url( a b )" and "rgb(1, 2, 3)" stay one word
    while (I < S.size() && (Depth > 0 || !std::isspace(static_cast<unsigned char>(S[I])))) {
      if (S[I] == '(') ++Depth;
      if (S[I] == ')' && Depth > 0) --Depth;
      ++I;
    }
    if (I > Start) W.push_back(S.substr(Start, I - Start));
  }
  return W;
}

// Border uses this to sort its words: a word that is not one of these styles is tried as a width
// and otherwise taken as the colour.
bool IsBorderStyleWord(const std::string& W) {
  static const char* const Styles[] = {"none", "solid", "dashed", "dotted", "double", "groove", "inset", "outset"};
  for (const char* S : Styles)
    if (W == S) return true;
  return false;
}

// Only the first character is checked, so "0", ".5em", "-2px" and "+3" all count as lengths.
bool IsLengthWord(const std::string& W) {
  return !W.empty() && (std::isdigit(static_cast<unsigned char>(W[0])) || W[0] == '.' || W[0] == '-' || W[0] == '+');
}

// The CSS shorthand order that FourSides maps its values onto and that Border indexes by.
const char* const Sides[4] = {"top", "right", "bottom", "left"};

// One to four values for the four sides of "margin", "padding" and "border-width".
void FourSides(const std::string& Prefix, const std::string& Suffix, const std::string& Value, const TSetter& Set) {
  const std::vector<std::string> W = Words(Value);
  if (W.empty()) return;
  std::string V[4];
  // Worked case: "1px 2px 3px" sets top 1px, right 2px, bottom 3px and left 2px, the left copying
  // the right. Words after the fourth are ignored.
  switch (W.size()) {
    case 1: V[0] = V[1] = V[2] = V[3] = W[0]; break;
    case 2: V[0] = V[2] = W[0]; V[1] = V[3] = W[1]; break;
    case 3: V[0] = W[0]; V[1] = V[3] = W[1]; V[2] = W[2]; break;
    default: V[0] = W[0]; V[1] = W[1]; V[2] = W[2]; V[3] = W[3]; break;
  }
  // The name is Prefix + side + Suffix, e.g. "margin-" + "top" + "" or "border-" + "left" +
  // "-width".
  for (int I = 0; I < 4; ++I) Set(Prefix + Sides[I] + Suffix, V[I]);
}

// An empty Side selects all four sides, and "top" selects only the top. Each word is sorted on its
// own, so the order of style, width and colour does not matter. A colour word is always set as the
// single "border-color", whatever Side is.
void Border(const std::string& Side, const std::string& Value, const TSetter& Set) {
  std::vector<int> Which;
  for (int I = 0; I < 4; ++I)
    if (Side.empty() || Side == Sides[I]) Which.push_back(I);
  for (const std::string& W : Words(Value)) {
    if (IsBorderStyleWord(W)) {
      for (int I : Which) Set(std::string("border-") + Sides[I] + "-style", W);
    } else if (W == "thin" || W == "medium" || W == "thick" || IsLengthWord(W)) {
      for (int I : Which) Set(std::string("border-") + Sides[I] + "-width", W);
    } else {
      Set("border-color", W);
    }
  }
}

// Leading style and weight words are read until the first other word, which is taken as the size
// (with an optional line height). Every word after the size is the family.
void Font(const std::string& Value, const TSetter& Set) {
  const std::vector<std::string> W = Words(Value);
  size_t I = 0;
  for (; I < W.size(); ++I) {
    const std::string& X = W[I];
    if (X == "italic" || X == "oblique") Set("font-style", X);
    else if (X == "normal") Set("font-style", X), Set("font-weight", X);
    else if (X == "small-caps") continue;   // no small capitals
    else if (X == "bold" || X == "bolder" || X == "lighter" || (X.size() == 3 && X[1] == '0' && X[2] == '0' && std::isdigit(static_cast<unsigned char>(X[0]))))
      Set("font-weight", X);
    else break;
  }
  // Example: "bold 12pt/14pt arial" sets font-weight bold, line-height 14pt, font-size 12pt and
  // font-family arial.
  if (I < W.size()) {
    std::string Size = W[I++];
    const size_t Slash = Size.find('/');
    if (Slash != std::string::npos) {
      std::string LineHeight = Size.substr(Slash + 1);
      // Handles "12pt/ 14pt", where the line height is the next word.
      if (LineHeight.empty() && I < W.size()) LineHeight = W[I++];
      if (!LineHeight.empty()) Set("line-height", LineHeight);
      Size = Size.substr(0, Slash);
    } else if (I < W.size() && W[I][0] == '/') {
      std::string LineHeight = W[I++].substr(1);
      if (LineHeight.empty() && I < W.size()) LineHeight = W[I++];
      Set("line-height", LineHeight);
    }
    Set("font-size", Size);
  }
  std::string Family;
  // The family words are joined again with single spaces, so "times new roman, serif" stays one
  // value.
  for (; I < W.size(); ++I) Family += (Family.empty() ? "" : " ") + W[I];
  if (!Family.empty()) Set("font-family", Family);
}

// Each word is sorted by its form: url( is the image, the repeat keywords are the repetition, and
// position keywords and lengths are the position. Words that ColorFromString accepts are the
// colour. "fixed", "scroll" and unrecognised words set nothing.
void Background(const std::string& Value, const TSetter& Set) {
  std::string Position;
  for (const std::string& W : Words(Value)) {
    TColor C;
    if (W.compare(0, 4, "url(") == 0) Set("background-image", W);
    else if (W == "repeat" || W == "repeat-x" || W == "repeat-y" || W == "no-repeat") Set("background-repeat", W);
    else if (W == "top" || W == "bottom" || W == "left" || W == "right" || W == "center" || IsLengthWord(W))
      Position += (Position.empty() ? "" : " ") + W;
    else if (W == "fixed" || W == "scroll") continue;
    else if (ColorFromString(W, false, C)) Set("background-color", W);
  }
  // Position words are kept in their order in one value, e.g. "red left 10px" gives
  // background-position "left 10px".
  if (!Position.empty()) Set("background-position", Position);
}

// Any word that is neither a url( nor "inside"/"outside" is taken as the type, e.g. "square
// inside" sets list-style-type square.
void ListStyle(const std::string& Value, const TSetter& Set) {
  for (const std::string& W : Words(Value)) {
    if (W.compare(0, 4, "url(") == 0) Set("list-style-image", W);
    else if (W != "inside" && W != "outside") Set("list-style-type", W);
  }
}

// Expands one declaration into the properties it sets.
void Declaration(const std::string& Name, const std::string& Value, const TSetter& Set) {
  // Names that are not shorthands are passed through unchanged.
  if (Name == "margin" || Name == "padding") FourSides(Name + "-", "", Value, Set);
  else if (Name == "border-width") FourSides("border-", "-width", Value, Set);
  else if (Name == "border") Border("", Value, Set);
  else if (Name == "border-top" || Name == "border-right" || Name == "border-bottom" || Name == "border-left")
    Border(Name.substr(7), Value, Set);
  else if (Name == "font") Font(Value, Set);
  else if (Name == "background") Background(Value, Set);
  else if (Name == "list-style") ListStyle(Value, Set);
  else Set(Name, Value);
}

// Makes a relative url(...) of a linked sheet absolute against its directory.
std::string AbsoluteUrls(const std::string& Value, const std::string& SheetDir) {
  // Only the first url( is considered, and an empty SheetDir (a STYLE element) leaves the value
  // unchanged.
  const size_t P = Value.find("url(");
  if (SheetDir.empty() || P == std::string::npos) return Value;
  // Skips spaces and an opening quote, so the directory goes inside it: "url('img/a.gif')" with
  // SheetDir "css" becomes url(' + "css" with a trailing path delimiter + img/a.gif').
  size_t Start = P + 4;
  while (Start < Value.size() && (Value[Start] == ' ' || Value[Start] == '"' || Value[Start] == '\'')) ++Start;
  const std::string Rest = Value.substr(Start);
  // A scheme ("://") or a leading "/" marks the url as already absolute.
  if (Rest.find("://") != std::string::npos || (!Rest.empty() && Rest[0] == '/')) return Value;
  return Value.substr(0, Start) + IncludeTrailingPathDelimiter(SheetDir) + Rest;
}

// The first character outside this set ends the selector text. A selector with ">", "+" or "["
// therefore stops early, is not followed by "{", and its block is skipped by ParseStyleSheet.
bool IsSelectorChar(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) || C == ' ' || C == '.' || C == '#' || C == ':' || C == '-' ||
         C == '_' || C == ',' || C == '*' || C == '\r' || C == '\n' || C == '\t';
}

// Reads "name: value; ..." up to "}" (or "<" or the end) from I and hands each
// declaration to Decl.
void ReadDeclarations(const std::string& T, size_t& I,
                      const std::function<void(const std::string&, const std::string&)>& Decl) {
  // Stops on "}" or "<" without consuming it; the caller steps over the "}".
  while (I < T.size() && T[I] != '}' && T[I] != '<') {
    while (I < T.size() && (std::isspace(static_cast<unsigned char>(T[I])) || T[I] == ';')) ++I;
    const size_t NameStart = I;
    while (I < T.size() && (std::isalnum(static_cast<unsigned char>(T[I])) || T[I] == '-')) ++I;
    // Names and values are both lower-cased, so url paths and font names reach the properties in
    // lower case.
    const std::string Name = LowerCase(T.substr(NameStart, I - NameStart));
    while (I < T.size() && std::isspace(static_cast<unsigned char>(T[I]))) ++I;
    if (I < T.size() && T[I] == ':') {
      ++I;
      const size_t ValueStart = I;
      while (I < T.size() && T[I] != ';' && T[I] != '}' && T[I] != '<') ++I;
      std::string Value = LowerCase(Trim(T.substr(ValueStart, I - ValueStart)));
      // A value is unquoted only when it starts and ends with the same quote: "'arial'" becomes
      // arial, but "'arial', serif" is kept as it is.
      if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
        Value = Value.substr(1, Value.size() - 2);
      // A declaration with no name (": red") is read past and dropped.
      if (!Name.empty()) Decl(Name, Value);
    } else if (I == NameStart && I < T.size() && T[I] != '}' && T[I] != '<') {
      ++I;   // a stray character
    }
  }
}

} // namespace

size_t ParseStyleSheet(const std::string& T, TStyleList& Styles, const std::string& SheetDir) {
  size_t I = 0;
  while (I < T.size()) {
    // Spaces and the characters of a comment wrapper between rules.
    while (I < T.size() && (std::isspace(static_cast<unsigned char>(T[I])) || T[I] == '!' || T[I] == '-' ||
                            T[I] == '>' || (T[I] == '<' && !(I + 1 < T.size() && T[I + 1] == '/'))))
      ++I;
    // Only "</" (the end tag of a STYLE element) stops here, because a "<" not followed by "/" was
    // skipped as part of "<!--".
    if (I >= T.size() || T[I] == '<') break;
    // "@import url(x);" is skipped to its ";", and "@media print { p { } }" to its matching "}".
    // The depth counts nested braces from the first "{".
    if (T[I] == '@') {
      // An @ rule ends at its ";" or with its block in braces.
      while (I < T.size() && T[I] != ';' && T[I] != '{') ++I;
      if (I < T.size() && T[I] == '{') {
        int Depth = 0;
        for (; I < T.size(); ++I) {
          if (T[I] == '{') ++Depth;
          if (T[I] == '}' && --Depth == 0) break;
        }
      }
      if (I < T.size()) ++I;
      continue;
    }
    const size_t SelStart = I;
    while (I < T.size() && IsSelectorChar(T[I])) ++I;
    std::vector<std::string> Selectors;
    {
      // Line breaks and tabs become spaces, and the text is split at commas into lower-cased,
      // trimmed selectors. Empty items are dropped, so "H1, H2," gives "h1" and "h2". The <= bound
      // lets the piece after the last comma be read.
      std::string Sel = T.substr(SelStart, I - SelStart);
      for (char& C : Sel)
        if (C == '\r' || C == '\n' || C == '\t') C = ' ';
      size_t S = 0;
      while (S <= Sel.size()) {
        size_t Comma = Sel.find(',', S);
        if (Comma == std::string::npos) Comma = Sel.size();
        const std::string One = LowerCase(Trim(Sel.substr(S, Comma - S)));
        if (!One.empty()) Selectors.push_back(One);
        S = Comma + 1;
      }
    }
    // Text not followed by "{" is no rule; skipping to the next "}" also drops the block of a
    // selector cut short by IsSelectorChar.
    if (I >= T.size() || T[I] != '{') {
      // Not a rule: skip to the end of a block or the next character.
      while (I < T.size() && T[I] != '}' && T[I] != '<') ++I;
      if (I < T.size() && T[I] == '}') ++I;
      continue;
    }
    ++I;
    // Each declaration has its url resolved, is expanded, and every resulting property is added to
    // every selector of the list. For example, "h1, h2 { margin: 0 }" makes eight AddModifyProp
    // calls.
    ReadDeclarations(T, I, [&](const std::string& Name, const std::string& Value) {
      Declaration(Name, AbsoluteUrls(Value, SheetDir), [&](const std::string& N, const std::string& V) {
        for (const std::string& Sel : Selectors) Styles.AddModifyProp(Sel, N, V);
      });
    });
    if (I < T.size() && T[I] == '}') ++I;
  }
  // Returns the position of "</" or the text's length.
  return I;
}

// Declarations go straight into a new property set with AssignCss. No url is resolved against a
// directory, and no selector is involved.
std::unique_ptr<TProperties> ParseStyleAttribute(const std::string& Text, TStyleList* Styles) {
  auto P = std::make_unique<TProperties>(Styles);
  const std::string T = Text + "}";
  size_t I = 0;
  ReadDeclarations(T, I, [&](const std::string& Name, const std::string& Value) {
    Declaration(Name, Value, [&](const std::string& N, const std::string& V) { P->AssignCss(N, V); });
  });
  return P;
}

} // namespace sumtrace
