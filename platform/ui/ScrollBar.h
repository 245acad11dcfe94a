#pragma once
// A scroll bar: two arrow buttons, a track and a thumb. Arrows step by
// SmallChange, a press on the track pages by LargeChange (both repeat while held),
// and the thumb can be dragged. OnScroll sees every step (and may change the
// position); OnChange fires when Position changes.

#include "platform/ui/Control.h"

namespace sumtrace {

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
enum TScrollCode : uint8_t { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
extern const TEnumNames ScrollBarKindNames;

using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TCustomControl {
  SUMTRACE_CLASS(TScrollBar)
  explicit TScrollBar(TComponent* AOwner);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  int Min() const { return FMin; }
  void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
  int Max() const { return FMax; }
  void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
  int Position() const { return FPosition; }
  void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
  // Sets all three at once; Max below Min is raised to Min, Position is clamped.
  void SetParams(int APosition, int AMin, int AMax);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value) { FSmallChange = Value < 1 ? 1 : Value; }
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int Value) { FLargeChange = Value < 1 ? 1 : Value; }
  // The visible part of the range (0: a square thumb).
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);

  // The parts in client coordinates.
  TRect ArrowRect(bool Second) const;
  TRect ThumbRect() const;

  unsigned DialogCode() const override { return DLGC_WANTARROWS; }
  void Paint() override;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
  enum TPart : uint8_t { spNone, spArrow1, spArrow2, spPage1, spPage2, spThumb };
  TPart PartAt(TPoint P) const;
  void Scroll(TScrollCode Code, int Pos);
  void StepPressed();
  void StopRepeat();
  int Along(TPoint P) const { return FKind == sbHorizontal ? P.X : P.Y; }
  int Length() const { return FKind == sbHorizontal ? Width() : Height(); }
  int Thickness() const { return FKind == sbHorizontal ? Height() : Width(); }
  int ArrowSize() const;
  int MaxPosition() const;

  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0, FMax = 100, FPosition = 0;
  int FSmallChange = 1, FLargeChange = 1, FPageSize = 0;
  TPart FPressed = spNone;
  bool FPressedInside = false;
  int FDragOffset = 0;       // where in the thumb it was grabbed
  TPoint FLastMouse;
  int FRepeatTimer = 0;
};

} // namespace sumtrace
