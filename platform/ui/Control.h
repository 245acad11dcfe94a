#pragma once
// Controls: the visible components of a window.
//
//  - TControl: position and size in its parent's client coordinates, alignment,
//    visibility, enabled state, font and colour (optionally taken from the parent),
//    hint, popup menu, cursor, mouse events, repaint requests.
//  - TGraphicControl: paints on its parent's surface; no focus, no children.
//  - TWinControl: a control with a surface of its own (its "window"), children,
//    focus and keyboard input.
//  - TCustomControl: a windowed control that paints itself on a canvas.
//
// Painting: each top-level form keeps a back buffer. A control's Canvas() draws into
// that buffer at the control's place, clipped to the control (and its parents); the
// window system presents what changed. Canvas() may be used at any time, not only in
// Paint: what is drawn outside Paint reaches the screen at the next present without a
// repaint. A control that is not on a form (no parent chain to a window) draws into a
// surface of its own, created on demand (HandleNeeded, PaintTo).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Set.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

class TWinControl;
class TPopupMenu;
class TCustomForm;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment : uint8_t { vaTop, vaBottom, vaCenter };
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

extern const TEnumNames AlignNames;
extern const TEnumNames AlignmentNames;
extern const TEnumNames VerticalAlignmentNames;

// Cursors: 0 the control's default, negative numbers the standard shapes, positive
// numbers custom cursors registered with the screen.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// Virtual key codes.
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                   VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
                   VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                   VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70;

// Dialog codes: the keys a control wants to see itself inside a dialog.
constexpr unsigned DLGC_WANTARROWS = 0x1;
constexpr unsigned DLGC_WANTTAB = 0x2;
constexpr unsigned DLGC_WANTALLKEYS = 0x4;
constexpr unsigned DLGC_WANTCHARS = 0x80;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A private message a control posts to itself; delivered later through the
// message loop to HandleMessage.
struct TMessage {
  unsigned Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};
constexpr unsigned WM_USER = 0x0400;

class TControl : public TComponent {
  SUMTRACE_CLASS(TControl)
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Geometry, in the parent's client coordinates.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Every change of position or size goes through here; derived controls override
  // it to enforce minimum sizes (and call the inherited version with the result).
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientSize(int AWidth, int AHeight);
  // Client coordinates <-> screen coordinates (the screen of the top-level form).
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  // This control's client origin in the coordinates of its top-level form.
  TPoint FormOffset() const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* Value);
  void SetParentComponent(TComponent* Value) override;
  // The form this control is on (itself for a form), or nullptr.
  TCustomForm* ParentForm() const;

  TFont* Font() { return &FFont; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);

  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& Value) { SetText(Value); }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Repaint requests: Invalidate marks the control for painting when the message
  // loop is idle; Update paints what is invalid now; Repaint does both.
  virtual void Invalidate();
  void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  // Paints the control (and its children) onto Canvas with its top-left corner at
  // (X, Y), creating its surface first if it has none.
  void PaintTo(TCanvas* Canvas, int X, int Y);

  // Posts a private message to this control; it arrives through the message loop.
  void PostMessage(unsigned Msg, intptr_t WParam = 0, intptr_t LParam = 0);
  virtual void HandleMessage(TMessage& Message);

  // Mouse capture: while captured, every mouse event goes to this control.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);
  bool MouseInControl() const { return FMouseInControl; }

  // Input entry points, called by the form's input routing (and by tests). They run
  // the virtual handlers below, which fire the events first.
  void DispatchMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void DispatchMouseMove(TShiftState Shift, int X, int Y);
  void DispatchMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void DispatchMouseEnter();
  void DispatchMouseLeave();
  bool DispatchMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnResize;

protected:
  // Each fires its event (OnMouseDown ...) and then does the control's own work;
  // derived controls override and call the inherited version first.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual void Resize();
  // Change notifications.
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  // The parent's font or colour changed (for ParentFont / ParentColor).
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  // Paints this control into the canvas given (the back buffer of its form, or
  // another canvas for PaintTo), whose origin and clip the caller has set up.
  virtual void PaintControl(TCanvas* Canvas);
  void Notification(TComponent* AComponent, TOperation Operation) override;

  friend class TWinControl;
  friend class TApplication;

private:
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TWinControl* FParent = nullptr;
  TFont FFont;
  bool FParentFont = true;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  bool FMouseInControl = false;
};

// A control without a surface of its own: it paints onto its parent's.
class TGraphicControl : public TControl {
  SUMTRACE_CLASS(TGraphicControl)
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  // A canvas drawing onto this control's place; usable inside and outside Paint.
  TCanvas* Canvas();
  // Draws the control on Canvas(); called by the platform whenever it must be drawn.
  virtual void Paint() {}

protected:
  void PaintControl(TCanvas* Canvas) override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

// A control with a surface of its own, children, focus and keyboard input.
class TWinControl : public TControl {
  SUMTRACE_CLASS(TWinControl)
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls[static_cast<size_t>(Index)]; }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // The visible child at P (client coordinates), topmost first; nullptr if none.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled = false) const;

  // The surface ("window"): allocated once the control is on a form that has a
  // window, or on demand for a control standing alone.
  bool HandleAllocated() const { return FHandleAllocated; }
  void HandleNeeded();

  bool Focused() const;
  bool CanFocus() const;
  virtual void SetFocus();
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  virtual unsigned DialogCode() const { return 0; }

  // Aligns the children (alTop, alBottom, alLeft, alRight, alClient) in the client
  // area, in that order, each group in order of position.
  void Realign();
  void DisableAlign() { ++FAlignDisabled; }
  void EnableAlign();

  void DispatchKeyDown(uint16_t& Key, TShiftState Shift);
  void DispatchKeyUp(uint16_t& Key, TShiftState Shift);
  void DispatchKeyPress(char& Key);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  // Called when the surface comes into being and before it goes away.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void AlignControls(TRect& ClientArea);
  // Paints the control's own face (before its children).
  virtual void PaintWindow(TCanvas* Canvas);
  void PaintControl(TCanvas* Canvas) override;
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;

  friend class TControl;
  friend class TApplication;

private:
  std::vector<TControl*> FControls;
  bool FHandleAllocated = false;
  bool FTabStop = false;
  int FAlignDisabled = 0;
};

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl {
  SUMTRACE_CLASS(TCustomControl)
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  // A canvas drawing onto this control's surface; usable inside and outside Paint.
  TCanvas* Canvas();
  // Draws the control on Canvas(); called by the platform whenever it must be drawn.
  virtual void Paint() {}

protected:
  void PaintWindow(TCanvas* Canvas) override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

} // namespace sumtrace
