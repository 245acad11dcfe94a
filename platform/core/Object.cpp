/*
 * Keeps the registry of class information, keyed by the upper-cased class name, and answers
 * inheritance and property questions by walking each class's Parent chain up to the root.
 */
#include "platform/core/Object.h"

#include <map>

#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {
// Class names are compared ignoring case, as layouts write them.
std::map<std::string, const TClassInfo*>& Registry() {
  // A function-local static, so registrations made from other files' static initialisers always
  // find the map already constructed.
  static std::map<std::string, const TClassInfo*> Classes;
  return Classes;
}
} // namespace

// Registering a second class whose name differs only in case replaces the first entry.
void RegisterClass(const TClassInfo& Info) { Registry()[UpperCase(Info.Name)] = &Info; }

const TClassInfo* FindClass(const std::string& Name) {
  auto It = Registry().find(UpperCase(Name));
  return It == Registry().end() ? nullptr : It->second;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  for (const TClassInfo* C = this; C; C = C->Parent)
    if (C == &Other) return true;
  return false;
}

bool TClassInfo::InheritsFrom(const std::string& ClassName) const {
  for (const TClassInfo* C = this; C; C = C->Parent)
    if (SameText(C->Name, ClassName)) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& PropName) const {
  for (const TClassInfo* C = this; C; C = C->Parent)
    for (const TPropInfo& P : C->Props)
      if (SameText(P.Name, PropName)) return &P;
  return nullptr;
}

std::vector<const TPropInfo*> TClassInfo::AllProperties() const {
  std::vector<const TPropInfo*> Result;
  // Recursion builds the root's list first; a redeclared property then overwrites its base entry
  // in place, so a class that republishes Caption keeps Caption at the base's index.
  if (Parent) Result = Parent->AllProperties();
  for (const TPropInfo& P : Props) {
    bool Replaced = false;
    for (const TPropInfo*& Existing : Result)
      if (SameText(Existing->Name, P.Name)) {
        Existing = &P;
        Replaced = true;
        break;
      }
    if (!Replaced) Result.push_back(&P);
  }
  return Result;
}

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo Info{"TObject", nullptr, {}, {}};
  return Info;
}

} // namespace sumtrace
