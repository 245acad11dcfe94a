#pragma once
// The window system without a screen. Windows are records of their bounds, title,
// visibility and cursor, plus a copy of what was last presented; input comes only
// from the program itself (tests inject it through the application). Waiting sleeps
// in poll() on the watched descriptors, so an idle headless loop costs no CPU either.
// The screen reports 96 dpi unless a test says otherwise; at a projector scale the
// presented copy is the enlarged picture a screen would show, and events posted as
// the desktop's are mapped back as a screen's would be.

#include <deque>
#include <map>
#include <memory>

#include "platform/gfx/Bitmap.h"
#include "platform/os/WindowSystem.h"

namespace sumtrace {

class THeadlessWindow;

class THeadlessWindowSystem : public TWindowSystem {
public:
  THeadlessWindowSystem();
  ~THeadlessWindowSystem() override;
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }
  std::unique_ptr<TNativeWindow> CreateNativeWindow(const TWindowParams& Params) override;
  TSize ScreenSize() const override;
  int ScreenDpi() const override { return FDpi; }
  TRect UsableArea() const override { return Rect(0, 0, FScreenSize.cx, FScreenSize.cy); }
  bool PollEvent(TInputEvent& Event) override;
  void Wait(int TimeoutMs, const std::vector<int>& Fds, std::vector<int>& Ready) override;
  void ShowMessageBox(const std::string& Title, const std::string& Text, bool IsError) override;
  // A clipboard of its own, shared by nobody else.
  void SetClipboardText(const std::string& Text) override { FClipboard = Text; }
  std::string ClipboardText() override { return FClipboard; }

  // Queues an event as if the desktop had sent it (in the desktop's pixels, which
  // differ from the program's at a projector scale).
  void PostEvent(const TInputEvent& Event) { FEvents.push_back(Event); }
  // The screen in the desktop's pixels, and its density.
  void SetScreenSize(TSize Size) { FScreenSize = Size; }
  void SetScreenDpi(int Dpi) { FDpi = Dpi; }
  // The window with that id, or nullptr once it is gone.
  THeadlessWindow* FindWindow(uint32_t Id) const;

private:
  friend class THeadlessWindow;
  std::deque<TInputEvent> FEvents;
  std::map<uint32_t, THeadlessWindow*> FWindows;
  uint32_t FNextId = 1;
  TSize FScreenSize{1920, 1080};
  int FDpi = 96;
  std::string FClipboard;
};

class THeadlessWindow : public TNativeWindow {
public:
  THeadlessWindow(THeadlessWindowSystem* System, uint32_t Id, const TWindowParams& Params);
  ~THeadlessWindow() override;
  uint32_t Id() const override { return FId; }
  void SetTitle(const std::string& Title) override { FTitle = Title; }
  void SetBounds(const TRect& Bounds) override;
  TRect Bounds() const override { return FBounds; }
  void SetVisible(bool Value) override;
  bool Visible() const override { return FVisible; }
  void Raise() override { ++FRaiseCount; }
  void Present(const TBitmap& Buffer, const TRect& Area) override;
  void SetCursor(TCursor Cursor, const TCursorImage* Custom) override;
  void SetIcon(const TBitmap& Icon) override { FIcon.Assign(const_cast<TBitmap*>(&Icon)); }

  const std::string& Title() const { return FTitle; }
  TWindowKind Kind() const { return FKind; }
  TCursor Cursor() const { return FCursor; }
  bool HasCustomCursor() const { return FCustomCursor; }
  int RaiseCount() const { return FRaiseCount; }
  int PresentCount() const { return FPresentCount; }
  // What the screen would show: the pixels presented so far, Scale times larger
  // than the program's picture.
  const TBitmap& Screen() const { return FScreen; }
  int Scale() const { return FScale; }
  const TBitmap& Icon() const { return FIcon; }

private:
  friend class THeadlessWindowSystem;
  THeadlessWindowSystem* FSystem;
  uint32_t FId;
  TWindowKind FKind;
  std::string FTitle;
  TRect FBounds;
  bool FVisible = false;
  TCursor FCursor = crArrow;
  bool FCustomCursor = false;
  int FRaiseCount = 0;
  int FPresentCount = 0;
  TBitmap FScreen;
  TBitmap FIcon;
  int FScale = 1;
};

} // namespace sumtrace
