#pragma once
// The window system: what the message loop needs from the desktop, behind one
// interface with two implementations. The SDL2 one opens real windows (one per form,
// popup windows for menus and hints); the headless one keeps windows as plain
// records, so that tests can run anywhere and inject their own input.
//
// Everything here runs on the user-interface thread. Coordinates of input events are
// client coordinates of the window they belong to; window bounds are client areas in
// screen coordinates.
//
// The projector scale: a window system may show every window Scale times larger
// than the program draws it, each pixel a Scale x Scale block on the screen. The
// program does not see it: bounds, the screen size and input coordinates all stay
// in the program's own pixels, which the window system maps to and from the
// desktop's. Only ScreenDpi and UsableArea speak of the desktop's own pixels, since
// they are what the scale is chosen from.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Types.h"
#include "platform/os/InputTypes.h"

namespace sumtrace {

class TBitmap;

enum TWindowKind : uint8_t {
  wkNormal,   // a top-level window with a frame (unless Decorated is false)
  wkPopup,    // a popup menu: no frame, no taskbar entry, stays on top
  wkTooltip   // a hint: like a popup, never takes the focus
};

struct TWindowParams {
  TWindowKind Kind = wkNormal;
  std::string Title;
  TRect Bounds;            // the client area, in screen coordinates
  bool Decorated = true;   // a frame and a title bar
  bool Resizable = false;
};

// A custom cursor: an image whose pixels of TransparentColor are left out.
struct TCursorImage {
  std::shared_ptr<const TBitmap> Image;
  TPoint HotSpot;
  TColor TransparentColor = clNone;   // clNone: the image's bottom-left pixel
};

// One native window.
class TNativeWindow {
public:
  virtual ~TNativeWindow() = default;
  // A number that input events name their window by; never 0.
  virtual uint32_t Id() const = 0;
  virtual void SetTitle(const std::string& Title) = 0;
  virtual void SetBounds(const TRect& Bounds) = 0;
  virtual TRect Bounds() const = 0;
  virtual void SetVisible(bool Value) = 0;
  virtual bool Visible() const = 0;
  virtual void Raise() = 0;
  // Copies Area of Buffer (which has the client area's size) to the screen.
  virtual void Present(const TBitmap& Buffer, const TRect& Area) = 0;
  // Shows a standard cursor shape, or Custom when it is given.
  virtual void SetCursor(TCursor Cursor, const TCursorImage* Custom) = 0;
  virtual void SetIcon(const TBitmap& Icon) = 0;
};

enum TInputKind : uint8_t {
  ikMouseDown, ikMouseUp, ikMouseMove, ikMouseWheel,
  ikMouseLeave,   // the pointer left the window
  ikKeyDown, ikKeyUp,
  ikChar,         // a typed character (Char), after its key-down
  ikClose,        // the user asked to close the window
  ikExpose,       // the window's contents were lost and must be presented again
  ikMoved,        // the window moved (Bounds holds the new client area)
  ikResized,      // the user resized the window (Bounds holds the new client area)
  ikFocusLost, ikFocusGained,
  ikQuit          // the desktop asks the program to end
};

struct TInputEvent {
  TInputKind Kind = ikMouseMove;
  uint32_t Window = 0;
  int X = 0, Y = 0;            // client coordinates of the pointer
  TMouseButton Button = mbLeft;
  TShiftState Shift;           // modifier keys and the buttons held
  int Clicks = 1;              // 2 for the second press of a double click
  int WheelDelta = 0;          // multiples of 120, positive away from the user
  uint16_t Key = 0;            // a virtual key code
  char Char = 0;               // in the platform code page
  TRect Bounds;
};

class TWindowSystem {
public:
  virtual ~TWindowSystem() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;
  virtual std::unique_ptr<TNativeWindow> CreateNativeWindow(const TWindowParams& Params) = 0;
  // The screen's size in the program's pixels (the desktop's divided by Scale).
  virtual TSize ScreenSize() const = 0;
  // The desktop's pixel density in dots per inch (96 when it does not say).
  virtual int ScreenDpi() const = 0;
  // The part of the desktop that windows may cover (without panels and docks), in
  // the desktop's own pixels.
  virtual TRect UsableArea() const = 0;

  static constexpr int MaxScale = 4;
  int Scale() const { return FScale; }
  // Clamped to 1..MaxScale. Windows take it when they are created or next shown:
  // it is meant to be set once, before the program's windows appear.
  void SetScale(int Value);
  // The scale the desktop suggests for a window: ChooseDisplayScale with this
  // desktop's density and usable area.
  int FittingScale(TSize ClientSize, TSize FrameSize) const;
  // Takes one pending input event without waiting; false when there is none.
  virtual bool PollEvent(TInputEvent& Event) = 0;
  // Sleeps until input arrives, one of Fds becomes readable or TimeoutMs have passed
  // (-1: no limit). The readable ones among Fds are put in Ready.
  virtual void Wait(int TimeoutMs, const std::vector<int>& Fds, std::vector<int>& Ready) = 0;
  // A modal message box with an OK button.
  virtual void ShowMessageBox(const std::string& Title, const std::string& Text, bool IsError) = 0;
  // The desktop's clipboard, as text in the platform code page (empty when it holds
  // no text).
  virtual void SetClipboardText(const std::string& Text) = 0;
  virtual std::string ClipboardText() = 0;

private:
  int FScale = 1;
};

// The scale for a window on a dense screen: the largest whole number, up to
// TWindowSystem::MaxScale, at which a client area of ClientSize (enlarged) with the
// desktop's frame of FrameSize around it (not enlarged) fits into Usable, when the
// screen is denser than 144 dpi; 1 on an ordinary screen or when nothing larger fits.
int ChooseDisplayScale(TSize ClientSize, TSize FrameSize, int Dpi, const TRect& Usable);

// Turns an input event from the desktop's pixels into the program's at Scale: the
// pointer position (rounded down, so that every desktop pixel of a block names the
// same program pixel) and the bounds of a moved or resized window.
void MapDesktopInput(TInputEvent& Event, int Scale);
// The same division for one coordinate (rounded down, also below zero).
int DesktopToProgram(int Value, int Scale);

enum TWindowSystemKind : uint8_t {
  wskAuto,       // headless when SUMTRACE_HEADLESS=1, SDL2 otherwise
  wskHeadless,
  wskSdl
};

// Raised when the desktop cannot be reached.
class EWindowSystemError : public Exception {
public:
  using Exception::Exception;
};

std::unique_ptr<TWindowSystem> CreateWindowSystem(TWindowSystemKind Kind);

} // namespace sumtrace
