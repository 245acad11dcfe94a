#include "platform/os/HeadlessWindowSystem.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>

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

bool THeadlessWindowSystem::PollEvent(TInputEvent& Event) {
  if (FEvents.empty()) return false;
  Event = FEvents.front();
  FEvents.pop_front();
  return true;
}

void THeadlessWindowSystem::Wait(int TimeoutMs, const std::vector<int>& Fds, std::vector<int>& Ready) {
  Ready.clear();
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
    : FSystem(System), FId(Id), FKind(Params.Kind), FTitle(Params.Title) {
  SetBounds(Params.Bounds);
}

THeadlessWindow::~THeadlessWindow() {
  if (FSystem) FSystem->FWindows.erase(FId);
}

void THeadlessWindow::SetBounds(const TRect& Bounds) {
  FBounds = Bounds;
  FScreen.SetSize(Bounds.Width(), Bounds.Height());
}

void THeadlessWindow::Present(const TBitmap& Buffer, const TRect& Area) {
  ++FPresentCount;
  TRect R = Area.Intersect(Rect(0, 0, std::min(Buffer.Width(), FScreen.Width()),
                                std::min(Buffer.Height(), FScreen.Height())));
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const uint32_t* From = Buffer.ScanLine(Y) + R.Left;
    std::copy(From, From + R.Width(), FScreen.ScanLine(Y) + R.Left);
  }
}

void THeadlessWindow::SetCursor(TCursor Cursor, const TCursorImage* Custom) {
  FCursor = Cursor;
  FCustomCursor = Custom != nullptr;
}

} // namespace sumtrace
