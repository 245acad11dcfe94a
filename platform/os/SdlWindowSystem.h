#pragma once
// The window system on the desktop, through SDL2 (X11 or Wayland). Each form is
// one SDL window with a software surface the back buffer is copied to; menus and
// hints are popup windows. Waiting blocks in SDL until an event arrives; watched
// descriptors are polled by a small waker thread that only posts a wake-up event,
// so every handler still runs on the user-interface thread. At a projector scale
// each window is made Scale times larger on the desktop and every pixel of the back
// buffer is copied as a block; positions and sizes are multiplied on the way out and
// input coordinates divided on the way in.

#include <map>
#include <memory>
#include <vector>

#include "platform/os/WindowSystem.h"

namespace sumtrace {

class TSdlWindowSystem : public TWindowSystem {
public:
  TSdlWindowSystem();   // raises EWindowSystemError when no display can be opened
  ~TSdlWindowSystem() override;
  const char* Name() const override { return "sdl2"; }
  bool IsHeadless() const override { return false; }
  std::unique_ptr<TNativeWindow> CreateNativeWindow(const TWindowParams& Params) override;
  TSize ScreenSize() const override;
  int ScreenDpi() const override;
  TRect UsableArea() const override;
  bool PollEvent(TInputEvent& Event) override;
  void Wait(int TimeoutMs, const std::vector<int>& Fds, std::vector<int>& Ready) override;
  void ShowMessageBox(const std::string& Title, const std::string& Text, bool IsError) override;
  void SetClipboardText(const std::string& Text) override;
  std::string ClipboardText() override;

  struct TImpl;

private:
  // The next event in the desktop's pixels.
  bool PollDesktopEvent(TInputEvent& Event);
  std::unique_ptr<TImpl> FImpl;
  std::vector<TInputEvent> FPendingChars;   // characters split off a key or a text
};

} // namespace sumtrace
