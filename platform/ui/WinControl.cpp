/*
 * Implements the windowed control (children, handle and surface lifetime, tab focus, key dispatch,
 * alignment and the painting of its children) and TCustomControl, which paints through its own
 * canvas. A control with no parent owns the TSurface made in CreateHandle. Its children are drawn
 * onto that surface by PaintControl, which recurses with the canvas origin and clip shifted to
 * each child. Handles are created and destroyed down the tree, and InsertControl and RemoveControl
 * keep a child's handle, parent pointer and alignment consistent with its parent.
 */
#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Surface.h"

namespace sumtrace {

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass())
      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
      .Event("OnKeyDown", &TWinControl::OnKeyDown)
      .Event("OnKeyUp", &TWinControl::OnKeyUp)
      .Event("OnKeyPress", &TWinControl::OnKeyPress)
      .Event("OnEnter", &TWinControl::OnEnter)
      .Event("OnExit", &TWinControl::OnExit);
  return Info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

TWinControl::~TWinControl() {
  // Children go with their parent, as on the classic platform; each removes itself
  // from its owner's list on the way.
  while (!FControls.empty()) {
    // Children are taken from the back. RemoveControl erases each one and clears its FParent
    // before it is deleted, so the loop ends.
    TControl* C = FControls.back();
    RemoveControl(C);
    delete C;
  }
  // The handle goes last; RemoveControl has already destroyed the handles of the windowed
  // children.
  if (FHandleAllocated) DestroyHandle();
}

void TWinControl::InsertControl(TControl* AControl) {
  // A null control or one that is already a child is ignored, so a child is never listed twice.
  if (!AControl || AControl->FParent == this) return;
  FControls.push_back(AControl);
  AControl->FParent = this;
  AControl->FBindValid = false;
  if (AControl->FSurface) AControl->FSurface.reset();   // it is shown on ours now
  AControl->UpdateFromParent();
  // A child added to a tree that already has handles gets its own handle at once.
  if (FHandleAllocated)
    if (auto* W = dynamic_cast<TWinControl*>(AControl)) W->CreateHandle();
  // Only an aligned child makes the parent realign.
  if (AControl->Align() != alNone) Realign();
  AControl->Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto It = std::find(FControls.begin(), FControls.end(), AControl);
  if (It == FControls.end()) return;
  // The child is invalidated while FParent still points here. Application and the form are told
  // before its handle is destroyed and its parent cleared.
  AControl->Invalidate();
  if (Application) Application->ControlDestroying(AControl);
  if (auto* Form = ParentForm()) Form->ControlRemoved(AControl);
  if (auto* W = dynamic_cast<TWinControl*>(AControl); W && W->FHandleAllocated) W->DestroyHandle();
  FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
  AControl->FParent = nullptr;
  AControl->FBindValid = false;
  if (AControl->Align() != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  // Walks up the parent chain, so a control contains itself and every descendant: a label in a
  // panel in this control gives true.
  for (const TControl* C = Control; C; C = C->FParent)
    if (C == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled) const {
  // Children are searched from the end, the order opposite to painting, so where children overlap
  // the one painted on top is hit. P is in this control's client coordinates.
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (!C->Visible() || (!AllowDisabled && !C->Enabled())) continue;
    if (C->BoundsRect().Contains(P)) return C;
  }
  return nullptr;
}

// --- surface ---

void TWinControl::HandleNeeded() {
  if (FHandleAllocated) return;
  // A child never creates a handle itself: it forwards to its root, whose CreateHandle then
  // cascades down. A root that is not a TWinControl creates nothing.
  if (FParent) {
    // A child has a window when its outermost parent has one.
    TControl* Root = RootControl();
    if (auto* W = dynamic_cast<TWinControl*>(Root)) W->HandleNeeded();
    return;
  }
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (FHandleAllocated) return;
  // Only the root gets a surface, sized to its client area; children paint onto the root's.
  if (!FParent && !FSurface) {
    FSurface = std::make_unique<TSurface>(this);
    FSurface->Resize(ClientWidth(), ClientHeight());
  }
  // The flag is set before CreateWnd and the child loop, so a call that comes back here returns at
  // once.
  FHandleAllocated = true;
  CreateWnd();
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->CreateHandle();
  Realign();
  Invalidate();
}

void TWinControl::DestroyHandle() {
  if (!FHandleAllocated) return;
  // Children are destroyed before this control, the reverse of creation.
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->DestroyHandle();
  DestroyWnd();
  FHandleAllocated = false;
  if (!FParent) FSurface.reset();
}

void TWinControl::CreateWnd() {}
void TWinControl::DestroyWnd() {}

// --- focus and keyboard ---

bool TWinControl::Focused() const {
  // Focus means being the form's ActiveControl, so a control without a form is never focused.
  TCustomForm* F = ParentForm();
  return F && F->ActiveControl() == this;
}

bool TWinControl::CanFocus() const {
  if (!ParentForm()) return false;
  // Every ancestor up to the top must be visible and enabled.
  for (const TControl* C = this; C; C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  // The form itself passes nullptr rather than making itself the active control.
  if (TCustomForm* F = ParentForm()) F->SetActiveControl(this == F ? nullptr : this);
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward) const {
  // Every focusable windowed control inside this one, depth first in child order.
  std::vector<TWinControl*> List;
  // The lambda is stored in a std::function so that it can call itself.
  std::function<void(const TWinControl*)> Collect = [&](const TWinControl* P) {
    std::vector<TWinControl*> Children;
    for (TControl* C : P->FControls)
      if (auto* W = dynamic_cast<TWinControl*>(C)) Children.push_back(W);
    // stable_sort keeps children with equal TabOrder in list order.
    std::stable_sort(Children.begin(), Children.end(),
                     [](TWinControl* A, TWinControl* B) { return A->TabOrder() < B->TabOrder(); });
    for (TWinControl* W : Children) {
      // A parent comes before its contents. A child that is not a tab stop is skipped, but its own
      // children are still collected.
      if (W->TabStop() && W->CanFocus()) List.push_back(W);
      Collect(W);
    }
  };
  Collect(this);
  if (List.empty()) return nullptr;
  auto It = std::find(List.begin(), List.end(), Current);
  // A Current that is not in the list (null, or not focusable) gives the first entry going forward
  // and the last going back.
  if (It == List.end()) return GoForward ? List.front() : List.back();
  size_t I = static_cast<size_t>(It - List.begin());
  size_t N = List.size();
  // Wraps around: with N = 3 and I = 0, going back gives (0 + 3 - 1) % 3 = 2. With one entry the
  // result is Current itself.
  return List[GoForward ? (I + 1) % N : (I + N - 1) % N];
}

void TWinControl::SelectNext(TWinControl* Current, bool GoForward) {
  if (TWinControl* Next = FindNextControl(Current, GoForward)) Next->SetFocus();
}

void TWinControl::DispatchKeyDown(uint16_t& Key, TShiftState Shift) {
  // The handler runs first and can set Key to 0 so that KeyDown never runs.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
  if (Key) KeyDown(Key, Shift);
}

void TWinControl::DispatchKeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
  if (Key) KeyUp(Key, Shift);
}

void TWinControl::DispatchKeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
  if (Key) KeyPress(Key);
}

void TWinControl::KeyDown(uint16_t&, TShiftState) {}
void TWinControl::KeyUp(uint16_t&, TShiftState) {}
void TWinControl::KeyPress(char&) {}

void TWinControl::DoEnter() {
  Invalidate();
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  Invalidate();
  if (OnExit) OnExit(this);
}

// --- alignment ---

void TWinControl::EnableAlign() {
  // This counts down the disable count; only the call that brings it to 0 realigns, and a call
  // when it is already 0 does nothing.
  if (FAlignDisabled > 0 && --FAlignDisabled == 0) Realign();
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::Realign() {
  // Alignment waits while disabled or loading (Loaded realigns later). FRealigning stops a realign
  // that starts inside AlignControls.
  if (FAlignDisabled > 0 || ComponentState().Contains(csLoading) || FRealigning) return;
  TRect R = ClientRect();
  AdjustClientRect(R);
  FRealigning = true;
  try {
    AlignControls(R);
  } catch (...) {
    // The flag is cleared on the error path too, or every later Realign would be skipped.
    FRealigning = false;
    throw;
  }
  FRealigning = false;
}

void TWinControl::AlignControls(TRect& R) {
  // Top and bottom controls take the full width first, left and right controls get the height left
  // between them, and client controls fill the rest.
  static constexpr TAlign Order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign A : Order) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->Align() == A && C->Visible()) List.push_back(C);
    // Within one group the controls keep their order on the edge they stick to.
    std::stable_sort(List.begin(), List.end(), [A](TControl* X, TControl* Y) {
      switch (A) {
        case alTop: return X->Top() < Y->Top();
        // The bottom group is sorted by bottom edge, largest first, so the lowest control is
        // placed against the edge first.
        case alBottom: return X->Top() + X->Height() > Y->Top() + Y->Height();
        case alLeft: return X->Left() < Y->Left();
        case alRight: return X->Left() + X->Width() > Y->Left() + Y->Width();
        default: return false;
      }
    });
    // Example with R = (0,0,200,100): a top control of height 20 gets (0,0,200,20) and R.Top
    // becomes 20; a bottom control of height 10 gets (0,90,200,10); a left control of width 50
    // gets (0,20,50,70); a client control gets (50,20,150,70).
    for (TControl* C : List) {
      int W = C->Width(), H = C->Height();
      switch (A) {
        case alTop:
          C->SetBounds(R.Left, R.Top, R.Width(), H);
          // R shrinks by the height after SetBounds, so it follows the size the control actually
          // took.
          R.Top += C->Height();
          break;
        case alBottom:
          C->SetBounds(R.Left, R.Bottom - H, R.Width(), H);
          R.Bottom -= C->Height();
          break;
        case alLeft:
          C->SetBounds(R.Left, R.Top, W, R.Height());
          R.Left += C->Width();
          break;
        case alRight:
          C->SetBounds(R.Right - W, R.Top, W, R.Height());
          R.Right -= C->Width();
          break;
        default:
          C->SetBounds(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
          break;
      }
      // R is never allowed to invert, so the controls placed after it never get a negative size.
      if (R.Bottom < R.Top) R.Bottom = R.Top;
      if (R.Right < R.Left) R.Right = R.Left;
    }
  }
}

// This is the realign that was skipped while loading.
void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::Resize() {
  // Children are aligned before the base Resize runs.
  Realign();
  TControl::Resize();
}

// --- change notifications ---

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* C : FControls) C->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* C : FControls) C->ParentColorChanged();
}

void TWinControl::VisibleChanged() {
  TControl::VisibleChanged();
  // Hiding a control that holds the focus, or contains the control that does, clears the form's
  // active control. The form itself is excluded.
  if (!Visible())
    if (TCustomForm* F = ParentForm(); F && F != this && ContainsControl(F->ActiveControl()))
      F->SetActiveControl(nullptr);
}

void TWinControl::EnabledChanged() {
  TControl::EnabledChanged();
  if (!Enabled())
    if (TCustomForm* F = ParentForm(); F && F != this && ContainsControl(F->ActiveControl()))
      F->SetActiveControl(nullptr);
}

// --- painting ---

void TWinControl::PaintWindow(TCanvas*) {}

void TWinControl::PaintControl(TCanvas* Canvas) {
  // The control paints its own face first, then its children in list order, so later children
  // cover earlier ones.
  PaintWindow(Canvas);
  for (TControl* C : FControls) {
    if (!C->Visible()) continue;
    TRect Clip = Canvas->ClipRect().Intersect(C->BoundsRect());
    if (Clip.IsEmpty()) continue;
    TCanvasStateSaver Saver(Canvas);
    TPoint Org = Canvas->WindowOrg();
    // The child then paints in its own client coordinates: a child at (10,5) with origin (0,0)
    // gets origin (-10,-5), and its clip is shifted by the same amount. The saver restores the
    // canvas before the next child.
    Canvas->SetWindowOrg(Org.X - C->Left(), Org.Y - C->Top());
    Canvas->SetClipRect(Clip.Offset(-C->Left(), -C->Top()));
    C->PaintControl(Canvas);
  }
}

// --- TCustomControl ---

const TClassInfo& TCustomControl::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCustomControl>("TCustomControl", &TWinControl::StaticClass());
  return Info;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() { return ControlCanvas(FCanvas); }

void TCustomControl::PaintWindow(TCanvas* Target) {
  // Paint runs on the control's own canvas, retargeted to the target's bitmap, origin and clip.
  TControlPainter::Run(this, Canvas(), Target, [this] { Paint(); });
}

void TCustomControl::FontChanged() {
  // Keeps the canvas font matching the control's font, but only once the canvas exists.
  if (FCanvas) FCanvas->SetFont(Font());
  TWinControl::FontChanged();
}

} // namespace sumtrace
