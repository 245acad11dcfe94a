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
#include "platform/os/InputTypes.h"

namespace sumtrace {

class TWinControl;
class TPopupMenu;
class TCustomForm;
struct TSurface;

// How a control behaves: what it does with mouse presses and whether it covers its
// whole area when it paints.
enum TControlStyleFlag : uint8_t {
  csAcceptsControls,   // may hold child controls
  csCaptureMouse,      // a press captures the mouse until release
  csClickEvents,       // a left press and release inside fire Click
  csOpaque,            // paints every pixel of its area
  csDoubleClicks,      // a second quick press fires DblClick
  csTabFocusOnly       // takes the focus from the keyboard (Tab) only: a mouse press
                       // leaves the focus where it is
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment : uint8_t { vaTop, vaBottom, vaCenter };

extern const TEnumNames AlignNames;
extern const TEnumNames AlignmentNames;
extern const TEnumNames VerticalAlignmentNames;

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
  void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
  void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
  // Client coordinates <-> screen coordinates (the screen of the top-level form).
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  // This control's client origin in the coordinates of its top-level form (more
  // exactly: of the outermost parent, whose surface it is painted on).
  TPoint FormOffset() const;
  // The part of this control that can be seen, in the coordinates of the outermost
  // parent: its bounds clipped by every parent. Empty when it is not showing.
  TRect VisibleRect() const;
  // Stacking among the parent's children: painted last and hit first, or the reverse.
  void BringToFront();
  void SendToBack();
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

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
  // Whether hints are shown: the parent's setting while ParentShowHint is on.
  bool ShowHint() const;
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
  // Marks part of the control (client coordinates) for painting.
  void InvalidateRect(const TRect& R);
  void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  // Moves what the control shows by (DX, DY) pixels and paints only the part that was
  // uncovered, as a classic ScrollWindow does; what was waiting to be painted is
  // painted first. When the pixels cannot simply be moved (the control is partly
  // hidden or covered, has children showing, or moves by its whole size) the whole
  // control is painted again instead. Returns whether the pixels were moved.
  bool ScrollContents(int DX, int DY);
  // Paints the control (and its children) onto Canvas with its top-left corner at
  // (X, Y), creating its surface first if it has none.
  void PaintTo(TCanvas* Canvas, int X, int Y);
  // The image this control is shown in: its form's back buffer, or the surface of
  // its own when it stands alone (created here when needed).
  TBitmap* SurfaceBitmap();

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
  // An accelerator key ('&' in a caption) typed on the form; true when this control
  // took it.
  virtual bool DialogChar(char Key);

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
  void Loaded() override;
  // Binds a control canvas to where this control is shown: its form's back buffer
  // (origin and clip set to the control) or its own surface.
  void BindCanvas(TCanvas* Canvas);
  // Marks what was drawn through a control canvas outside painting for the next
  // present.
  void CanvasChanged();
  // The canvas of a control that paints itself, created in Holder on first use and
  // bound to where the control is shown (except while it paints).
  TCanvas* ControlCanvas(std::unique_ptr<TCanvas>& Holder);
  // The outermost parent (itself when it has none).
  TControl* RootControl() const;
  // The paint surface of the outermost parent, created when Create is set.
  TSurface* RootSurface(bool Create) const;
  // True while the platform paints this control (Paint is running).
  bool Painting() const { return FPaintDepth > 0; }

  friend class TWinControl;
  friend class TApplication;
  friend class TCustomForm;
  friend struct TSurface;
  friend class TControlPainter;

private:
  void UpdateFromParent();
  void CreateOwnSurface();
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
  std::unique_ptr<TSurface> FSurface;   // only on a control without a parent
  int FPaintDepth = 0;
  bool FUpdatingFont = false;
  bool FUpdatingColor = false;
  bool FLeftPressed = false;            // a left press began on this control
  bool FRealigning = false;
  // Where the control canvas was last bound (rebound only when this changes, so
  // that a clip the caller narrowed survives between calls).
  TBitmap* FBindTarget = nullptr;
  TPoint FBindOrigin;
  TRect FBindClip;
  bool FBindValid = false;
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
  void FontChanged() override;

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
  // The place in the tab order among the parent's windowed children.
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  virtual unsigned DialogCode() const { return 0; }

  // Focus moves among the windowed children that can take it, by TabOrder (then
  // in the order they were added), depth first.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward) const;
  void SelectNext(TWinControl* Current, bool GoForward);
  bool ContainsControl(const TControl* Control) const;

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
  // The part of the client area that aligned children share (a panel leaves out
  // its bevels).
  virtual void AdjustClientRect(TRect& Rect) const;
  // Paints the control's own face (before its children).
  virtual void PaintWindow(TCanvas* Canvas);
  void PaintControl(TCanvas* Canvas) override;
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void Loaded() override;
  void Resize() override;
  // Allocates the surface of this control and its windowed children (CreateWnd on
  // each); the reverse for DestroyHandle.
  void CreateHandle();
  void DestroyHandle();

  friend class TControl;
  friend class TApplication;
  friend class TCustomForm;

private:
  std::vector<TControl*> FControls;
  bool FHandleAllocated = false;
  bool FTabStop = false;
  int FTabOrder = 0;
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
  void FontChanged() override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

} // namespace sumtrace
