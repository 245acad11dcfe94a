#pragma once
// Check boxes and radio buttons: a mark (a square box or a round button) beside a
// caption. A click (press and release inside) or Space on the focused control acts
// on it, and so does its '&' letter; the mark looks pressed while held. OnClick
// fires after the user's action has changed the state; setting Checked or State
// from the program fires nothing.
//
// A check box toggles (through the grayed state when AllowGrayed). A radio button
// only checks: the other radio buttons of its group, those with the same parent and
// the same GroupName, are unchecked at once. Arrow keys move the check (and the focus)
// to the previous or next button of the group.

#include "platform/ui/Control.h"
#include "platform/ui/MousePress.h"

namespace sumtrace {

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
extern const TEnumNames CheckBoxStateNames;

// What check boxes and radio buttons share: the layout of mark and caption, the
// pressed look, the mouse and Space.
class TButtonControl : public TCustomControl {
  SUMTRACE_CLASS(TButtonControl)
  explicit TButtonControl(TComponent* AOwner);
  ~TButtonControl() override;

  // taRightJustify (the default) puts the caption right of the mark,
  // taLeftJustify left of it.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Where the mark is drawn, in client coordinates.
  TRect MarkRect() const;
  // Held by the mouse (pointer inside) or by the space bar.
  bool Pressed() const { return FPress.Shown() || FSpaceDown; }

  bool DialogChar(char Key) override;
  void Paint() override;

protected:
  // What the user's action does to the state (before OnClick).
  virtual void Toggle() = 0;
  // Draws the mark in R (MarkSize square).
  virtual void DrawMark(TCanvas* Canvas, const TRect& R) = 0;
  // The user acts on the control: Toggle, then OnClick.
  void UserClick();
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoExit() override;
  static constexpr int MarkSize = 13;

private:
  TAlignment FAlignment = taRightJustify;
  TMousePress FPress;
  bool FSpaceDown = false;
};

class TCheckBox : public TButtonControl {
  SUMTRACE_CLASS(TCheckBox)
  explicit TCheckBox(TComponent* AOwner);

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  // Whether a click may lead to the grayed state (unchecked, checked, grayed, ...).
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

protected:
  void Toggle() override;
  void DrawMark(TCanvas* Canvas, const TRect& R) override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

class TRadioButton : public TButtonControl {
  SUMTRACE_CLASS(TRadioButton)
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  // Checking unchecks the rest of the group.
  void SetChecked(bool Value);
  // Radio buttons with the same parent and the same group name form a group.
  const std::string& GroupName() const { return FGroupName; }
  void SetGroupName(const std::string& Value);
  // The buttons of this one's group (itself included), in their parent's order.
  std::vector<TRadioButton*> Group() const;

  unsigned DialogCode() const override { return DLGC_WANTARROWS; }

protected:
  void Toggle() override;
  void DrawMark(TCanvas* Canvas, const TRect& R) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
  void UncheckOthers();
  bool FChecked = false;
  std::string FGroupName;
};

} // namespace sumtrace
