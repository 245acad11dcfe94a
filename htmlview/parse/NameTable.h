#pragma once
// Sorted look-up tables of names, built at compile time from tables written in their
// natural order. Where a name occurs in more than one row, the first row wins, as a
// linear search from the top would find it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace sumtrace {

template <typename TValue>
struct TNameRow {
  std::string_view Name;
  TValue Value;
};

template <typename TValue, size_t N>
class TNameTable {
public:
  constexpr explicit TNameTable(const std::array<TNameRow<TValue>, N>& Rows) {
    // Sort row numbers by name, ties by row number, then keep the first of each name.
    std::array<size_t, N> Order{};
    for (size_t I = 0; I < N; ++I) Order[I] = I;
    std::sort(Order.begin(), Order.end(), [&Rows](size_t A, size_t B) {
      return Rows[A].Name < Rows[B].Name || (Rows[A].Name == Rows[B].Name && A < B);
    });
    for (size_t I = 0; I < N; ++I) {
      const TNameRow<TValue>& Row = Rows[Order[I]];
      if (FCount > 0 && FRows[FCount - 1].Name == Row.Name) continue;
      FRows[FCount++] = Row;
    }
  }

  // The value of Name, or nullptr when the table does not hold it.
  constexpr const TValue* Find(std::string_view Name) const {
    const TNameRow<TValue>* End = FRows.data() + FCount;
    const TNameRow<TValue>* It = std::lower_bound(
        FRows.data(), End, Name, [](const TNameRow<TValue>& Row, std::string_view Key) { return Row.Name < Key; });
    return It != End && It->Name == Name ? &It->Value : nullptr;
  }

  // The number of distinct names.
  constexpr size_t Count() const { return FCount; }

private:
  std::array<TNameRow<TValue>, N> FRows{};
  size_t FCount = 0;
};

} // namespace sumtrace
