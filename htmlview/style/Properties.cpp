// The style of one element.

#include "htmlview/style/Properties.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "htmlview/style/Colors.h"
#include "htmlview/style/StyleList.h"
#include "htmlview/style/Units.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// The order must match TPropIndices: PropIndex returns positions in this table, and GetBoxValues
// relies on the four sides lying top, right, bottom, left at consecutive indices.
const char* const PropNames[piPropCount] = {
    "font-family", "font-size", "font-style", "font-weight", "text-align", "text-decoration", "border-style",
    "color", "background-color", "border-color",
    "margin-top", "margin-right", "margin-bottom", "margin-left",
    "padding-top", "padding-right", "padding-bottom", "padding-left",
    "border-top-width", "border-right-width", "border-bottom-width", "border-left-width",
    "border-top-style", "border-right-style", "border-bottom-style", "border-left-style",
    "width", "height", "top", "left", "visibility", "line-height",
    "background-image", "background-position", "background-repeat", "vertical-align", "position", "z-index",
    "list-style-type", "list-style-image", "float", "clear", "text-indent",
    "page-break-before", "page-break-after", "page-break-inside", "text-transform", "display"};

// What a child takes over from its parent.
bool Inherited(int I) {
  // Every index not listed (margins, paddings, borders, box sizes, backgrounds, float, display and
  // so on) starts a child as not set.
  switch (I) {
    case piFontFamily: case piFontSize: case piFontStyle: case piFontWeight: case piTextAlign:
    case piTextDecoration: case piColor: case piVisibility: case piLineHeight: case piZIndex:
    case piListStyleType: case piListStyleImage: case piTextIndent: case piTextTransform:
      return true;
    default:
      return false;
  }
}

// Matching is exact on the lower-cased text; "none" and any unknown text give bssNone.
TBorderStyle BorderStyleOf(const std::string& S) {
  static const std::pair<const char*, TBorderStyle> Names[] = {
      {"solid", bssSolid}, {"inset", bssInset}, {"outset", bssOutset}, {"dashed", bssDashed},
      {"dotted", bssDotted}, {"double", bssDouble}, {"groove", bssGroove}};
  for (const auto& [N, V] : Names)
    if (S == N) return V;
  return bssNone;
}

} // namespace

const char* PropName(TPropIndices Index) {
  // An index out of range gives an empty name rather than reading past the table.
  return Index < piPropCount ? PropNames[Index] : "";
}

int PropIndex(const std::string& Name) {
  // A linear search; unknown names give -1, which AssignCss and AddModifyProp use to ignore the
  // property.
  for (int I = 0; I < piPropCount; ++I)
    if (Name == PropNames[I]) return I;
  return -1;
}

const std::string& TextOf(const TPropValue& V) {
  // A static empty string lets callers hold the returned reference for values that are not text.
  static const std::string Empty;
  return IsText(V) ? std::get<std::string>(V) : Empty;
}

double NumberOf(const TPropValue& V, double Default) {
  if (IsInt(V)) return std::get<int>(V);
  if (IsDouble(V)) return std::get<double>(V);
  if (IsText(V)) {
    char* End = nullptr;
    const char* S = std::get<std::string>(V).c_str();
    // strtod reads a leading number, so "50%" gives 50 and "700" gives 700; text with no leading
    // number such as "bold" gives Default.
    const double D = std::strtod(S, &End);
    if (End != S) return D;
  }
  return Default;
}

TProperties::TProperties(const TProperties& O) { *this = O; }

TProperties& TProperties::operator=(const TProperties& O) {
  // Without this check, a self-assignment would copy each member onto itself for nothing.
  if (this == &O) return *this;
  for (int I = 0; I < piPropCount; ++I) Props[I] = O.Props[I];
  PropTag = O.PropTag, PropClass = O.PropClass, PropID = O.PropID, PropPseudo = O.PropPseudo;
  PropTitle = O.PropTitle;
  PropStyle = O.PropStyle;
  CharSet = O.CharSet;
  FStyles = O.FStyles;
  // The cached font and em size are copied as they are; they stay valid because FStyles, and so
  // the font cache they came from, is copied too.
  FFont = O.FFont;
  FEmSize = O.FEmSize;
  FHasLinkFonts = O.FHasLinkFonts;
  FLinkInfo = O.FLinkInfo;
  FLinkFonts = O.FLinkFonts;
  return *this;
}

void TProperties::Inherit(const TProperties& Parent) {
  // Every property is overwritten, so nothing left over from an earlier use of this object
  // survives.
  for (int I = 0; I < piPropCount; ++I) Props[I] = Inherited(I) ? Parent.Props[I] : TPropValue{};
  CharSet = Parent.CharSet;
  FStyles = Parent.FStyles;
  FHasLinkFonts = Parent.FHasLinkFonts;
  FLinkInfo = Parent.FLinkInfo;
  // Only the link font pointers are cleared; LinkFonts rebuilds them from the inherited FLinkInfo
  // when first asked.
  FLinkFonts = {};
  ResetFont();
}

void TProperties::Merge(const TProperties& Source) {
  for (int I = 0; I < piPropCount; ++I)
    if (IsSet(Source.Props[I])) Props[I] = Source.Props[I];
  // Any merged value may change the font, so the cached font and em size are dropped.
  ResetFont();
}

void TProperties::AssignCss(const std::string& Name, const std::string& RawValue) {
  const int Index = PropIndex(Name);
  if (Index < 0) return;
  std::string Value = LowerCase(Trim(RawValue));
  // One pair of matching quotes around the whole value is removed: "'Arial'" becomes "arial".
  if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
    Value = Value.substr(1, Value.size() - 2);
  TColor C;
  switch (Index) {
    case piColor:
      // An unparsable colour keeps the previous value, while the background and border colours
      // below store clNone.
      if (ColorFromString(Value, false, C)) Props[Index] = static_cast<int>(C);
      break;
    case piBackgroundColor:
    case piBorderColor:
      Props[Index] = static_cast<int>(ColorFromString(Value, false, C) ? C : clNone);
      break;
    case piVisibility:
      // Any other visibility text is ignored and the earlier value stays.
      if (Value == "visible" || Value == "hidden") Props[Index] = Value;
      break;
    case piTextTransform:
      Props[Index] = static_cast<int>(Value == "uppercase" ? txUpper : Value == "lowercase" ? txLower : txNone);
      break;
    case piBorderStyle:
      Props[Index] = Value;
      // The shorthand sets all four sides as well.
      for (int S = piBorderTopStyle; S <= piBorderLeftStyle; ++S) Props[S] = Value;
      break;
    case piBorderTopStyle: case piBorderRightStyle: case piBorderBottomStyle: case piBorderLeftStyle:
      Props[Index] = Value;
      // A single side also overwrites the shorthand, so the last side assigned is the style
      // GetBoxValues uses for all four sides.
      Props[piBorderStyle] = Value;
      break;
    default:
      Props[Index] = Value;
  }
  ResetFont();
}

double TProperties::FontSizePt(double DefaultPt) const {
  const TPropValue& V = Props[piFontSize];
  if (IsDouble(V)) return std::get<double>(V);
  // A text size is not read here and gives DefaultPt; ElementProps converts text sizes to points
  // before they are stored.
  if (IsInt(V) && std::get<int>(V) != IntNull) return std::get<int>(V);
  return DefaultPt;
}

ThtFontInfo TProperties::FontInfo() const {
  ThtFontInfo I;
  const double DefPt = FStyles ? FStyles->Defaults().DefFontSize : 12;
  const std::string Family = TextOf(Props[piFontFamily]);
  if (FStyles) I.Name = FStyles->Fonts().FirstInstalled(Family);
  // No installed family in the list, or no style list, falls back to the platform's default face.
  if (I.Name.empty()) I.Name = TFont().Name();   // the platform's default face
  I.Size = FontSizePt(DefPt);
  const TPropValue& W = Props[piFontWeight];
  const std::string& WT = TextOf(W);
  // Any weight text containing "bold" (so "bolder" too) or a number of 600 or more is bold: "600"
  // is bold, "500" is not.
  if (WT.find("bold") != std::string::npos || NumberOf(W, 0) > 599) I.Style.Include(fsBold);
  const std::string& ST = TextOf(Props[piFontStyle]);
  if (ST == "italic" || ST == "oblique") I.Style.Include(fsItalic);
  const std::string& D = TextOf(Props[piTextDecoration]);
  if (D == "underline") I.Style.Include(fsUnderline);
  if (D == "line-through") I.Style.Include(fsStrikeOut);
  I.Color = GetColor(piColor, clBlack);
  I.BgColor = GetColor(piBackgroundColor, clNone);
  I.CharSet = CharSet;
  // A face whose name contains "dings" is always built with CharSet 1, whatever the element's
  // character set.
  if (LowerCase(I.Name).find("dings") != std::string::npos) I.CharSet = 1;
  return I;
}

const TMyFont* TProperties::GetFont() const {
  // The font is cached in the mutable FFont until ResetFont clears it; without a style list no
  // font is built and null is returned.
  if (!FFont && FStyles) FFont = FStyles->Fonts().Get(FontInfo());
  return FFont;
}

double TProperties::EmSize() const {
  if (FEmSize < 0) {
    const TMyFont* F = GetFont();
    // For example a font 16 pixels high with 3 of internal leading gives an em of 13; without a
    // font 12 is used.
    FEmSize = F ? F->Metrics().Height - F->Metrics().InternalLeading : 12;
  }
  return FEmSize;
}

void TProperties::SetLinkFontInfo(const TFontInfoArray& Info) {
  FHasLinkFonts = true;
  FLinkInfo = Info;
  FLinkFonts = {};
}

std::array<const TMyFont*, 4> TProperties::LinkFonts() const {
  // All four fonts are fetched together on the first call, so checking the first slot is enough to
  // tell whether they are built.
  if (FHasLinkFonts && FStyles && !FLinkFonts[0])
    for (size_t I = 0; I < 4; ++I) FLinkFonts[I] = FStyles->Fonts().Get(FLinkInfo[I]);
  return FLinkFonts;
}

TColor TProperties::GetColor(TPropIndices I, TColor Default) const {
  const TPropValue& V = Props[I];
  // Integers are colours already, stored so by AssignCss or the default sheet; IntNull means not
  // set.
  if (IsInt(V) && std::get<int>(V) != IntNull) return static_cast<TColor>(std::get<int>(V));
  if (IsText(V)) {
    TColor C;
    // Text colours are parsed without requiring a leading "#".
    if (ColorFromString(std::get<std::string>(V), false, C)) return C;
  }
  return Default;
}

TAlignmentType TProperties::GetTextAlign() const {
  const std::string& S = TextOf(Props[piTextAlign]);
  if (S == "left") return ALeft;
  if (S == "center" || S == "middle") return ACenter;
  if (S == "right") return ARight;
  if (S == "justify") return AJustify;
  return ANone;
}

TAlignmentType TProperties::GetFloat() const {
  const std::string& S = TextOf(Props[piFloat]);
  return S == "left" ? ALeft : S == "right" ? ARight : ANone;
}

TClearAttrType TProperties::GetClear() const {
  const std::string& S = TextOf(Props[piClear]);
  if (S == "left") return clrLeft;
  if (S == "right") return clrRight;
  // "all" is taken the same as "both".
  if (S == "both" || S == "all") return clrAll;
  return clrNone;
}

TPositionType TProperties::GetPosition() const {
  const std::string& S = TextOf(Props[piPosition]);
  return S == "relative" ? posRelative : S == "absolute" ? posAbsolute : posStatic;
}

TDisplayType TProperties::GetDisplay() const {
  const std::string& S = TextOf(Props[piDisplay]);
  if (S == "none") return pdNone;
  if (S == "block") return pdBlock;
  if (S == "inline") return pdInline;
  if (S == "list-item") return pdListItem;
  return pdUnassigned;
}

TListStyleType TProperties::GetListStyleType() const {
  static const std::pair<const char*, TListStyleType> Names[] = {
      {"blank", lsBlank},           {"disc", lsDisc},               {"circle", lsCircle},
      {"square", lsSquare},         {"decimal", lsDecimal},         {"lower-alpha", lsLowerAlpha},
      {"upper-alpha", lsUpperAlpha}, {"lower-roman", lsLowerRoman}, {"upper-roman", lsUpperRoman},
      {"none", lsNone}};
  const std::string& S = TextOf(Props[piListStyleType]);
  for (const auto& [N, V] : Names)
    if (S == N) return V;
  // Unknown texts also give lsBlank.
  return lsBlank;
}

TAlignmentType TProperties::GetVertAlign() const {
  const std::string& S = TextOf(Props[piVerticalAlign]);
  if (S == "super") return ATop;
  if (S == "sub") return ABottom;
  return ANone;
}

TTextTransform TProperties::GetTextTransform() const {
  const int V = IntOf(Props[piTextTransform]);
  // AssignCss stores text-transform as an integer; any other integer reads as txNone.
  return V == txUpper ? txUpper : V == txLower ? txLower : txNone;
}

bool TProperties::IsHidden() const {
  return TextOf(Props[piVisibility]) == "hidden";
}

int TProperties::GetLineHeight(int NormalHeight) const {
  const TPropValue& V = Props[piLineHeight];
  // Not set or "normal" gives IntNull, leaving the caller to use its own spacing.
  if (!IsSet(V) || TextOf(V) == "normal") return IntNull;
  // A stored integer is taken as pixels without conversion.
  if (IsInt(V)) return std::get<int>(V);
  return LengthConv(TextOf(V), true, NormalHeight, EmSize(), ExSize(), IntNull);
}

int TProperties::GetTextIndent(int Width) const {
  const TPropValue& V = Props[piTextIndent];
  if (IsInt(V)) return std::get<int>(V) == IntNull ? 0 : std::get<int>(V);
  const std::string& S = TextOf(V);
  if (S.empty()) return 0;
  // Percentages are capped at 90: with Width 600, "50%" gives 300 and "120%" gives 540.
  if (S.back() == '%') {
    const double P = std::min(90.0, NumberOf(V, 0));
    return static_cast<int>(Width * P / 100);
  }
  return LengthConv(S, false, Width, EmSize(), ExSize(), 0);
}

TBoxValues TProperties::GetBoxValues() const {
  TBoxValues B;
  for (int I = 0; I < 4; ++I) {
    // The index arithmetic relies on each group of four sides being consecutive in TPropIndices.
    B.Margin[I] = Props[piMarginTop + I];
    B.Padding[I] = Props[piPaddingTop + I];
    B.Border[I] = Props[piBorderTopWidth + I];
  }
  B.Width = Props[piWidth];
  B.Height = Props[piHeight];
  B.Top = Props[piTop];
  B.Left = Props[piLeft];
  // Only the shorthand style is read, so all four sides share one style.
  B.BorderStyle = BorderStyleOf(TextOf(Props[piBorderStyle]));
  B.BorderColor = GetColor(piBorderColor, clNone);
  // A border style without a width draws the medium width.
  if (B.BorderStyle != bssNone)
    for (auto& W : B.Border)
      if (!IsSet(W)) W = std::string("medium");
  return B;
}

TBoxPixels TProperties::ConvertBox(const TBoxValues& V, int Width, double EmSize, double ExSize) {
  TBoxPixels P;
  auto Length = [&](const TPropValue& X, int Default) {
    const int R = ValueToPixels(X, Width, EmSize, ExSize, Default);
    // A conversion giving IntNull is replaced by the default, so Auto survives for width, height,
    // top and left.
    return R == IntNull ? Default : R;
  };
  for (int I = 0; I < 4; ++I) {
    P.Margin[I] = Length(V.Margin[I], 0);
    // Margins may be negative, but paddings are clamped to 0.
    P.Padding[I] = std::max(0, Length(V.Padding[I], 0));
    // Without a border style every border is 0, whatever width was given.
    P.Border[I] = V.BorderStyle == bssNone ? 0 : BorderWidthToPixels(V.Border[I], EmSize, ExSize);
  }
  P.Width = Length(V.Width, Auto);
  P.Height = Length(V.Height, Auto);
  P.Top = Length(V.Top, Auto);
  P.Left = Length(V.Left, Auto);
  return P;
}

} // namespace sumtrace
