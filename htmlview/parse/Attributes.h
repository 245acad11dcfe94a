#pragma once
// The attributes of the tag just scanned.

#include <memory>
#include <string>
#include <vector>

#include "htmlview/parse/Symbols.h"

namespace sumtrace {

class TProperties;
class TStyleList;

struct TAttribute {
  TAttrSymbol Which = atUnknown;
  int Value = 0;        // the value read as a number (0 when it is none)
  std::string Text;     // the value as text (empty for a flag without "=")
};

class TAttributeList {
public:
  // More attributes in one tag than this are read and dropped, so that a hostile
  // tag cannot make the list grow far beyond the size of the page.
  static constexpr int MaxCount = 1024;

  int Count() const { return FCount; }
  const TAttribute& operator[](int Index) const { return FItems[static_cast<size_t>(Index)]; }
  const TAttribute* begin() const { return FItems.data(); }
  const TAttribute* end() const { return FItems.data() + FCount; }

  void Clear() { FCount = 0; }
  // A new attribute at the end with an empty text and value 0, or nullptr when the
  // list is full. The storage of cleared attributes is used again.
  TAttribute* Add(TAttrSymbol Which);

  // The first attribute of that symbol, or nullptr.
  const TAttribute* Find(TAttrSymbol Which) const;

  // The values every element takes into its style: CLASS and ID lower-cased (the
  // style list keeps its keys in lower case), TITLE as written; empty when absent.
  std::string TheClass() const;
  std::string TheID() const;
  std::string TheTitle() const;
  // The declarations of the STYLE attribute ("color: red; margin: 0") read into a
  // property set of the style list; null when the element has none.
  std::unique_ptr<TProperties> TheStyle(TStyleList* Styles) const;

private:
  std::vector<TAttribute> FItems;
  int FCount = 0;
};

} // namespace sumtrace
