/*
 * Each setter stores its value and calls Changed, which passes the crosshair to OnChange, so the
 * owner's handler runs after every single assignment. StaticClass lists the properties and the
 * event under the names that stored layouts use, bound to the same getters and setters, so loading
 * a layout runs the setters and fires OnChange once per property. Assign writes the fields
 * directly instead, so it fires OnChange once and does not clamp Layer again.
 */
#include "widgets/CrossHair.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

// Built once, on the first call, and shared by every later call.
const TClassInfo& TCrossHair::StaticClass() {
  static const TClassInfo Info =
      TClassBuilder<TCrossHair>("TCrossHair", &TPersistent::StaticClass())
          .Float("PosX", &TCrossHair::PosX, &TCrossHair::SetPosX)
          .Float("PosY", &TCrossHair::PosY, &TCrossHair::SetPosY)
          .Color("Color", &TCrossHair::Color, &TCrossHair::SetColor)
          .Integer("Layer", &TCrossHair::Layer, &TCrossHair::SetLayer)
          .Enum("Mode", &TCrossHair::Mode, &TCrossHair::SetMode, CrossHModeNames)
          .Enum("LineType", &TCrossHair::LineType, &TCrossHair::SetLineType, PenStyleNames)
          .Integer("LineWid", &TCrossHair::LineWid, &TCrossHair::SetLineWid)
          .Event("OnChange", &TCrossHair::OnChange);
  return Info;
}

void TCrossHair::Changed() {
  if (OnChange) OnChange(this);
}

void TCrossHair::SetPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TCrossHair::SetPosY(double Value) {
  FPosY = Value;
  Changed();
}

void TCrossHair::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TCrossHair::SetLayer(int Value) {
  // Values outside the data layers are moved to the nearest end: 0 becomes 1 and 20 becomes 16.
  // Until SetLayer is called, the field keeps its start value of 0.
  FLayer = std::clamp(Value, 1, 16);
  Changed();
}

void TCrossHair::SetMode(TCrossHMode Value) {
  FMode = Value;
  Changed();
}

void TCrossHair::SetLineType(TPenStyle Value) {
  FLineType = Value;
  Changed();
}

void TCrossHair::SetLineWid(int Value) {
  FLineWid = Value;
  Changed();
}

void TCrossHair::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TCrossHair*>(Source)) {
    FPosX = S->FPosX;
    FPosY = S->FPosY;
    FColor = S->FColor;
    FLayer = S->FLayer;
    FMode = S->FMode;
    FLineType = S->FLineType;
    FLineWid = S->FLineWid;
    Changed();
    return;
  }
  // Anything that is not a crosshair goes to the base class, which decides what to do with it.
  TPersistent::Assign(Source);
}

} // namespace sumtrace
