#pragma once
// A small window that takes all input of the program while it is open: the popup
// menus and the lists of drop-down boxes. While one is open the loop hands it every
// mouse event (in its own client coordinates, wherever the pointer is) and every key
// and character; a press outside it, or the program losing the focus, dismisses it.
// Only one is open at a time: opening one dismisses the other.

#include "platform/ui/Forms.h"

namespace sumtrace {

class TPopupWindow : public TCustomForm {
  SUMTRACE_CLASS(TPopupWindow)
  TPopupWindow();
  ~TPopupWindow() override;

  bool IsOpen() const { return FOpen; }

  // Input while open. Kind is a mouse kind; WheelDelta is set for ikMouseWheel.
  virtual void PopupMouse(TInputKind Kind, TPoint P, int WheelDelta) = 0;
  virtual void PopupKey(uint16_t Key, TShiftState Shift) = 0;
  virtual void PopupChar(char Ch) = 0;
  // Closes it choosing nothing (a press elsewhere, the focus going to another program).
  virtual void Dismiss() = 0;

protected:
  // Places the window at the screen point (moved so that it stays on the screen),
  // shows it and routes all input to it.
  void OpenAt(int X, int Y);
  // Hides the window and gives the input back to the forms.
  void CloseWindow();
  TWindowParams WindowParams() const override;

private:
  bool FOpen = false;
};

} // namespace sumtrace
