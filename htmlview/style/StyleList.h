#pragma once
// The style list of a document: selector key → properties. It holds the default
// sheet (rebuilt from the viewer's settings at every load), the rules of STYLE
// elements and linked sheets, and the fonts of the document.
//
// Keys: a tag ("p"), a class (".note"), an id ("#top"), a pseudo-class (":hover")
// and their combinations ("a.note:hover", "p#top" ...); the internal keys
// "default", "::link", "::visited", "::hover" and "null"; and contextual selectors
// stored reversed with their ancestor count and a rule number ("p 11pre" is the
// rule for a P inside a PRE).
//
// How an element gets its properties: the builder of a document keeps a TPropStack
// whose first entry is DefaultProps(); for every element it calls ElementProps()
// with the stack and pushes the result, and pops it at the element's end.

#include <map>
#include <memory>
#include <string>

#include "htmlview/style/HtmlFont.h"
#include "htmlview/style/Properties.h"

namespace sumtrace {

// The viewer's settings the default sheet is built from.
struct TStyleDefaults {
  std::string DefFontName = "Times New Roman";
  std::string DefPreFontName = "Courier New";
  int MarginWidth = 10;
  int MarginHeight = 5;
  int CharSet = 1;
  bool UnderlineLinks = true;
  TColor DefOverLinkColor = clBlue;
  TColor DefVisitedLinkColor = clPurple;
  TColor DefHotSpotColor = clBlue;
  TColor DefFontColor = clBtnText;
  int DefFontSize = 12;
};

class TStyleList {
public:
  TStyleList();
  TStyleList(const TStyleList&) = delete;
  TStyleList& operator=(const TStyleList&) = delete;

  // Clears the rules and adds the default sheet.
  void Initialize(const TStyleDefaults& Defaults);
  void Clear();
  const TStyleDefaults& Defaults() const { return FDefaults; }

  // Adds the rules of a style sheet; see ParseStyleSheet. Returns where reading stopped.
  size_t AddStyleSheet(const std::string& Text, const std::string& SheetDir = "");
  // Adds or modifies one property of one selector (the selector as written: it is
  // lower-cased, trimmed and, when contextual, stored reversed).
  void AddModifyProp(const std::string& Selector, const std::string& PropName, const std::string& Value);
  // Sets the colour of a link state ("link", "visited", "hover").
  void SetLinkColor(const std::string& State, TColor Color);

  // The properties stored under a key, or null.
  const TProperties* Find(const std::string& Key) const;
  size_t Count() const { return FRules.size(); }

  // The document's defaults (the "default" key), to start a property stack with.
  std::unique_ptr<TProperties> DefaultProps();
  // The properties of an element inside the top of Stack: inheritance, the rules
  // that match in their fixed order, the contextual rules, the element's STYLE
  // attribute and attribute-derived properties (Extra), font sizes in points, and for
  // links the fonts of the four states.
  std::unique_ptr<TProperties> ElementProps(const TPropStack& Stack, const std::string& Tag, const std::string& Class,
                                            const std::string& ID, const std::string& Pseudo,
                                            const std::string& Title = "", const TProperties* StyleAttr = nullptr,
                                            const TProperties* Extra = nullptr);

  // A rule with ":hover" was seen: links are recoloured under the pointer.
  bool LinksActive() const { return FLinksActive; }
  void SetLinksActive(bool Value) { FLinksActive = Value; }

  TFontCache& Fonts() { return FFonts; }

private:
  TProperties& Rule(const std::string& Key);
  void MergeKey(TProperties& P, const std::string& Key) const;
  void MergeContextual(TProperties& P, const std::string& Subject, const TPropStack& Stack) const;
  void BuildLinkFonts(TProperties& P, const std::string& Tag, const std::string& Class) const;
  std::string StoredKey(const std::string& Selector);

  std::map<std::string, std::unique_ptr<TProperties>> FRules;
  TStyleDefaults FDefaults;
  bool FLinksActive = false;
  int FSequence = 1;
  TFontCache FFonts;
};

// Reads a style sheet into Styles: "@" rules skipped, selector lists, declaration
// blocks with the shorthands expanded. Stops at the end tag of a STYLE element (a
// "<" followed by "/") or at the end; returns the position where it stopped.
size_t ParseStyleSheet(const std::string& Text, TStyleList& Styles, const std::string& SheetDir = "");
// Reads the declarations of a STYLE attribute into a property set.
std::unique_ptr<TProperties> ParseStyleAttribute(const std::string& Text, TStyleList* Styles);

} // namespace sumtrace
