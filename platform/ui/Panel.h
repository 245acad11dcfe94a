#pragma once
// A panel: a container with an outer and an inner bevel, an optional border and a
// caption drawn in the middle.

#include "platform/ui/Control.h"
#include "platform/ui/Forms.h"

namespace sumtrace {

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
extern const TEnumNames BevelCutNames;
extern const TEnumNames PanelBorderStyleNames;   // bsNone, bsSingle

class TCustomPanel : public TCustomControl {
  SUMTRACE_CLASS(TCustomPanel)
  explicit TCustomPanel(TComponent* AOwner);

  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  // bsNone or bsSingle (a one-pixel frame in the window-frame colour).
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  void Paint() override;

protected:
  void AdjustClientRect(TRect& Rect) const override;

private:
  void Changed();
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TFormBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
  SUMTRACE_CLASS(TPanel)
  explicit TPanel(TComponent* AOwner);
};

} // namespace sumtrace
