/*
 * Runs a drop-down list box whose popup copies the box's font and items each time it opens.
 * TComboBox keeps the items, the chosen index and a height set by the font. The first opening
 * creates a TComboDropDown and keeps it for later openings. While the popup is open, mouse, key
 * and character input reach it through PopupMouse, PopupKey and PopupChar, which pass it on to the
 * borderless list or its scroll bar. CloseUp with Accept hands the highlighted row to UserChoose,
 * which sets ItemIndex, then fires OnChange and Click.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>
#include <cctype>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Draw3D.h"

namespace sumtrace {

// Listed in the enum's order, so a name's position is the value written to and read from layouts.
const TEnumNames ComboBoxStyleNames = {"csDropDown", "csSimple", "csDropDownList"};

namespace {
// The drop-down button is as wide as a vertical scroll bar.
constexpr int ButtonWidth = 17;
// Pixels between the left edge of the text area and the chosen item's text.
constexpr int TextIndent = 2;
// F4 is counted from F1, because the function-key codes run in order.
constexpr uint16_t VK_F4 = VK_F1 + 3;
} // namespace

// --- TComboDropDown ---

const TClassInfo& TComboDropDown::StaticClass() {
  // Only the combo box builds it in code, so no properties are published.
  static const TClassInfo Info = TClassBuilder<TComboDropDown>("TComboDropDown", &TPopupWindow::StaticClass());
  return Info;
}

// The list has no owner and is placed as a child of this popup window.
TComboDropDown::TComboDropDown(TComboBox* Combo) : FCombo(Combo), FList(new TListBox(nullptr)) {
  SetColor(clWindow);
  FList->SetBorderStyle(bsNone);
  FList->SetTabStop(false);
  FList->SetParent(this);
  AfterConstruction();
}

TComboDropDown::~TComboDropDown() = default;

void TComboDropDown::Open() {
  Font()->Assign(FCombo->Font());
  FList->Items()->Assign(FCombo->Items());
  // For example, 20 items with DropDownCount 8 give 8 rows, and an empty list still gets 1 row.
  // The +2 leaves room for the one-pixel frame that PaintWindow draws on each side.
  int Rows = std::clamp(FList->Count(), 1, FCombo->DropDownCount());
  int W = FCombo->Width(), H = Rows * FList->ItemHeight() + 2;
  // Only the size changes here; OpenAt gives the position.
  SetBounds(Left(), Top(), W, H);
  FList->SetBounds(1, 1, W - 2, H - 2);
  // The highlight starts on the box's current choice and is scrolled into view.
  FList->SetItemIndex(FCombo->ItemIndex());
  FList->MakeVisible(FCombo->ItemIndex());
  // A scroll-bar hold from an earlier opening must not carry over.
  FTracking = nullptr;
  // Below the box, or above it when the screen ends first.
  TPoint At = FCombo->ClientToScreen(Point(0, FCombo->Height()));
  // For example, with a screen 768 high, At.Y 700 and H 122, the bottom would reach 822, so the
  // list's bottom edge is put at the box's top edge.
  if (At.Y + H > Application->WindowSystem()->ScreenSize().cy) At.Y = FCombo->ClientToScreen(Point(0, 0)).Y - H;
  OpenAt(At.X, At.Y);
}

void TComboDropDown::CloseUp(bool Accept) {
  // The early return lets Dismiss, DoExit and ItemsChanged call this freely without firing
  // OnCloseUp twice.
  if (!IsOpen()) return;
  // Read before the window closes. UserChoose runs before OnCloseUp, so that handler already sees
  // the new ItemIndex.
  int Chosen = FList->ItemIndex();
  FTracking = nullptr;
  CloseWindow();
  // Repaints the box so its button no longer looks pressed.
  FCombo->Invalidate();
  if (Accept && Chosen >= 0) FCombo->UserChoose(Chosen);
  if (FCombo->OnCloseUp) FCombo->OnCloseUp(FCombo);
}

void TComboDropDown::PopupMouse(TInputKind Kind, TPoint P, int WheelDelta) {
  // P is in popup client coordinates, L in the list's and B in the scroll bar's.
  TPoint L = Point(P.X - FList->Left(), P.Y - FList->Top());
  TScrollBar* Bar = FList->VertScrollBar();
  TPoint B = Point(L.X - Bar->Left(), L.Y - Bar->Top());
  // While the mouse holds the scroll bar, it gets the movements and the release.
  if (FTracking) {
    // ssLeft is passed because the button is still held while tracking.
    if (Kind == ikMouseMove) FTracking->DispatchMouseMove({ssLeft}, B.X, B.Y);
    if (Kind == ikMouseUp) {
      FTracking = nullptr;
      Bar->DispatchMouseUp(mbLeft, {}, B.X, B.Y);
    }
    return;
  }
  int Item = FList->ItemAtPos(L);
  switch (Kind) {
    case ikMouseDown:
      // A press outside the popup closes it without a choice.
      if (!ClientRect().Contains(P)) {
        CloseUp(false);
      } else if (Bar->Visible() && Bar->BoundsRect().Contains(L)) {
        FTracking = Bar;
        Bar->DispatchMouseDown(mbLeft, {ssLeft}, B.X, B.Y);
      } else if (Item >= 0) {
        FList->SetItemIndex(Item);
      }
      break;
    case ikMouseMove:
      // Hovering only moves the highlight; nothing is chosen until the release.
      if (Item >= 0) FList->SetItemIndex(Item);
      break;
    case ikMouseUp:
      // A release elsewhere (on the box, just after the press that opened the list)
      // keeps the list open.
      if (Item >= 0) {
        FList->SetItemIndex(Item);
        CloseUp(true);
      }
      break;
    case ikMouseWheel:
      // The wheel position is passed on untranslated.
      FList->DispatchMouseWheel({}, WheelDelta, P);
      break;
    default:
      break;
  }
}

void TComboDropDown::PopupKey(uint16_t Key, TShiftState Shift) {
  switch (Key) {
    case VK_ESCAPE: CloseUp(false); return;
    case VK_RETURN:
    case VK_TAB:
    // Return, Tab and F4 accept the highlighted row, as Alt+Up or Alt+Down does below.
    case VK_F4: CloseUp(true); return;
    case VK_UP:
    case VK_DOWN:
      if (Shift.Contains(ssAlt)) {
        CloseUp(true);
        return;
      }
      break;
    default: break;
  }
  uint16_t K = Key;
  // Every other key goes to the list without its shift state; DispatchKeyDown takes a reference,
  // so a local copy is passed.
  FList->DispatchKeyDown(K, {});
}

// Typed characters go to the list's own handling.
void TComboDropDown::PopupChar(char Ch) { FList->DispatchKeyPress(Ch); }

void TComboDropDown::PaintWindow(TCanvas* Canvas) {
  TRect R = ClientRect();
  // The one-pixel frame that the list's inset in Open leaves room for.
  Frame3D(Canvas, R, clWindowFrame, clWindowFrame, 1);
}

// --- TComboBox ---

const TClassInfo& TComboBox::StaticClass() {
  // The published defaults (csDropDownList, -1, 8, false) match the member initializers.
  static const TClassInfo Info = TClassBuilder<TComboBox>("TComboBox", &TCustomControl::StaticClass())
      .Creatable()
      .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, ComboBoxStyleNames, csDropDownList)
      .Object("Items", &TComboBox::Items)
      .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
      .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
      .Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false)
      .Event("OnChange", &TComboBox::OnChange)
      .Event("OnDropDown", &TComboBox::OnDropDown)
      .Event("OnCloseUp", &TComboBox::OnCloseUp);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TComboBox)

TComboBox::TComboBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  // OnClick follows OnChange when the user chooses, not every press and release.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  SetColor(clWindow);
  // FMeasure measures text in the control's font without painting.
  FMeasure.SetFont(Font());
  // Any change to the items keeps the index and Text in step.
  FItems.OnChange = [this](TObject*) { ItemsChanged(); };
  // The height given here is replaced by FixedHeight.
  SetBounds(0, 0, 145, 21);
}

TComboBox::~TComboBox() {
  // Detached first so destroying FItems cannot call ItemsChanged on a half-destroyed box.
  FItems.OnChange = nullptr;
  FDropDown.reset();
}

// Measuring "Wg" covers both the ascender and the descender height. The minimum of 1 keeps row
// arithmetic away from zero.
int TComboBox::ItemHeight() const { return std::max(1, FMeasure.TextHeight("Wg")); }

// For example, a text height of 13 gives a box 21 high.
int TComboBox::FixedHeight() const { return ItemHeight() + 8; }

void TComboBox::SetBounds(int ALeft, int ATop, int AWidth, int) {
  // The height belongs to the font, as on the classic desktop.
  TCustomControl::SetBounds(ALeft, ATop, AWidth, FixedHeight());
}

void TComboBox::FontChanged() {
  FMeasure.SetFont(Font());
  TCustomControl::FontChanged();
  // Bounds are applied again so the height follows the new font.
  SetBounds(Left(), Top(), Width(), Height());
}

void TComboBox::ItemsChanged() {
  // An open list holds a copy of the old items, so it is closed without a choice.
  if (DroppedDown()) FDropDown->CloseUp(false);
  if (!ComponentState().Contains(csLoading) && FItemIndex >= FItems.Count()) FItemIndex = -1;
  // For example, with 3 items and an index of 5, the index becomes -1 and Text becomes empty.
  SetText(FItemIndex >= 0 && FItemIndex < FItems.Count() ? FItems[FItemIndex] : std::string());
  Invalidate();
}

void TComboBox::SetItemIndex(int Value) {
  // While a layout is read the items may come after the index.
  if (ComponentState().Contains(csLoading)) {
    FItemIndex = Value;
    return;
  }
  // Any out-of-range value, such as -7 or Count(), means no choice.
  if (Value < 0 || Value >= FItems.Count()) Value = -1;
  FItemIndex = Value;
  SetText(Value >= 0 ? FItems[Value] : std::string());
  Invalidate();
}

void TComboBox::Loaded() {
  TCustomControl::Loaded();
  // The index read from the layout goes through SetItemIndex again, which range-checks it against
  // the items now loaded and sets Text.
  SetItemIndex(FItemIndex);
}

void TComboBox::UserChoose(int Index) {
  if (FItems.Count() == 0) return;
  // For example, with 5 items at index 4, Down asks for 5, which is clamped to 4; that equals the
  // current index, so nothing fires. An empty list does nothing.
  Index = std::clamp(Index, 0, FItems.Count() - 1);
  if (Index == FItemIndex) return;
  SetItemIndex(Index);
  if (OnChange) OnChange(this);
  Click();
}

bool TComboBox::DroppedDown() const { return FDropDown && FDropDown->IsOpen(); }

void TComboBox::SetDroppedDown(bool Value) {
  // Closing goes through CloseUp(false), so OnCloseUp fires but nothing is chosen.
  if (Value == DroppedDown()) return;
  if (!Value) {
    FDropDown->CloseUp(false);
    return;
  }
  // OnDropDown fires before the popup copies the items, so its handler may still change them.
  if (OnDropDown) OnDropDown(this);
  if (!FDropDown) FDropDown = std::make_unique<TComboDropDown>(this);
  FDropDown->Open();
  Invalidate();
}

void TComboBox::DoExit() {
  // Losing the focus closes the list without a choice.
  SetDroppedDown(false);
  TCustomControl::DoExit();
}

void TComboBox::EnabledChanged() {
  if (!Enabled()) SetDroppedDown(false);
  TCustomControl::EnabledChanged();
}

void TComboBox::VisibleChanged() {
  if (!Visible()) SetDroppedDown(false);
  TCustomControl::VisibleChanged();
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // The list takes every press while it is open, so a press here opens it.
  if (Button == mbLeft && Enabled()) SetDroppedDown(true);
}

void TComboBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  int N = FItems.Count();
  // A page is one row less than the visible rows, for example 7 for DropDownCount 8, and at least
  // 1.
  int Page = std::max(1, FDropDownCount - 1);
  int Cur = FItemIndex;
  switch (Key) {
    case VK_F4:
      SetDroppedDown(true);
      break;
    case VK_UP:
    case VK_DOWN:
      if (Shift.Contains(ssAlt)) SetDroppedDown(true);
      else UserChoose(Key == VK_UP ? std::max(0, Cur - 1) : Cur + 1);
      break;
    case VK_LEFT: UserChoose(std::max(0, Cur - 1)); break;
    case VK_RIGHT: UserChoose(Cur + 1); break;
    case VK_HOME: UserChoose(0); break;
    // With no items this asks for -1, and UserChoose returns at once.
    case VK_END: UserChoose(N - 1); break;
    // Moving past either end is clamped by UserChoose; for example, index 3 with a page of 7 goes
    // to 0.
    case VK_PRIOR: UserChoose(Cur - Page); break;
    case VK_NEXT: UserChoose(Cur + Page); break;
    // Unhandled keys keep their code for other handlers. Handled keys are zeroed below.
    default: return;
  }
  Key = 0;
}

void TComboBox::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  // The cast keeps characters above 127 from reaching toupper as negative values.
  auto Ch = static_cast<unsigned char>(Key);
  int N = FItems.Count();
  if (Ch <= ' ' || N == 0) return;
  int Up = std::toupper(Ch);
  for (int Step = 1; Step <= N; ++Step) {
    // The search starts after the current item and wraps around. For example, with N=5 and index 3
    // it tries 4, 0, 1, 2, 3; from index -1 it starts at 0. Pressing the same letter again cycles
    // through the matches.
    int I = (FItemIndex + Step + N) % N;
    const std::string& S = FItems[I];
    if (!S.empty() && std::toupper(static_cast<unsigned char>(S[0])) == Up) {
      UserChoose(I);
      break;
    }
  }
  // The character is consumed even when no item matches.
  Key = 0;
}

TRect TComboBox::ButtonRect() const {
  TRect R = ClientRect().Inflate(-2, -2);
  // The button is the rightest 17 pixels inside the 2-pixel edge; max keeps Left from passing
  // Right on narrow boxes. For example, width 145 gives the span 126..143.
  return Rect(std::max(R.Left, R.Right - ButtonWidth), R.Top, R.Right, R.Bottom);
}

void TComboBox::Paint() {
  TCanvas* C = Canvas();
  TRect R = DrawClientEdge(C, ClientRect());
  FillSolid(C, R, Enabled() ? Color() : clBtnFace);
  TRect B = ButtonRect();
  bool Open = DroppedDown();
  TRect Face = DrawButtonFace(C, B, Open);
  // While the list is open, the arrow moves down and right by one pixel, like a pressed button
  // face.
  DrawArrow(C, Open ? Face.Offset(1, 1) : Face, 3, Enabled() ? clBtnText : clGrayText);
  // The chosen item; highlighted while the box has the focus and the list is closed.
  TRect T = Rect(R.Left, R.Top, B.Left, R.Bottom).Inflate(-1, -1);
  bool Hot = Focused() && !Open && Enabled();
  if (Hot) FillSolid(C, T, clHighlight);
  // The saver restores the clip and font that are changed below.
  TCanvasStateSaver Saver(C);
  C->IntersectClipRect(T);
  C->Font()->Assign(Font());
  C->Font()->SetColor(!Enabled() ? clGrayText : (Hot ? clHighlightText : Font()->Color()));
  C->Brush()->SetStyle(bsClear);
  // The text is centred vertically; for example, T 15 high with ItemHeight 13 starts 1 pixel down.
  C->TextOut(T.Left + TextIndent, T.Top + (T.Height() - ItemHeight()) / 2, Text());
  if (Hot) C->DrawFocusRect(T);
}

} // namespace sumtrace
