#pragma once
// Look-up tables of short names (tags, attributes, entities), built at compile time
// from tables written in their natural order. Where a name occurs in more than one
// row, the first row wins, as a search from the top would find it.
//
// The table is an open-addressing hash table filled to at most a quarter, so that a
// look-up takes one probe or two: the slot comes from a 64-bit hash of the name, and
// a slot holding the same hash is confirmed by comparing the names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sumtrace {

template <typename TValue>
struct TNameRow {
  std::string_view Name;
  TValue Value;
};

// FNV-1a over the bytes of Name.
constexpr uint64_t NameHash(std::string_view Name) {
  uint64_t H = 14695981039346656037ull;
  for (char C : Name) {
    H ^= static_cast<unsigned char>(C);
    H *= 1099511628211ull;
  }
  return H;
}

template <typename TValue, size_t N>
class TNameTable {
public:
  constexpr explicit TNameTable(const std::array<TNameRow<TValue>, N>& Rows) {
    for (const TNameRow<TValue>& Row : Rows) {
      const uint64_t H = NameHash(Row.Name);
      size_t Slot = SlotOf(H);
      bool Known = false;
      for (; FUsed[Slot]; Slot = (Slot + 1) & Mask) Known = Known || FRows[Slot].Name == Row.Name;
      if (Known) continue;   // a later row of a name that is there already
      FUsed[Slot] = true;
      FHashes[Slot] = H;
      FRows[Slot] = Row;
      ++FCount;
    }
  }

  // The value of Name, or nullptr when the table does not hold it.
  constexpr const TValue* Find(std::string_view Name) const {
    const uint64_t H = NameHash(Name);
    for (size_t Slot = SlotOf(H); FUsed[Slot]; Slot = (Slot + 1) & Mask)
      if (FHashes[Slot] == H && FRows[Slot].Name == Name) return &FRows[Slot].Value;
    return nullptr;
  }

  // The number of distinct names.
  constexpr size_t Count() const { return FCount; }

private:
  static constexpr size_t SlotBits = [] {
    size_t Bits = 1;
    while ((size_t{1} << Bits) < 4 * N) ++Bits;
    return Bits;
  }();
  static constexpr size_t Slots = size_t{1} << SlotBits;
  static constexpr size_t Mask = Slots - 1;
  static constexpr size_t SlotOf(uint64_t H) { return static_cast<size_t>((H * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits)); }

  std::array<bool, Slots> FUsed{};
  std::array<uint64_t, Slots> FHashes{};
  std::array<TNameRow<TValue>, Slots> FRows{};
  size_t FCount = 0;
};

} // namespace sumtrace
