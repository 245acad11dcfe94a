// Units of style values.

#include "htmlview/style/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// Splits "12.5pt" into 12.5 and "pt". The number is read up to the first character
// that is not part of it ("e" ends it too, so "1em" is 1 and "em").
bool SplitNumber(const std::string& Text, double& Value, std::string& Unit) {
  // A sign alone or a text without digits or dots gives false. strtod reads the longest number in
  // the prefix, so "1.2.3" reads 1.2. Example: " 12 PT " gives 12 and "pt".
  const std::string S = Trim(Text);
  size_t I = 0;
  if (I < S.size() && (S[I] == '-' || S[I] == '+')) ++I;
  const size_t DigitsFrom = I;
  while (I < S.size() && ((S[I] >= '0' && S[I] <= '9') || S[I] == '.')) ++I;
  if (I == DigitsFrom) return false;
  Value = std::strtod(S.substr(0, I).c_str(), nullptr);
  Unit = LowerCase(Trim(S.substr(I)));
  return true;
}

} // namespace

// "smaller" and "larger" scale the parent (12pt gives 9pt or 15pt). The keywords scale DefaultPt
// (12pt gives medium 14.4pt). A text that is no number, or has an unknown unit, gives DefaultPt.
double FontSizeConv(const std::string& Value, double ParentPt, double DefaultPt) {
  const std::string S = LowerCase(Trim(Value));
  if (S == "smaller") return ParentPt * 0.75;
  if (S == "larger") return ParentPt * 1.25;
  static const std::pair<const char*, double> Keywords[] = {
      {"xx-small", 1 / 1.5}, {"x-small", 1 / 1.2}, {"small", 1.0}, {"medium", 1.2},
      {"large", 1.5},       {"x-large", 2.0},     {"xx-large", 3.0}};
  for (const auto& [Name, Factor] : Keywords)
    if (S == Name) return DefaultPt * Factor;
  double V;
  std::string Unit;
  if (!SplitNumber(S, V, Unit)) return DefaultPt;
  constexpr double Ppi = HtmlPixelsPerInch;
  if (Unit == "in") return V * 72;
  if (Unit == "cm") return V * 72 / 2.54;
  if (Unit == "mm") return V * 72 / 25.4;
  if (Unit == "pt") return V;
  // A plain number counts as pixels: "16px" and "16" are both 16 × 72 / 96 = 12pt.
  if (Unit == "px" || Unit.empty()) return V * 72 / Ppi;
  if (Unit == "pc") return V * 12;
  // Relative units take the parent: with a parent of 10pt, "1.5em" and "150%" give 15pt, and "ex"
  // is half an em.
  if (Unit == "em") return V * ParentPt;
  if (Unit == "ex") return V * ParentPt / 2;
  if (Unit == "%") return V * ParentPt / 100;
  return DefaultPt;
}

// Physical units go through 96 pixels per inch: "12pt" gives 16px, "1in" gives 96px and "2pc"
// gives 32px. With Relative, "0.5" against a Reference of 200 gives 100.
int LengthConv(const std::string& Value, bool Relative, int Reference, double EmSize, double ExSize, int Default) {
  double V;
  std::string Unit;
  if (!SplitNumber(Value, V, Unit)) return Default;
  constexpr double Ppi = HtmlPixelsPerInch;
  double R;
  if (Unit.empty())
    R = Relative ? V * Reference : V;
  else if (Unit == "in")
    R = V * Ppi;
  else if (Unit == "cm")
    R = V * Ppi / 2.54;
  else if (Unit == "mm")
    R = V * Ppi / 25.4;
  else if (Unit == "pt")
    R = V * Ppi / 72;
  else if (Unit == "px")
    R = V;
  else if (Unit == "pc")
    R = V * Ppi / 6;
  else if (Unit == "em")
    R = V * EmSize;
  else if (Unit == "ex")
    R = V * ExSize;
  else if (Unit == "%")
    R = V * Reference / 100;
  else
    return Default;
  // lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(R));
}

int ValueToPixels(const TPropValue& Value, int Reference, double EmSize, double ExSize, int Default) {
  // Integers, including IntNull and Auto, are returned as stored.
  if (IsInt(Value)) return std::get<int>(Value);
  if (IsDouble(Value)) return static_cast<int>(std::lround(std::get<double>(Value)));
  if (IsText(Value)) {
    const std::string& S = std::get<std::string>(Value);
    if (S == "auto") return Auto;
    // Relative is false here, so a plain numeric text counts as pixels, not as a multiple of
    // Reference.
    return LengthConv(S, false, Reference, EmSize, ExSize, Default);
  }
  return Default;
}

int BorderWidthToPixels(const TPropValue& Value, double EmSize, double ExSize) {
  if (IsText(Value)) {
    const std::string& S = std::get<std::string>(Value);
    // The keywords give fixed widths of 2, 4 and 6 pixels.
    if (S == "thin") return 2;
    if (S == "medium") return 4;
    if (S == "thick") return 6;
  }
  // The Reference is 0, so a percentage width comes out as 0. A value that is not set, IntNull,
  // Auto or a negative width all give 0.
  const int V = ValueToPixels(Value, 0, EmSize, ExSize, 0);
  return V == IntNull || V == Auto || V < 0 ? 0 : V;
}

// Example: DefFontSize 10 and size 5 give 10 × 18 / 12 = 15pt. With DefFontSize 12, size 3 gives
// 12pt, or 10pt inside preformatted text. Size 0 is clamped to 1 and size 9 to 7.
double HtmlFontSizePt(int SizeIndex, int DefFontSize, bool Preformatted) {
  static const int Normal[7] = {8, 10, 12, 14, 18, 24, 36};
  static const int Pre[7] = {7, 8, 10, 12, 15, 20, 30};
  const int N = std::clamp(SizeIndex, 1, 7) - 1;
  return static_cast<double>(DefFontSize) * (Preformatted ? Pre[N] : Normal[N]) / 12;
}

int MetaCharSet(const std::string& Content, bool& EucJp) {
  static const std::pair<const char*, int> Names[] = {
      {"1252", 0},        {"8859-1", 0},       {"1253", 161},    {"8859-7", 161},   {"1250", 238},
      {"8859-2", 238},    {"1251", 204},       {"8859-5", 204},  {"koi", 204},      {"866", 204},
      {"1254", 162},      {"8859-3", 162},     {"8859-9", 162},  {"1257", 186},     {"8859-4", 186},
      {"932", 128},       {"949", 129},        {"936", 134},     {"950", 136},      {"1255", 177},
      {"1256", 178},      {"1258", 163},       {"874", 222},     {"ansi", 0},       {"default", 1},
      {"symbol", 2},      {"shiftjis", 128},   {"shift_jis", 128}, {"x-sjis", 128}, {"hangeul", 129},
      {"gb2312", 134},    {"big5", 136},       {"oem", 255},     {"johab", 130},    {"hebrew", 177},
      {"arabic", 178},    {"greek", 161},      {"turkish", 162}, {"vietnamese", 163}, {"thai", 222},
      {"easteurope", 238}, {"russian", 204},   {"euc-kr", 129},  {"5601", 129},     {"euc-jp", 128},
  };
  // Cleared first, so EucJp is false whenever another name or no name matches.
  EucJp = false;
  // Names are searched as substrings in the table's order and the first one found wins.
  for (const auto& [Name, CharSet] : Names)
    if (Content.find(Name) != std::string::npos) {
      EucJp = std::strcmp(Name, "euc-jp") == 0;
      return CharSet;
    }
  // -1 tells the caller that no character set was named.
  return -1;
}

} // namespace sumtrace
