#pragma once
// The chart area's background: a picture file, or a coloured area given in world
// coordinates of layer 1 when there is no picture.

#include <string>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/gfx/Color.h"
#include "chart/ChartTypes.h"

namespace sumtrace {

class TBakGndImg : public TPersistent {
  SUMTRACE_CLASS(TBakGndImg)
  TBakGndImg() = default;

  // The picture file; without IncludePath only its file-name part is kept.
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Switching it off strips the directory from the stored Name.
  bool IncludePath() const { return FIncludePath; }
  void SetIncludePath(bool Value);
  TBkgFill FillMode() const { return FFillMode; }
  void SetFillMode(TBkgFill Value);
  TBGAreaMode AreaMode() const { return FAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(TColor Value);
  double AreaLeft() const { return FAreaLeft; }
  void SetAreaLeft(double Value);
  double AreaRight() const { return FAreaRight; }
  void SetAreaRight(double Value);
  double AreaTop() const { return FAreaTop; }
  void SetAreaTop(double Value);
  double AreaBottom() const { return FAreaBottom; }
  void SetAreaBottom(double Value);

  // Drops a picture that could not be loaded, without announcing it.
  void ClearName() { FName.clear(); }

  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  void Changed();

  std::string FName;
  bool FIncludePath = false;
  TBkgFill FFillMode = bfStretch;
  TBGAreaMode FAreaMode = bamNone;
  TColor FAreaColor = 14540253;
  double FAreaLeft = -1;
  double FAreaRight = 1;
  double FAreaTop = 1;
  double FAreaBottom = -1;
};

} // namespace sumtrace
