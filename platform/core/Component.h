#pragma once
// A component: a persistent object with a name and an owner. The owner keeps the
// components it owns in creation order and deletes them (in reverse order) when it
// is deleted itself.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Persistent.h"
#include "platform/core/Set.h"

namespace sumtrace {

enum TComponentStateFlag : uint8_t { csLoading, csReading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation : uint8_t { opInsert, opRemove };

class TComponent : public TPersistent {
  SUMTRACE_CLASS(TComponent)
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  const std::string& Name() const { return FName; }
  // Raises EComponentError for a name that is no identifier or that another
  // component of the same owner already has (ignoring case).
  virtual void SetName(const std::string& Value);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  TComponent* FindComponent(const std::string& AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Deletes every owned component now, last created first. Derived classes whose
  // owned components refer back to them call it first thing in their destructor.
  void DestroyComponents();

  TComponentState ComponentState() const { return FComponentState; }
  void SetDesigning(bool Value);
  // Marks the component as being read from a stored layout.
  void Loading() { FComponentState.Include(csLoading); }
  // Called on every component of a layout, in creation order, once the whole
  // layout has been read; clears the loading state.
  virtual void Loaded();

  // Asks AComponent to tell this component when it goes away (Notification with
  // opRemove), so that references to it can be dropped.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // Stored layouts: the object a nested object is written inside of. Controls
  // take it as their parent.
  virtual void SetParentComponent(TComponent* /*Value*/) {}
  // Stored layouts: the event handler of that name, as a std::function of the
  // event's exact type, or an empty value when the component has none.
  virtual std::any MethodAddress(const std::string& /*Name*/) const { return {}; }

private:
  std::string FName;
  int FTag = 0;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
};

// Named event handlers of a form, found by the layout reader.
class THandlerTable {
public:
  template <class C, class R, class... A>
  void Add(const std::string& Name, C* Obj, R (C::*Method)(A...)) {
    Put(Name, std::function<R(A...)>([Obj, Method](A... Args) -> R {
          return (Obj->*Method)(std::forward<A>(Args)...);
        }));
  }
  template <class F>
  void AddFunction(const std::string& Name, F Fn) {
    Put(Name, std::move(Fn));
  }
  std::any Find(const std::string& Name) const;

private:
  void Put(const std::string& Name, std::any Handler);
  std::map<std::string, std::any> FHandlers;
};

// True for names made of letters, digits and underscores, not starting with a digit.
bool IsValidIdent(const std::string& Name);

} // namespace sumtrace
