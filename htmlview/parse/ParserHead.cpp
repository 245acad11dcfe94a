// The elements that describe the page rather than show something: TITLE, BODY,
// BASE, linked style sheets, STYLE, META, BGSOUND and SCRIPT.

#include <filesystem>
#include <fstream>
#include <system_error>

#include "htmlview/parse/HtmlParserState.h"
#include "htmlview/style/Colors.h"
#include "htmlview/style/Units.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// A linked style sheet larger than this is not read.
constexpr std::uintmax_t MaxStyleSheetBytes = 4 << 20;

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The file an expanded URL names: "file://" removed, "%xx" decoded. Empty for a
// URL of another scheme.
std::string FileNameOf(const std::string& Url) {
  std::string Path = Url;
  if (LowerCase(Path.substr(0, 7)) == "file://") Path.erase(0, 7);
  else if (LowerCase(Path.substr(0, 5)) == "file:") Path.erase(0, 5);
  else if (Path.find("://") != std::string::npos) return {};
  std::string Out;
  for (size_t I = 0; I < Path.size(); ++I) {
    if (Path[I] == '%' && I + 2 < Path.size() && HexDigit(Path[I + 1]) >= 0 && HexDigit(Path[I + 2]) >= 0) {
      Out += static_cast<char>(HexDigit(Path[I + 1]) * 16 + HexDigit(Path[I + 2]));
      I += 2;
    } else {
      Out += Path[I];
    }
  }
  return Out;
}

// Reads a regular file of bounded size; false when that is not possible.
bool ReadSheetFile(const std::string& Name, std::string& Text) {
  if (Name.empty()) return false;
  std::error_code E;
  const std::filesystem::path P(Name);
  if (!std::filesystem::is_regular_file(P, E) || E) return false;
  const std::uintmax_t Size = std::filesystem::file_size(P, E);
  if (E || Size > MaxStyleSheetBytes) return false;
  std::ifstream In(P, std::ios::binary);
  if (!In) return false;
  Text.assign(static_cast<size_t>(Size), '\0');
  In.read(Text.data(), static_cast<std::streamsize>(Size));
  Text.resize(static_cast<size_t>(In.gcount()));
  return true;
}

// Line ends of any kind as "\n".
std::string NormaliseLineEnds(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '\r') {
      Out += '\n';
      if (I + 1 < S.size() && S[I + 1] == '\n') ++I;
    } else {
      Out += S[I];
    }
  }
  return Out;
}

} // namespace

void THtmlParser::DoTitle() {
  Next();
  while (Sy() == syText) {
    std::string T = FScanner.Token().S();
    for (char& C : T)
      if (C == NbspCh || C == '\n') C = ' ';
    FResult.Title += T;
    Next();
  }
}

void THtmlParser::DoBodyTag() {
  // Only before anything has been added to the body, and not inside a table.
  if (BodyStillEmpty()) {
    FBodyTagSeen = true;
    const TAttributeList A = Attrs();
    TColor C;
    if (const TAttribute* L = A.Find(atLink); L && ColorFromString(L->Text, false, C)) Styles().SetLinkColor("link", C);
    if (const TAttribute* L = A.Find(atVLink); L && ColorFromString(L->Text, false, C))
      Styles().SetLinkColor("visited", C);
    if (const TAttribute* L = A.Find(atOLink); L && ColorFromString(L->Text, false, C)) {
      Styles().SetLinkColor("hover", C);
      Styles().SetLinksActive(true);
    }
    MakeBody(&A);
  }
  Next();
}

void THtmlParser::DoBase() {
  FResult.Base = Trim(AttrText(atHref));
  FResult.BaseTarget = Trim(AttrText(atTarget));
  Next();
}

void THtmlParser::DoLink() {
  const std::string Href = Trim(AttrText(atHref));
  if (!Href.empty() && (AttrLower(atRel) == "stylesheet" || AttrLower(atRev) == "stylesheet")) LoadStyleSheet(Href);
  Next();
}

void THtmlParser::LoadStyleSheet(const std::string& Href) {
  // A sheet that cannot be had, or that fails, is simply left out.
  try {
    const std::string Url = FHandlers.ExpandUrl ? FHandlers.ExpandUrl(Href) : Href;
    std::string Text;
    bool Got = FHandlers.OnStreamRequest && FHandlers.OnStreamRequest(Url, Text);
    if (!Got) Got = ReadSheetFile(FileNameOf(Url), Text);
    if (!Got) return;
    const size_t Slash = Url.rfind('/');
    const std::string SheetDir = Slash == std::string::npos ? std::string() : Url.substr(0, Slash + 1);
    ParseStyleSheet(NormaliseLineEnds(Text), Styles(), SheetDir);
  } catch (const std::exception&) {
    return;
  }
  // Rules for the body count when nothing has been shown yet.
  if (!FBodyTagSeen && BodyStillEmpty()) MakeBody(nullptr);
}

void THtmlParser::DoStyle() {
  ParseStyleSheet(FScanner.ReadStyleSheet(), Styles());
  Next();
  if (Sy() == syStyleEnd) Next();
  if (!FBodyTagSeen && BodyStillEmpty()) MakeBody(nullptr);
}

void THtmlParser::DoMeta() {
  const std::string HttpEq = AttrText(atHttpEquiv), Name = AttrText(atName), Content = AttrText(atContent);
  if (LowerCase(Trim(HttpEq)) == "content-type") {
    bool EucJp = false;
    const int CharSet = MetaCharSet(LowerCase(Content), EucJp);
    if (CharSet >= 0) SetCharSetEverywhere(CharSet);
    // Nothing after the tag has been read yet: the rest converts from here on.
    if (EucJp) FScanner.ConvertRestFromEucJp();
  }
  if (FHandlers.OnMeta) FHandlers.OnMeta(HttpEq, Name, Content);
  Next();
}

void THtmlParser::DoBgSound() {
  if (FHandlers.OnSound && Attr(atSrc)) {
    int Loop = 1;
    if (const TAttribute* L = Attr(atLoop)) Loop = AttrLower(atLoop) == "infinite" ? -1 : L->Value;
    FHandlers.OnSound(Trim(AttrText(atSrc)), Loop, false);
  }
  Next();
}

void THtmlParser::DoScript() {
  const std::string Name = AttrText(atName), Language = AttrText(atLanguage);
  const std::string Script = FScanner.ReadScript();
  if (FDoc.OnScript) FDoc.OnScript(Name, Language, Script);
  Next();
  if (Sy() == syScriptEnd) Next();
}

} // namespace sumtrace
