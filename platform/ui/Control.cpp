/*
 * Provides the shared base of controls: bounds and alignment, the parent chain, inherited font,
 * colour and hint settings, and mouse dispatch. Every control in a tree paints into one surface
 * owned by the root control. Invalidate and InvalidateRect map client areas through FormOffset and
 * VisibleRect into root coordinates on that surface. Canvases from ControlCanvas are bound to the
 * root's buffer with the origin moved to the control, except during Paint. A left press and
 * release on the same control become Click when csClickEvents is set. TGraphicControl paints
 * through its own canvas by way of TControlPainter.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Surface.h"

namespace sumtrace {

// Each list follows its enum's ordinal order.
const TEnumNames AlignNames = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
const TEnumNames AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
const TEnumNames VerticalAlignmentNames = {"vaTop", "vaBottom", "vaCenter"};

// Cursor names by ordinal: the standard cursor number n is written as name -n.
const TEnumNames CursorNames = {
    "crDefault", "crNone", "crArrow", "crCross", "crIBeam", "crSize", "crSizeNESW", "crSizeNS",
    "crSizeNWSE", "crSizeWE", "crUpArrow", "crHourGlass", "crDrag", "crNoDrop", "crHSplit",
    "crVSplit", "crMultiDrag", "crSQLWait", "crNo", "crAppStart", "crHelp", "crHandPoint", "crSizeAll"};

namespace {
// Standard cursors are stored as zero or negative numbers, so ordinal n is cursor -n; for example,
// crHourGlass (ordinal 11) is -11. Positive cursor values are written as crDefault.
int CursorOrdinal(TControl& C) { return C.Cursor() <= 0 ? -C.Cursor() : 0; }
void SetCursorOrdinal(TControl& C, int Ordinal) { C.SetCursor(-Ordinal); }
} // namespace

const TClassInfo& TControl::StaticClass() {
  // ParentShowHint, Visible and Enabled default to true; the other properties have no default
  // given.
  static const TClassInfo Info = TClassBuilder<TControl>("TControl", &TComponent::StaticClass())
      .Integer("Left", &TControl::Left, &TControl::SetLeft)
      .Integer("Top", &TControl::Top, &TControl::SetTop)
      .Integer("Width", &TControl::Width, &TControl::SetWidth)
      .Integer("Height", &TControl::Height, &TControl::SetHeight)
      .Enum("Align", &TControl::Align, &TControl::SetAlign, AlignNames, alNone)
      .Text("Caption", &TControl::Caption, &TControl::SetCaption)
      .Color("Color", &TControl::Color, &TControl::SetColor)
      .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
      .Object("Font", &TControl::Font)
      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
      .Text("Hint", &TControl::Hint, &TControl::SetHint)
      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
      .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
      .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
      .Enum("Cursor", CursorOrdinal, SetCursorOrdinal, CursorNames, 0)
      .Event("OnClick", &TControl::OnClick)
      .Event("OnDblClick", &TControl::OnDblClick)
      .Event("OnMouseDown", &TControl::OnMouseDown)
      .Event("OnMouseMove", &TControl::OnMouseMove)
      .Event("OnMouseUp", &TControl::OnMouseUp)
      .Event("OnMouseEnter", &TControl::OnMouseEnter)
      .Event("OnMouseLeave", &TControl::OnMouseLeave)
      .Event("OnMouseWheel", &TControl::OnMouseWheel)
      .Event("OnResize", &TControl::OnResize);
  return Info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this](TObject*) {
    // Changes made from outside stop font inheritance. FUpdatingFont marks the copy from the
    // parent, which keeps inheritance on.
    if (!FUpdatingFont) FParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // The application is told while the control is still in its parent.
  if (Application) Application->ControlDestroying(this);
  if (FParent) FParent->RemoveControl(this);
  // Detached so destroying FFont calls no handler on this half-destroyed control.
  FFont.OnChange = nullptr;
  FSurface.reset();
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent && FAlign != alNone) FParent->Realign();
}

// --- geometry ---

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes become 0. Unchanged bounds return before anything is invalidated.
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool Resized = AWidth != FWidth || AHeight != FHeight;
  Invalidate();   // the old place
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // The control's own surface is resized only when its size changes, not when it only moves.
  if (FSurface && Resized) FSurface->Resize(ClientWidth(), ClientHeight());
  Invalidate();   // the new place
  if (Resized) Resize();
  // FRealigning keeps bounds set by the parent's own realignment from starting another one.
  if (FParent && FAlign != alNone && !FParent->FRealigning) FParent->Realign();
}

void TControl::SetClientSize(int AWidth, int AHeight) {
  TRect C = ClientRect();
  // The border stays as it is; for example, width 100 with a client width of 96, asked for 200,
  // becomes 204.
  SetBounds(FLeft, FTop, FWidth + AWidth - C.Width(), FHeight + AHeight - C.Height());
}

TPoint TControl::FormOffset() const {
  TPoint P;
  // The root's own position is not added, so the result is in the root's client coordinates.
  for (const TControl* C = this; C->FParent; C = C->FParent) {
    P.X += C->FLeft;
    P.Y += C->FTop;
  }
  return P;
}

TControl* TControl::RootControl() const {
  const TControl* C = this;
  while (C->FParent) C = C->FParent;
  return const_cast<TControl*>(C);
}

TRect TControl::VisibleRect() const {
  TPoint O = FormOffset();
  // The root starts from its client area and a child from its full bounds; each parent's client
  // area then clips the rectangle.
  TRect R = Bounds(O.X, O.Y, ClientWidth(), ClientHeight());
  if (FParent) R = Bounds(O.X, O.Y, FWidth, FHeight);
  for (const TControl* C = this; C->FParent; C = C->FParent) {
    // A hidden control anywhere below the root makes the result empty; the root's own Visible is
    // not checked here.
    if (!C->FVisible) return {};
    const TControl* P = C->FParent;
    TPoint PO = P->FormOffset();
    R = R.Intersect(Bounds(PO.X, PO.Y, P->ClientWidth(), P->ClientHeight()));
    if (R.IsEmpty()) return {};
  }
  return R;
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint O = FormOffset();
  TPoint R = Point(P.X + O.X, P.Y + O.Y);
  // Only a form root adds its client origin; under any other root the result stays relative to
  // that root.
  if (auto* Form = dynamic_cast<const TCustomForm*>(RootControl())) {
    TPoint C = Form->ClientOrigin();
    R.X += C.X;
    R.Y += C.Y;
  }
  return R;
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint Zero = ClientToScreen(Point(0, 0));
  return Point(P.X - Zero.X, P.Y - Zero.Y);
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& L = FParent->FControls;
  // Later entries in the parent's list are painted later, so the end of the list is on top.
  L.erase(std::find(L.begin(), L.end(), this));
  L.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& L = FParent->FControls;
  L.erase(std::find(L.begin(), L.end(), this));
  L.insert(L.begin(), this);
  Invalidate();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent && Value != alNone) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  // Invalidated while still visible when hiding, and after the change when showing, because
  // VisibleRect is empty for a hidden control.
  if (!Value) Invalidate();
  FVisible = Value;
  if (Value) Invalidate();
  VisibleChanged();
  if (FParent && FAlign != alNone) FParent->Realign();
}

bool TControl::Showing() const {
  // Unlike VisibleRect, this also checks the root's Visible.
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  EnabledChanged();
}

// --- parent, font, colour ---

void TControl::SetParent(TWinControl* Value) {
  if (Value == FParent) return;
  if (Value == this) throw EInvalidOperation("A control cannot be its own parent");
  // Placing a control inside one of its own descendants would make the parent chain a cycle.
  if (auto* W = dynamic_cast<TWinControl*>(this); W && Value && W->ContainsControl(Value))
    throw EInvalidOperation("A control cannot be placed inside its own child");
  if (FParent) FParent->RemoveControl(this);
  if (Value) Value->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* Value) {
  // A parent component that is not a window control is ignored.
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

TCustomForm* TControl::ParentForm() const {
  return dynamic_cast<TCustomForm*>(RootControl());
}

void TControl::UpdateFromParent() {
  if (!FParent) return;
  if (FParentFont) ParentFontChanged();
  if (FParentColor) ParentColorChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  // The flag keeps the font's change handler from clearing FParentFont.
  FUpdatingFont = true;
  FFont.Assign(&FParent->FFont);
  FUpdatingFont = false;
}

void TControl::ParentColorChanged() {
  if (!FParentColor || !FParent) return;
  FUpdatingColor = true;
  SetColor(FParent->FColor);
  FUpdatingColor = false;
}

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  if (Value) ParentFontChanged();
}

void TControl::SetColor(TColor Value) {
  // Any direct set, even to the current colour, stops inheritance; only the copy from the parent
  // keeps it.
  if (!FUpdatingColor) FParentColor = false;
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (Value) ParentColorChanged();
}

void TControl::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  TextChanged();
}

bool TControl::ShowHint() const {
  // While inheriting, the value comes from the nearest parent that does not inherit.
  if (FParentShowHint && FParent) return FParent->ShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool Value) {
  // An explicit value stops inheritance.
  FParentShowHint = false;
  FShowHint = Value;
}

void TControl::SetParentShowHint(bool Value) {
  // When inheritance is turned off, the inherited value becomes the control's own, so ShowHint
  // does not change.
  if (!Value && FParentShowHint && FParent) FShowHint = FParent->ShowHint();
  FParentShowHint = Value;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  // Registering for free notification lets Notification clear FPopupMenu when the menu is
  // destroyed.
  if (Value) Value->FreeNotification(this);
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  // The pointer may be over a child that shows this control's cursor.
  if (!Application) return;
  // Walks up from the control under the pointer, so the cursor is refreshed only if this control
  // is that control or one of its parents.
  for (TControl* C = Application->ControlUnderMouse(); C; C = C->Parent())
    if (C == this) {
      Application->UpdateCursor();
      return;
    }
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::FontChanged() { Invalidate(); }
void TControl::ColorChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }
// SetVisible already invalidates, so the default does nothing more.
void TControl::VisibleChanged() {}

// --- painting ---

TSurface* TControl::RootSurface(bool Create) const {
  TControl* Root = RootControl();
  // All controls in a tree share the root's surface. With Create false, invalidation does nothing
  // until something has needed the surface.
  if (!Root->FSurface && Create) Root->CreateOwnSurface();
  return Root->FSurface.get();
}

void TControl::CreateOwnSurface() {
  if (FSurface) return;
  // A window control gets its surface through HandleNeeded rather than here.
  if (auto* W = dynamic_cast<TWinControl*>(this)) {
    W->HandleNeeded();
    return;
  }
  FSurface = std::make_unique<TSurface>(this);
  FSurface->Resize(ClientWidth(), ClientHeight());
}

TBitmap* TControl::SurfaceBitmap() { return &RootSurface(true)->Buffer; }

void TControl::Invalidate() {
  TSurface* S = RootSurface(false);
  if (!S) return;
  TRect V = VisibleRect();
  if (!V.IsEmpty()) S->Invalidate(V);
}

void TControl::InvalidateRect(const TRect& R) {
  TSurface* S = RootSurface(false);
  if (!S) return;
  const TPoint O = FormOffset();
  // R is in client coordinates and is moved into root coordinates before clipping.
  const TRect V = VisibleRect().Intersect(R.Offset(O.X, O.Y));
  if (!V.IsEmpty()) S->Invalidate(V);
}

namespace {

// Whether a control painted after C (a later sibling of C or of one of its parents)
// covers part of it.
bool CoveredBySiblings(const TControl* C) {
  TRect R = C->BoundsRect();
  // R starts in the parent's coordinates, where sibling bounds are kept, and each step moves it
  // out by the parent's position.
  for (const TControl* Child = C; Child->Parent(); Child = Child->Parent()) {
    const TWinControl* P = Child->Parent();
    bool After = false;
    for (int I = 0; I < P->ControlCount(); ++I) {
      const TControl* Sibling = P->Controls(I);
      if (Sibling == Child) {
        After = true;
        continue;
      }
      if (After && Sibling->Visible() && !Sibling->BoundsRect().Intersect(R).IsEmpty()) return true;
    }
    R = R.Offset(P->Left(), P->Top());
    // The root's position is not part of root coordinates, so the walk stops there.
    if (!P->Parent()) break;
  }
  return false;
}

bool HasChildrenShowing(const TControl* C) {
  const auto* W = dynamic_cast<const TWinControl*>(C);
  // Moving pixels would shift any child shown on top along with them, so visible children force a
  // full repaint.
  if (!W) return false;
  for (int I = 0; I < W->ControlCount(); ++I)
    if (W->Controls(I)->Visible()) return true;
  return false;
}

} // namespace

bool TControl::ScrollContents(int DX, int DY) {
  // Returns true when the pixels were moved in the root buffer; otherwise it invalidates the whole
  // control and returns false. Positive DX and DY move the content right and down.
  if (DX == 0 && DY == 0) return true;
  TSurface* S = RootSurface(false);
  if (!S) return false;
  const TPoint O = FormOffset();
  const TRect Full = Bounds(O.X, O.Y, ClientWidth(), ClientHeight());
  // Falls back when the control is clipped, when the shift is as large as the area, when a child
  // is showing, or when a later sibling covers it.
  if (VisibleRect() != Full || std::abs(DX) >= Full.Width() || std::abs(DY) >= Full.Height() ||
      HasChildrenShowing(this) || CoveredBySiblings(this)) {
    Invalidate();
    return false;
  }
  // Pending paints are flushed first, so the pixels copied are current.
  Update();
  TBitmap& B = S->Buffer;
  // For example, width 100 and DX 10 copy 90 pixels per row, from column Left to column Left+10.
  const int W = Full.Width() - std::abs(DX);
  const int FromX = Full.Left + std::max(0, -DX), ToX = Full.Left + std::max(0, DX);
  // Rows are moved in the order that never overwrites a row still to be read.
  const int Rows = Full.Height() - std::abs(DY);
  for (int I = 0; I < Rows; ++I) {
    const int Row = DY > 0 ? Rows - 1 - I : I;
    const int From = Full.Top + std::max(0, -DY) + Row, To = Full.Top + std::max(0, DY) + Row;
    // memmove is used because the source and the destination overlap within a row when only DX is
    // non-zero.
    std::memmove(B.ScanLine(To) + ToX, B.ScanLine(From) + FromX, static_cast<size_t>(W) * sizeof(uint32_t));
  }
  // Only the strip that was uncovered is repainted; for example, DY 5 repaints the top 5 rows.
  if (DY > 0) S->Invalidate(Rect(Full.Left, Full.Top, Full.Right, Full.Top + DY));
  if (DY < 0) S->Invalidate(Rect(Full.Left, Full.Bottom + DY, Full.Right, Full.Bottom));
  if (DX > 0) S->Invalidate(Rect(Full.Left, Full.Top, Full.Left + DX, Full.Bottom));
  if (DX < 0) S->Invalidate(Rect(Full.Right + DX, Full.Top, Full.Right, Full.Bottom));
  // The whole client area is passed to MarkPresent, as CanvasChanged does after drawing outside
  // Paint.
  S->MarkPresent(Full);
  return true;
}

void TControl::Update() {
  if (TSurface* S = RootSurface(false)) S->Flush();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::PaintControl(TCanvas*) {}

void TControl::PaintTo(TCanvas* Canvas, int X, int Y) {
  if (!Canvas) return;
  if (auto* W = dynamic_cast<TWinControl*>(this)) W->HandleNeeded();
  TCanvasStateSaver Saver(Canvas);
  TPoint Org = Canvas->WindowOrg();
  // The control's (0,0) is placed at (X,Y), and the clip is limited to the control's area there.
  TRect Clip = Canvas->ClipRect().Intersect(Bounds(X, Y, ClientWidth(), ClientHeight()));
  Canvas->SetWindowOrg(Org.X - X, Org.Y - Y);
  Canvas->SetClipRect(Clip.Offset(-X, -Y));
  PaintControl(Canvas);
}

void TControl::BindCanvas(TCanvas* Canvas) {
  TSurface* S = RootSurface(true);
  TPoint O = FormOffset();
  TRect V = VisibleRect();
  // The cached target, origin and clip skip rebinding when nothing has changed and the canvas
  // still draws into the buffer.
  if (FBindValid && FBindTarget == &S->Buffer && FBindOrigin == O && FBindClip == V &&
      Canvas->Target() == &S->Buffer)
    return;
  FBindValid = true;
  FBindTarget = &S->Buffer;
  FBindOrigin = O;
  FBindClip = V;
  Canvas->SetTarget(&S->Buffer);
  // For example, a control at offset (30,40) gets origin (-30,-40), so drawing at (0,0) lands at
  // (30,40) in the buffer.
  Canvas->SetWindowOrg(-O.X, -O.Y);
  Canvas->SetClipRect(V.Offset(-O.X, -O.Y));
}

void TControl::CanvasChanged() {
  // During Paint the paint pass handles presentation; only drawing outside Paint marks the area
  // here.
  if (Painting()) return;
  TSurface* S = RootSurface(false);
  if (!S) return;
  TRect V = VisibleRect();
  if (!V.IsEmpty()) S->MarkPresent(V);
}

// --- messages, capture, input ---

void TControl::PostMessage(unsigned Msg, intptr_t WParam, intptr_t LParam) {
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  Application->PostControlMessage(this, M);
}

void TControl::HandleMessage(TMessage&) {}

bool TControl::MouseCapture() const { return Application->CaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value) Application->SetCaptureControl(this);
  else if (MouseCapture()) Application->SetCaptureControl(nullptr);
}

void TControl::DispatchMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The flag records that the press reached this control, so a release alone produces no Click.
  if (Button == mbLeft) FLeftPressed = true;
  // On a double press, DblClick fires before MouseDown.
  if (Shift.Contains(ssDouble) && Button == mbLeft && FControlStyle.Contains(csDoubleClicks)) DblClick();
  MouseDown(Button, Shift, X, Y);
}

void TControl::DispatchMouseMove(TShiftState Shift, int X, int Y) { MouseMove(Shift, X, Y); }

void TControl::DispatchMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  bool WasPressed = FLeftPressed && Button == mbLeft;
  if (Button == mbLeft) FLeftPressed = false;
  MouseUp(Button, Shift, X, Y);
  // The release must fall inside the full bounds; for example, with width 50, X 49 clicks and X 50
  // does not.
  if (WasPressed && FControlStyle.Contains(csClickEvents) && X >= 0 && Y >= 0 && X < FWidth && Y < FHeight)
    Click();
}

void TControl::DispatchMouseEnter() {
  // The guards keep enter and leave alternating, one each.
  if (FMouseInControl) return;
  FMouseInControl = true;
  MouseEnter();
}

void TControl::DispatchMouseLeave() {
  if (!FMouseInControl) return;
  FMouseInControl = false;
  MouseLeave();
}

bool TControl::DispatchMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  return DoMouseWheel(Shift, WheelDelta, MousePos);
}

bool TControl::DialogChar(char) { return false; }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool Handled = false;
  // The result stays false unless a handler sets Handled.
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
  return Handled;
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

TCanvas* TControl::ControlCanvas(std::unique_ptr<TCanvas>& Holder) {
  // The canvas is made on first use with the control's font. Drawing on it reports to
  // CanvasChanged. Outside painting it is bound to the root buffer.
  if (!Holder) {
    Holder = std::make_unique<TCanvas>();
    Holder->SetFont(Font());
    Holder->OnChange = [this](TObject*) { CanvasChanged(); };
  }
  if (!Painting()) BindCanvas(Holder.get());
  return Holder.get();
}

// --- TGraphicControl ---

const TClassInfo& TGraphicControl::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClass());
  return Info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() { return ControlCanvas(FCanvas); }

void TGraphicControl::PaintControl(TCanvas* Target) {
  // Paint runs through TControlPainter with this control's canvas and the given target.
  TControlPainter::Run(this, Canvas(), Target, [this] { Paint(); });
}

void TGraphicControl::FontChanged() {
  // Keeps an existing canvas's font in step with the control's font.
  if (FCanvas) FCanvas->SetFont(Font());
  TControl::FontChanged();
}

} // namespace sumtrace
