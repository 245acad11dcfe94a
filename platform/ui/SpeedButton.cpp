/*
 * Implements the speed button's properties, its group behaviour, its mouse and keyboard handling
 * and its painting. The group state lives in each button's FDown, FGroupIndex and FAllowAllUp
 * fields. SetDown and UpdateExclusive walk the parent's Controls to put up the other buttons with
 * the same GroupIndex, and SetAllowAllUp copies its value onto them. A mouse release inside the
 * button, Return, a Space release and a hotkey all end in Press, which runs Toggle and then Click.
 * State folds the mouse press, the held space bar and FDown into the one look that Paint draws.
 */
#include "platform/ui/SpeedButton.h"

#include <cctype>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Menus.h"

namespace sumtrace {

const TClassInfo& TSpeedButton::StaticClass() {
  // The last argument of GroupIndex, AllowAllUp, Down, Flat, Layout, Margin, Spacing and
  // Transparent equals the initializer of the matching field in the header (for example Margin -1,
  // Spacing 4).
  static const TClassInfo Info = TClassBuilder<TSpeedButton>("TSpeedButton", &TCustomControl::StaticClass())
      .Creatable()
      .Object("Glyph", &TSpeedButton::Glyph)
      .Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1)
      .Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0)
      .Boolean("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false)
      .Boolean("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false)
      .Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false)
      .Enum("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, ButtonLayoutNames, blGlyphLeft)
      .Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1)
      .Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4)
      .Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent, true);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TSpeedButton)

TSpeedButton::TSpeedButton(TComponent* AOwner) : TCustomControl(AOwner) {
  // The button decides itself when a release is a click; the focus comes from the
  // keyboard alone.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csTabFocusOnly});
  SetTabStop(true);
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(TBitmap* Value) {
  FGlyph.SetGlyph(Value);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value) {
  FGlyph.SetNumGlyphs(Value);
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
  // The early return keeps an unchanged index from walking the siblings again.
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  // UpdateExclusive acts only while this button is down, so a down button moved into a group puts
  // that group's other down buttons up.
  UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (Value == FAllowAllUp) return;
  // The siblings' fields are written directly, so there is no recursion and no repaint; this
  // happens only when there is a parent and a non-zero group.
  FAllowAllUp = Value;
  // The group shares the setting.
  if (Parent() && FGroupIndex != 0)
    for (int I = 0; I < Parent()->ControlCount(); ++I)
      if (auto* B = dynamic_cast<TSpeedButton*>(Parent()->Controls(I)); B && B != this && B->FGroupIndex == FGroupIndex)
        B->FAllowAllUp = Value;
}

void TSpeedButton::SetDown(bool Value) {
  // A button outside any group can never be down, so SetDown(true) on it ends at the next line
  // with nothing changed.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // The last button of a group that allows no all-up state stays down.
  if (FDown && !Value && !FAllowAllUp) return;
  FDown = Value;
  // Only going down clears the siblings; going up touches nothing else, which is how a group with
  // AllowAllUp reaches the state where every button is up.
  if (Value) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::UpdateExclusive() {
  if (!FDown || FGroupIndex == 0 || !Parent()) return;
  for (int I = 0; I < Parent()->ControlCount(); ++I) {
    auto* B = dynamic_cast<TSpeedButton*>(Parent()->Controls(I));
    // Siblings are put up by writing FDown directly, because SetDown(false) on them would be
    // refused at the AllowAllUp check when that setting is false. No click fires.
    if (!B || B == this || B->FGroupIndex != FGroupIndex || !B->FDown) continue;
    B->FDown = false;
    B->Invalidate();
  }
}

void TSpeedButton::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  // Values below -1 are raised to -1 before the comparison, so SetMargin(-5) on a margin of -1
  // changes nothing.
  if (Value < -1) Value = -1;
  if (Value == FMargin) return;
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  if (Value < -1) Value = -1;
  if (Value == FSpacing) return;
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

// Disabled wins over everything, and a press wins over FDown: a down toggle that is being pressed
// shows bsDown, not bsExclusive.
TButtonState TSpeedButton::State() const {
  if (!Enabled()) return bsDisabled;
  if (FPress.Shown() || FSpaceDown) return bsDown;
  if (FDown) return bsExclusive;
  return bsUp;
}

void TSpeedButton::Click() { TCustomControl::Click(); }

// A release with the mouse inside, Return, a Space release and a hotkey all end here.
void TSpeedButton::Press() {
  Toggle();
  Click();
}

bool TSpeedButton::DialogChar(char Key) {
  // The hotkey counts only when the caption names it and the button is enabled and visible; the
  // true result tells the caller the key was used.
  if (!IsHotkeyOf(Caption(), Key) || !Enabled() || !Visible())
    return false;
  Press();
  return true;
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only the left button on an enabled control starts a press; the base handler has already run
  // for every button.
  if (Button != mbLeft || !Enabled()) return;
  FPress.Begin();
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  // The button repaints only when Track reports true.
  if (FPress.Track(X, Y, Width(), Height())) Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // A release counts only after this button saw the left press (FPress.Held).
  if (Button != mbLeft || !FPress.Held) return;
  FPress.End();
  // The test uses half-open client bounds: with Width 23, X = 22 is inside and X = 23 is outside,
  // so no click follows.
  const bool Inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  // The repaint comes before the inside test, so the pressed look goes away even when the release
  // lands outside.
  Invalidate();
  if (!Inside) return;
  Press();
}

void TSpeedButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (!Enabled()) return;
  if (Key == VK_SPACE) {
    // Setting Key to 0 consumes Space; the press itself waits for KeyUp.
    Key = 0;
    if (FSpaceDown) return;   // the key repeats while held
    FSpaceDown = true;
    Invalidate();
  } else if (Key == VK_RETURN) {
    // Return presses at once, with no pressed look shown.
    Key = 0;
    Press();
  }
}

void TSpeedButton::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Only a release after this button's own Space press is handled; any other key stays unconsumed.
  if (Key != VK_SPACE || !FSpaceDown) return;
  Key = 0;
  FSpaceDown = false;
  Invalidate();
  // The pressed look is cleared even if the button was disabled while the key was held, but then
  // no press follows.
  if (Enabled()) Press();
}

void TSpeedButton::DoExit() {
  // Losing the focus with the space bar held presses nothing.
  FSpaceDown = false;
  TCustomControl::DoExit();
}

void TSpeedButton::Toggle() {
  // Down flips before the click; the handler sees the new state.
  if (FGroupIndex == 0) return;
  if (!FDown) SetDown(true);
  else if (FAllowAllUp) SetDown(false);
}

void TSpeedButton::MouseEnter() {
  TCustomControl::MouseEnter();
  // A flat button draws its edge only under the pointer (see Paint), so crossing its border needs
  // a repaint.
  if (FFlat) Invalidate();
}

void TSpeedButton::MouseLeave() {
  TCustomControl::MouseLeave();
  if (FFlat) Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas* C = Canvas();
  TButtonState S = State();
  TRect R = ClientRect();
  // A toggle that is down keeps its pressed look while disabled.
  bool Sunken = S == bsDown || S == bsExclusive || (S == bsDisabled && FDown);
  if (!FFlat) {
    // DrawButtonFace returns the area inside the bevel, which the glyph and caption then use.
    R = DrawButtonFace(C, R, Sunken);
  } else {
    if (!FTransparent) FillSolid(C, R, Color());
    // A flat button gets a thin edge only when sunken, or when the pointer is over an enabled
    // button.
    if (Sunken || (MouseInControl() && S != bsDisabled)) R = DrawThinEdge(C, R, !Sunken);
    else R = R.Inflate(-1, -1);
  }
  // A button that stays down shows a dithered face, as classic toggles do.
  if (S == bsExclusive && (!FFlat || !MouseInControl())) FillDithered(C, R, clBtnFace, clBtnHighlight);
  // A sunken face moves the glyph and caption one pixel right and down.
  TPoint Offset = Sunken ? Point(1, 1) : Point(0, 0);
  C->Font()->Assign(Font());
  FGlyph.Draw(C, R, Offset, Caption(), FLayout, FMargin, FSpacing, S);
  // The focus frame lies inside the bevel, clear of a glyph of the usual size.
  if (Focused()) C->DrawFocusRect(ClientRect().Inflate(-3, -3));
}

} // namespace sumtrace
