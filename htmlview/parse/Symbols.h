#pragma once
// The symbols of the HTML scanner: one start symbol per tag name the viewer knows,
// one end symbol for each of the first 51 of them, and the symbols for text, a single
// control character, an unknown tag, a line end inside a text area and the end of
// the text; and the symbols of the attribute names.

#include <cstdint>
#include <string_view>

namespace sumtrace {

enum TSymbol : uint8_t {
  // Tags that have an end tag, in table order.
  syHtml, syTitle, syBody, syHead, syB, syI, syH, syEm, syStrong, syU,
  syCite, syVar, syTT, syCode, syKbd, sySamp, syOL, syUL, syDir, syMenu,
  syDL, syA, syAddress, syBlockQuote, syPre, syCenter, syTable, syTD, syTH, syCaption,
  syForm, syTextArea, sySelect, syOption, syFont, sySub, sySup, syBig, sySmall, syP,
  syMap, syFrameset, syNoFrames, syScript, syDiv, syS, syStrike, syTR, syNoBr, syStyle,
  sySpan,
  // Tags without an end tag: their end tags are unknown tags.
  syLI, syBR, syHR, syDD, syDT, syImg, syBase, syButton, syInput, sySelected,
  syBaseFont, syArea, syFrame, syPage, syBgSound, syWrap, syMeta, syPanel, syWbr, syLink,
  // The end tags of the first group, in the same order.
  syHtmlEnd, syTitleEnd, syBodyEnd, syHeadEnd, syBEnd, syIEnd, syHEnd, syEmEnd, syStrongEnd, syUEnd,
  syCiteEnd, syVarEnd, syTTEnd, syCodeEnd, syKbdEnd, sySampEnd, syOLEnd, syULEnd, syDirEnd, syMenuEnd,
  syDLEnd, syAEnd, syAddressEnd, syBlockQuoteEnd, syPreEnd, syCenterEnd, syTableEnd, syTDEnd, syTHEnd,
  syCaptionEnd, syFormEnd, syTextAreaEnd, sySelectEnd, syOptionEnd, syFontEnd, sySubEnd, sySupEnd,
  syBigEnd, sySmallEnd, syPEnd, syMapEnd, syFramesetEnd, syNoFramesEnd, syScriptEnd, syDivEnd, sySEnd,
  syStrikeEnd, syTREnd, syNoBrEnd, syStyleEnd, sySpanEnd,
  // Everything that is not a known tag.
  syText,      // a text token (TTokenObj)
  syChar,      // one control character that is not text; the body skips it
  syUnknown,   // a tag of another name, or the end tag of a tag that has none
  syEol,       // a line end inside preformatted text, a text area or plain text
  syEof        // the end of the text
};

constexpr int TagCount = 71;          // the tag names the scanner knows
constexpr int TagsWithEndCount = 51;  // the first this many have an end tag

static_assert(syLink == TagCount - 1);
static_assert(syHtmlEnd == TagCount && sySpanEnd == TagCount + TagsWithEndCount - 1);

constexpr bool IsStartTag(TSymbol Sy) { return Sy < TagCount; }
constexpr bool IsEndTag(TSymbol Sy) { return Sy >= syHtmlEnd && Sy <= sySpanEnd; }
constexpr bool HasEndTag(TSymbol Sy) { return Sy < TagsWithEndCount; }
// The end symbol of a start symbol that has one.
constexpr TSymbol EndSymbol(TSymbol Start) { return static_cast<TSymbol>(Start + TagCount); }
// The start symbol of an end symbol.
constexpr TSymbol StartSymbol(TSymbol End) { return static_cast<TSymbol>(End - TagCount); }

// The tag name of a start or end symbol in upper case ("BLOCKQUOTE"), empty for others.
std::string_view TagName(TSymbol Sy);
// The start symbol of an upper-case tag name, or syUnknown.
TSymbol TagSymbol(std::string_view UpperName);

enum TAttrSymbol : uint8_t {
  atHref, atName, atSrc, atAlt, atAlign, atText, atBgColor, atLink, atBackground, atColSpan,
  atRowSpan, atBorder, atCellPadding, atCellSpacing, atVAlign, atWidth, atStart, atValue, atType,
  atCheckBox, atRadio, atMethod, atAction, atChecked, atSize, atMaxLength, atCols, atRows, atMultiple,
  atSelected, atFace, atColor, atTransp, atClear, atIsMap, atBorderColor, atUseMap, atShape, atCoords,
  atNoHref, atHeight, atPlain, atTarget, atNoResize, atScrolling, atHSpace, atLanguage, atFrameBorder,
  atMarginWidth, atMarginHeight, atLoop, atOnClick, atWrap, atNoShade, atHttpEquiv, atContent,
  atEncType, atVLink, atOLink, atActive, atVSpace, atClass, atID, atStyle, atRel, atRev, atNoWrap,
  atBorderColorLight, atBorderColorDark, atCharSet, atRatio, atTitle, atOnFocus, atOnBlur, atOnChange,
  atUnknown   // any other name: kept in the list, ignored by every consumer
};

// The attribute symbol of an upper-case attribute name, or atUnknown.
TAttrSymbol AttrSymbol(std::string_view UpperName);
// The upper-case name of an attribute symbol, empty for atUnknown.
std::string_view AttrName(TAttrSymbol At);

} // namespace sumtrace
