#pragma once
// Builds the run-time class information of a class, one line per published property:
//
//   const TClassInfo& TPanel::StaticClass() {
//     static const TClassInfo Info = TClassBuilder<TPanel>("TPanel", &TCustomControl::StaticClass())
//         .Creatable()
//         .Text("Caption", &TPanel::Caption, &TPanel::SetCaption)
//         .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelNames, bvRaised)
//         .Event("OnClick", &TPanel::OnClick);
//     return Info;
//   }
//
// Getters and setters are member functions (or anything std::invoke accepts with the
// object as first argument); value types are taken from the getter.

#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Exception.h"
#include "platform/core/Object.h"

namespace sumtrace {

class TComponent;

template <class C>
class TClassBuilder {
public:
  TClassBuilder(std::string Name, const TClassInfo* Parent) {
    FInfo.Name = std::move(Name);
    FInfo.Parent = Parent;
  }

  operator TClassInfo() && { return std::move(FInfo); }

  // Stored layouts may create the class by name; it must take its owner.
  TClassBuilder&& Creatable() && {
    FInfo.Create = [](TComponent* Owner) -> TComponent* { return new C(Owner); };
    return std::move(*this);
  }

  template <class G, class S>
  TClassBuilder&& Text(std::string Name, G Get, S Set) && {
    TPropInfo P = Make(std::move(Name), pkText);
    P.GetText = [Get](TObject& O) { return std::string(std::invoke(Get, Self(O))); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      P.SetText = [Set](TObject& O, const std::string& V) { std::invoke(Set, Self(O), V); };
    return Add(std::move(P));
  }

  template <class G, class S>
  TClassBuilder&& Integer(std::string Name, G Get, S Set, std::optional<int64_t> Def = {}) && {
    return Ordinal(std::move(Name), pkInteger, Get, Set, Def);
  }

  template <class G, class S>
  TClassBuilder&& Boolean(std::string Name, G Get, S Set, std::optional<bool> Def = {}) && {
    return Ordinal(std::move(Name), pkBoolean, Get, Set,
                   Def ? std::optional<int64_t>(*Def ? 1 : 0) : std::nullopt);
  }

  template <class G, class S>
  TClassBuilder&& Color(std::string Name, G Get, S Set, std::optional<int64_t> Def = {}) && {
    return Ordinal(std::move(Name), pkColor, Get, Set, Def);
  }

  template <class G, class S>
  TClassBuilder&& Enum(std::string Name, G Get, S Set, const TEnumNames& Names,
                       std::optional<int64_t> Def = {}) && {
    TClassBuilder&& B = std::move(*this).Ordinal(std::move(Name), pkEnum, Get, Set, Def);
    B.FInfo.Props.back().Names = &Names;
    return std::move(B);
  }

  template <class G, class S>
  TClassBuilder&& Set(std::string Name, G Get, S Set_, const TEnumNames& Names,
                      std::optional<int64_t> Def = {}) && {
    using V = Value<G>;
    TPropInfo P = Make(std::move(Name), pkSet);
    P.Names = &Names;
    P.Default = Def;
    P.GetOrdinal = [Get](TObject& O) { return int64_t(std::invoke(Get, Self(O)).Bits()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      P.SetOrdinal = [Set_](TObject& O, int64_t V_) {
        std::invoke(Set_, Self(O), V::FromBits(uint32_t(V_)));
      };
    return Add(std::move(P));
  }

  template <class G, class S>
  TClassBuilder&& Float(std::string Name, G Get, S Set) && {
    using V = Value<G>;
    TPropInfo P = Make(std::move(Name), pkFloat);
    P.GetFloat = [Get](TObject& O) { return static_cast<long double>(std::invoke(Get, Self(O))); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      P.SetFloat = [Set](TObject& O, long double V_) { std::invoke(Set, Self(O), static_cast<V>(V_)); };
    return Add(std::move(P));
  }

  // An owned sub-object (a font, a settings object) edited in place.
  template <class G>
  TClassBuilder&& Object(std::string Name, G Get) && {
    TPropInfo P = Make(std::move(Name), pkObject);
    P.GetObject = [Get](TObject& O) -> TObject* { return std::invoke(Get, Self(O)); };
    return Add(std::move(P));
  }

  // A reference to another component; a layout names it and the reader resolves it.
  template <class G, class S>
  TClassBuilder&& Component(std::string Name, G Get, S Set) && {
    using Ptr = Value<G>;
    TPropInfo P = Make(std::move(Name), pkComponent);
    P.GetObject = [Get](TObject& O) -> TObject* { return std::invoke(Get, Self(O)); };
    P.SetObject = [Set, N = P.Name](TObject& O, TObject* V) {
      Ptr Typed = V ? dynamic_cast<Ptr>(V) : nullptr;
      if (V && !Typed) throw EConvertError("Property " + N + " cannot refer to a " + V->ClassName());
      std::invoke(Set, Self(O), Typed);
    };
    return Add(std::move(P));
  }

  // An event: a std::function member, bound to a handler of exactly its type.
  template <class F>
  TClassBuilder&& Event(std::string Name, F C::*Field) && {
    TPropInfo P = Make(std::move(Name), pkEvent);
    P.SetEvent = [Field, N = P.Name](TObject& O, const std::any& Handler) {
      const F* Fn = std::any_cast<F>(&Handler);
      if (!Fn) throw EConvertError("the handler does not fit event " + N);
      Self(O).*Field = *Fn;
    };
    P.EventAssigned = [Field](TObject& O) { return static_cast<bool>(Self(O).*Field); };
    return Add(std::move(P));
  }

private:
  template <class G>
  using Value = std::remove_cvref_t<std::invoke_result_t<G, C&>>;

  static C& Self(TObject& O) { return static_cast<C&>(O); }

  static TPropInfo Make(std::string Name, TPropKind Kind) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = Kind;
    return P;
  }

  template <class G, class S>
  TClassBuilder&& Ordinal(std::string Name, TPropKind Kind, G Get, S Set, std::optional<int64_t> Def) {
    using V = Value<G>;
    TPropInfo P = Make(std::move(Name), Kind);
    P.Default = Def;
    P.GetOrdinal = [Get](TObject& O) { return static_cast<int64_t>(std::invoke(Get, Self(O))); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      P.SetOrdinal = [Set](TObject& O, int64_t V_) { std::invoke(Set, Self(O), static_cast<V>(V_)); };
    return Add(std::move(P));
  }

  TClassBuilder&& Add(TPropInfo P) {
    FInfo.Props.push_back(std::move(P));
    return std::move(*this);
  }

  TClassInfo FInfo;
};

} // namespace sumtrace
