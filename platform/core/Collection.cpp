/*
 * Keeps collection items as owned pointers made by the factory the collection was built with, so
 * an item pointer stays valid until Delete or Clear destroys the item. An item finds its own index
 * by asking its collection.
 */
#include "platform/core/Collection.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& TCollectionItem::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCollectionItem>("TCollectionItem", &TPersistent::StaticClass());
  return Info;
}

const TClassInfo& TCollection::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCollection>("TCollection", &TPersistent::StaticClass());
  return Info;
}

// A linear search; -1 for an item that has no collection.
int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)].get();
}

TCollectionItem* TCollection::Add() {
  FItems.push_back(FFactory(this));
  return FItems.back().get();
}

void TCollection::Delete(int Index) {
  // Called only for its bounds check, so a bad index throws EListError before anything is erased.
  Items(Index);
  FItems.erase(FItems.begin() + Index);
}

int TCollection::IndexOf(const TCollectionItem* Item) const {
  for (size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I].get() == Item) return static_cast<int>(I);
  return -1;
}

} // namespace sumtrace
