/*
 * Implements the base of the popup windows: an ownerless, borderless form kept out of the
 * application's list of forms. OpenAt dismisses any other open popup, keeps the window on the
 * screen, drops the mouse capture and makes itself the active popup. CloseWindow undoes this, and
 * the destructor clears the active popup if it still points here.
 */
#include "platform/ui/PopupWindow.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"

namespace sumtrace {

const TClassInfo& TPopupWindow::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPopupWindow>("TPopupWindow", &TCustomForm::StaticClass());
  return Info;
}

TPopupWindow::TPopupWindow() : TCustomForm(nullptr) {
  // Not one of the program's forms: it neither becomes the main form nor is listed.
  Application->UnregisterForm(this);
  SetBorderStyle(bsNone);
}

TPopupWindow::~TPopupWindow() {
  if (Application && Application->ActivePopup() == this) Application->SetActivePopup(nullptr);
}

TWindowParams TPopupWindow::WindowParams() const {
  TWindowParams P = TCustomForm::WindowParams();
  P.Kind = wkPopup;
  P.Decorated = false;
  P.Resizable = false;
  return P;
}

void TPopupWindow::OpenAt(int X, int Y) {
  if (TPopupWindow* Other = Application->ActivePopup(); Other && Other != this) Other->Dismiss();
  TSize S = Application->WindowSystem()->ScreenSize();
  // Clamping keeps the whole window on screen. On a 1024-wide screen, a 200-wide window asked for
  // at X 900 moves to 824; a negative X becomes 0.
  X = std::max(0, std::min(X, S.cx - Width()));
  Y = std::max(0, std::min(Y, S.cy - Height()));
  SetBounds(X, Y, Width(), Height());
  FOpen = true;
  Application->CancelHint();
  Application->SetCaptureControl(nullptr);
  Application->SetActivePopup(this);
  Invalidate();
  Show();
}

void TPopupWindow::CloseWindow() {
  // Closing twice, or closing a window that was never opened, does nothing.
  if (!FOpen) return;
  FOpen = false;
  if (Application->ActivePopup() == this) Application->SetActivePopup(nullptr);
  Hide();
}

} // namespace sumtrace
