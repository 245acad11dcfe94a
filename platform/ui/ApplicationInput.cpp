// Input routing of the message loop: which control gets a mouse or keyboard event.

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Surface.h"

namespace sumtrace {

namespace {

// The deepest visible, enabled control at P (client coordinates of Parent);
// Parent itself when no child is there.
TControl* HitTest(TWinControl* Parent, TPoint P) {
  TControl* C = Parent->ControlAtPos(P);
  if (!C) return Parent;
  if (auto* W = dynamic_cast<TWinControl*>(C)) return HitTest(W, Point(P.X - C->Left(), P.Y - C->Top()));
  return C;
}

TPoint LocalPoint(TControl* C, TPoint FormPoint) {
  TPoint O = C->FormOffset();
  return Point(FormPoint.X - O.X, FormPoint.Y - O.Y);
}

TShiftState ButtonFlag(TMouseButton B) {
  switch (B) {
    case mbRight: return {ssRight};
    case mbMiddle: return {ssMiddle};
    default: return {ssLeft};
  }
}

// An accelerator character for any visible, enabled control on Parent.
bool TryAccelerator(TWinControl* Parent, char Ch) {
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (!C->Visible() || !C->Enabled()) continue;
    if (C->DialogChar(Ch)) return true;
    if (auto* W = dynamic_cast<TWinControl*>(C))
      if (TryAccelerator(W, Ch)) return true;
  }
  return false;
}

bool IsArrow(uint16_t Key) { return Key >= VK_LEFT && Key <= VK_DOWN; }

} // namespace

TCustomForm* TApplication::FormOfWindow(uint32_t WindowId) const {
  if (!WindowId) return nullptr;
  for (TSurface* S : FSurfaces)
    if (S->Window && S->Window->Id() == WindowId) return dynamic_cast<TCustomForm*>(S->Owner);
  return nullptr;
}

bool TApplication::FormAcceptsInput(TCustomForm* Form) const {
  if (!Form || !Form->Enabled() || !Form->Visible()) return false;
  return FModal.empty() || FModal.back() == Form;
}

void TApplication::SetCaptureControl(TControl* Control) { FCapture = Control; }

void TApplication::DispatchInput(const TInputEvent& E) {
  if (E.Kind == ikQuit) {
    // The system asks the program to end (a termination signal, the session ending).
    // Without a dialog up the main form closes as if the user had closed it; with
    // one, the application ends at once, which cancels the dialog and leaves every
    // loop, so that a program showing a dialog can still be ended.
    if (FMainForm && FModal.empty()) FMainForm->Close();
    else Terminate();
    return;
  }
  TCustomForm* F = FormOfWindow(E.Window);
  if (!F) return;
  switch (E.Kind) {
    case ikMouseDown:
    case ikMouseUp:
    case ikMouseMove:
    case ikMouseWheel:
      RouteMouse(F, E);
      break;
    case ikKeyDown:
    case ikKeyUp:
    case ikChar:
      RouteKey(F, E);
      break;
    case ikMouseLeave:
      if (FHoverForm == F && !FCapture) {
        UpdateHover(F, nullptr, FCursorPos);
        HintMouseMove(nullptr);
      }
      break;
    case ikClose:
      if (FActivePopup) FActivePopup->Dismiss();
      if (FormAcceptsInput(F)) F->HandleNativeEvent(E);
      break;
    case ikFocusGained:
      FFocusWindow = E.Window;
      F->HandleNativeEvent(E);
      break;
    case ikFocusLost:
      if (FFocusWindow == E.Window) FFocusWindow = 0;
      // The focus may only be passing to the menu's own window: look again a
      // moment later, and close the menu if none of our windows has it then.
      if (FActivePopup && !FPopupFocusCheck)
        FPopupFocusCheck = AddTimer(100, [this] {
          KillTimer(FPopupFocusCheck);
          FPopupFocusCheck = 0;
          if (FActivePopup && FFocusWindow == 0) FActivePopup->Dismiss();
        }, false);
      F->HandleNativeEvent(E);
      break;
    default:
      F->HandleNativeEvent(E);
      break;
  }
}

void TApplication::RouteMouse(TCustomForm* F, const TInputEvent& E) {
  TPoint Origin = F->ClientOrigin();
  TPoint ScreenPos = Point(Origin.X + E.X, Origin.Y + E.Y);
  FCursorPos = ScreenPos;

  if (E.Kind == ikMouseDown) FButtons = FButtons + ButtonFlag(E.Button);
  if (FActivePopup) {
    // An open popup takes every mouse event; a press anywhere else closes it. The
    // buttons held are still counted: a drop-down list opens on a press whose
    // release it then receives.
    if (E.Kind == ikMouseUp) FButtons = FButtons - ButtonFlag(E.Button);
    FActivePopup->PopupMouse(E.Kind, FActivePopup->ScreenToClient(ScreenPos), E.WheelDelta);
    return;
  }
  if (!FormAcceptsInput(F)) {
    if (E.Kind == ikMouseUp) FButtons = FButtons - ButtonFlag(E.Button);
    return;
  }

  TPoint P = Point(E.X, E.Y);
  TControl* Hit = HitTest(F, P);
  TControl* Target = (FCapture && FCapture->ParentForm() == F) ? FCapture : Hit;
  TShiftState Shift = E.Shift + FButtons;

  switch (E.Kind) {
    case ikMouseMove: {
      UpdateHover(F, Hit, ScreenPos);
      HintMouseMove(Hit);
      if (FCapture && FCapture->ParentForm() == F) Target = FCapture;
      if (!Target) return;
      TPoint L = LocalPoint(Target, P);
      Target->DispatchMouseMove(Shift, L.X, L.Y);
      break;
    }
    case ikMouseDown: {
      CancelHint();
      UpdateHover(F, Hit, ScreenPos);
      if (auto* W = dynamic_cast<TWinControl*>(Target);
          W && W != F && W->TabStop() && !W->ControlStyle().Contains(csTabFocusOnly) && W->CanFocus())
        W->SetFocus();
      if (Target->ControlStyle().Contains(csCaptureMouse) && (E.Button == mbLeft || E.Button == mbRight) && !FCapture)
        SetCaptureControl(Target);
      if (E.Clicks >= 2) Shift.Include(ssDouble);
      TPoint L = LocalPoint(Target, P);
      Target->DispatchMouseDown(E.Button, Shift, L.X, L.Y);
      break;
    }
    case ikMouseUp: {
      FButtons = FButtons - ButtonFlag(E.Button);
      Shift = E.Shift + FButtons;
      TPoint L = LocalPoint(Target, P);
      // The control may go away in its handler; remember it through the capture.
      bool Captured = FCapture == Target;
      Target->DispatchMouseUp(E.Button, Shift, L.X, L.Y);
      bool Alive = !Captured || FCapture == Target;
      if (FButtons.Empty() || !(FButtons * TShiftState{ssLeft, ssRight}).Bits()) SetCaptureControl(nullptr);
      // The context menu opens when the right button comes up, after the control
      // has seen the press and the release.
      if (E.Button == mbRight && Alive) OpenContextMenu(Target, ScreenPos);
      break;
    }
    case ikMouseWheel: {
      TControl* W = F->ActiveControl() ? static_cast<TControl*>(F->ActiveControl()) : Hit;
      if (Hit && Hit != F) W = Hit;
      for (TControl* C = W; C; C = C->Parent())
        if (C->DispatchMouseWheel(Shift, E.WheelDelta, ScreenPos)) break;
      break;
    }
    default:
      break;
  }
}

void TApplication::UpdateHover(TCustomForm* F, TControl* Control, TPoint) {
  if (Control == FHover) return;
  TControl* Old = FHover;
  FHover = Control;
  FHoverForm = Control ? F : nullptr;
  if (Old) Old->DispatchMouseLeave();
  // The leave handler may have moved things; enter only what is still under us.
  if (FHover == Control && Control) Control->DispatchMouseEnter();
  UpdateCursor();
}

void TApplication::UpdateCursor() {
  TCursor Cur = Screen->Cursor();
  if (Cur == crDefault)
    for (TControl* C = FHover; C; C = C->Parent())
      if (C->Cursor() != crDefault) {
        Cur = C->Cursor();
        break;
      }
  if (Cur == crDefault) Cur = crArrow;
  const TCursorImage* Custom = Cur > 0 ? Screen->CustomCursor(Cur) : nullptr;
  if (Cur > 0 && !Custom) Cur = crArrow;
  for (TSurface* S : FSurfaces) {
    if (!S->Window) continue;
    auto* F = dynamic_cast<TCustomForm*>(S->Owner);
    if (Screen->Cursor() != crDefault || F == FHoverForm) S->Window->SetCursor(Cur, Custom);
  }
}

void TApplication::OpenContextMenu(TControl* Control, TPoint ScreenPos) {
  for (TControl* C = Control; C; C = C->Parent()) {
    TPopupMenu* M = C->PopupMenu();
    if (!M) continue;
    if (!M->AutoPopup()) return;
    M->SetPopupComponent(C);
    M->Popup(ScreenPos.X, ScreenPos.Y);
    return;
  }
}

void TApplication::RouteKey(TCustomForm* F, const TInputEvent& E) {
  if (FActivePopup) {
    if (E.Kind == ikKeyDown) FActivePopup->PopupKey(E.Key, E.Shift);
    else if (E.Kind == ikChar) FActivePopup->PopupChar(E.Char);
    return;
  }
  if (!FormAcceptsInput(F)) return;
  TWinControl* Target = F->ActiveControl();
  if (!Target || !Target->CanFocus()) Target = F;
  TShiftState Shift = E.Shift;
  switch (E.Kind) {
    case ikKeyDown: {
      CancelHint();
      uint16_t Key = E.Key;
      if (F->KeyPreview() && Target != F) F->DispatchKeyDown(Key, Shift);
      if (Key) Target->DispatchKeyDown(Key, Shift);
      if (!Key) break;
      unsigned Want = Target->DialogCode();
      bool Wanted = (Want & DLGC_WANTALLKEYS) || (Key == VK_TAB && (Want & DLGC_WANTTAB)) ||
                    (IsArrow(Key) && (Want & DLGC_WANTARROWS));
      if (!Wanted && F->DialogKey(Key, Shift)) break;
      if (Shift.Contains(ssAlt) && ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')))
        TryAccelerator(F, static_cast<char>(Key));
      break;
    }
    case ikKeyUp: {
      uint16_t Key = E.Key;
      if (F->KeyPreview() && Target != F) F->DispatchKeyUp(Key, Shift);
      if (Key) Target->DispatchKeyUp(Key, Shift);
      break;
    }
    case ikChar: {
      char Ch = E.Char;
      if (F->KeyPreview() && Target != F) F->DispatchKeyPress(Ch);
      if (Ch) Target->DispatchKeyPress(Ch);
      // A letter that the focused control does not take may be an accelerator.
      if (Ch && static_cast<unsigned char>(Ch) > ' ' && !(Target->DialogCode() & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
        TryAccelerator(F, Ch);
      break;
    }
    default:
      break;
  }
}

} // namespace sumtrace
