#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/ClassBuilder.h"
#include "platform/os/Clock.h"
#include "platform/os/HeadlessWindowSystem.h"
#include "platform/os/ProgramPath.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Surface.h"

namespace sumtrace {

TApplication* Application = new TApplication(nullptr);

namespace {
TMessageBoxHandler& MessageBoxHandler() {
  static TMessageBoxHandler H;
  return H;
}

void ShowMessageBox(const std::string& Text, bool IsError) {
  if (MessageBoxHandler()) {
    MessageBoxHandler()(Text, IsError);
    return;
  }
  // The box runs its own loop; the pointer must not stay captured by a control.
  Application->CancelHint();
  Application->SetCaptureControl(nullptr);
  std::string Title = Application->Title();
  if (Title.empty()) Title = "Sumtrace";
  Application->WindowSystem()->ShowMessageBox(Title, Text, IsError);
}
} // namespace

void ShowInfoMessage(const std::string& Text) { ShowMessageBox(Text, false); }
void ShowErrorMessage(const std::string& Text) { ShowMessageBox(Text, true); }

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler) {
  TMessageBoxHandler Old = std::move(MessageBoxHandler());
  MessageBoxHandler() = std::move(Handler);
  return Old;
}

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TApplication>("TApplication", &TComponent::StaticClass());
  return Info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  DestroyComponents();
  FHintWindow = nullptr;
}

void TApplication::Initialize(TWindowSystemKind Kind) {
  if (FWindowSystem && FForms.empty() && FSurfaces.empty()) FWindowSystem.reset();
  if (!FWindowSystem) FWindowSystem = CreateWindowSystem(Kind);
}

TWindowSystem* TApplication::WindowSystem() {
  if (!FWindowSystem) FWindowSystem = CreateWindowSystem(wskHeadless);
  return FWindowSystem.get();
}

THeadlessWindowSystem* TApplication::HeadlessSystem() {
  return dynamic_cast<THeadlessWindowSystem*>(WindowSystem());
}

std::string TApplication::ExeName() const { return ProgramPath(); }

void TApplication::BringToFront() {
  TCustomForm* F = Screen->ActiveForm();
  if (F && F->NativeWindow()) F->NativeWindow()->Raise();
}

void TApplication::SetShowHint(bool Value) {
  FShowHint = Value;
  if (!Value) CancelHint();
}

// --- registries ---

void TApplication::RegisterSurface(TSurface* Surface) { FSurfaces.push_back(Surface); }

void TApplication::UnregisterSurface(TSurface* Surface) {
  FSurfaces.erase(std::remove(FSurfaces.begin(), FSurfaces.end(), Surface), FSurfaces.end());
}

void TApplication::RegisterForm(TCustomForm* Form) {
  if (dynamic_cast<THintWindow*>(Form) || dynamic_cast<TPopupWindow*>(Form)) return;
  FForms.push_back(Form);
}

void TApplication::UnregisterForm(TCustomForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
  FModal.erase(std::remove(FModal.begin(), FModal.end(), Form), FModal.end());
  if (FMainForm == Form) FMainForm = nullptr;
  if (FHintWindow == Form) FHintWindow = nullptr;
  if (FHoverForm == Form) FHoverForm = nullptr;
}

void TApplication::ControlDestroying(TControl* Control) {
  auto Inside = [Control](TControl* C) {
    for (; C; C = C->Parent())
      if (C == Control) return true;
    return false;
  };
  if (Inside(FCapture)) FCapture = nullptr;
  if (Inside(FHover)) FHover = nullptr;
  if (Inside(FHintControl)) HideHintNow(), FHintControl = nullptr;
  if (FHoverForm == Control) FHoverForm = nullptr;
  for (TPosted& P : FPosted)
    if (P.Target == Control) P.Target = nullptr;
}

void TApplication::PushModal(TCustomForm* Form) { FModal.push_back(Form); }

void TApplication::PopModal(TCustomForm* Form) {
  FModal.erase(std::remove(FModal.begin(), FModal.end(), Form), FModal.end());
}

// --- timers ---

uint64_t TApplication::TickCount() const { return FManualClock ? FManualNow : GetTickCount64(); }

void TApplication::SetManualClock(bool Value) {
  if (Value == FManualClock) return;
  uint64_t Now = TickCount();
  FManualClock = Value;
  // The timers keep their distance to now across the switch.
  uint64_t NewNow = Value ? Now : GetTickCount64();
  if (Value) FManualNow = Now;
  for (TTimerRec& T : FTimers) T.Due = T.Due > Now ? NewNow + (T.Due - Now) : NewNow;
}

int TApplication::SetTimer(unsigned IntervalMs, std::function<void()> OnTick) {
  return AddTimer(IntervalMs, std::move(OnTick), true);
}

int TApplication::AddTimer(unsigned IntervalMs, std::function<void()> OnTick, bool Counted) {
  if (Counted && FMaxTimers > 0 && FCountedTimers >= FMaxTimers)
    throw EOutOfResources("Not enough timers available");
  if (IntervalMs == 0) IntervalMs = 1;
  int Id = FNextTimerId++;
  FTimers.push_back({Id, IntervalMs, TickCount() + IntervalMs, std::move(OnTick), Counted});
  if (Counted) ++FCountedTimers;
  return Id;
}

void TApplication::KillTimer(int Id) {
  auto It = std::find_if(FTimers.begin(), FTimers.end(), [Id](const TTimerRec& T) { return T.Id == Id; });
  if (It == FTimers.end()) return;
  if (It->Counted) --FCountedTimers;
  FTimers.erase(It);
}

int TApplication::NextTimerDelay() const {
  if (FTimers.empty()) return -1;
  uint64_t Now = TickCount();
  uint64_t Due = FTimers.front().Due;
  for (const TTimerRec& T : FTimers) Due = std::min(Due, T.Due);
  return Due <= Now ? 0 : static_cast<int>(std::min<uint64_t>(Due - Now, 1u << 30));
}

bool TApplication::FireDueTimers() {
  uint64_t Now = TickCount();
  // Each due timer fires once per round, earliest first; a timer that fell far
  // behind does not fire a burst to catch up.
  std::vector<std::pair<uint64_t, int>> Due;
  for (const TTimerRec& T : FTimers)
    if (T.Due <= Now) Due.push_back({T.Due, T.Id});
  std::sort(Due.begin(), Due.end());
  for (auto& [When, Id] : Due) {
    auto It = std::find_if(FTimers.begin(), FTimers.end(), [Id = Id](const TTimerRec& T) { return T.Id == Id; });
    if (It == FTimers.end()) continue;   // killed by an earlier handler
    It->Due = FManualClock ? When + It->Interval : std::max(When + It->Interval, Now);
    std::function<void()> Tick = It->OnTick;
    Guarded(Tick);
  }
  return !Due.empty();
}

void TApplication::AdvanceTime(unsigned Ms) {
  if (!FManualClock) SetManualClock(true);
  uint64_t End = FManualNow + Ms;
  while (true) {
    ProcessMessages();
    int Delay = NextTimerDelay();
    if (Delay < 0 || FManualNow + static_cast<uint64_t>(Delay) > End) break;
    FManualNow += static_cast<uint64_t>(Delay);
    FireDueTimers();
  }
  FManualNow = End;
  ProcessMessages();
}

// --- watches and posted messages ---

int TApplication::AddWatch(int Fd, std::function<void()> OnReadable) {
  int Id = FNextWatchId++;
  FWatches.push_back({Id, Fd, std::move(OnReadable)});
  return Id;
}

void TApplication::RemoveWatch(int Id) {
  FWatches.erase(std::remove_if(FWatches.begin(), FWatches.end(), [Id](const TWatch& W) { return W.Id == Id; }),
                 FWatches.end());
}

bool TApplication::RunReadyWatches(const std::vector<int>& Ready) {
  bool Any = false;
  for (int Fd : Ready) {
    // Copy the ids first: a callback may add or remove watches.
    std::vector<int> Ids;
    for (const TWatch& W : FWatches)
      if (W.Fd == Fd) Ids.push_back(W.Id);
    for (int Id : Ids) {
      auto It = std::find_if(FWatches.begin(), FWatches.end(), [Id](const TWatch& W) { return W.Id == Id; });
      if (It == FWatches.end()) continue;
      std::function<void()> Fn = It->OnReadable;
      Guarded(Fn);
      Any = true;
    }
  }
  return Any;
}

void TApplication::PostControlMessage(TControl* Target, const TMessage& Message) {
  FPosted.push_back({Target, Message});
}

bool TApplication::DeliverPosted() {
  // Only what was posted before this round; messages posted by the handlers wait
  // for the next one.
  size_t N = FPosted.size();
  bool Any = false;
  for (size_t I = 0; I < N && !FPosted.empty(); ++I) {
    TPosted P = FPosted.front();
    FPosted.pop_front();
    if (!P.Target) continue;
    Any = true;
    Guarded([&] { P.Target->HandleMessage(P.Message); });
  }
  return Any;
}

// --- the loop ---

void TApplication::Guarded(const std::function<void()>& Fn) {
  try {
    Fn();
  } catch (const std::exception& E) {
    HandleException(this, E);
  }
}

void TApplication::HandleException(TObject* Sender, const std::exception& E) {
  if (OnException) {
    OnException(Sender, E);
    return;
  }
  ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
  std::string Msg = E.what();
  if (!Msg.empty() && Msg.back() != '.') Msg += '.';
  ShowErrorMessage(Msg);
}

bool TApplication::TakeInput(TInputEvent& Event) {
  if (!FInjected.empty()) {
    Event = FInjected.front();
    FInjected.pop_front();
    return true;
  }
  return WindowSystem()->PollEvent(Event);
}

bool TApplication::ProcessPending() {
  bool Any = false;
  TInputEvent E;
  // Input first, a bounded number at a time so that timers are not starved.
  for (int I = 0; I < 64 && TakeInput(E); ++I) {
    Any = true;
    Guarded([&] { DispatchInput(E); });
  }
  if (!FWatches.empty()) {
    std::vector<int> Fds, Ready;
    for (const TWatch& W : FWatches) Fds.push_back(W.Fd);
    WindowSystem()->Wait(0, Fds, Ready);
    Any |= RunReadyWatches(Ready);
  }
  Any |= FireDueTimers();
  Any |= DeliverPosted();
  return Any;
}

void TApplication::PaintAll() {
  // A paint handler may create or destroy surfaces: work on a copy and check each.
  std::vector<TSurface*> List = FSurfaces;
  for (TSurface* S : List) {
    if (std::find(FSurfaces.begin(), FSurfaces.end(), S) == FSurfaces.end()) continue;
    if (S->HasWork()) Guarded([S] { S->Flush(); });
  }
}

void TApplication::KeepWindowsPainted() {
  if (!FWindowSystem) return;
  TInputEvent E;
  // A bounded number per call, so that a desktop that floods us cannot hold the
  // wait up.
  for (int I = 0; I < 256 && FWindowSystem->PollEvent(E); ++I) {
    TCustomForm* F = E.Kind == ikExpose ? FormOfWindow(E.Window) : nullptr;
    TSurface* S = F ? F->RootSurface(false) : nullptr;
    if (!S) {
      FInjected.push_back(E);  // taken before the window system's own next time
      continue;
    }
    S->MarkPresent(Rect(0, 0, S->Buffer.Width(), S->Buffer.Height()));
    S->Present();
  }
}

void TApplication::ProcessMessages() {
  // Rounds until nothing is pending; a handler that keeps posting to itself is
  // served a bounded number of rounds so that the caller gets control back.
  for (int Round = 0; Round < 1000 && ProcessPending(); ++Round) {
  }
  PaintAll();
}

bool TApplication::Idle() {
  bool Done = true;
  if (OnIdle) Guarded([&] { OnIdle(this, Done); });
  return Done;
}

void TApplication::WaitForWork() {
  if (!FInjected.empty() || !FPosted.empty()) return;
  std::vector<int> Fds, Ready;
  for (const TWatch& W : FWatches) Fds.push_back(W.Fd);
  int Timeout = NextTimerDelay();
  bool Headless = WindowSystem()->IsHeadless();
  if (FManualClock && Timeout > 0) {
    // A stopped clock never makes a timer due by itself: after a look at the
    // descriptors, the clock jumps to the next timer.
    if (!Fds.empty()) {
      WindowSystem()->Wait(0, Fds, Ready);
      if (RunReadyWatches(Ready)) return;
    }
    FManualNow += static_cast<uint64_t>(Timeout);
    return;
  }
  // Headless input comes only from the program itself: with no timer and no
  // descriptor nothing could ever wake the loop.
  if (Timeout < 0 && Fds.empty() && Headless)
    throw EInvalidOperation("The message loop has nothing to wait for");
  WindowSystem()->Wait(Timeout, Fds, Ready);
  RunReadyWatches(Ready);
}

bool TApplication::HandleMessage() {
  Step(nullptr);
  return !FTerminated;
}

void TApplication::Step(const std::function<bool()>* Done) {
  if (ProcessPending()) return;
  PaintAll();
  if (!Idle()) return;
  // What the idle handler did may already be what a nested loop waits for.
  if (FTerminated || !FInjected.empty() || !FPosted.empty() || (Done && (*Done)())) return;
  WaitForWork();
}

void TApplication::RunNestedLoop(const std::function<bool()>& Done) {
  while (!Done() && !FTerminated) Step(&Done);
  PaintAll();
}

void TApplication::Run() {
  if (FMainForm && FShowMainForm) Guarded([this] { FMainForm->Show(); });
  while (!FTerminated) {
    if (!FMainForm) break;
    HandleMessage();
  }
  PaintAll();
}

} // namespace sumtrace
