#pragma once
// A speed button: a button with a glyph and a caption. Buttons with the same
// non-zero GroupIndex on one parent act as a group: a click puts the button down
// and the others of the group up; with AllowAllUp a click on a button that is down
// puts it up again. Click fires after Down has changed. Setting Down from code
// fires no click.
//
// The mouse never gives it the focus, so that a window used with the mouse looks as
// it always did; Tab and Shift+Tab do (it is a tab stop), and then it shows the
// dotted focus frame and answers Space (on release, looking pressed while the key
// is held) and Return, as a click would.

#include "platform/ui/ButtonGlyph.h"
#include "platform/ui/Control.h"
#include "platform/ui/MousePress.h"

namespace sumtrace {

class TSpeedButton : public TCustomControl {
  SUMTRACE_CLASS(TSpeedButton)
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  TBitmap* Glyph() { return FGlyph.Glyph(); }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // The look it has now: up, disabled, pressed or staying down.
  TButtonState State() const;
  // Fires OnClick, as a click with the mouse does (without changing Down).
  void Click() override;
  // Does all that a click with the mouse does: a button of a group changes Down
  // first, then OnClick fires. Keys that press the button come here.
  void Press();
  void Paint() override;
  bool DialogChar(char Key) override;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoExit() override;

private:
  // What a click does to Down.
  void Toggle();
  // Puts the other buttons of the group up.
  void UpdateExclusive();
  TButtonGlyph FGlyph;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FDown = false;
  bool FFlat = false;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FTransparent = true;
  TMousePress FPress;   // the left button went down on it and is held
  bool FSpaceDown = false;  // held down by the space bar while focused
};

} // namespace sumtrace
