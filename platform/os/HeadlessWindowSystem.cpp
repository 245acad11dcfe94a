/*
 * Implements the window system without a screen. Windows enter the system's map by id when
 * created, PostEvent queues events that PollEvent hands out, and Wait blocks in poll on the
 * caller's descriptors. The system and its windows point at each other: a window erases its own
 * entry when destroyed, and the system's destructor clears the back pointer of every window still
 * open, so a window that outlives the system never touches it.
 */
#include "platform/os/HeadlessWindowSystem.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>

#include "platform/gfx/BlockScale.h"

namespace sumtrace {

THeadlessWindowSystem::THeadlessWindowSystem() = default;

THeadlessWindowSystem::~THeadlessWindowSystem() {
  for (auto& [Id, W] : FWindows) W->FSystem = nullptr;
}

std::unique_ptr<TNativeWindow> THeadlessWindowSystem::CreateNativeWindow(const TWindowParams& Params) {
  auto W = std::make_unique<THeadlessWindow>(this, FNextId++, Params);
  FWindows[W->Id()] = W.get();
  return W;
}

THeadlessWindow* THeadlessWindowSystem::FindWindow(uint32_t Id) const {
  auto It = FWindows.find(Id);
  return It == FWindows.end() ? nullptr : It->second;
}

// Desktop pixels divided by the scale give the program's pixels: 1920x1080 at scale 2 gives
// 960x540.
TSize THeadlessWindowSystem::ScreenSize() const { return {FScreenSize.cx / Scale(), FScreenSize.cy / Scale()}; }

bool THeadlessWindowSystem::PollEvent(TInputEvent& Event) {
  if (FEvents.empty()) return false;
  Event = FEvents.front();
  FEvents.pop_front();
  MapDesktopInput(Event, Scale());
  return true;
}

void THeadlessWindowSystem::Wait(int TimeoutMs, const std::vector<int>& Fds, std::vector<int>& Ready) {
  Ready.clear();
  // Queued events count as work, so poll only checks the descriptors and does not sleep.
  if (!FEvents.empty()) TimeoutMs = 0;
  std::vector<pollfd> P;
  P.reserve(Fds.size());
  for (int Fd : Fds) P.push_back({Fd, POLLIN, 0});
  int N;
  do {
    N = poll(P.data(), P.size(), TimeoutMs);
  } while (N < 0 && errno == EINTR);
  if (N <= 0) return;
  for (const pollfd& Q : P)
    if (Q.revents & (POLLIN | POLLHUP | POLLERR)) Ready.push_back(Q.fd);
}

void THeadlessWindowSystem::ShowMessageBox(const std::string& Title, const std::string& Text, bool IsError) {
  // Nobody can press OK without a screen: the message goes to the error stream.
  std::fprintf(stderr, "%s%s: %s\n", IsError ? "error: " : "", Title.c_str(), Text.c_str());
}

THeadlessWindow::THeadlessWindow(THeadlessWindowSystem* System, uint32_t Id, const TWindowParams& Params)
    : FSystem(System), FId(Id), FKind(Params.Kind), FTitle(Params.Title), FScale(System->Scale()) {
  SetBounds(Params.Bounds);
}

THeadlessWindow::~THeadlessWindow() {
  if (FSystem) FSystem->FWindows.erase(FId);
}

void THeadlessWindow::SetBounds(const TRect& Bounds) {
  FBounds = Bounds;
  // The screen copy is Scale times the bounds: a 100x50 window at scale 2 gets a 200x100 bitmap.
  FScreen.SetSize(Bounds.Width() * FScale, Bounds.Height() * FScale);
}

void THeadlessWindow::SetVisible(bool Value) {
  // A window made before the scale was chosen takes it when it is shown.
  if (Value && !FVisible && FSystem && FSystem->Scale() != FScale) {
    FScale = FSystem->Scale();
    SetBounds(FBounds);
  }
  FVisible = Value;
}

void THeadlessWindow::Present(const TBitmap& Buffer, const TRect& Area) {
  ++FPresentCount;
  DrawScaledBlocks(Buffer, Area, FScale, FScreen.Bits(), static_cast<size_t>(FScreen.Width()), FScreen.Width(),
                   FScreen.Height());
}

void THeadlessWindow::SetCursor(TCursor Cursor, const TCursorImage* Custom) {
  FCursor = Cursor;
  FCustomCursor = Custom != nullptr;
}

} // namespace sumtrace
