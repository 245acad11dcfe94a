/*
 * Keeps a string list, a focus index and, in multi-select mode, one flag per item, and draws the
 * items in a clipped column left of a TLineScrollBar. Every change to Items runs ItemsChanged,
 * which trims the selection, refits the scroll and repaints. User input from mouse, keys and
 * letters goes through UserSelect, which snapshots the selection first and fires Click only when
 * it differs afterwards; setters such as SetItemIndex and SetSelected change state without Click.
 * UpdateScroll reclamps TopIndex after each change of items, size, font or border, so the last
 * page stays full.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>
#include <cctype>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Panel.h"

namespace sumtrace {

namespace {
constexpr int WheelLines = 3;
// Pixels between an item's left edge and its text.
constexpr int TextIndent = 2;
} // namespace

const TClassInfo& TListBox::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TListBox>("TListBox", &TCustomControl::StaticClass())
      .Creatable()
      .Object("Items", &TListBox::Items)
      .Integer("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex, -1)
      .Boolean("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect, false)
      .Boolean("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect, true)
      .Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
      .Enum("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle, PanelBorderStyleNames, bsSingle);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TListBox)

TListBox::TListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  // OnClick tells of a changed selection, not of every press and release.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  SetColor(clWindow);
  FMeasure.SetFont(Font());
  // The bar reports the first line the user scrolled to; SetTopIndex clamps it and repaints.
  FScroll = std::make_unique<TLineScrollBar>(this, [this](int Top) { SetTopIndex(Top); });
  // Every edit of Items, from the program or a loaded layout, refits selection and scrolling.
  FItems.OnChange = [this](TObject*) { ItemsChanged(); };
  SetBounds(0, 0, 121, 97);
}

// FItems outlives this body; dropping its handler keeps a change it reports while being destroyed
// from reaching ItemsChanged.
TListBox::~TListBox() { FItems.OnChange = nullptr; }

// --- items and selection ---

void TListBox::ItemsChanged() {
  // Existing flags keep their indexes; added items start unselected, and removed ones drop their
  // flags.
  FSelected.resize(static_cast<size_t>(Count()), false);
  // While loading, an index beyond the items read so far is kept for Loaded to check.
  if (FItemIndex >= Count() && !ComponentState().Contains(csLoading)) FItemIndex = -1;
  if (FAnchor >= Count()) FAnchor = -1;
  UpdateScroll();
  Invalidate();
}

void TListBox::SetItemIndex(int Value) {
  // While a layout is read the items may come after the index.
  if (ComponentState().Contains(csLoading)) {
    FItemIndex = Value;
    return;
  }
  if (Value < 0 || Value >= Count()) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  FAnchor = Value;
  // MakeVisible ignores -1, so clearing the index does not scroll.
  MakeVisible(Value);
  Invalidate();
}

void TListBox::Loaded() {
  TCustomControl::Loaded();
  // FItemIndex is reset first so SetItemIndex does not return early on an equal value; it then
  // range-checks the stored index against the loaded items, so 7 with 5 items becomes -1.
  int Index = FItemIndex;
  FItemIndex = -1;
  SetItemIndex(Index);
  // In multi-select mode the restored focus item also counts as selected.
  if (FMultiSelect && FItemIndex >= 0) FSelected[static_cast<size_t>(FItemIndex)] = true;
}

void TListBox::SetMultiSelect(bool Value) {
  if (Value == FMultiSelect) return;
  FMultiSelect = Value;
  // The one selected item stays selected in the new mode.
  FSelected.assign(static_cast<size_t>(Count()), false);
  if (Value && FItemIndex >= 0) FSelected[static_cast<size_t>(FItemIndex)] = true;
  Invalidate();
}

bool TListBox::Selected(int Index) const {
  if (Index < 0 || Index >= Count()) return false;
  // In single mode FSelected is not read; only the focus item is selected.
  return FMultiSelect ? FSelected[static_cast<size_t>(Index)] : Index == FItemIndex;
}

void TListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= Count()) return;
  if (FMultiSelect) {
    FSelected[static_cast<size_t>(Index)] = Value;
    Invalidate();
  } else if (Value) {
    SetItemIndex(Index);
  } else if (Index == FItemIndex) {
    SetItemIndex(-1);
  }
}

int TListBox::SelCount() const {
  if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
  return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TListBox::ClearSelection() {
  if (FMultiSelect) FSelected.assign(static_cast<size_t>(Count()), false);
  else SetItemIndex(-1);
  Invalidate();
}

std::vector<bool> TListBox::Snapshot() const {
  std::vector<bool> S(static_cast<size_t>(Count()));
  for (int I = 0; I < Count(); ++I) S[static_cast<size_t>(I)] = Selected(I);
  return S;
}

void TListBox::ClickIfChanged(const std::vector<bool>& Before) {
  if (Snapshot() != Before) Click();
}

void TListBox::SelectRange(int From, int To) {
  if (From > To) std::swap(From, To);
  // Clears every flag outside the run: From 5, To 2 selects items 2 to 5 and nothing else.
  for (int I = 0; I < Count(); ++I) FSelected[static_cast<size_t>(I)] = I >= From && I <= To;
}

void TListBox::UserSelect(int Index, bool Shift, bool Ctrl, bool Toggle) {
  if (Count() == 0) return;
  // Targets out of range from Page Up or Page Down are pulled in: -3 becomes 0.
  Index = std::clamp(Index, 0, Count() - 1);
  std::vector<bool> Before = Snapshot();
  size_t I = static_cast<size_t>(Index);
  if (!FMultiSelect) {
    // Single mode only moves the focus; Selected follows it.
    FItemIndex = Index;
  } else if (!FExtendedSelect) {
    // Without ExtendedSelect the focus moves freely and only a Toggle, from a click or Space,
    // flips an item.
    FItemIndex = Index;
    if (Toggle) FSelected[I] = !FSelected[I];
  } else if (Shift) {
    // With no anchor yet the run starts at the old focus, or at the target when there is none.
    if (FAnchor < 0) FAnchor = FItemIndex >= 0 ? FItemIndex : Index;
    FItemIndex = Index;
    SelectRange(FAnchor, Index);
  } else if (Ctrl) {
    // Ctrl moves focus and anchor; only a Toggle flips the item, so Ctrl with arrows leaves the
    // selection alone.
    FItemIndex = Index;
    FAnchor = Index;
    if (Toggle) FSelected[I] = !FSelected[I];
  } else {
    // A plain action selects just this item and restarts runs from it.
    FItemIndex = Index;
    FAnchor = Index;
    SelectRange(Index, Index);
  }
  MakeVisible(Index);
  Invalidate();
  ClickIfChanged(Before);
}

// --- geometry and scrolling ---

void TListBox::SetBorderStyle(TFormBorderStyle Value) {
  // Any style other than bsSingle is stored as bsNone.
  if (Value != bsSingle) Value = bsNone;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The client rectangle depends on the border, so children and the bar are placed again.
  Realign();
  UpdateScroll();
  Invalidate();
}

TRect TListBox::InnerRect() const {
  // A sunken edge takes 2 pixels on each side; a rectangle too small for that collapses to zero
  // size instead of inverting.
  int B = FBorderStyle == bsSingle ? 2 : 0;
  TRect R = ClientRect().Inflate(-B, -B);
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
  return R;
}

void TListBox::AdjustClientRect(TRect& Rect) const { Rect = InnerRect(); }

TRect TListBox::ItemsRect() const {
  TRect R = InnerRect();
  // Items stop at the bar's left edge while it shows; its Width is 0 while hidden.
  R.Right = std::max(R.Left, R.Right - FScroll->Width());
  return R;
}

// At least 1, so divisions by the item height stay defined.
int TListBox::ItemHeight() const { return std::max(1, FMeasure.TextHeight("Wg")); }

// Only whole items count: a 90-pixel area with 16-pixel items gives 5.
int TListBox::VisibleItems() const { return ItemsRect().Height() / ItemHeight(); }

TRect TListBox::ItemRect(int Index) const {
  TRect R = ItemsRect();
  // Items above TopIndex get negative offsets, so the rectangle may lie out of view.
  int Top = R.Top + (Index - FTopIndex) * ItemHeight();
  return Rect(R.Left, Top, R.Right, Top + ItemHeight());
}

int TListBox::ItemAtPos(TPoint P) const {
  TRect R = ItemsRect();
  if (!R.Contains(P)) return -1;
  // TopIndex 10, item height 16 and a point 40 pixels below the top give item 12.
  int Index = FTopIndex + (P.Y - R.Top) / ItemHeight();
  return Index < Count() ? Index : -1;
}

void TListBox::SetTopIndex(int Value) {
  // The largest top keeps the last page full: 20 items with 5 in view allow tops 0 to 15.
  Value = std::clamp(Value, 0, std::max(0, Count() - VisibleItems()));
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  UpdateScroll();
  Invalidate();
}

void TListBox::MakeVisible(int Index) {
  if (Index < 0) return;
  // At least 1, so an area too small for one item still follows the focus.
  int Visible = std::max(1, VisibleItems());
  // Scrolls the least needed: up to the item, or down until it is the last whole one in view.
  if (Index < FTopIndex) SetTopIndex(Index);
  else if (Index >= FTopIndex + Visible) SetTopIndex(Index - Visible + 1);
}

void TListBox::UpdateScroll() {
  // Clamps without repainting, since callers invalidate; this keeps TopIndex valid after items
  // shrink or the area grows.
  FTopIndex = std::clamp(FTopIndex, 0, std::max(0, Count() - VisibleItems()));
  FScroll->Update(Count(), VisibleItems(), FTopIndex);
}

void TListBox::FontChanged() {
  // The measuring canvas takes the new font before anything reads ItemHeight.
  FMeasure.SetFont(Font());
  TCustomControl::FontChanged();
  UpdateScroll();
}

void TListBox::Resize() {
  TCustomControl::Resize();
  UpdateScroll();
}

// --- mouse and keys ---

void TListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  int Index = ItemAtPos(Point(X, Y));
  if (Index < 0) return;
  bool Ctrl = Shift.Contains(ssCtrl);
  // Toggle is true so a click flips items in Ctrl or non-extended mode.
  UserSelect(Index, Shift.Contains(ssShift), Ctrl, true);
  // Dragging moves a single selection, or stretches an extended run.
  FDragging = !FMultiSelect || (FExtendedSelect && !Ctrl);
}

void TListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging || Count() == 0) return;
  TRect R = ItemsRect();
  // Above or below the items the list scrolls along, one item per movement.
  int Index;
  // Above the area the target is one before TopIndex, so MakeVisible in UserSelect scrolls one
  // item.
  if (Y < R.Top) Index = FTopIndex - 1;
  else if (Y >= R.Bottom) Index = FTopIndex + VisibleItems();
  else Index = FTopIndex + (Y - R.Top) / ItemHeight();
  Index = std::clamp(Index, 0, Count() - 1);
  // Shift is passed as MultiSelect, so an extended drag stretches the run from the anchor, while a
  // single list just moves the focus.
  if (Index != FItemIndex) UserSelect(Index, FMultiSelect, false, false);
}

void TListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FDragging = false;
}

void TListBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Count() == 0) return;
  int Cur = FItemIndex;
  // A page keeps one item of overlap; Page Up and Page Down targets out of range are clamped in
  // UserSelect.
  int Page = std::max(1, VisibleItems() - 1);
  int Target;
  switch (Key) {
    case VK_UP:
    // With no focus the first arrow goes to item 0.
    case VK_LEFT: Target = Cur < 0 ? 0 : Cur - 1; break;
    case VK_DOWN:
    case VK_RIGHT: Target = Cur < 0 ? 0 : Cur + 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = Count() - 1; break;
    case VK_PRIOR: Target = Cur - Page; break;
    case VK_NEXT: Target = Cur + Page; break;
    case VK_SPACE:
      if (!FMultiSelect || Cur < 0) return;
      // Space flips the focus item, through the Ctrl branch in extended mode and the Toggle branch
      // otherwise.
      UserSelect(Cur, false, FExtendedSelect, true);
      Key = 0;
      return;
    default: return;
  }
  UserSelect(Target, Shift.Contains(ssShift), Shift.Contains(ssCtrl), false);
  Key = 0;
}

void TListBox::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  auto Ch = static_cast<unsigned char>(Key);
  // Control characters and space do not search.
  if (Ch <= ' ' || Count() == 0) return;
  // The next item that begins with the letter, round from the one after the focus.
  int Up = std::toupper(Ch);
  for (int Step = 1; Step <= Count(); ++Step) {
    // Starts after the focus and wraps round: with 5 items, focus 3 tries 4, 0, 1, 2, 3; focus -1
    // starts at 0.
    int I = (FItemIndex + Step + Count()) % Count();
    const std::string& S = FItems[I];
    if (!S.empty() && std::toupper(static_cast<unsigned char>(S[0])) == Up) {
      UserSelect(I, false, false, false);
      break;
    }
  }
  Key = 0;
}

bool TListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A delta of 240 scrolls up 6 items and -240 down 6; a delta of 60 truncates to no movement.
  SetTopIndex(FTopIndex - WheelDelta / 120 * WheelLines);
  return true;
}

// --- painting ---

void TListBox::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FBorderStyle == bsSingle) R = DrawClientEdge(C, R);
  // A disabled box is filled in the face colour.
  FillSolid(C, R, Enabled() ? Color() : clBtnFace);
  TRect Area = ItemsRect();
  TCanvasStateSaver Saver(C);
  // Clipping to the item area keeps text off the border and the bar, and cuts a partly shown last
  // item.
  C->IntersectClipRect(Area);
  C->Font()->Assign(Font());
  bool HasFocus = Focused();
  for (int I = FTopIndex; I < Count(); ++I) {
    TRect IR = ItemRect(I);
    // Stops at the first item that starts below the area.
    if (IR.Top >= Area.Bottom) break;
    bool Sel = Selected(I);
    if (Sel) FillSolid(C, IR, clHighlight);
    C->Font()->SetColor(!Enabled() ? clGrayText : (Sel ? clHighlightText : Font()->Color()));
    C->Brush()->SetStyle(bsClear);
    C->TextOut(IR.Left + TextIndent, IR.Top, FItems[I]);
    // Only a focused box marks the focus item.
    if (HasFocus && I == FItemIndex) C->DrawFocusRect(IR);
  }
}

} // namespace sumtrace
