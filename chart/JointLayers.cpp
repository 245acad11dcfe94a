/*
 * Keeps, for each axis, a table that records which data layer each layer follows. It publishes
 * every entry as an integer property through a class description that is built once. Both tables
 * start as the identity, so every layer controls itself. Join checks a new entry, stores it, asks
 * the chart to copy the controller's range and then fires OnChange. Assign copies both tables
 * whole and then resyncs every layer on both axes.
 */
#include "chart/JointLayers.h"

#include <algorithm>
#include <string>

#include "platform/core/ClassBuilder.h"
#include "chart/ZAzuva.h"

namespace sumtrace {

namespace {

// The published pair of layer n: "L05xControlledBy", "L05yControlledBy".
std::string PropName(int Layer, char Axis) {
  std::string N = "L";
  // Two decimal digits, so layer 5 on the x axis gives "L05xControlledBy".
  N += static_cast<char>('0' + Layer / 10);
  N += static_cast<char>('0' + Layer % 10);
  N += Axis;
  N += "ControlledBy";
  return N;
}

TClassInfo BuildJointLayersClass() {
  TClassInfo Info = TClassBuilder<TJointLayers>("TJointLayers", &TPersistent::StaticClass());
  // Sixteen pairs of properties that differ only by their layer number.
  for (int L = 1; L <= MaxDataLayers; ++L) {
    for (char Axis : {'x', 'y'}) {
      TPropInfo P;
      P.Name = PropName(L, Axis);
      P.Kind = pkInteger;
      // A layer's default is itself, matching the identity tables the constructor fills.
      P.Default = L;
      P.GetOrdinal = [L, Axis](TObject& O) -> int64_t {
        auto& J = static_cast<TJointLayers&>(O);
        return Axis == 'x' ? J.XControlledBy(L) : J.YControlledBy(L);
      };
      P.SetOrdinal = [L, Axis](TObject& O, int64_t V) {
        auto& J = static_cast<TJointLayers&>(O);
        // The value is clamped before narrowing so that a huge value such as 2^32 + 3 cannot wrap
        // into a valid layer number; Join still rejects it as out of range.
        const int M = static_cast<int>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
        if (Axis == 'x')
          J.SetXControlledBy(L, M);
        else
          J.SetYControlledBy(L, M);
      };
      Info.Props.push_back(std::move(P));
    }
  }
  return Info;
}

} // namespace

const TClassInfo& TJointLayers::StaticClass() {
  // The description is built on the first call, and a function-local static is initialised only
  // once.
  static const TClassInfo Info = BuildJointLayersClass();
  return Info;
}

TJointLayers::TJointLayers(TCustomZAzuva* Chart) : FChart(Chart) {
  for (int L = 1; L <= MaxDataLayers; ++L) {
    FX[Index(L)] = L;
    FY[Index(L)] = L;
  }
}

size_t TJointLayers::Index(int Layer) {
  // Out-of-range layers are clamped, so layer 0 reads layer 1's slot and layer 99 reads layer 16's
  // slot.
  return static_cast<size_t>(std::clamp(Layer, 1, MaxDataLayers) - 1);
}

void TJointLayers::Join(int Layer, int Controller, bool IsX) {
  Layer = std::clamp(Layer, 1, MaxDataLayers);
  auto& Map = IsX ? FX : FY;
  if (Controller < 1 || Controller > MaxDataLayers)
    throw ELumoZAzuvaError("Destination layer " + std::to_string(Controller) + " is out of range");
  // Joining a layer to itself unjoins it and skips the checks, the chart sync and OnChange.
  if (Controller == Layer) {
    Map[Index(Layer)] = Controller;
    return;
  }
  // The controller must not follow another layer; this keeps joins one level deep.
  if (Map[Index(Controller)] != Controller)
    throw ELumoZAzuvaError("Destination layer " + std::to_string(Controller) + " is already joined");
  std::string Followers;
  for (int L = 1; L <= MaxDataLayers; ++L) {
    if (L != Layer && Map[Index(L)] == Layer) {
      if (!Followers.empty()) Followers += ", ";
      Followers += std::to_string(L);
    }
  }
  if (!Followers.empty())
    throw ELumoZAzuvaError("Layer " + std::to_string(Layer) + " is joined by other layers (" + Followers + ")");
  Map[Index(Layer)] = Controller;
  // The follower takes its controller's current range at once.
  if (FChart) FChart->FollowController(Layer, IsX);
  if (OnChange) OnChange(this);
}

void TJointLayers::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TJointLayers*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  FX = S->FX;
  FY = S->FY;
  if (FChart) {
    for (int L = 1; L <= MaxDataLayers; ++L) {
      FChart->FollowController(L, true);
      FChart->FollowController(L, false);
    }
  }
  if (OnChange) OnChange(this);
}

} // namespace sumtrace
