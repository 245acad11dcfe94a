/*
 * Keeps a list of text lines beside a list of object pointers of the same length. Insert, Delete,
 * Clear, SetStrings, SetText and Assign report through Changed, which calls OnChange only when no
 * BeginUpdate is open. TStringList overrides Add, Insert and IndexOf so that, once Sorted is set,
 * lines stay in case-insensitive order. In that state Find locates lines by binary search.
 */
#include "platform/core/Strings.h"

#include <algorithm>
#include <numeric>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Stream.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

// Built once, on the first call. The parent entry places TStrings under TPersistent.
const TClassInfo& TStrings::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TStrings>("TStrings", &TPersistent::StaticClass());
  return Info;
}

const TClassInfo& TStringList::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TStringList>("TStringList", &TStrings::StaticClass());
  return Info;
}

void TStrings::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

const std::string& TStrings::Strings(int Index) const {
  CheckIndex(Index);
  return FLines[static_cast<size_t>(Index)];
}

void TStrings::SetStrings(int Index, const std::string& Value) {
  CheckIndex(Index);
  FLines[static_cast<size_t>(Index)] = Value;
  Changed();
}

TObject* TStrings::Objects(int Index) const {
  CheckIndex(Index);
  return FObjects[static_cast<size_t>(Index)];
}

void TStrings::SetObjects(int Index, TObject* Value) {
  CheckIndex(Index);
  // Setting an object does not call Changed.
  FObjects[static_cast<size_t>(Index)] = Value;
}

int TStrings::Add(const std::string& S) {
  // Insert is virtual, so for a TStringList this call reaches its override.
  Insert(Count(), S);
  return Count() - 1;
}

int TStrings::AddObject(const std::string& S, TObject* Obj) {
  int I = Add(S);
  // Uses the index Add returns, which in a sorted list is the sorted position, so the object lands
  // beside its line.
  FObjects[static_cast<size_t>(I)] = Obj;
  return I;
}

void TStrings::Insert(int Index, const std::string& S) {
  // Index may equal Count, which appends.
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  FLines.insert(FLines.begin() + Index, S);
  FObjects.insert(FObjects.begin() + Index, nullptr);
  Changed();
}

void TStrings::Delete(int Index) {
  CheckIndex(Index);
  FLines.erase(FLines.begin() + Index);
  FObjects.erase(FObjects.begin() + Index);
  Changed();
}

void TStrings::Clear() {
  // An empty list is left alone and sends no notification.
  if (FLines.empty()) return;
  FLines.clear();
  FObjects.clear();
  Changed();
}

int TStrings::IndexOf(const std::string& S) const {
  for (int I = 0; I < Count(); ++I)
    if (SameText(FLines[static_cast<size_t>(I)], S)) return I;
  return -1;
}

std::string TStrings::Text() const {
  std::string R;
  for (const std::string& L : FLines) {
    R += L;
    R += '\n';
  }
  return R;
}

void TStrings::SetText(const std::string& Value) {
  // Sends one notification for the whole text. A trailing terminator adds no empty line:
  // "a\r\nb\rc\n" gives a, b, c, and "a\n\nb" gives a, an empty line, b.
  BeginUpdate();
  Clear();
  size_t I = 0;
  while (I < Value.size()) {
    size_t Start = I;
    while (I < Value.size() && Value[I] != '\n' && Value[I] != '\r') ++I;
    // Add is virtual, so a sorted list places each line as it arrives.
    Add(Value.substr(Start, I - Start));
    if (I < Value.size() && Value[I] == '\r') ++I;
    if (I < Value.size() && Value[I] == '\n') ++I;
  }
  EndUpdate();
}

void TStrings::LoadFromFile(const std::string& FileName) { SetText(ReadFileToString(FileName)); }

void TStrings::SaveToFile(const std::string& FileName) const {
  std::string Data;
  for (const std::string& L : FLines) Data += L + "\r\n";
  WriteFileAtomically(FileName, Data);
}

void TStrings::EndUpdate() {
  // An unmatched call does nothing. The outermost call runs Changed even if nothing changed.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TStrings::Changed() {
  if (FUpdateCount == 0 && OnChange) OnChange(this);
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TStrings*>(Source)) {
    if (S == this) return;
    // The object pointers are copied, not the objects.
    FLines = S->FLines;
    FObjects = S->FObjects;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  // Turning sorting off keeps the current order.
  if (FSorted) Sort();
}

bool TStringList::Find(const std::string& S, int& Index) const {
  int Lo = 0, Hi = Count() - 1;
  while (Lo <= Hi) {
    int Mid = (Lo + Hi) / 2;
    int C = CompareText(FLines[static_cast<size_t>(Mid)], S);
    if (C < 0) Lo = Mid + 1;
    else if (C > 0) Hi = Mid - 1;
    else {
      Index = Mid;
      return true;
    }
  }
  // Lo is the insertion point. For apple, cherry and S banana, the search ends with Lo 1. When
  // several lines match, any one of them may be found.
  Index = Lo;
  return false;
}

int TStringList::Add(const std::string& S) {
  // TStrings::Add would reach the overriding Insert, which raises on a sorted list. The sorted
  // case therefore inserts through the base Insert directly.
  if (!FSorted) return TStrings::Add(S);
  int Index;
  Find(S, Index);
  TStrings::Insert(Index, S);
  return Index;
}

void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  TStrings::Insert(Index, S);
}

int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int Index;
  return Find(S, Index) ? Index : -1;
}

void TStringList::Sort() {
  // Sorting a permutation of indices lets lines and objects move together. The stable sort keeps
  // lines that differ only in case in their old order.
  std::vector<size_t> Order(FLines.size());
  std::iota(Order.begin(), Order.end(), 0);
  std::stable_sort(Order.begin(), Order.end(),
                   [&](size_t A, size_t B) { return CompareText(FLines[A], FLines[B]) < 0; });
  std::vector<std::string> Lines;
  std::vector<TObject*> Objects;
  for (size_t I : Order) {
    Lines.push_back(FLines[I]);
    Objects.push_back(FObjects[I]);
  }
  FLines.swap(Lines);
  FObjects.swap(Objects);
  Changed();
}

} // namespace sumtrace
