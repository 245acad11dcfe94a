#pragma once
// The vocabulary shared by style sheets, element properties and layout: the 48
// property indexes, the special integer values and the property value variant.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/gfx/Color.h"

namespace sumtrace {

// Special integer values of properties and lengths.
constexpr int IntNull = -12345678;        // not set (converts to 0)
constexpr int AutoParagraph = -12348766;  // the automatic vertical margin of paragraphs and lists (14 px)
constexpr int Auto = -12348765;           // an automatic length (width, height, top, left, margins)
constexpr int AutoParagraphMargin = 14;   // what AutoParagraph converts to

// Property indexes, in their fixed order.
enum TPropIndices : uint8_t {
  piFontFamily, piFontSize, piFontStyle, piFontWeight, piTextAlign, piTextDecoration, piBorderStyle,
  piColor, piBackgroundColor, piBorderColor,
  piMarginTop, piMarginRight, piMarginBottom, piMarginLeft,
  piPaddingTop, piPaddingRight, piPaddingBottom, piPaddingLeft,
  piBorderTopWidth, piBorderRightWidth, piBorderBottomWidth, piBorderLeftWidth,
  piBorderTopStyle, piBorderRightStyle, piBorderBottomStyle, piBorderLeftStyle,
  piWidth, piHeight, piTop, piLeft, piVisibility, piLineHeight,
  piBackgroundImage, piBackgroundPosition, piBackgroundRepeat, piVerticalAlign, piPosition, piZIndex,
  piListStyleType, piListStyleImage, piFloat, piClear, piTextIndent,
  piPageBreakBefore, piPageBreakAfter, piPageBreakInside, piTextTransform, piDisplay,
  piPropCount
};

// The CSS name of each property ("font-family" ...), and the index of a name (-1 when unknown).
const char* PropName(TPropIndices Index);
int PropIndex(const std::string& Name);

// A property value: not set, an integer, a floating-point number or a text.
using TPropValue = std::variant<std::monostate, int, double, std::string>;

inline bool IsSet(const TPropValue& V) { return !std::holds_alternative<std::monostate>(V); }
inline bool IsInt(const TPropValue& V) { return std::holds_alternative<int>(V); }
inline bool IsText(const TPropValue& V) { return std::holds_alternative<std::string>(V); }
inline bool IsDouble(const TPropValue& V) { return std::holds_alternative<double>(V); }
// The integer of a value (IntNull when it is not an integer).
inline int IntOf(const TPropValue& V) { return IsInt(V) ? std::get<int>(V) : IntNull; }
// The text of a value (empty when it is not a text).
const std::string& TextOf(const TPropValue& V);
// A number of any kind (Default when not set or not numeric).
double NumberOf(const TPropValue& V, double Default);

// Alignments used by text, images, cells and floats.
enum TAlignmentType : uint8_t { ANone, ATop, AMiddle, ABottom, ALeft, ARight, ABaseline, AJustify, ACenter };
// Which floats a section or block must start below.
enum TClearAttrType : uint8_t { clrNone, clrLeft, clrRight, clrAll };
// Where a block is positioned.
enum TPositionType : uint8_t { posStatic, posRelative, posAbsolute };
// What a block is shown as.
enum TDisplayType : uint8_t { pdUnassigned, pdInline, pdBlock, pdListItem, pdNone };
// List marker styles.
enum TListStyleType : uint8_t {
  lsBlank, lsDisc, lsCircle, lsSquare, lsDecimal, lsLowerAlpha, lsUpperAlpha, lsLowerRoman, lsUpperRoman, lsNone
};
// How text is transformed while it is added.
enum TTextTransform : uint8_t { txNone, txUpper, txLower };
// The border styles of a side.
enum TBorderStyle : uint8_t { bssNone, bssSolid, bssInset, bssOutset, bssDashed, bssDotted, bssDouble, bssGroove };

// Pseudo-classes an element's properties are built for.
constexpr const char* PseudoLink = "link";
constexpr const char* PseudoVisited = "visited";
constexpr const char* PseudoHover = "hover";

} // namespace sumtrace
