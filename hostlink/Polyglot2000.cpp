/*
 * Loads "[key]=text|$$" entries from a stream into the parallel KeyList and TextList, and looks
 * texts up with numbered argument substitution. It also walks components and their text,
 * collection, scale and string-list properties, replacing prefixed strings with translations. On
 * load, keys are lowercased and their whitespace collapsed, and values are flattened and get the
 * application name filled in. When AutoCreateItlFile is set, keys that aren't found are collected,
 * and the destructor writes them together with the loaded entries unless WriteItlFile has already
 * run.
 */
#include "hostlink/Polyglot2000.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Collection.h"
#include "platform/core/StrUtils.h"
#include "platform/core/Strings.h"
#include "platform/os/ProgramPath.h"
#include "widgets/TextHelpers.h"

namespace sumtrace {

namespace {
const std::string EndMarker = "|$$";
}

// For example, "/opt/app/tool.exe" gives "/opt/app/tool.itl", while "/opt/.hidden" has its dot
// right after the slash, so it counts as having no extension and gives "/opt/.hidden.itl".
std::string ItlFileNameFor(const std::string& ProgramFile) {
  size_t Slash = ProgramFile.rfind('/');
  size_t Dot = ProgramFile.rfind('.');
  bool HasExt = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash + 1);
  return (HasExt ? ProgramFile.substr(0, Dot) : ProgramFile) + ".itl";
}

// For example, "  Save\r\nFile" becomes "save file", because leading and repeated spaces are
// dropped; a single trailing space is kept.
std::string NormaliseItlKey(const std::string& Key) {
  std::string R;
  for (char C : LowerCase(Key)) {
    if (C == '\r' || C == '\n' || C == '\t') C = ' ';
    if (C == ' ' && (R.empty() || R.back() == ' ')) continue;
    R += C;
  }
  return R;
}

std::string ProcessItlValue(const std::string& Value, const std::string& AppName) {
  std::string R = Value;
  // Real line breaks are flattened first, so that only written "\n" escapes become line breaks.
  std::replace(R.begin(), R.end(), '\r', ' ');
  std::replace(R.begin(), R.end(), '\n', ' ');
  R = ReplaceAllOccurrences(R, "\\n", "\n", false);
  return ReplaceAllOccurrences(R, "<%APPNAME%>", AppName, true);
}

TPolyglot2000::TPolyglot2000(const std::string& AAppName) : AppName(AAppName) {}

TPolyglot2000::~TPolyglot2000() {
  // Errors are only reported here, because an exception leaving a destructor would end the
  // process.
  if (!AutoCreateItlFile || FWritten) return;
  try {
    WriteItlFile();
  } catch (const Exception& E) {
    std::fprintf(stderr, "%s\n", E.Message().c_str());
  }
}

void TPolyglot2000::LoadFromStream(TStream& Stream) {
  KeyList.clear();
  TextList.clear();
  // The lists are cleared and reading starts at position 0, so a second load replaces the entries
  // rather than appending to them.
  Stream.SetPosition(0);
  for (;;) {
    int Found = -1;
    std::string Entry = ReadStreamUntil(Stream, EndMarker, Found);
    // The loop stops once the read no longer reports the marker as found, so trailing text without
    // a marker is dropped.
    if (Found != 0) break;
    // The entry ends with the marker; the key sits between the first "[" and the
    // first "]=". Entries without that shape (never written by a translator's
    // tools) are skipped.
    size_t P3 = Entry.size() - EndMarker.size();
    size_t P1 = Entry.find('[');
    size_t P2 = Entry.find("]=");
    if (P1 == std::string::npos || P2 == std::string::npos || P2 < P1 || P2 > P3) continue;
    KeyList.push_back(NormaliseItlKey(Entry.substr(P1 + 1, P2 - P1 - 1)));
    TextList.push_back(ProcessItlValue(Entry.substr(P2 + 2, P3 - P2 - 2), AppName));
  }
}

std::string TPolyglot2000::Translate(const std::string& Key, const std::vector<std::string>& Args) {
  // Lookup only lowercases the key, so a key holding line breaks or double spaces will not match
  // its loaded, collapsed form.
  const std::string K = LowerCase(Key);
  std::string Result;
  auto It = std::find(KeyList.begin(), KeyList.end(), K);
  if (It != KeyList.end()) {
    Result = TextList[static_cast<size_t>(It - KeyList.begin())];
  } else {
    Result = Key;
    if (AutoCreateItlFile) {
      // Each missing key is recorded once, in its original case, with the key itself as its text.
      std::string Line = "[" + Key + "]=" + Key + EndMarker;
      if (std::find(ItlLines.begin(), ItlLines.end(), Line) == ItlLines.end()) ItlLines.push_back(Line);
    }
  }
  // Placeholders are replaced in order, so with Args {"<%2%>", "x"}, "<%1%>" becomes "x".
  for (size_t N = 1; N <= Args.size(); ++N)
    Result = ReplaceAllOccurrences(Result, "<%" + std::to_string(N) + "%>", Args[N - 1], true);
  return Result;
}

void TPolyglot2000::TranslateComponent(TComponent* Component) {
  if (!Component) return;
  TranslateObject(Component);
  for (int I = 0; I < Component->ComponentCount(); ++I) TranslateComponent(Component->Components(I));
}

void TPolyglot2000::TranslateObject(TObject* Object) {
  if (!Object) return;
  auto HasPrefix = [this](const std::string& S) { return S.compare(0, Prefix.size(), Prefix) == 0; };
  for (const TPropInfo* P : Object->ClassType().AllProperties()) {
    if (P->Kind == pkText) {
      // The Name property is never translated, and properties lacking either accessor are skipped.
      if (P->Name == "Name" || !P->GetText || !P->SetText) continue;
      std::string Value = P->GetText(*Object);
      if (HasPrefix(Value)) P->SetText(*Object, Translate(Value.substr(Prefix.size())));
    } else if (P->Kind == pkObject && P->GetObject) {
      TObject* Sub = P->GetObject(*Object);
      if (!Sub) continue;
      // Only collections, scale settings and string lists are entered; any other sub-object is
      // left untouched.
      if (auto* Items = dynamic_cast<TCollection*>(Sub)) {
        for (int I = 0; I < Items->Count(); ++I) TranslateObject(Items->Items(I));
      } else if (Sub->ClassType().InheritsFrom("TScaleProps")) {
        TranslateObject(Sub);
      } else if (auto* Lines = dynamic_cast<TStrings*>(Sub)) {
        for (int I = Lines->Count() - 1; I >= 0; --I)
          if (HasPrefix(Lines->Strings(I)))
            Lines->SetStrings(I, Translate(Lines->Strings(I).substr(Prefix.size())));
      }
    }
  }
}

std::string TPolyglot2000::ItlFileName() const { return ExtractFileName(ItlFileNameFor(ProgramPath())); }

void TPolyglot2000::WriteItlFile() {
  std::string Data;
  for (const std::string& L : ItlLines) Data += L + "\r\n";
  // Unmatched keys come first and the loaded entries follow, each line ending in CRLF; FWritten
  // stops the destructor from writing the file again.
  for (size_t I = 0; I < KeyList.size(); ++I) Data += "[" + KeyList[I] + "]=" + TextList[I] + EndMarker + "\r\n";
  WriteFileAtomically(ItlFileName(), Data);
  FWritten = true;
}

} // namespace sumtrace
