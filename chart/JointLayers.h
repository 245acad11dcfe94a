#pragma once
// Joins between data layers: for each layer, the layer whose x range and the layer
// whose y range it follows. Joins are one level deep: a layer that controls others
// cannot follow another, and a layer that follows another controls none.

#include <array>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "chart/ChartTypes.h"

namespace sumtrace {

class TCustomZAzuva;

class TJointLayers : public TPersistent {
  SUMTRACE_CLASS(TJointLayers)
  explicit TJointLayers(TCustomZAzuva* Chart);

  // The layer (1..16) whose x (or y) range controls layer Layer's.
  int XControlledBy(int Layer) const { return FX[Index(Layer)]; }
  int YControlledBy(int Layer) const { return FY[Index(Layer)]; }
  // Joins Layer's x (or y) range to Controller's. Raises ELumoZAzuvaError for a
  // controller outside 1..16, a controller that follows another layer, or a layer
  // that other layers follow; the join is unchanged then.
  void SetXControlledBy(int Layer, int Controller) { Join(Layer, Controller, true); }
  void SetYControlledBy(int Layer, int Controller) { Join(Layer, Controller, false); }

  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  static size_t Index(int Layer);
  void Join(int Layer, int Controller, bool IsX);

  TCustomZAzuva* FChart;
  std::array<int, MaxDataLayers> FX{};
  std::array<int, MaxDataLayers> FY{};
};

} // namespace sumtrace
