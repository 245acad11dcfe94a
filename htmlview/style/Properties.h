#pragma once
// The style of one element: the 48 property values and what the element was built
// for (tag, class, id, pseudo-class, title), its character set and, built on first
// request, its font (and for links the fonts of the four link states).
//
// Values are kept as the style sheets give them (lower-case texts, integers for
// pixels and colours, floating-point points for font sizes); layout converts them
// with the helpers below.

#include <array>
#include <memory>
#include <string>

#include "htmlview/style/HtmlFont.h"
#include "htmlview/style/StyleTypes.h"

namespace sumtrace {

class TStyleList;

// Margins, paddings, border widths, width, height, top and left as given, for a
// block to convert at layout.
struct TBoxValues {
  TPropValue Margin[4];    // top, right, bottom, left
  TPropValue Padding[4];
  TPropValue Border[4];
  TPropValue Width, Height, Top, Left;
  TBorderStyle BorderStyle = bssNone;
  TColor BorderColor = clNone;
};

// The same converted to pixels (Auto and AutoParagraph are kept for the caller).
struct TBoxPixels {
  int Margin[4] = {0, 0, 0, 0};
  int Padding[4] = {0, 0, 0, 0};
  int Border[4] = {0, 0, 0, 0};
  int Width = Auto, Height = Auto, Top = Auto, Left = Auto;
};

class TProperties {
public:
  explicit TProperties(TStyleList* Styles = nullptr) : FStyles(Styles) {}
  TProperties(const TProperties& O);
  TProperties& operator=(const TProperties& O);

  TPropValue Props[piPropCount];
  std::string PropTag, PropClass, PropID, PropPseudo, PropTitle;
  std::shared_ptr<const TProperties> PropStyle;   // the element's own STYLE attribute
  int CharSet = 1;

  TStyleList* Styles() const { return FStyles; }
  void SetStyles(TStyleList* Styles) { FStyles = Styles; }

  // Takes over what children inherit from Parent (everything else stays not set).
  void Inherit(const TProperties& Parent);
  // Copies every value that is set in Source.
  void Merge(const TProperties& Source);
  // Stores one value as a style sheet or STYLE attribute gives it (value
  // lower-cased and trimmed), following the rules for colours, border styles,
  // visibility and text-transform. Unknown names are ignored.
  void AssignCss(const std::string& Name, const std::string& Value);
  void Set(TPropIndices I, TPropValue V) { Props[I] = std::move(V); ResetFont(); }
  // A new character set (a META content type, FONT CHARSET): the font follows it.
  void SetCharSet(int Value) { CharSet = Value; ResetFont(); }

  // Font-size in points (DefaultPt when it is not set as a number).
  double FontSizePt(double DefaultPt) const;
  // The element's font (built once).
  const TMyFont* GetFont() const;
  ThtFontInfo FontInfo() const;
  // em and ex in pixels: the font's height less its internal leading, and half that.
  double EmSize() const;
  double ExSize() const { return EmSize() / 2; }

  // For links (pseudo-class "link"): the fonts of the four link states.
  bool HasLinkFonts() const { return FHasLinkFonts; }
  const TFontInfoArray& LinkFontInfo() const { return FLinkInfo; }
  std::array<const TMyFont*, 4> LinkFonts() const;
  void SetLinkFontInfo(const TFontInfoArray& Info);

  // Typed reads for layout.
  TColor GetColor(TPropIndices I, TColor Default) const;   // a colour value, or Default
  TAlignmentType GetTextAlign() const;      // ALeft, ACenter, ARight, AJustify, or ANone
  TAlignmentType GetFloat() const;          // ALeft, ARight or ANone
  TClearAttrType GetClear() const;
  TPositionType GetPosition() const;
  TDisplayType GetDisplay() const;
  TListStyleType GetListStyleType() const;  // lsBlank when not set
  TAlignmentType GetVertAlign() const;      // ATop (superscript), ABottom (subscript) or ANone
  TTextTransform GetTextTransform() const;
  bool IsHidden() const;
  // line-height in pixels for a font of NormalHeight (IntNull when not set).
  int GetLineHeight(int NormalHeight) const;
  // text-indent in pixels of Width (percentages at most 90).
  int GetTextIndent(int Width) const;
  TBoxValues GetBoxValues() const;
  // Box values in pixels against the containing Width.
  static TBoxPixels ConvertBox(const TBoxValues& V, int Width, double EmSize, double ExSize);

private:
  void ResetFont() { FFont = nullptr; FEmSize = -1; }
  TStyleList* FStyles = nullptr;
  mutable const TMyFont* FFont = nullptr;
  mutable double FEmSize = -1;
  bool FHasLinkFonts = false;
  TFontInfoArray FLinkInfo;
  mutable std::array<const TMyFont*, 4> FLinkFonts{};
};

// The property sets of the elements that are open while a document is built;
// index 0 holds the document's defaults.
class TPropStack {
public:
  size_t Count() const { return FItems.size(); }
  TProperties& operator[](size_t I) { return *FItems[I]; }
  const TProperties& operator[](size_t I) const { return *FItems[I]; }
  TProperties& Last() { return *FItems.back(); }
  const TProperties& Last() const { return *FItems.back(); }
  void Push(std::unique_ptr<TProperties> P) { FItems.push_back(std::move(P)); }
  void Pop() { if (!FItems.empty()) FItems.pop_back(); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TProperties>> FItems;
};

} // namespace sumtrace
