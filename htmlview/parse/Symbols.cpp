/*
 * These functions map tag and attribute names to their scanner symbols, and back again. Tag rows
 * are built at compile time from TagNames, which is indexed by start symbol. Attribute rows are
 * listed by hand in enum order, with one duplicate. Static asserts tie the table counts to the
 * enums, so a name added to only one side fails to compile. Name lookups return syUnknown or
 * atUnknown when a name is absent. Reverse lookups index TagNames for tags but scan the rows for
 * attributes.
 */
#include "htmlview/parse/Symbols.h"

#include "htmlview/parse/NameTable.h"

namespace sumtrace {

namespace {

// The tag names by start symbol.
constexpr std::array<std::string_view, TagCount> TagNames = {
    "HTML", "TITLE", "BODY", "HEAD", "B", "I", "H", "EM", "STRONG", "U",
    "CITE", "VAR", "TT", "CODE", "KBD", "SAMP", "OL", "UL", "DIR", "MENU",
    "DL", "A", "ADDRESS", "BLOCKQUOTE", "PRE", "CENTER", "TABLE", "TD", "TH", "CAPTION",
    "FORM", "TEXTAREA", "SELECT", "OPTION", "FONT", "SUB", "SUP", "BIG", "SMALL", "P",
    "MAP", "FRAMESET", "NOFRAMES", "SCRIPT", "DIV", "S", "STRIKE", "TR", "NOBR", "STYLE",
    "SPAN",
    "LI", "BR", "HR", "DD", "DT", "IMG", "BASE", "BUTTON", "INPUT", "SELECTED",
    "BASEFONT", "AREA", "FRAME", "PAGE", "BGSOUND", "WRAP", "META", "PANEL", "WBR", "LINK"};

constexpr auto MakeTagRows() {
  std::array<TNameRow<TSymbol>, TagCount> Rows{};
  for (int I = 0; I < TagCount; ++I) Rows[I] = {TagNames[I], static_cast<TSymbol>(I)};
  return Rows;
}

constexpr TNameTable<TSymbol, TagCount> TagTable(MakeTagRows());
static_assert(TagTable.Count() == TagCount, "every tag name occurs once");

// The attribute names in table order. VALUE occurs twice; the first row wins, so
// both give atValue.
constexpr std::array<TNameRow<TAttrSymbol>, 76> AttrRows = {{
    {"HREF", atHref}, {"NAME", atName}, {"SRC", atSrc}, {"ALT", atAlt}, {"ALIGN", atAlign},
    {"TEXT", atText}, {"BGCOLOR", atBgColor}, {"LINK", atLink}, {"BACKGROUND", atBackground},
    {"COLSPAN", atColSpan}, {"ROWSPAN", atRowSpan}, {"BORDER", atBorder}, {"CELLPADDING", atCellPadding},
    {"CELLSPACING", atCellSpacing}, {"VALIGN", atVAlign}, {"WIDTH", atWidth}, {"START", atStart},
    {"VALUE", atValue}, {"TYPE", atType}, {"CHECKBOX", atCheckBox}, {"RADIO", atRadio},
    {"METHOD", atMethod}, {"ACTION", atAction}, {"CHECKED", atChecked}, {"SIZE", atSize},
    {"MAXLENGTH", atMaxLength}, {"COLS", atCols}, {"ROWS", atRows}, {"MULTIPLE", atMultiple},
    {"VALUE", atValue}, {"SELECTED", atSelected}, {"FACE", atFace}, {"COLOR", atColor},
    {"TRANSP", atTransp}, {"CLEAR", atClear}, {"ISMAP", atIsMap}, {"BORDERCOLOR", atBorderColor},
    {"USEMAP", atUseMap}, {"SHAPE", atShape}, {"COORDS", atCoords}, {"NOHREF", atNoHref},
    {"HEIGHT", atHeight}, {"PLAIN", atPlain}, {"TARGET", atTarget}, {"NORESIZE", atNoResize},
    {"SCROLLING", atScrolling}, {"HSPACE", atHSpace}, {"LANGUAGE", atLanguage},
    {"FRAMEBORDER", atFrameBorder}, {"MARGINWIDTH", atMarginWidth}, {"MARGINHEIGHT", atMarginHeight},
    {"LOOP", atLoop}, {"ONCLICK", atOnClick}, {"WRAP", atWrap}, {"NOSHADE", atNoShade},
    {"HTTP-EQUIV", atHttpEquiv}, {"CONTENT", atContent}, {"ENCTYPE", atEncType}, {"VLINK", atVLink},
    {"OLINK", atOLink}, {"ACTIVE", atActive}, {"VSPACE", atVSpace}, {"CLASS", atClass}, {"ID", atID},
    {"STYLE", atStyle}, {"REL", atRel}, {"REV", atRev}, {"NOWRAP", atNoWrap},
    {"BORDERCOLORLIGHT", atBorderColorLight}, {"BORDERCOLORDARK", atBorderColorDark},
    {"CHARSET", atCharSet}, {"RATIO", atRatio}, {"TITLE", atTitle}, {"ONFOCUS", atOnFocus},
    {"ONBLUR", atOnBlur}, {"ONCHANGE", atOnChange},
}};

constexpr TNameTable<TAttrSymbol, 76> AttrTable(AttrRows);
// The 76 rows, with VALUE listed twice, give 75 distinct names. That equals atUnknown, the number
// of enumerators before it.
static_assert(AttrTable.Count() == atUnknown, "one symbol per distinct attribute name");

} // namespace

std::string_view TagName(TSymbol Sy) {
  // An end symbol maps back to its start symbol by subtracting TagCount; for example, syTableEnd
  // gives syTable and "TABLE". Text, char, unknown, line-end and end-of-text symbols return an
  // empty view.
  if (IsStartTag(Sy)) return TagNames[Sy];
  if (IsEndTag(Sy)) return TagNames[StartSymbol(Sy)];
  return {};
}

TSymbol TagSymbol(std::string_view UpperName) {
  const TSymbol* Sy = TagTable.Find(UpperName);
  return Sy ? *Sy : syUnknown;
}

TAttrSymbol AttrSymbol(std::string_view UpperName) {
  const TAttrSymbol* At = AttrTable.Find(UpperName);
  return At ? *At : atUnknown;
}

std::string_view AttrName(TAttrSymbol At) {
  // This is a linear scan in row order, so atValue is found at its first VALUE row. atUnknown
  // matches no row and returns an empty view.
  for (const TNameRow<TAttrSymbol>& Row : AttrRows)
    if (Row.Value == At) return Row.Name;
  return {};
}

} // namespace sumtrace
