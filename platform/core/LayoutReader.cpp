/*
 * Reads a text layout into an existing root component. A scanner turns the text into tokens,
 * decoding strings as it goes, and the reader walks "object ... end" blocks recursively, creating
 * nested components and setting each property through the accessors its class information records.
 * Component references are only collected while reading and resolved once the whole layout has
 * been read, so they may name components defined further down. Loaded is then called on the root
 * and each created component in creation order, and each failure surfaces as an ELayoutError with
 * the layout name and a line.
 */
#include "platform/core/LayoutReader.h"

#include <cctype>
#include <vector>

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Exception.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Strings.h"

namespace sumtrace {

namespace {

// The colour names registered by the part of the platform that defines colours.
std::vector<std::span<const TIdentMapEntry>>& ColorIdentTables() {
  // Filled only by RegisterColorIdents; tables are searched in registration order, so an earlier
  // table wins a name both define.
  static std::vector<std::span<const TIdentMapEntry>> Tables;
  return Tables;
}

bool IdentToColor(const std::string& Ident, int64_t& Color) {
  for (std::span<const TIdentMapEntry> Table : ColorIdentTables())
    if (IdentToInt(Ident, Color, Table)) return true;
  return false;
}

enum TTokenKind { tkEnd, tkIdent, tkString, tkInteger, tkFloat, tkSymbol };

struct TToken {
  TTokenKind Kind = tkEnd;
  std::string Text;      // identifier, decoded string, number text or symbol
  // The line the token starts on, used in error messages.
  int Line = 1;
};

// Splits a layout into tokens. Strings are decoded here: quoted pieces and #nnn
// character codes that follow each other (or are joined by '+') make one string.
class TLayoutScanner {
public:
  // Keeps references to the text and the name, so both must outlive the scanner; the first token
  // is read at once so Current is valid right after construction.
  TLayoutScanner(const std::string& Text, const std::string& LayoutName)
      : FText(Text), FName(LayoutName) {
    Next();
  }

  const TToken& Current() const { return FTok; }

  [[noreturn]] void Fail(const std::string& Problem, int Line = 0) const {
    throw ELayoutError(FName + "(" + std::to_string(Line ? Line : FTok.Line) + "): " + Problem);
  }

  void Next() {
    SkipBlanks();
    FTok = TToken();
    FTok.Line = FLine;
    if (FPos >= FText.size()) return;
    char C = FText[FPos];
    // Identifiers may contain dots, so a property path such as Font.Name arrives as one token.
    if (IsIdentStart(C)) {
      size_t Start = FPos;
      while (FPos < FText.size() && (IsIdentStart(FText[FPos]) || IsDigit(FText[FPos]) || FText[FPos] == '.'))
        ++FPos;
      FTok.Kind = tkIdent;
      FTok.Text = FText.substr(Start, FPos - Start);
    } else if (C == '\'' || C == '#') {
      FTok.Kind = tkString;
      FTok.Text = ReadString();
    } else if (IsDigit(C) || C == '$' || ((C == '-' || C == '+') && FPos + 1 < FText.size() &&
                                          (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '.' ||
                                           FText[FPos + 1] == '$'))) {
      // A sign belongs to a number only when a digit, '.' or '$' follows it; otherwise '-' and '+'
      // become symbols.
      ReadNumber();
    } else {
      FTok.Kind = tkSymbol;
      FTok.Text = std::string(1, C);
      ++FPos;
    }
  }

  bool IsSymbol(char C) const { return FTok.Kind == tkSymbol && FTok.Text[0] == C; }
  // Keywords such as object, end and True match in any case.
  bool IsKeyword(const char* Word) const { return FTok.Kind == tkIdent && SameText(FTok.Text, Word); }

  void Expect(char C) {
    if (!IsSymbol(C)) Fail(std::string("'") + C + "' expected but " + Describe() + " found");
    Next();
  }

  std::string ExpectIdent(const char* What) {
    if (FTok.Kind != tkIdent) Fail(std::string(What) + " expected but " + Describe() + " found");
    std::string S = FTok.Text;
    Next();
    return S;
  }

  std::string Describe() const {
    switch (FTok.Kind) {
      case tkEnd: return "end of layout";
      case tkString: return "text";
      case tkInteger:
      case tkFloat: return "number " + FTok.Text;
      case tkIdent: return "'" + FTok.Text + "'";
      default: return "'" + FTok.Text + "'";
    }
  }

private:
  static bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
  static bool IsDigit(char C) { return C >= '0' && C <= '9'; }

  // Every byte up to space counts as blank but only '\n' advances the line count; '//' starts a
  // comment that runs to the end of the line.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      char C = FText[FPos];
      if (C == '\n') {
        ++FLine;
        ++FPos;
      } else if (static_cast<unsigned char>(C) <= ' ') {
        ++FPos;
      } else if (C == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '/') {
        while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
      } else {
        break;
      }
    }
  }

  // Joins quoted pieces and #codes into one string: 'Ab''c'#65 gives Ab'cA, a doubled quote inside
  // a piece standing for one quote. A quoted piece must end on its own line.
  std::string ReadString() {
    std::string S;
    while (true) {
      if (FPos < FText.size() && FText[FPos] == '\'') {
        ++FPos;
        while (true) {
          if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated text", FLine);
          char C = FText[FPos++];
          if (C == '\'') {
            if (FPos < FText.size() && FText[FPos] == '\'') {
              S += '\'';
              ++FPos;
            } else {
              break;
            }
          } else {
            S += C;
          }
        }
      } else if (FPos < FText.size() && FText[FPos] == '#') {
        ++FPos;
        size_t Start = FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        // A code needs one to three digits, so #1234 is rejected rather than read as #123 followed
        // by 4; each code becomes one byte, hence the limit of 255.
        if (Start == FPos || FPos - Start > 3) Fail("bad character code", FLine);
        int Code = std::stoi(FText.substr(Start, FPos - Start));
        if (Code > 255) Fail("character code " + std::to_string(Code) + " is out of range", FLine);
        S += static_cast<char>(Code);
      } else {
        // A '+' joins the next piece, possibly on the next line.
        size_t Save = FPos;
        // Blanks and comments are skipped only to look for '+'; without one, position and line are
        // restored so the next token starts right after the string.
        int SaveLine = FLine;
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == '+') {
          ++FPos;
          SkipBlanks();
          if (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) continue;
          Fail("text expected after '+'", FLine);
        }
        FPos = Save;
        FLine = SaveLine;
        return S;
      }
    }
  }

  // Only classifies and copies the text, sign and '$' included; TryStrToInt or TryStrToFloat
  // parses it later, so a run such as 1.2.3 becomes one tkFloat token and fails there.
  void ReadNumber() {
    size_t Start = FPos;
    if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
    if (FPos < FText.size() && FText[FPos] == '$') {
      // '$' starts a hexadecimal integer, as in $FF or -$10.
      ++FPos;
      while (FPos < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos]))) ++FPos;
      FTok.Kind = tkInteger;
    } else {
      bool Float = false;
      while (FPos < FText.size()) {
        char C = FText[FPos];
        if (IsDigit(C)) {
          ++FPos;
        } else if (C == '.' || C == 'e' || C == 'E') {
          Float = true;
          ++FPos;
          if ((C == 'e' || C == 'E') && FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+'))
            ++FPos;
        } else {
          break;
        }
      }
      FTok.Kind = Float ? tkFloat : tkInteger;
    }
    FTok.Text = FText.substr(Start, FPos - Start);
  }

  const std::string& FText;
  const std::string& FName;
  size_t FPos = 0;
  int FLine = 1;
  TToken FTok;
};

// A component reference read before the components exist: Target and Prop say which setter to
// call, ComponentName what to pass to it, Line where to report a failure.
struct TFixup {
  TObject* Target;
  const TPropInfo* Prop;
  std::string ComponentName;
  int Line;
};

class TLayoutReader {
public:
  TLayoutReader(const std::string& Text, TComponent* Root, const std::string& Name)
      : FScan(Text, Name), FRoot(Root) {}

  void Read() {
    if (!FScan.IsKeyword("object")) FScan.Fail("'object' expected but " + FScan.Describe() + " found");
    FScan.Next();
    std::string RootName = FScan.ExpectIdent("component name");
    FScan.Expect(':');
    int Line = FScan.Current().Line;
    std::string ClassName = FScan.ExpectIdent("class name");
    // The root's class must be the named class or derive from it, so a layout written for a base
    // class can be read into a subclass.
    if (!FRoot->ClassType().InheritsFrom(ClassName))
      FScan.Fail("the layout describes a " + ClassName + ", not a " + FRoot->ClassName(), Line);
    // The root is marked and listed first, so it receives Loaded before anything it contains.
    FRoot->Loading();
    FLoaded.push_back(FRoot);
    FRoot->SetName(RootName);
    ReadBody(FRoot);
    if (FScan.Current().Kind != tkEnd) FScan.Fail("end of layout expected but " + FScan.Describe() + " found");
    // Fixups run before Loaded, so every component already has its references when Loaded is
    // called.
    ResolveFixups();
    for (TComponent* C : FLoaded) C->Loaded();
  }

private:
  // Properties and nested objects up to the matching "end".
  void ReadBody(TComponent* Instance) {
    while (true) {
      const TToken& T = FScan.Current();
      // Reaching the end of the text inside a block fails, naming the unclosed object.
      if (T.Kind == tkEnd) FScan.Fail("'end' expected: object " + Instance->Name() + " is not closed");
      if (FScan.IsKeyword("end")) {
        FScan.Next();
        return;
      }
      if (FScan.IsKeyword("object")) {
        ReadChild(Instance);
        continue;
      }
      ReadProperty(Instance);
    }
  }

  void ReadChild(TComponent* Parent) {
    int Line = FScan.Current().Line;
    FScan.Next();
    std::string Name = FScan.ExpectIdent("component name");
    FScan.Expect(':');
    std::string ClassName = FScan.ExpectIdent("class name");
    const TClassInfo* Info = FindClass(ClassName);
    if (!Info) FScan.Fail("class " + ClassName + " not found", Line);
    if (!Info->Create) FScan.Fail("class " + ClassName + " cannot be created by a layout", Line);
    // Every created component is owned by the root however deep it is nested; the nesting reaches
    // it only through SetParentComponent, and fixups rely on this to find any component through
    // the root.
    TComponent* Child = Info->Create(FRoot);
    Child->Loading();
    FLoaded.push_back(Child);
    // A bad or duplicate name is reported at the object's line; the child already exists by then
    // and stays owned by the root.
    try {
      Child->SetName(Name);
    } catch (const Exception& E) {
      FScan.Fail(E.Message(), Line);
    }
    Child->SetParentComponent(Parent);
    ReadBody(Child);
  }

  void ReadProperty(TObject* Instance) {
    int Line = FScan.Current().Line;
    std::string Path = FScan.ExpectIdent("property name");
    FScan.Expect('=');
    TObject* Target = Instance;
    // The path is split at dots: Font.Style gives Font, then Style. Each part before the last must
    // be an object property that holds an object.
    std::vector<std::string> Parts;
    size_t From = 0;
    while (true) {
      size_t Dot = Path.find('.', From);
      Parts.push_back(Path.substr(From, Dot == std::string::npos ? std::string::npos : Dot - From));
      if (Dot == std::string::npos) break;
      From = Dot + 1;
    }
    for (size_t I = 0; I + 1 < Parts.size(); ++I) {
      // "Lines.Strings = (...)" names the lines of a string list.
      if (I + 2 == Parts.size() && SameText(Parts[I + 1], "Strings")) {
        const TPropInfo* P = Target->ClassType().FindProperty(Parts[I]);
        if (P && P->Kind == pkObject) {
          TObject* Obj = P->GetObject(*Target);
          // Only when the object is a string list is the value read as the list of that object
          // property, rather than looked up as a property called Strings.
          if (dynamic_cast<TStrings*>(Obj)) {
            ReadValue(*Target, *P, Line);
            return;
          }
        }
      }
      const TPropInfo* P = Target->ClassType().FindProperty(Parts[I]);
      if (!P) FScan.Fail("property " + Parts[I] + " does not exist in " + Target->ClassName(), Line);
      if (P->Kind != pkObject) FScan.Fail("property " + Parts[I] + " is not an object", Line);
      Target = P->GetObject(*Target);
      if (!Target) FScan.Fail("property " + Parts[I] + " holds no object", Line);
    }
    const TPropInfo* P = Target->ClassType().FindProperty(Parts.back());
    if (!P) FScan.Fail("property " + Parts.back() + " does not exist in " + Target->ClassName(), Line);
    ReadValue(*Target, *P, Line);
  }

  [[noreturn]] void WrongValue(const TPropInfo& P, const char* Wanted, int Line) {
    FScan.Fail("invalid value for property " + P.Name + ": " + Wanted + " expected but " +
                   FScan.Describe() + " found",
               Line);
  }

  void NeedSetter(bool Has, const TPropInfo& P, int Line) {
    if (!Has) FScan.Fail("property " + P.Name + " is read-only", Line);
  }

  // TryStrToInt decides which forms and ranges are accepted; any failure is reported as out of
  // range.
  int64_t ReadInteger(const TPropInfo& P, int Line) {
    const TToken& T = FScan.Current();
    if (T.Kind != tkInteger) WrongValue(P, "an integer", Line);
    int64_t V;
    if (!TryStrToInt(T.Text, V)) FScan.Fail("integer " + T.Text + " is out of range", Line);
    FScan.Next();
    return V;
  }

  // An enum value's ordinal is its position in Names, matched without case; a property without
  // Names rejects every name.
  int64_t EnumOrdinal(const TPropInfo& P, const std::string& Name, int Line) {
    if (P.Names)
      for (size_t I = 0; I < P.Names->size(); ++I)
        if (SameText((*P.Names)[I], Name)) return static_cast<int64_t>(I);
    FScan.Fail("invalid value for property " + P.Name + ": '" + Name + "' is not one of its values", Line);
  }

  // T refers to the scanner's current token, so each case reads T before calling Next. An
  // Exception raised by a setter is reported again with the property name and line; an
  // ELayoutError already has both and passes through unchanged.
  void ReadValue(TObject& Target, const TPropInfo& P, int Line) {
    const TToken& T = FScan.Current();
    try {
      switch (P.Kind) {
        case pkText:
          if (T.Kind != tkString) WrongValue(P, "a text", Line);
          NeedSetter(bool(P.SetText), P, Line);
          P.SetText(Target, T.Text);
          FScan.Next();
          break;
        case pkInteger:
          NeedSetter(bool(P.SetOrdinal), P, Line);
          P.SetOrdinal(Target, ReadInteger(P, Line));
          break;
        case pkFloat: {
          NeedSetter(bool(P.SetFloat), P, Line);
          long double V;
          // An integer token that TryStrToFloat rejects gets a second try through TryStrToInt; any
          // other token is an error.
          if ((T.Kind != tkInteger && T.Kind != tkFloat) || !TryStrToFloat(T.Text, V)) {
            int64_t I;
            if (T.Kind == tkInteger && TryStrToInt(T.Text, I)) V = static_cast<long double>(I);
            else WrongValue(P, "a number", Line);
          }
          FScan.Next();
          P.SetFloat(Target, V);
          break;
        }
        case pkBoolean: {
          NeedSetter(bool(P.SetOrdinal), P, Line);
          bool V;
          // Only the identifiers True and False, in any case, are accepted; 1 and 0 are not.
          if (FScan.IsKeyword("True")) V = true;
          else if (FScan.IsKeyword("False")) V = false;
          else WrongValue(P, "True or False", Line);
          FScan.Next();
          P.SetOrdinal(Target, V ? 1 : 0);
          break;
        }
        case pkEnum: {
          NeedSetter(bool(P.SetOrdinal), P, Line);
          if (T.Kind != tkIdent) WrongValue(P, "a value name", Line);
          int64_t V = EnumOrdinal(P, T.Text, Line);
          FScan.Next();
          P.SetOrdinal(Target, V);
          break;
        }
        case pkSet: {
          NeedSetter(bool(P.SetOrdinal), P, Line);
          if (!FScan.IsSymbol('[')) WrongValue(P, "a set", Line);
          FScan.Next();
          uint32_t Bits = 0;
          // With names A, B, C, the set [A, C] gives bits 1 | 4 = 5 and [] gives 0; a comma just
          // before ']' is accepted.
          while (!FScan.IsSymbol(']')) {
            if (FScan.Current().Kind != tkIdent) WrongValue(P, "a value name", Line);
            Bits |= uint32_t{1} << EnumOrdinal(P, FScan.Current().Text, Line);
            FScan.Next();
            if (FScan.IsSymbol(',')) FScan.Next();
            else if (!FScan.IsSymbol(']')) WrongValue(P, "',' or ']'", Line);
          }
          FScan.Next();
          P.SetOrdinal(Target, Bits);
          break;
        }
        case pkColor: {
          NeedSetter(bool(P.SetOrdinal), P, Line);
          int64_t V;
          if (T.Kind == tkIdent) {
            if (!IdentToColor(T.Text, V)) FScan.Fail("invalid value for property " + P.Name + ": unknown colour " + T.Text, Line);
            FScan.Next();
          } else {
            V = ReadInteger(P, Line);
          }
          P.SetOrdinal(Target, V);
          break;
        }
        case pkComponent:
          NeedSetter(bool(P.SetObject), P, Line);
          if (T.Kind != tkIdent) WrongValue(P, "a component name", Line);
          // Only recorded here; ResolveFixups looks the name up after the whole layout is read, so
          // the component may appear later in the text.
          FFixups.push_back({&Target, &P, T.Text, Line});
          FScan.Next();
          break;
        case pkEvent: {
          if (T.Kind != tkIdent) WrongValue(P, "a handler name", Line);
          // Handlers are looked up on the root, whichever nested object holds the event.
          std::any Handler = FRoot->MethodAddress(T.Text);
          if (!Handler.has_value())
            FScan.Fail("handler " + T.Text + " for " + P.Name + " not found in " + FRoot->ClassName(), Line);
          try {
            P.SetEvent(Target, Handler);
          } catch (const EConvertError&) {
            FScan.Fail("handler " + T.Text + " does not fit event " + P.Name, Line);
          }
          FScan.Next();
          break;
        }
        case pkObject:
          ReadObjectValue(Target, P, Line);
          break;
      }
    } catch (const ELayoutError&) {
      throw;
    } catch (const Exception& E) {
      FScan.Fail("property " + P.Name + ": " + E.Message(), Line);
    }
  }

  void ReadObjectValue(TObject& Target, const TPropInfo& P, int Line) {
    TObject* Obj = P.GetObject(Target);
    // A string list takes texts in parentheses with no separators between them, and they replace
    // its whole content.
    if (auto* Lines = dynamic_cast<TStrings*>(Obj)) {
      if (!FScan.IsSymbol('(')) WrongValue(P, "a list of texts", Line);
      FScan.Next();
      Lines->BeginUpdate();
      Lines->Clear();
      while (!FScan.IsSymbol(')')) {
        if (FScan.Current().Kind != tkString) WrongValue(P, "a text", Line);
        Lines->Add(FScan.Current().Text);
        FScan.Next();
      }
      FScan.Next();
      Lines->EndUpdate();
      return;
    }
    // A collection takes "< item Prop = value ... end ... >"; existing items are cleared first,
    // and each item block adds one item through the collection's factory.
    if (auto* Items = dynamic_cast<TCollection*>(Obj)) {
      if (!FScan.IsSymbol('<')) WrongValue(P, "a collection", Line);
      FScan.Next();
      Items->Clear();
      while (!FScan.IsSymbol('>')) {
        if (!FScan.IsKeyword("item")) WrongValue(P, "'item'", Line);
        FScan.Next();
        TCollectionItem* Item = Items->Add();
        while (!FScan.IsKeyword("end")) {
          if (FScan.Current().Kind == tkEnd) FScan.Fail("'end' expected: an item of " + P.Name + " is not closed");
          // Item blocks hold properties only; an object keyword here is read as a property name
          // and fails at the missing '='.
          ReadProperty(Item);
        }
        FScan.Next();
      }
      FScan.Next();
      return;
    }
    // Any other object property cannot take a value of its own; a dotted path sets its properties
    // instead.
    FScan.Fail("property " + P.Name + " is an object; set its own properties instead", Line);
  }

  void ResolveFixups() {
    for (const TFixup& F : FFixups) {
      TComponent* C = nullptr;
      // nil gives a null reference, the root's own name gives the root, and any other name is
      // searched among the root's owned components, ignoring case.
      if (!SameText(F.ComponentName, "nil")) {
        C = SameText(F.ComponentName, FRoot->Name()) ? FRoot : FRoot->FindComponent(F.ComponentName);
        if (!C) FScan.Fail("component " + F.ComponentName + " for " + F.Prop->Name + " not found", F.Line);
      }
      try {
        // SetObject raises EConvertError for a component of the wrong class, which is reported at
        // the property's line.
        F.Prop->SetObject(*F.Target, C);
      } catch (const Exception& E) {
        FScan.Fail(E.Message(), F.Line);
      }
    }
  }

  TLayoutScanner FScan;
  TComponent* FRoot;
  // The root, then each child in the order its object block began; Loaded is called in this order.
  std::vector<TComponent*> FLoaded;
  std::vector<TFixup> FFixups;
};

} // namespace

void ReadLayout(const std::string& Text, TComponent* Root, const std::string& LayoutName) {
  TLayoutReader(Text, Root, LayoutName).Read();
}

// Only the span is kept, not a copy of the entries, so the table must stay alive for as long as
// layouts are read.
void RegisterColorIdents(std::span<const TIdentMapEntry> Table) { ColorIdentTables().push_back(Table); }

} // namespace sumtrace
