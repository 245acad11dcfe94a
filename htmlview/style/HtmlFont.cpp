// Fonts of a document and their measuring tables.

#include "htmlview/style/HtmlFont.h"

#include <cmath>

#include "platform/core/CodePage.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

TFontMeasure::TFontMeasure(const TFont& Font) {
  // The engine instance may be null; every later use checks FInstance before asking it for metrics
  // or advances.
  FInstance = TFontEngine::Instance().Get(Font);
  FCharSet = Font.CharSet();
  // -1 marks a character not measured yet; Advance calls Fill for it on first use.
  FAdvance.fill(-1);
  if (FInstance) FMetrics = FInstance->Metrics();
  const int CodePage = CharSetToCodePage(FCharSet);
  // Double-byte code pages cannot be measured one byte at a time.
  FSingleByte = !(CodePage == 932 || CodePage == 936 || CodePage == 949 || CodePage == 950 || CodePage == 1361);
  // All 256 bytes are converted in one call and their code points kept, so Fill never converts
  // text; a byte the conversion gives no code point for is measured as '?'.
  if (FSingleByte) {
    std::string All(256, '\0');
    for (int I = 0; I < 256; ++I) All[static_cast<size_t>(I)] = static_cast<char>(I);
    const std::vector<uint32_t> Cps = TextToCodePoints(All, FCharSet);
    for (size_t I = 0; I < 256; ++I) FCodePoints[I] = I < Cps.size() ? Cps[I] : static_cast<uint32_t>('?');
  }
}

// Stores the advance so each character of the code page is measured at most once per measure;
// without an engine instance the width is 0.
int TFontMeasure::Fill(unsigned char C) const {
  const int A = FInstance ? FInstance->Advance(FCodePoints[C]) : 0;
  FAdvance[C] = static_cast<int16_t>(A);
  return A;
}

int TFontMeasure::Width(const char* S, int N) const {
  // An empty or negative count gives 0, with no overhang added.
  if (N <= 0) return 0;
  int W = 0;
  if (FSingleByte) {
    for (int I = 0; I < N; ++I) W += Advance(static_cast<unsigned char>(S[I]));
  } else if (FInstance) {
    for (uint32_t Cp : TextToCodePoints(std::string(S, static_cast<size_t>(N)), FCharSet)) W += FInstance->Advance(Cp);
  }
  // The overhang is added once per call, not per character.
  return W + FMetrics.Overhang;
}

namespace {

// The key holds only what changes the measure (lower-cased name, pixel height, bold, italic,
// character set), so fonts that differ only in colour, underline or strike-out share one
// TFontMeasure.
std::string FaceKey(const ThtFontInfo& I, int Height) {
  std::string K = LowerCase(I.Name);
  K += '|';
  K += std::to_string(Height);
  K += I.Style.Contains(fsBold) ? 'b' : '-';
  K += I.Style.Contains(fsItalic) ? 'i' : '-';
  K += '|';
  K += std::to_string(I.CharSet);
  return K;
}

// Generic family names of style sheets, mapped to faces that are always there.
std::string GenericFamily(const std::string& Name) {
  if (SameText(Name, "sans-serif")) return "Arial";
  if (SameText(Name, "serif")) return "Times New Roman";
  if (SameText(Name, "monospace")) return "Courier New";
  return {};
}

} // namespace

const TMyFont* TFontCache::Get(const ThtFontInfo& Info) {
  // Sizes are rounded to whole points, half away from zero: 10.5 becomes 11, so 10.5 and 11 share
  // one font.
  const int Points = static_cast<int>(std::lround(Info.Size));
  // A throw-away font converts the point size to the pixel height that the face key uses.
  TFont Probe;
  Probe.SetSize(Points);
  const std::string Face = FaceKey(Info, Probe.Height());
  // The full key adds underline, strike-out and both colours to the face key, so each distinct
  // look gets its own TMyFont.
  std::string Key = Face;
  Key += Info.Style.Contains(fsUnderline) ? 'u' : '-';
  Key += Info.Style.Contains(fsStrikeOut) ? 's' : '-';
  Key += std::to_string(Info.Color) + '|' + std::to_string(Info.BgColor);
  auto It = FFonts.find(Key);
  if (It != FFonts.end()) return It->second.get();

  auto F = std::make_unique<TMyFont>();
  F->Font.SetName(Info.Name);
  F->Font.SetSize(Points);
  F->Font.SetStyle(Info.Style);
  F->Font.SetColor(Info.Color);
  F->Font.SetCharSet(Info.CharSet);
  F->BgColor = Info.BgColor;
  // SizePt keeps the unrounded size, while the canvas font gets the rounded Points.
  F->SizePt = Info.Size;
  auto M = FMeasures.find(Face);
  if (M == FMeasures.end()) M = FMeasures.emplace(Face, std::make_unique<TFontMeasure>(F->Font)).first;
  F->Measure = M->second.get();
  // The returned pointer is owned by the cache and lives as long as it does.
  return FFonts.emplace(Key, std::move(F)).first->second.get();
}

std::string TFontCache::FirstInstalled(const std::string& FamilyList) {
  // Each distinct list is resolved once; an empty result is remembered too.
  auto Known = FFirstInstalled.find(FamilyList);
  if (Known != FFirstInstalled.end()) return Known->second;
  std::string Result;
  size_t Start = 0;
  // The <= test lets the part after the last comma be read; the loop ends at the first installed
  // name. For "'Foo', serif" it tries Foo, then Times New Roman.
  while (Start <= FamilyList.size() && Result.empty()) {
    size_t Comma = FamilyList.find(',', Start);
    if (Comma == std::string::npos) Comma = FamilyList.size();
    std::string Name = Trim(FamilyList.substr(Start, Comma - Start));
    if (Name.size() >= 2 && (Name.front() == '"' || Name.front() == '\'') && Name.back() == Name.front())
      Name = Trim(Name.substr(1, Name.size() - 2));
    Start = Comma + 1;
    if (Name.empty()) continue;
    const std::string Generic = GenericFamily(Name);
    if (!Generic.empty()) Name = Generic;
    auto It = FInstalled.find(LowerCase(Name));
    if (It == FInstalled.end())
      It = FInstalled.emplace(LowerCase(Name), TFontEngine::Instance().FamilyInstalled(Name)).first;
    // The result is the name as written (or its generic face), not the lower-cased key.
    if (It->second) Result = Name;
  }
  FFirstInstalled.emplace(FamilyList, Result);
  return Result;
}

} // namespace sumtrace
