/*
 * Maintains the ownership tree of components and the notifications sent when one goes away. An
 * owner holds raw pointers to what it owns and deletes them; free-notification links are recorded
 * in both components' lists, so either one's destruction reaches the other. Removal from an owner,
 * whether by deletion or by moving to another owner, goes through RemoveComponent, which tells the
 * owner and, through Notification, the owner's other components.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClass())
      .Text("Name", &TComponent::Name, &TComponent::SetName)
      .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
  return Info;
}

TComponent::TComponent(TComponent* AOwner) {
  // Joining the owner cannot fail on the name here, because the new component's name is still
  // empty.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  // Everyone who asked to hear of our end drops their references now.
  std::vector<TComponent*> Listeners;
  // Swapped out first so listeners that change link lists during Notification cannot alter the
  // vector being walked; each listener's back link is erased before it is told.
  Listeners.swap(FFreeNotifies);
  for (TComponent* L : Listeners) {
    auto& Back = L->FFreeNotifies;
    Back.erase(std::remove(Back.begin(), Back.end(), this), Back.end());
    L->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  // RemoveComponent clears the child's owner before delete, so the child's destructor does not
  // remove itself from this list a second time; taking the back gives last-created-first order.
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    RemoveComponent(Last);
    delete Last;
  }
}

bool IsValidIdent(const std::string& Name) {
  if (Name.empty()) return false;
  auto IsAlpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  if (!IsAlpha(Name[0])) return false;
  return std::all_of(Name.begin(), Name.end(), [&](char C) { return IsAlpha(C) || (C >= '0' && C <= '9'); });
}

void TComponent::SetName(const std::string& Value) {
  // The comparison keeps case, so renaming Button1 to BUTTON1 goes on; FindComponent then finds
  // this component itself, which is allowed.
  if (Value == FName) return;
  if (!Value.empty() && !IsValidIdent(Value))
    throw EComponentError("\"" + Value + "\" is not a valid component name");
  // An empty name is always accepted and never checked for clashes.
  if (!Value.empty() && FOwner) {
    TComponent* Other = FOwner->FindComponent(Value);
    if (Other && Other != this)
      throw EComponentError("A component named " + Value + " already exists");
  }
  FName = Value;
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("Component index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& List = FOwner->FComponents;
  auto It = std::find(List.begin(), List.end(), this);
  return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // Empty names never match, so any number of unnamed components can share an owner.
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameText(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  // The component leaves its previous owner before the name check, so if the check throws it ends
  // up with no owner.
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
    throw EComponentError("A component named " + AComponent->FName + " already exists");
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (It == FComponents.end()) return;
  // Listeners are told while the component is still in the list.
  Notification(AComponent, opRemove);
  // The notification may have changed the list; look again.
  It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (It != FComponents.end()) FComponents.erase(It);
  AComponent->FOwner = nullptr;
}

void TComponent::SetDesigning(bool Value) {
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::FreeNotification(TComponent* AComponent) {
  // Links are kept on both sides and at most once each; null and self are ignored.
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
      AComponent->FFreeNotifies.end())
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  auto& Back = AComponent->FFreeNotifies;
  Back.erase(std::remove(Back.begin(), Back.end(), this), Back.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // An owner passes removals on to everything it owns, so that siblings
  // referring to each other (a control and its popup menu) drop their references.
  if (Operation == opRemove && AComponent) {
    // Copied because a notified component may delete or move components and so change FComponents.
    std::vector<TComponent*> Owned = FComponents;
    for (TComponent* C : Owned)
      if (C != AComponent) C->Notification(AComponent, Operation);
  }
}

std::any THandlerTable::Find(const std::string& Name) const {
  // Names are stored and looked up in upper case, so lookup ignores case and Put replaces a
  // handler whose name differs only in case.
  auto It = FHandlers.find(UpperCase(Name));
  return It == FHandlers.end() ? std::any() : It->second;
}

void THandlerTable::Put(const std::string& Name, std::any Handler) {
  FHandlers[UpperCase(Name)] = std::move(Handler);
}

} // namespace sumtrace
