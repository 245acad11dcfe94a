/*
 * Keeps decoded images under a cleaned name with two counts each. Use and Add mark an image as in
 * use and fresh, Release drops a user, and BumpAndCheck, called once per load, ages every entry.
 * An entry is freed only when it has no users and has aged past MaxCount, so an image in use is
 * never dropped however old it is.
 */
#include "htmlview/images/ImageCache.h"

#include <algorithm>

#include "platform/core/StrUtils.h"

namespace sumtrace {

std::string TStringBitmapList::CleanName(const std::string& Name) {
  return UpperCase(Trim(Name));
}

void TStringBitmapList::SetMaxCount(int Value) {
  // The limit is held to 0..20; FreeStale runs at once so a lower limit takes effect now rather
  // than at the next load.
  FMaxCount = std::clamp(Value, 0, 20);
  FreeStale();
}

const TBitmapItem* TStringBitmapList::Find(const std::string& Name) const {
  auto It = FItems.find(CleanName(Name));
  return It == FItems.end() ? nullptr : &It->second;
}

TImageHandle TStringBitmapList::Use(const std::string& Name) {
  auto It = FItems.find(CleanName(Name));
  if (It == FItems.end()) return {};
  It->second.FAccessCount = 0;
  ++It->second.FUsageCount;
  return It->second.FImage;
}

void TStringBitmapList::Add(const std::string& Name, TImageHandle Image) {
  // A name already cached gets a fresh entry: the old image is replaced and its counts start over
  // at access 0, usage 1.
  auto [It, Inserted] = FItems.insert_or_assign(CleanName(Name), TBitmapItem(std::move(Image)));
  (void)Inserted;
  It->second.FUsageCount = 1;
}

void TStringBitmapList::Release(const std::string& Name) {
  auto It = FItems.find(CleanName(Name));
  // The usage count never drops below zero, so extra Releases are harmless.
  if (It != FItems.end() && It->second.FUsageCount > 0) --It->second.FUsageCount;
}

void TStringBitmapList::BumpAndCheck() {
  for (auto& [Key, Item] : FItems) ++Item.FAccessCount;
  FreeStale();
}

void TStringBitmapList::FreeStale() {
  std::erase_if(FItems, [this](const auto& Entry) {
    // With MaxCount 5, an unused entry last used at access 0 survives five bumps and is freed at
    // the sixth (access 6 > 5).
    return Entry.second.FAccessCount > FMaxCount && Entry.second.FUsageCount <= 0;
  });
}

} // namespace sumtrace
