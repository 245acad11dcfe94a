#pragma once
// The settings of one chart crosshair: where it is (in the world coordinates of a
// data layer) and how it is drawn. The chart draws it and points OnChange at its
// repaint.

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/gfx/Graphics.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

class TCrossHair : public TPersistent {
  SUMTRACE_CLASS(TCrossHair)
  // Every field starts at zero; the owner sets its start values. Each setter
  // announces the change, also when the value is the same.
  TCrossHair() = default;

  double PosX() const { return FPosX; }
  void SetPosX(double Value);
  double PosY() const { return FPosY; }
  void SetPosY(double Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // Clamped to the data layers 1..16.
  int Layer() const { return FLayer; }
  void SetLayer(int Value);
  TCrossHMode Mode() const { return FMode; }
  void SetMode(TCrossHMode Value);
  TPenStyle LineType() const { return FLineType; }
  void SetLineType(TPenStyle Value);
  int LineWid() const { return FLineWid; }
  void SetLineWid(int Value);

  // From another crosshair: copies every setting and announces the change once.
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

private:
  void Changed();

  double FPosX = 0;
  double FPosY = 0;
  TColor FColor = 0;
  int FLayer = 0;
  TCrossHMode FMode = chOff;
  TPenStyle FLineType = psSolid;
  int FLineWid = 0;
};

} // namespace sumtrace
