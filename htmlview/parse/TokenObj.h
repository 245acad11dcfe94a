#pragma once
// The current text token of the scanner: its characters, each paired with its
// source index so that document positions can be mapped back to the page text.

#include <string>
#include <string_view>
#include <vector>

namespace sumtrace {

class TTokenObj {
public:
  TTokenObj() {
    FText.reserve(128);
    FIndexes.reserve(128);
  }

  void Clear() {
    FText.clear();
    FIndexes.clear();
  }
  void AddChar(char C, int Index) {
    FText.push_back(C);
    FIndexes.push_back(Index);
  }
  // Several characters that come from one place of the source (an entity).
  void AddText(std::string_view Text, int Index) {
    FText.append(Text);
    FIndexes.insert(FIndexes.end(), Text.size(), Index);
  }

  // Count characters of the source from FirstIndex on (Consecutive) or all from the
  // one place FirstIndex (an included buffer).
  void AddRun(const char* P, size_t Count, int FirstIndex, bool Consecutive) {
    FText.append(P, Count);
    const size_t Old = FIndexes.size();
    FIndexes.resize(Old + Count);
    int* Out = FIndexes.data() + Old;
    for (size_t K = 0; K < Count; ++K) Out[K] = Consecutive ? FirstIndex + static_cast<int>(K) : FirstIndex;
  }

  int Leng() const { return static_cast<int>(FText.size()); }
  const std::string& S() const { return FText; }
  // The source index of each character of S.
  const std::vector<int>& I() const { return FIndexes; }

private:
  std::string FText;
  std::vector<int> FIndexes;
};

} // namespace sumtrace
