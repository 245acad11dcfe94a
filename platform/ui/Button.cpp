/*
 * Gives the push button its behaviour. A mouse press is tracked by FPress and a space-bar press by
 * FSpaceDown; both feed Pressed(), which Paint uses to draw the sunken face. Click passes
 * ModalResult to the parent form before OnClick runs. Entering or leaving focus repaints every
 * default button on the form, because their outline depends on which control is active.
 */
#include "platform/ui/Button.h"

#include <cctype>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Menus.h"

namespace sumtrace {

const TClassInfo& TButton::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TButton>("TButton", &TCustomControl::StaticClass())
      .Creatable()
      .Enum("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, ModalResultNames, mrNone)
      .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
      .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TButton)

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
  // A button can be tabbed to and starts at 75 x 25 pixels.
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

void TButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  Invalidate();
}

void TButton::Click() {
  // With mrNone the form's result is left untouched, so a plain button does not end a modal form.
  if (TCustomForm* F = ParentForm(); F && FModalResult != mrNone) F->SetModalResult(FModalResult);
  TCustomControl::Click();
}

bool TButton::DialogChar(char Key) {
  // A disabled button, or one whose caption has no matching hotkey, returns false so that the
  // search for an accelerator goes on.
  if (!IsHotkeyOf(Caption(), Key) || !Enabled()) return false;
  if (CanFocus()) SetFocus();
  Click();
  return true;
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only the left button makes the button look pressed.
  if (Button != mbLeft) return;
  FPress.Begin();
  Invalidate();
}

void TButton::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // Repaints only when Track reports a change, not on every move.
  if (FPress.Track(X, Y, Width(), Height())) Invalidate();
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FPress.End();
  Invalidate();
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Space only shows the press here; the click comes on release. Setting Key to 0 consumes the
  // key, so the form's dialog-key handling skips it.
  if (Key == VK_SPACE) {
    FSpaceDown = true;
    Invalidate();
    Key = 0;
  } else if (Key == VK_RETURN) {
    // Return clicks at once, on the key press.
    Key = 0;
    Click();
  }
}

void TButton::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // The FSpaceDown test ensures a space release clicks only if the press was also on this button.
  if (Key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    Invalidate();
    Key = 0;
    Click();
  }
}

namespace {
// The default buttons of a form show whether another button has the focus.
void InvalidateDefaultButtons(TWinControl* Parent) {
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (auto* B = dynamic_cast<TButton*>(C); B && B->Default()) B->Invalidate();
    if (auto* W = dynamic_cast<TWinControl*>(C)) InvalidateDefaultButtons(W);
  }
}
} // namespace

void TButton::DoEnter() {
  TCustomControl::DoEnter();
  if (TCustomForm* F = ParentForm()) InvalidateDefaultButtons(F);
}

void TButton::DoExit() {
  // Cleared on leaving focus, so holding space while tabbing away neither leaves the face pressed
  // nor clicks on the later release.
  FSpaceDown = false;
  TCustomControl::DoExit();
  if (TCustomForm* F = ParentForm()) InvalidateDefaultButtons(F);
}

void TButton::PaintContent(TCanvas* Canvas, const TRect& Content, bool) {
  DrawCaption(Canvas, Caption(), Content, DT_CENTER | DT_VCENTER | DT_SINGLELINE, Enabled());
}

void TButton::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  bool Down = Pressed();
  bool IsFocused = Focused();
  TCustomForm* F = ParentForm();
  // The default button is marked, unless another button has the focus.
  bool OtherButtonFocused = F && F->ActiveControl() && F->ActiveControl() != this &&
                            dynamic_cast<TButton*>(F->ActiveControl());
  bool IsDefault = IsFocused || (FDefault && !OtherButtonFocused);
  if (IsDefault) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  if (Down) {
    Frame3D(C, R, clBtnShadow, clBtnShadow, 1);
    FillSolid(C, R, clBtnFace);
  } else {
    R = DrawButtonFace(C, R, false);
  }
  C->Font()->Assign(Font());
  // When pressed, the content is drawn one pixel right and down.
  PaintContent(C, Down ? R.Offset(1, 1) : R, Down);
  // The focus frame sits 4 pixels inside the client edge.
  if (IsFocused) C->DrawFocusRect(ClientRect().Inflate(-4, -4));
}

} // namespace sumtrace
