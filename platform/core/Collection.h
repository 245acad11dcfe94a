#pragma once
// A collection: an owned, ordered list of items of one class, each an object with
// published properties of its own.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Persistent.h"

namespace sumtrace {

class TCollection;

class TCollectionItem : public TPersistent {
  SUMTRACE_CLASS(TCollectionItem)
  explicit TCollectionItem(TCollection* Collection) : FCollection(Collection) {}
  TCollection* Collection() const { return FCollection; }
  int Index() const;

private:
  TCollection* FCollection;
};

class TCollection : public TPersistent {
  SUMTRACE_CLASS(TCollection)
  using TItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection*)>;
  explicit TCollection(TItemFactory Factory) : FFactory(std::move(Factory)) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  int IndexOf(const TCollectionItem* Item) const;

private:
  TItemFactory FFactory;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
};

} // namespace sumtrace
