/*
 * Keeps the attributes of one tag in a vector reused from tag to tag: Clear only resets the count,
 * Add reuses a slot or appends one, and the accessors look an attribute up by symbol and pass its
 * text on, trimmed and lower-cased where style keys need it.
 */
#include "htmlview/parse/Attributes.h"

#include "htmlview/style/StyleList.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

TAttribute* TAttributeList::Add(TAttrSymbol Which) {
  if (FCount >= MaxCount) return nullptr;
  // The vector grows only when every slot up to the count is in use. Otherwise the slot an earlier
  // tag left behind is reset below, so its old value and text never carry over.
  if (static_cast<size_t>(FCount) == FItems.size()) FItems.emplace_back();
  TAttribute& A = FItems[static_cast<size_t>(FCount++)];
  A.Which = Which;
  A.Value = 0;
  A.Text.clear();
  return &A;
}

const TAttribute* TAttributeList::Find(TAttrSymbol Which) const {
  for (const TAttribute& A : *this)
    if (A.Which == Which) return &A;
  return nullptr;
}

std::string TAttributeList::TheClass() const {
  const TAttribute* A = Find(atClass);
  return A ? LowerCase(Trim(A->Text)) : std::string();
}

std::string TAttributeList::TheID() const {
  const TAttribute* A = Find(atID);
  return A ? LowerCase(Trim(A->Text)) : std::string();
}

std::string TAttributeList::TheTitle() const {
  const TAttribute* A = Find(atTitle);
  return A ? A->Text : std::string();
}

std::unique_ptr<TProperties> TAttributeList::TheStyle(TStyleList* Styles) const {
  const TAttribute* A = Find(atStyle);
  return A ? ParseStyleAttribute(A->Text, Styles) : nullptr;
}

} // namespace sumtrace
