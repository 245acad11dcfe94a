/*
 * Implements the tooltip form and the application's hint timing around it. HintMouseMove picks the
 * nearest control up the parent chain that shows a non-empty short hint and, when that control
 * changes, arms a HintPause timer. ShowHintNow sizes the hint window (created on first use),
 * places it near the pointer and arms a HintHidePause timer; HideHintNow and CancelHint take it
 * down. FHintTimer holds whichever timer is pending, and FHintDone keeps a hint from coming back
 * for the same control.
 */
#include "platform/ui/HintWindow.h"

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Draw3D.h"

namespace sumtrace {

// Example: "Save|Saves the file" gives "Save"; a hint with no bar is returned whole.
std::string GetShortHint(const std::string& Hint) {
  size_t Bar = Hint.find('|');
  return Bar == std::string::npos ? Hint : Hint.substr(0, Bar);
}

const TClassInfo& THintWindow::StaticClass() {
  static const TClassInfo Info = TClassBuilder<THintWindow>("THintWindow", &TCustomForm::StaticClass());
  return Info;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomForm(AOwner) {
  Application->UnregisterForm(this);
  SetBorderStyle(bsNone);
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
  // The hint window runs AfterConstruction itself, since ShowHintNow creates it with new rather
  // than through Application->CreateForm.
  AfterConstruction();
}

THintWindow::~THintWindow() = default;

TWindowParams THintWindow::WindowParams() const {
  TWindowParams P = TCustomForm::WindowParams();
  P.Kind = wkTooltip;
  P.Decorated = false;
  P.Resizable = false;
  return P;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& Text) {
  TCanvas C;
  C.SetFont(Font());
  TRect R = Rect(0, 0, MaxWidth, 0);
  // DT_CALCRECT measures instead of drawing: R keeps MaxWidth as the wrap width and comes back
  // holding the text's extent, so text measuring 120 by 13 yields 126 by 17.
  C.DrawText(Text, R, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  // Room for the frame and a little air around the text.
  return Rect(0, 0, R.Right + 6, R.Bottom + 4);
}

void THintWindow::ActivateHint(const TRect& R, const std::string& Text) {
  SetCaption(Text);
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
  Invalidate();
  Show();
}

void THintWindow::ReleaseHint() {
  if (Visible()) Hide();
}

void THintWindow::PaintWindow(TCanvas* Canvas) {
  TRect R = ClientRect();
  FillSolid(Canvas, R, Color());
  TRect Frame = R;
  Frame3D(Canvas, Frame, clWindowFrame, clWindowFrame, 1);
  Canvas->Font()->Assign(Font());
  // The inset of 3 and 2 on each side matches the 6 and 4 that CalcHintRect adds.
  TRect T = R.Inflate(-3, -2);
  DrawCaption(Canvas, Caption(), T, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX, true);
}

// --- the application's hint timing ---

void TApplication::HintMouseMove(TControl* Control) {
  if (!FShowHint) return;
  TControl* H = Control;
  while (H && !H->ShowHint()) H = H->Parent();
  // A control whose hint has only a long part after the bar counts as having no hint.
  if (H && GetShortHint(H->Hint()).empty()) H = nullptr;
  // Staying on the same control leaves the pending timer, the shown hint and FHintDone untouched.
  if (H == FHintControl) return;
  HideHintNow();
  FHintDone = false;
  FHintControl = H;
  if (!H) return;
  // std::max turns a zero or negative HintPause into 1 ms.
  FHintTimer = AddTimer(static_cast<unsigned>(std::max(1, FHintPause)), [this] { ShowHintNow(); }, false);
}

void TApplication::ShowHintNow() {
  if (FHintTimer) KillTimer(FHintTimer);
  FHintTimer = 0;
  // FHintDone, set by the hide timer or CancelHint, suppresses the hint until HintMouseMove sees a
  // different control.
  if (!FHintControl || FHintDone) return;
  std::string Text = GetShortHint(FHintControl->Hint());
  if (!FHintWindow) FHintWindow = new THintWindow(this);
  TRect R = FHintWindow->CalcHintRect(300, Text);
  // Below the pointer, kept on the screen.
  TSize S = WindowSystem()->ScreenSize();
  // Example: screen 1024 wide, hint 126 wide, pointer at X 1000 gives X = min(1000, 898) = 898.
  int X = std::max(0, std::min(FCursorPos.X, S.cx - R.Width()));
  int Y = FCursorPos.Y + 20;
  // When 20 px below the pointer would run off the bottom, the hint goes above it instead, clamped
  // at 0.
  if (Y + R.Height() > S.cy) Y = std::max(0, FCursorPos.Y - R.Height() - 4);
  FHintWindow->ActivateHint(R.Offset(X, Y), Text);
  FHintShowing = true;
  // With a HintHidePause of zero or less the hint stays until the pointer moves on or CancelHint
  // runs.
  if (FHintHidePause > 0)
    FHintTimer = AddTimer(static_cast<unsigned>(FHintHidePause), [this] {
      HideHintNow();
      FHintDone = true;
    }, false);
}

void TApplication::HideHintNow() {
  if (FHintTimer) KillTimer(FHintTimer);
  FHintTimer = 0;
  if (FHintShowing && FHintWindow) FHintWindow->ReleaseHint();
  FHintShowing = false;
}

void TApplication::CancelHint() {
  HideHintNow();
  // The hint stays away until the pointer moves on to another control.
  FHintDone = true;
}

} // namespace sumtrace
