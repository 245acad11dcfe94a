#pragma once
// The root of the class hierarchy, the run-time class information every published
// class carries (name, base class, published properties, a factory for stored
// layouts) and the class registry that finds a class by name.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sumtrace {

class TObject;
class TComponent;
struct TClassInfo;

// Declares the run-time class information of a class; put it first in the class body.
#define SUMTRACE_CLASS(T)                                                         \
public:                                                                           \
  static const ::sumtrace::TClassInfo& StaticClass();                             \
  const ::sumtrace::TClassInfo& ClassType() const override { return StaticClass(); }

// Makes a class findable by name (stored layouts create components by class name).
#define SUMTRACE_REGISTER_CLASS(T)                                                \
  namespace {                                                                     \
  [[maybe_unused]] const bool Registered_##T =                                    \
      (::sumtrace::RegisterClass(T::StaticClass()), true);                        \
  }

enum TPropKind : uint8_t {
  pkText,      // std::string
  pkInteger,   // any integer type
  pkFloat,     // double or long double
  pkBoolean,
  pkEnum,      // a plain enumeration, written by its value names
  pkSet,       // a TSet of an enumeration, written as [a, b]
  pkColor,     // TColor, written by name or number
  pkObject,    // an owned sub-object, edited in place through its own properties
  pkComponent, // a reference to another component, written by its name
  pkEvent      // an event handler (std::function), bound by name
};

using TEnumNames = std::vector<std::string>;

// One published property: its name, its kind and type-erased access to it.
struct TPropInfo {
  std::string Name;
  TPropKind Kind = pkText;
  const TEnumNames* Names = nullptr;   // pkEnum and pkSet: value names by ordinal
  std::optional<int64_t> Default;      // ordinal kinds: the declared default

  std::function<std::string(TObject&)> GetText;
  std::function<void(TObject&, const std::string&)> SetText;
  std::function<int64_t(TObject&)> GetOrdinal;          // integer, boolean, enum, set bits, colour
  std::function<void(TObject&, int64_t)> SetOrdinal;
  std::function<long double(TObject&)> GetFloat;
  std::function<void(TObject&, long double)> SetFloat;
  std::function<TObject*(TObject&)> GetObject;          // pkObject and pkComponent
  std::function<void(TObject&, TObject*)> SetObject;    // pkComponent (and pkObject by Assign)
  std::function<void(TObject&, const std::any&)> SetEvent;
  std::function<bool(TObject&)> EventAssigned;

  bool Writable() const {
    return SetText || SetOrdinal || SetFloat || SetObject || SetEvent;
  }
};

struct TClassInfo {
  std::string Name;
  const TClassInfo* Parent = nullptr;
  std::vector<TPropInfo> Props;                           // this class's own, in order
  std::function<TComponent*(TComponent* Owner)> Create;   // empty: not creatable by name

  bool InheritsFrom(const TClassInfo& Other) const;
  bool InheritsFrom(const std::string& ClassName) const;
  // Looks a property up by name, ignoring case, in this class and its bases.
  const TPropInfo* FindProperty(const std::string& PropName) const;
  // Every published property, base classes first; a property a class publishes
  // again keeps the place of its first declaration.
  std::vector<const TPropInfo*> AllProperties() const;
};

void RegisterClass(const TClassInfo& Info);
// The registered class of that name (ignoring case), or nullptr.
const TClassInfo* FindClass(const std::string& Name);

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const { return ClassType().Name; }
  bool InheritsFrom(const TClassInfo& Info) const { return ClassType().InheritsFrom(Info); }
};

} // namespace sumtrace
