/*
 * Implements the desktop window system on SDL2: native windows, cursors, input events and waiting.
 * TSdlWindowSystem owns one TImpl, which every TSdlWindow it makes points to; TImpl holds the
 * cursor caches, the shared hidden-cursor flag and the waker thread's state. Each TSdlWindow owns
 * one SDL window and copies back buffers into its surface, scaled block by block when the owner's
 * scale is above 1. PollDesktopEvent turns SDL events into TInputEvent in desktop pixels, and
 * PollEvent then divides them by the scale. Wait arms the waker before it sleeps in SDL and
 * disarms it afterwards, then polls the descriptors itself to fill Ready.
 */
#include "platform/os/SdlWindowSystem.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/core/CodePage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BlockScale.h"

namespace sumtrace {

namespace {

// Letters map to upper-case codes whatever the shift state: SDLK_c gives 'A' + 2 = 'C'. F1 to F12
// rely on both ranges being consecutive. Keys not listed give 0, and PollDesktopEvent then drops
// their events.
uint16_t KeyToVirtualKey(SDL_Keycode K) {
  if (K >= SDLK_a && K <= SDLK_z) return static_cast<uint16_t>('A' + (K - SDLK_a));
  if (K >= SDLK_0 && K <= SDLK_9) return static_cast<uint16_t>('0' + (K - SDLK_0));
  if (K >= SDLK_F1 && K <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (K - SDLK_F1));
  switch (K) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// Reads SDL's modifier state at the moment of the call, not a state stored in the event; either
// left or right modifier key counts.
TShiftState ModifierState() {
  SDL_Keymod M = SDL_GetModState();
  TShiftState S;
  if (M & KMOD_SHIFT) S.Include(ssShift);
  if (M & KMOD_CTRL) S.Include(ssCtrl);
  if (M & KMOD_ALT) S.Include(ssAlt);
  return S;
}

// Any button other than right or middle, side buttons included, is reported as the left button.
TMouseButton ToButton(uint8_t B) {
  if (B == SDL_BUTTON_RIGHT) return mbRight;
  if (B == SDL_BUTTON_MIDDLE) return mbMiddle;
  return mbLeft;
}

// Several program cursors share one SDL cursor, and any cursor not listed falls back to the arrow.
SDL_SystemCursor SystemCursorFor(TCursor C) {
  switch (C) {
    case crIBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case crHourGlass:
    case crSQLWait: return SDL_SYSTEM_CURSOR_WAIT;
    case crAppStart: return SDL_SYSTEM_CURSOR_WAITARROW;
    case crCross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeWE:
    case crHSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
    case crSizeNS:
    case crVSplit: return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case crNo:
    case crNoDrop: return SDL_SYSTEM_CURSOR_NO;
    case crHandPoint: return SDL_SYSTEM_CURSOR_HAND;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// A surface that shares a bitmap's pixels (0x00RRGGBB words); with Alpha the
// pixels are copied and the transparent colour gets alpha 0.
SDL_Surface* WrapBitmap(const TBitmap& B) {
  // The surface does not own the pixels: it must be freed before the bitmap changes or goes, as
  // Present does right after its blit. The pitch assumes rows packed at Width * 4 bytes.
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(B.Bits()), B.Width(), B.Height(), 32,
                                            B.Width() * 4, SDL_PIXELFORMAT_RGB888);
}

// Builds a new ARGB8888 surface that the caller frees. Only the low 24 bits are compared with the
// transparent colour's pixel: a match becomes fully transparent 0, and every other pixel becomes
// opaque. Rows are addressed through S->pitch because SDL may pad them.
SDL_Surface* AlphaSurface(const TBitmap& B, TColor Transparent) {
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, B.Width(), B.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!S) return nullptr;
  uint32_t Key = TBitmap::ColorToPixel(ColorToRGB(Transparent));
  for (int Y = 0; Y < B.Height(); ++Y) {
    auto* Row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(S->pixels) + Y * S->pitch);
    for (int X = 0; X < B.Width(); ++X) {
      uint32_t P = B.ScanLine(Y)[X] & 0xFFFFFF;
      Row[X] = P == Key ? 0 : (0xFF000000u | P);
    }
  }
  return S;
}

} // namespace

// State shared by all windows of one window system. Lock guards WatchFds, Arm and Quit, which the
// waker thread and Wait both touch.
struct TSdlWindowSystem::TImpl {
  explicit TImpl(const TSdlWindowSystem* AOwner) : Owner(AOwner) {}
  const TSdlWindowSystem* Owner;
  // The event type registered in the constructor; the waker pushes it and Wait flushes it.
  uint32_t WakeEvent = 0;
  // Both caches are freed in the destructor. A custom cursor is keyed by its bitmap's address, so
  // it is made once, at the scale in force at its first use.
  std::map<int, SDL_Cursor*> SystemCursors;
  std::map<const TBitmap*, SDL_Cursor*> CustomCursors;
  // Kept here rather than per window because SDL_ShowCursor acts on the whole program.
  bool CursorHidden = false;

  // The waker thread: polls the watched descriptors while the loop sleeps in SDL.
  std::thread Waker;
  std::mutex Lock;
  std::condition_variable Armed;
  std::vector<int> WatchFds;
  // Set by Wait just before it sleeps. Cleared by the waker after its one wake-up, or by Wait once
  // it has woken.
  bool Arm = false;
  bool Quit = false;
  // A self-pipe: Interrupt writes a byte to it, which ends the waker's poll. It stays -1 when
  // pipe() failed, and poll then ignores the negative descriptor.
  int Pipe[2] = {-1, -1};

  void WakerMain() {
    std::unique_lock<std::mutex> L(Lock);
    while (!Quit) {
      // Sleeps without polling until Wait arms it or the destructor asks it to quit.
      Armed.wait(L, [this] { return Arm || Quit; });
      if (Quit) break;
      // The pipe is always entry 0, so entries from 1 on are the watched descriptors.
      std::vector<pollfd> P;
      P.push_back({Pipe[0], POLLIN, 0});
      for (int Fd : WatchFds) P.push_back({Fd, POLLIN, 0});
      // The lock is dropped during the poll so that Wait can change the set and the flags
      // meanwhile.
      L.unlock();
      int N;
      do {
        N = poll(P.data(), P.size(), -1);
      } while (N < 0 && errno == EINTR);
      bool Ready = false;
      // Any revents counts, error and hang-up included, and only watched descriptors count.
      for (size_t I = 1; I < P.size(); ++I)
        if (P[I].revents) Ready = true;
      if (P[0].revents & POLLIN) {
        char Buf[64];
        // Drains the pipe in 64-byte chunks until a read comes back short.
        while (read(Pipe[0], Buf, sizeof Buf) == static_cast<ssize_t>(sizeof Buf)) {
        }
      }
      L.lock();
      // When only the pipe woke the poll, Arm stays set and the loop rebuilds the set from the
      // current WatchFds. SDL_PushEvent is what ends Wait's SDL_WaitEvent.
      if (Ready) {
        // One wake-up, then quiet until the loop has looked and arms us again.
        Arm = false;
        SDL_Event E{};
        E.type = WakeEvent;
        SDL_PushEvent(&E);
      }
    }
  }

  void Interrupt() {
    char C = 1;
    // A failed write is ignored.
    if (Pipe[1] >= 0) (void)!write(Pipe[1], &C, 1);
  }

  // A custom image takes precedence over C. Its transparent colour comes from the image unless the
  // TCursorImage names one, and its hot spot is scaled with it: (3, 5) at scale 2 gives (6, 10). A
  // cursor that could not be made is cached as nullptr, so it is not tried again and SetCursor
  // leaves the current cursor in place.
  SDL_Cursor* CursorFor(TCursor C, const TCursorImage* Custom) {
    if (Custom && Custom->Image) {
      const TBitmap* Key = Custom->Image.get();
      auto It = CustomCursors.find(Key);
      if (It != CustomCursors.end()) return It->second;
      TColor T = Custom->TransparentColor == clNone ? Key->TransparentColor() : Custom->TransparentColor;
      // The program's own cursors grow with the windows they are used over.
      const int Scale = Owner->Scale();
      TBitmap Scaled;
      if (Scale > 1) ScaleBitmap(*Key, Scale, Scaled);
      SDL_Surface* S = AlphaSurface(Scale > 1 ? Scaled : *Key, T);
      SDL_Cursor* Cur = S ? SDL_CreateColorCursor(S, Custom->HotSpot.X * Scale, Custom->HotSpot.Y * Scale) : nullptr;
      if (S) SDL_FreeSurface(S);
      CustomCursors[Key] = Cur;
      return Cur;
    }
    SDL_SystemCursor Id = SystemCursorFor(C);
    auto It = SystemCursors.find(Id);
    if (It != SystemCursors.end()) return It->second;
    SDL_Cursor* Cur = SDL_CreateSystemCursor(Id);
    SystemCursors[Id] = Cur;
    return Cur;
  }
};

namespace {

// FBounds is kept in the program's pixels and is authoritative while hidden. The SDL window is
// made hidden in the constructor and may be remade when it is shown; the window must not outlive
// its TSdlWindowSystem, whose TImpl it points to.
class TSdlWindow : public TNativeWindow {
public:
  TSdlWindow(TSdlWindowSystem::TImpl* System, const TWindowParams& P)
      : FSystem(System), FParams(P), FBounds(P.Bounds) {
    Create();
  }
  ~TSdlWindow() override {
    if (FWindow) SDL_DestroyWindow(FWindow);
  }
  // The same number PollDesktopEvent puts in TInputEvent::Window.
  uint32_t Id() const override { return SDL_GetWindowID(FWindow); }
  void SetTitle(const std::string& Title) override {
    FParams.Title = Title;
    SDL_SetWindowTitle(FWindow, ToUtf8(Title).c_str());
  }
  // The size is multiplied by the scale and kept at least 1 desktop pixel.
  void SetBounds(const TRect& B) override {
    FBounds = B;
    if (!FVisible) return;   // placed when it is shown
    SDL_SetWindowSize(FWindow, std::max(1, B.Width() * FScale), std::max(1, B.Height() * FScale));
    // At a scale a position in the program's pixels stands for several of the
    // desktop's: a window already there stays where the desktop put it.
    const TRect Now = Bounds();
    // At scale 2, a desktop x of 5 reads back as 2, so a SetBounds with Left 2 leaves the window
    // at 5 rather than moving it to 4.
    if (Now.Left != B.Left || Now.Top != B.Top) SDL_SetWindowPosition(FWindow, B.Left * FScale, B.Top * FScale);
  }
  // Desktop positions are floored through DesktopToProgram, and sizes are truncated by the
  // division.
  TRect Bounds() const override {
    if (!FVisible) return FBounds;
    int X = 0, Y = 0, W = 0, H = 0;
    SDL_GetWindowPosition(FWindow, &X, &Y);
    SDL_GetWindowSize(FWindow, &W, &H);
    return sumtrace::Bounds(DesktopToProgram(X, FScale), DesktopToProgram(Y, FScale), W / FScale, H / FScale);
  }
  // Hiding keeps the SDL window. When Create is called again and fails, it throws after FWindow
  // has been cleared.
  void SetVisible(bool Value) override {
    if (Value == FVisible) return;
    FVisible = Value;
    if (Value) {
      // Desktops without a window manager ignore moves of windows that are not
      // mapped: a window shown somewhere new is made anew in its place. So is a
      // window made before the scale was chosen.
      if (!(FCreatedAt == FBounds) || FScale != FSystem->Owner->Scale()) {
        SDL_DestroyWindow(FWindow);
        FWindow = nullptr;
        Create();
      }
      SDL_ShowWindow(FWindow);
    } else {
      SDL_HideWindow(FWindow);
    }
  }
  bool Visible() const override { return FVisible; }
  void Raise() override { SDL_RaiseWindow(FWindow); }
  // Area is in buffer pixels. The surface is fetched on each call because SDL may replace it when
  // the window is resized.
  void Present(const TBitmap& Buffer, const TRect& Area) override {
    SDL_Surface* Target = SDL_GetWindowSurface(FWindow);
    if (!Target) return;
    if (FScale > 1) {
      PresentScaled(Buffer, Area, Target);
      return;
    }
    SDL_Surface* Source = WrapBitmap(Buffer);
    if (!Source) return;
    // The area is clipped to both the buffer and the surface. For example, an 800x600 area over an
    // 800x600 buffer in a 640x480 surface gives 640x480, blitted to the same place and pushed
    // alone to the desktop.
    TRect R = Area.Intersect(Rect(0, 0, std::min(Buffer.Width(), Target->w), std::min(Buffer.Height(), Target->h)));
    if (!R.IsEmpty()) {
      SDL_Rect S{R.Left, R.Top, R.Width(), R.Height()};
      SDL_Rect D = S;
      SDL_BlitSurface(Source, &S, Target, &D);
      SDL_UpdateWindowSurfaceRects(FWindow, &S, 1);
    }
    SDL_FreeSurface(Source);
  }
  void SetCursor(TCursor Cursor, const TCursorImage* Custom) override {
    // crNone hides the pointer for the whole program; the next call with any other cursor shows it
    // again.
    if (Cursor == crNone) {
      SDL_ShowCursor(SDL_DISABLE);
      FSystem->CursorHidden = true;
      return;
    }
    if (FSystem->CursorHidden) {
      SDL_ShowCursor(SDL_ENABLE);
      FSystem->CursorHidden = false;
    }
    if (SDL_Cursor* C = FSystem->CursorFor(Cursor, Custom)) SDL_SetCursor(C);
  }
  void SetIcon(const TBitmap& Icon) override {
    // Kept in FIcon so that Create can set it again on a remade window.
    FIcon.Assign(const_cast<TBitmap*>(&Icon));
    ApplyIcon();
  }

private:
  // Every pixel of Area as a block of FScale x FScale desktop pixels: written
  // straight into the window's surface when it has our pixel layout, else through
  // a picture of the enlarged area that SDL converts.
  void PresentScaled(const TBitmap& Buffer, const TRect& Area, SDL_Surface* Target) {
    // R is clipped to the buffer only, and D is its place in desktop pixels: R at (10, 20), 30x40
    // at scale 3 gives D at (30, 60), 90x120. The direct path needs the target's format to be
    // RGB888 and the lock to succeed; the fallback's blit is clipped to the target by SDL.
    const TRect R = Area.Intersect(Rect(0, 0, Buffer.Width(), Buffer.Height()));
    if (R.IsEmpty()) return;
    SDL_Rect D{R.Left * FScale, R.Top * FScale, R.Width() * FScale, R.Height() * FScale};
    if (Target->format->format == SDL_PIXELFORMAT_RGB888 && SDL_LockSurface(Target) == 0) {
      DrawScaledBlocks(Buffer, R, FScale, static_cast<uint32_t*>(Target->pixels),
                       static_cast<size_t>(Target->pitch) / 4, Target->w, Target->h);
      SDL_UnlockSurface(Target);
    } else {
      TBitmap Part(R.Width(), R.Height());
      for (int Y = 0; Y < R.Height(); ++Y)
        std::copy_n(Buffer.ScanLine(R.Top + Y) + R.Left, R.Width(), Part.ScanLine(Y));
      TBitmap Large;
      ScaleBitmap(Part, FScale, Large);
      SDL_Surface* Source = WrapBitmap(Large);
      // Returns without pushing anything to the desktop when the surface cannot be made.
      if (!Source) return;
      SDL_BlitSurface(Source, nullptr, Target, &D);
      SDL_FreeSurface(Source);
    }
    SDL_UpdateWindowSurfaceRects(FWindow, &D, 1);
  }

  // Captures the owner's scale at this moment, which SetVisible later compares. Popups and
  // tooltips are always borderless and left out of the taskbar; Decorated and Resizable apply only
  // to other kinds.
  void Create() {
    FScale = FSystem->Owner->Scale();
    Uint32 Flags = SDL_WINDOW_HIDDEN;
    if (FParams.Kind == wkPopup) Flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    else if (FParams.Kind == wkTooltip) Flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    else {
      if (!FParams.Decorated) Flags |= SDL_WINDOW_BORDERLESS;
      if (FParams.Resizable) Flags |= SDL_WINDOW_RESIZABLE;
    }
    FWindow = SDL_CreateWindow(ToUtf8(FParams.Title).c_str(), FBounds.Left * FScale, FBounds.Top * FScale,
                               std::max(1, FBounds.Width() * FScale), std::max(1, FBounds.Height() * FScale), Flags);
    if (!FWindow) throw EWindowSystemError(std::string("Cannot create a window: ") + SDL_GetError());
    // Records where the window was made, so that SetVisible can tell whether it has been moved
    // since.
    FCreatedAt = FBounds;
    ApplyIcon();
  }
  void ApplyIcon() {
    // Does nothing until there is both an icon and a window; Create calls it again for each new
    // window.
    if (FIcon.Empty() || !FWindow) return;
    SDL_Surface* S = AlphaSurface(FIcon, FIcon.Transparent() ? FIcon.TransparentColor() : clNone);
    if (!S) return;
    SDL_SetWindowIcon(FWindow, S);
    SDL_FreeSurface(S);
  }

  TSdlWindowSystem::TImpl* FSystem;
  TWindowParams FParams;
  SDL_Window* FWindow = nullptr;
  TRect FBounds;
  TRect FCreatedAt;
  TBitmap FIcon;
  bool FVisible = false;
  int FScale = 1;   // the scale the window was made at
};

// The display the environment names (X11 or Wayland), empty when it names none.
std::string NamedDisplay() {
  // DISPLAY is asked first, and a variable that is set but empty counts as unset.
  for (const char* Variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* V = std::getenv(Variable); V && *V) return V;
  return {};
}

// Connects to the display. A display that is named but refuses the connection is
// usually about to accept it: it is still starting, or it is resetting (an X server
// resets when its last client leaves and drops the clients that were connecting at
// that moment). Such a display is tried again for a few seconds before the program
// gives up; without a named display there is nothing to wait for.
void OpenDisplay() {
  using namespace std::chrono;
  constexpr auto Patience = seconds(5);
  const std::string Display = NamedDisplay();
  const auto GiveUp = steady_clock::now() + Patience;
  bool Retried = false;
  // The loop retries every 100 ms until five seconds have passed. Without a named display it fails
  // on the first refusal, and the message mentions the wait only when it retried.
  while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (Display.empty() || steady_clock::now() >= GiveUp) {
      std::string Message = "Cannot open the display";
      if (!Display.empty()) Message += " " + Display;
      Message += std::string(": ") + SDL_GetError();
      if (Retried) Message += " (tried for " + std::to_string(Patience.count()) + " s)";
      throw EWindowSystemError(Message);
    }
    Retried = true;
    std::this_thread::sleep_for(milliseconds(100));
  }
}

} // namespace

// The hints are set before OpenDisplay initialises video, so they apply to every window. A failed
// pipe() is tolerated: Interrupt then does nothing. SDL_StartTextInput enables the SDL_TEXTINPUT
// events that carry typed characters.
TSdlWindowSystem::TSdlWindowSystem() : FImpl(std::make_unique<TImpl>(this)) {
  // A click that activates a window is a click too; closing the last window is a
  // matter for the program, not an automatic quit.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Our windows show finished back buffers, copied as they are: the desktop's own
  // shared-memory framebuffer does that best. A framebuffer through an OpenGL
  // texture gains nothing here and, where OpenGL is Mesa's software renderer (a
  // virtual display, a machine without a graphics driver), costs some 90 MB.
  // The environment variable of the same name still decides when it is set.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  OpenDisplay();
  FImpl->WakeEvent = SDL_RegisterEvents(1);
  if (pipe(FImpl->Pipe) != 0) FImpl->Pipe[0] = FImpl->Pipe[1] = -1;
  SDL_StartTextInput();
}

// Quit is set under the lock, and then both the poll and the condition wait are woken, so the
// waker sees it in whichever state it is. It is joined before the pipe is closed, because it polls
// the pipe, and the cursors are freed before the video subsystem quits.
TSdlWindowSystem::~TSdlWindowSystem() {
  if (FImpl->Waker.joinable()) {
    {
      std::lock_guard<std::mutex> G(FImpl->Lock);
      FImpl->Quit = true;
    }
    FImpl->Interrupt();
    FImpl->Armed.notify_all();
    FImpl->Waker.join();
  }
  for (int Fd : FImpl->Pipe)
    if (Fd >= 0) close(Fd);
  for (auto& [K, C] : FImpl->SystemCursors)
    if (C) SDL_FreeCursor(C);
  for (auto& [K, C] : FImpl->CustomCursors)
    if (C) SDL_FreeCursor(C);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<TNativeWindow> TSdlWindowSystem::CreateNativeWindow(const TWindowParams& Params) {
  return std::make_unique<TSdlWindow>(FImpl.get(), Params);
}

// Display 0 in the program's pixels: 1920x1080 at scale 2 gives 960x540. It falls back to
// 1024x768, divided the same way, when SDL cannot tell.
TSize TSdlWindowSystem::ScreenSize() const {
  SDL_DisplayMode M;
  if (SDL_GetDesktopDisplayMode(0, &M) != 0) return {1024 / Scale(), 768 / Scale()};
  return {M.w / Scale(), M.h / Scale()};
}

int TSdlWindowSystem::ScreenDpi() const {
  float Diagonal = 0, Horizontal = 0, Vertical = 0;
  // Horizontal DPI rounded to the nearest whole number, so 143.6 gives 144. It is 96 when SDL
  // fails or reports nothing positive.
  if (SDL_GetDisplayDPI(0, &Diagonal, &Horizontal, &Vertical) != 0 || Horizontal <= 0) return 96;
  return static_cast<int>(Horizontal + 0.5f);
}

// The usable area, else the whole display, else 1024x768, all in desktop pixels and not divided by
// the scale.
TRect TSdlWindowSystem::UsableArea() const {
  SDL_Rect R{};
  if (SDL_GetDisplayUsableBounds(0, &R) != 0 && SDL_GetDisplayBounds(0, &R) != 0) return Rect(0, 0, 1024, 768);
  return Bounds(R.x, R.y, R.w, R.h);
}

bool TSdlWindowSystem::PollEvent(TInputEvent& Out) {
  if (!PollDesktopEvent(Out)) return false;
  MapDesktopInput(Out, Scale());
  return true;
}

bool TSdlWindowSystem::PollDesktopEvent(TInputEvent& Out) {
  // Characters queued by an earlier call come out first, in order, before any new SDL event.
  if (!FPendingChars.empty()) {
    Out = FPendingChars.front();
    FPendingChars.erase(FPendingChars.begin());
    return true;
  }
  SDL_Event E;
  // Events that map to nothing are skipped inside the loop, so false means SDL's queue is empty.
  while (SDL_PollEvent(&E)) {
    Out = TInputEvent();
    switch (E.type) {
      case SDL_QUIT:
        Out.Kind = ikQuit;
        return true;
      case SDL_MOUSEMOTION:
        Out.Kind = ikMouseMove;
        Out.Window = E.motion.windowID;
        Out.X = E.motion.x;
        Out.Y = E.motion.y;
        Out.Shift = ModifierState();
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Out.Kind = E.type == SDL_MOUSEBUTTONDOWN ? ikMouseDown : ikMouseUp;
        Out.Window = E.button.windowID;
        Out.X = E.button.x;
        Out.Y = E.button.y;
        Out.Button = ToButton(E.button.button);
        Out.Clicks = E.button.clicks;
        Out.Shift = ModifierState();
        return true;
      case SDL_MOUSEWHEEL: {
        Out.Kind = ikMouseWheel;
        Out.Window = E.wheel.windowID;
        // A flipped wheel is negated, so the sign means the same either way, and each notch counts
        // 120. The position is the pointer's position at the time of this call.
        int Y = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
        Out.WheelDelta = Y * 120;
        SDL_GetMouseState(&Out.X, &Out.Y);
        Out.Shift = ModifierState();
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        uint16_t VK = KeyToVirtualKey(E.key.keysym.sym);
        if (!VK) continue;
        Out.Kind = E.type == SDL_KEYDOWN ? ikKeyDown : ikKeyUp;
        Out.Window = E.key.windowID;
        Out.Key = VK;
        Out.Shift = ModifierState();
        // Control characters come as keys only; typed text comes separately.
        if (E.type == SDL_KEYDOWN && (VK == VK_RETURN || VK == VK_BACK || VK == VK_ESCAPE || VK == VK_TAB)) {
          // The key event is returned now, and its character follows on the next call.
          TInputEvent Char;
          Char.Kind = ikChar;
          Char.Window = Out.Window;
          Char.Char = VK == VK_RETURN ? '\r' : VK == VK_BACK ? '\b' : VK == VK_ESCAPE ? '\x1b' : '\t';
          FPendingChars.push_back(Char);
        }
        return true;
      }
      case SDL_TEXTINPUT: {
        // The text is converted from UTF-8 before it is split, and each byte of the result becomes
        // one ikChar: the first is returned, the rest are queued. Text that converts to nothing is
        // skipped.
        std::string Text = FromUtf8(E.text.text);
        if (Text.empty()) continue;
        for (size_t I = 1; I < Text.size(); ++I) {
          TInputEvent More;
          More.Kind = ikChar;
          More.Window = E.text.windowID;
          More.Char = Text[I];
          FPendingChars.push_back(More);
        }
        Out.Kind = ikChar;
        Out.Window = E.text.windowID;
        Out.Char = Text[0];
        return true;
      }
      case SDL_WINDOWEVENT: {
        Out.Window = E.window.windowID;
        SDL_Window* W = SDL_GetWindowFromID(E.window.windowID);
        // Reads the window's current position and size in desktop pixels, all zero when the window
        // is no longer known.
        auto BoundsOf = [W] {
          int X = 0, Y = 0, Wd = 0, H = 0;
          if (W) {
            SDL_GetWindowPosition(W, &X, &Y);
            SDL_GetWindowSize(W, &Wd, &H);
          }
          return Bounds(X, Y, Wd, H);
        };
        switch (E.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Out.Kind = ikClose; return true;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: Out.Kind = ikExpose; return true;
          case SDL_WINDOWEVENT_MOVED: Out.Kind = ikMoved; Out.Bounds = BoundsOf(); return true;
          case SDL_WINDOWEVENT_SIZE_CHANGED: Out.Kind = ikResized; Out.Bounds = BoundsOf(); return true;
          case SDL_WINDOWEVENT_LEAVE: Out.Kind = ikMouseLeave; return true;
          case SDL_WINDOWEVENT_FOCUS_LOST: Out.Kind = ikFocusLost; return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Out.Kind = ikFocusGained; return true;
          default: continue;
        }
      }
      default:
        continue;   // wake-ups and events nobody needs
    }
  }
  return false;
}

// Returns at once while characters are queued, since they are not in SDL's queue and SDL would not
// wake for them. The waker thread starts on the first call with descriptors.
void TSdlWindowSystem::Wait(int TimeoutMs, const std::vector<int>& Fds, std::vector<int>& Ready) {
  Ready.clear();
  if (!FPendingChars.empty()) return;
  if (!Fds.empty()) {
    if (!FImpl->Waker.joinable()) FImpl->Waker = std::thread([this] { FImpl->WakerMain(); });
    {
      std::lock_guard<std::mutex> G(FImpl->Lock);
      FImpl->WatchFds = Fds;
      FImpl->Arm = true;
    }
    // The new set only reaches the waker after the byte and the notification.
    FImpl->Interrupt();   // a poll in progress picks up the new set
    FImpl->Armed.notify_all();
  }
  // A negative TimeoutMs waits until an event arrives; either wait also ends on the waker's event.
  if (TimeoutMs < 0) SDL_WaitEvent(nullptr);
  else SDL_WaitEventTimeout(nullptr, TimeoutMs);
  if (Fds.empty()) return;
  {
    std::lock_guard<std::mutex> G(FImpl->Lock);
    // After disarming and interrupting, the waker goes back to waiting on Armed, and this call's
    // own zero-timeout poll decides what is ready.
    FImpl->Arm = false;
  }
  FImpl->Interrupt();
  std::vector<pollfd> P;
  for (int Fd : Fds) P.push_back({Fd, POLLIN, 0});
  if (poll(P.data(), P.size(), 0) > 0)
    for (const pollfd& Q : P)
      if (Q.revents) Ready.push_back(Q.fd);
  // Drops any wake-up still queued, so that it cannot end the next Wait early.
  SDL_FlushEvent(FImpl->WakeEvent);
}

void TSdlWindowSystem::ShowMessageBox(const std::string& Title, const std::string& Text, bool IsError) {
  // Shown without a parent window.
  SDL_ShowSimpleMessageBox(IsError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, ToUtf8(Title).c_str(),
                           ToUtf8(Text).c_str(), nullptr);
}

void TSdlWindowSystem::SetClipboardText(const std::string& Text) { SDL_SetClipboardText(ToUtf8(Text).c_str()); }

std::string TSdlWindowSystem::ClipboardText() {
  if (!SDL_HasClipboardText()) return {};
  // The SDL copy is released with SDL_free after conversion; there is nothing to release when the
  // clipboard has no text.
  char* Utf8 = SDL_GetClipboardText();
  if (!Utf8) return {};
  std::string Text = FromUtf8(Utf8);
  SDL_free(Utf8);
  return Text;
}

} // namespace sumtrace
