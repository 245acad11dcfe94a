#pragma once
// The image cache: decoded images kept by name between documents, so that a name is
// decoded once while it stays cached.

#include <map>
#include <memory>
#include <string>

#include "htmlview/images/ImageDecoder.h"

namespace sumtrace {

// One cached image with its counts.
class TBitmapItem {
public:
  explicit TBitmapItem(TImageHandle Image) : FImage(std::move(Image)) {}
  const TImageHandle& Image() const { return FImage; }
  int AccessCount() const { return FAccessCount; }   // loads since it was last used
  int UsageCount() const { return FUsageCount; }     // image objects using it now

private:
  friend class TStringBitmapList;
  TImageHandle FImage;
  int FAccessCount = 0;
  int FUsageCount = 0;
};

// Kept sorted by the upper-cased, cleaned image name.
class TStringBitmapList {
public:
  explicit TStringBitmapList(int MaxCount = 5) { SetMaxCount(MaxCount); }

  // The key of a name: surrounding blanks removed, upper-cased.
  static std::string CleanName(const std::string& Name);

  // The limit (ImageCacheCount), clamped to 0..20. Lowering it frees the entries
  // that are now past it and unused, at once.
  int MaxCount() const { return FMaxCount; }
  void SetMaxCount(int Value);

  int Count() const { return static_cast<int>(FItems.size()); }
  // The entry of a name without counting a use (null when not cached).
  const TBitmapItem* Find(const std::string& Name) const;
  // A use of a cached image: its access count goes back to 0 and its usage count up
  // by one. Returns an invalid handle when the name is not cached.
  TImageHandle Use(const std::string& Name);
  // Adds a newly decoded image, in use by the one object that asked for it.
  void Add(const std::string& Name, TImageHandle Image);
  // An object stops using the image.
  void Release(const std::string& Name);
  // Upkeep at every load: every entry is one load older, and those unused for more
  // than MaxCount loads and without users are freed.
  void BumpAndCheck();
  void Clear() { FItems.clear(); }

private:
  void FreeStale();
  int FMaxCount = 5;
  std::map<std::string, TBitmapItem> FItems;
};

} // namespace sumtrace
