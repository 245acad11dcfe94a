#pragma once
// The application: the one message loop of the program and the services around it.
//
// The loop takes input from the window system and routes it to the control under
// the pointer (or the one holding the mouse capture, or the focus), fires due
// timers, delivers the private messages controls post to themselves, runs the
// callbacks of watched file descriptors, and paints invalid regions once nothing
// else is pending. Every handler runs to completion on this one thread. When there
// is nothing to do the loop sleeps until input, a timer or a descriptor is due.
//
// The global Application exists from program start. Its window system is chosen by
// Initialize (SDL2, or headless when SUMTRACE_HEADLESS=1); a program that never
// calls Initialize, such as a test, gets the headless one, so tests need no set-up.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Exception.h"
#include "platform/os/WindowSystem.h"
#include "platform/ui/Control.h"

namespace sumtrace {

class TCustomForm;
class THintWindow;
class TPopupWindow;
struct TSurface;

// The platform could not give a timer (or another limited resource).
class EOutOfResources : public Exception {
public:
  using Exception::Exception;
};

// Misuse of a form or of the loop (showing a visible form modally, a headless loop
// that has nothing left to wait for).
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
  SUMTRACE_CLASS(TApplication)
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Chooses the window system: wskAuto takes SDL2 unless SUMTRACE_HEADLESS=1.
  // Raises EWindowSystemError when the desktop cannot be reached.
  void Initialize(TWindowSystemKind Kind = wskAuto);
  // The window system, created (headless) on first use when Initialize was not called.
  TWindowSystem* WindowSystem();
  bool Headless() { return WindowSystem()->IsHeadless(); }
  // The headless window system, or nullptr when another one runs.
  class THeadlessWindowSystem* HeadlessSystem();

  // Creates a form of class T owned by the application, stores it in *Reference,
  // reads its stored layout and runs its OnCreate. The first form created becomes
  // the main form.
  template <class T>
  void CreateForm(T** Reference);
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Form) { FMainForm = Form; }

  // Shows the main form (when ShowMainForm) and runs the loop until Terminate is
  // called or the main form is closed.
  void Run();
  // One round of the loop: handles what is pending or, when nothing is, sleeps
  // until something is due (after OnIdle). Returns false once terminated.
  bool HandleMessage();
  // Handles everything pending now, without waiting, then paints.
  void ProcessMessages();
  // For a wait on another program (the host link's sends): takes the window
  // system's events so that the desktop does not find the program hung, gives
  // uncovered windows their last picture back, and keeps every other event, in
  // order, for the loop once the wait is over. Runs no handlers.
  void KeepWindowsPainted();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  // Clears the terminated state (tests that run the loop more than once).
  void ResetTerminated() { FTerminated = false; }

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // The full path of the running program.
  std::string ExeName() const;
  // Brings the program's windows in front of other programs' windows.
  void BringToFront();
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }

  // Hints: shown after HintPause ms over a control, hidden after HintHidePause ms.
  int HintPause() const { return FHintPause; }
  void SetHintPause(int Value) { FHintPause = Value < 0 ? 0 : Value; }
  int HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int Value) { FHintHidePause = Value < 0 ? 0 : Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  void CancelHint();
  // The hint window, or nullptr before the first hint.
  THintWindow* HintWindow() const { return FHintWindow; }

  // Errors that escape a handler end here: OnException when set, else ShowException.
  void HandleException(TObject* Sender, const std::exception& E);
  void ShowException(const std::exception& E);
  TExceptionEvent OnException;
  TIdleEvent OnIdle;
  TNotifyEvent OnActivate;

  // Timers for components: OnTick runs through the loop every IntervalMs
  // (at least 1). Raises EOutOfResources "Not enough timers available" when the
  // platform refuses another timer. Returns the timer's id (never 0).
  int SetTimer(unsigned IntervalMs, std::function<void()> OnTick);
  void KillTimer(int Id);
  int TimerCount() const { return FCountedTimers; }
  // The most timers that may live at once (0: no limit); tests lower it to see how
  // components cope with a refused timer.
  int MaxTimers() const { return FMaxTimers; }
  void SetMaxTimers(int Value) { FMaxTimers = Value < 0 ? 0 : Value; }

  // The loop's clock in milliseconds. Tests may stop it (SetManualClock) and move
  // it with AdvanceTime, which fires every timer falling due on the way, in order.
  // With a stopped clock a loop that would sleep until a timer jumps to it instead.
  uint64_t TickCount() const;
  void SetManualClock(bool Value);
  bool ManualClock() const { return FManualClock; }
  void AdvanceTime(unsigned Ms);

  // Watches a file descriptor: OnReadable runs through the loop whenever it can
  // be read. Returns the watch's id.
  int AddWatch(int Fd, std::function<void()> OnReadable);
  void RemoveWatch(int Id);

  // Input as if the window system had delivered it; handled by the next round of
  // the loop (tests use the forms' Send... helpers, which build on this).
  void InjectInput(const TInputEvent& Event) { FInjected.push_back(Event); }

  // Posted private messages (TControl::PostMessage ends here).
  void PostControlMessage(TControl* Target, const TMessage& Message);

  // Mouse capture and the control under the pointer.
  TControl* CaptureControl() const { return FCapture; }
  void SetCaptureControl(TControl* Control);
  TControl* ControlUnderMouse() const { return FHover; }
  // The pointer position in screen coordinates, as last reported.
  TPoint CursorPos() const { return FCursorPos; }

  // Every form (not popup menus and hints), in creation order.
  const std::vector<TCustomForm*>& Forms() const { return FForms; }
  // The modal forms, innermost last.
  const std::vector<TCustomForm*>& ModalForms() const { return FModal; }

  // --- used by the platform's own classes ---
  void RegisterSurface(TSurface* Surface);
  void UnregisterSurface(TSurface* Surface);
  void RegisterForm(TCustomForm* Form);
  void UnregisterForm(TCustomForm* Form);
  // Everything that refers to a control that is going away forgets it.
  void ControlDestroying(TControl* Control);
  // Runs nested rounds of the loop until Done() is true or the program terminates.
  // Done is asked often and must have no side effects.
  void RunNestedLoop(const std::function<bool()>& Done);
  void PushModal(TCustomForm* Form);
  void PopModal(TCustomForm* Form);
  // The popup window (a menu, a drop-down list) that currently takes all input, if any.
  void SetActivePopup(TPopupWindow* Popup) { FActivePopup = Popup; }
  TPopupWindow* ActivePopup() const { return FActivePopup; }
  // Shows the cursor that belongs under the pointer now (after Screen->Cursor or a
  // control's Cursor changed).
  void UpdateCursor();
  // Paints every invalid region and presents it.
  void PaintAll();
  // Calls Fn, sending any exception it raises to HandleException.
  void Guarded(const std::function<void()>& Fn);

private:
  struct TTimerRec {
    int Id;
    unsigned Interval;
    uint64_t Due;
    std::function<void()> OnTick;
    bool Counted;
  };
  struct TPosted {
    TControl* Target;
    TMessage Message;
  };
  struct TWatch {
    int Id;
    int Fd;
    std::function<void()> OnReadable;
  };

  // A timer; Counted timers are subject to MaxTimers (the platform's own are not).
  int AddTimer(unsigned IntervalMs, std::function<void()> OnTick, bool Counted);
  bool ProcessPending();
  // One round; with Done, no sleeping once Done() holds.
  void Step(const std::function<bool()>* Done);
  bool TakeInput(TInputEvent& Event);
  bool FireDueTimers();
  bool DeliverPosted();
  bool RunReadyWatches(const std::vector<int>& Ready);
  void WaitForWork();
  bool Idle();   // runs OnIdle; false when it asks to be called again at once
  int NextTimerDelay() const;   // ms until the next timer is due, -1 if none

  // Input routing (ApplicationInput.cpp).
  void DispatchInput(const TInputEvent& Event);
  void RouteMouse(TCustomForm* Form, const TInputEvent& Event);
  void RouteKey(TCustomForm* Form, const TInputEvent& Event);
  void UpdateHover(TCustomForm* Form, TControl* Control, TPoint ScreenPos);
  bool FormAcceptsInput(TCustomForm* Form) const;
  TCustomForm* FormOfWindow(uint32_t WindowId) const;
  void OpenContextMenu(TControl* Control, TPoint ScreenPos);

  // Hints (HintWindow.cpp).
  void HintMouseMove(TControl* Control);
  void ShowHintNow();
  void HideHintNow();

  std::unique_ptr<TWindowSystem> FWindowSystem;
  TCustomForm* FMainForm = nullptr;
  std::vector<TCustomForm*> FForms;
  std::vector<TSurface*> FSurfaces;
  std::vector<TCustomForm*> FModal;
  TPopupWindow* FActivePopup = nullptr;
  std::deque<TInputEvent> FInjected;
  std::vector<TTimerRec> FTimers;
  int FCountedTimers = 0;
  int FNextTimerId = 1;
  int FMaxTimers = 0;
  std::deque<TPosted> FPosted;
  std::vector<TWatch> FWatches;
  int FNextWatchId = 1;
  bool FManualClock = false;
  uint64_t FManualNow = 0;
  bool FTerminated = false;
  bool FShowMainForm = true;
  std::string FTitle;
  int FHintPause = 500;
  int FHintHidePause = 2500;
  bool FShowHint = true;

  TControl* FCapture = nullptr;
  TControl* FHover = nullptr;
  TCustomForm* FHoverForm = nullptr;
  TShiftState FButtons;
  TPoint FCursorPos;
  uint32_t FFocusWindow = 0;   // the window of ours that has the keyboard focus
  int FPopupFocusCheck = 0;

  THintWindow* FHintWindow = nullptr;
  TControl* FHintControl = nullptr;   // the control the hint is (or will be) about
  int FHintTimer = 0;
  bool FHintShowing = false;
  bool FHintDone = false;             // shown and hidden once: wait for the pointer to move on
};

extern TApplication* Application;

// The information message box: modal, with an OK button. It goes through one
// handler, which tests replace to see the messages instead of a box.
void ShowInfoMessage(const std::string& Text);
void ShowErrorMessage(const std::string& Text);
using TMessageBoxHandler = std::function<void(const std::string& Text, bool IsError)>;
// Replaces the handler (empty: the window system's own box); returns the previous one.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler);

} // namespace sumtrace

#include "platform/ui/Forms.h"

namespace sumtrace {

template <class T>
void TApplication::CreateForm(T** Reference) {
  T* Form = new T(this);
  if (Reference) *Reference = Form;
  if (!FMainForm) FMainForm = Form;
  try {
    Form->AfterConstruction();
  } catch (...) {
    if (FMainForm == Form) FMainForm = nullptr;
    if (Reference) *Reference = nullptr;
    delete Form;
    throw;
  }
}

} // namespace sumtrace
