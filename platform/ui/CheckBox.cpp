/*
 * TButtonControl is the shared base of check boxes and radio buttons. It tracks mouse and
 * space-bar presses, turns a completed press into UserClick (Toggle, then Click), and lays out the
 * mark, the caption and the focus frame; subclasses supply Toggle and DrawMark. An accelerator
 * also ends in UserClick. TCheckBox cycles its states. TRadioButton treats siblings under the same
 * parent with the same GroupName as one group, unchecks the rest when one is checked, and moves
 * the check with the arrow keys.
 */
#include "platform/ui/CheckBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Menus.h"

namespace sumtrace {

// The names are listed in enum order; each index is the TCheckBoxState value.
const TEnumNames CheckBoxStateNames = {"cbUnchecked", "cbChecked", "cbGrayed"};

namespace {
// Space between the mark and the caption.
constexpr int CaptionGap = 4;
// The check mark: for each of its 7 columns, the first of the 3 rows it covers.
constexpr int CheckTops[7] = {2, 3, 4, 3, 2, 1, 0};
} // namespace

// --- TButtonControl ---

const TClassInfo& TButtonControl::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TButtonControl>("TButtonControl", &TCustomControl::StaticClass())
      .Enum("Alignment", &TButtonControl::Alignment, &TButtonControl::SetAlignment, AlignmentNames, taRightJustify);
  return Info;
}

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  // The control decides itself when a release is a click.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
  SetParentColor(true);
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::SetAlignment(TAlignment Value) {
  // Centring is not offered: taCenter becomes taRightJustify, so only two layouts exist.
  if (Value == taCenter) Value = taRightJustify;
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

TRect TButtonControl::MarkRect() const {
  int Top = (Height() - MarkSize) / 2;
  // taLeftJustify puts the mark at the right edge with the caption to its left; the alignment
  // names the caption's side.
  int Left = FAlignment == taLeftJustify ? Width() - MarkSize : 0;
  return Rect(Left, Top, Left + MarkSize, Top + MarkSize);
}

void TButtonControl::UserClick() {
  // Toggle runs first, so OnClick already sees the new state.
  Toggle();
  Click();
}

bool TButtonControl::DialogChar(char Key) {
  if (!IsHotkeyOf(Caption(), Key) || !Enabled()) return false;
  if (CanFocus()) SetFocus();
  UserClick();
  return true;
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FPress.Begin();
  Invalidate();
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FPress.Track(X, Y, Width(), Height())) Invalidate();
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // A release without a press that began here is ignored.
  if (Button != mbLeft || !FPress.Held) return;
  // Inside is read before End() so the decision uses the press just finished.
  const bool Inside = FPress.Inside;
  FPress.End();
  Invalidate();
  // A release outside the control cancels the click.
  if (Inside) UserClick();
}

void TButtonControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key != VK_SPACE) return;
  FSpaceDown = true;
  Invalidate();
  Key = 0;
}

void TButtonControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // A space release clicks only if the space press was on this control.
  if (Key != VK_SPACE || !FSpaceDown) return;
  FSpaceDown = false;
  Invalidate();
  Key = 0;
  UserClick();
}

void TButtonControl::DoExit() {
  // Leaving focus drops a pending space press, so no click follows.
  FSpaceDown = false;
  TCustomControl::DoExit();
}

void TButtonControl::Paint() {
  TCanvas* C = Canvas();
  FillSolid(C, ClientRect(), Color());
  TRect M = MarkRect();
  DrawMark(C, M);
  // The caption area lies on the other side of the mark, CaptionGap (4) pixels away.
  TRect TR = FAlignment == taLeftJustify ? Rect(0, 0, M.Left - CaptionGap, Height())
                                          : Rect(M.Right + CaptionGap, 0, Width(), Height());
  C->Font()->Assign(Font());
  const unsigned Flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  if (!Caption().empty()) DrawCaption(C, Caption(), TR, Flags, Enabled());
  if (!Focused()) return;
  // The focus frame goes round the caption, or round the mark when there is none.
  TRect F = M.Inflate(1, 1);
  if (!Caption().empty()) {
    TRect Calc = TR;
    // Measures the caption's real extent, so the frame fits the text rather than the whole caption
    // area.
    C->DrawText(Caption(), Calc, Flags | DT_CALCRECT);
    int Top = TR.Top + (TR.Height() - Calc.Height()) / 2;
    // The frame is one pixel round the text, centred vertically as DT_VCENTER places it, with the
    // right edge kept within the width.
    F = Rect(Calc.Left - 1, Top - 1, std::min(Calc.Right + 1, Width()), Top + Calc.Height() + 1);
  }
  // Intersecting keeps the frame inside the client area.
  C->DrawFocusRect(F.Intersect(ClientRect()));
}

// --- TCheckBox ---

const TClassInfo& TCheckBox::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCheckBox>("TCheckBox", &TButtonControl::StaticClass())
      .Creatable()
      .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
      .Enum("State", &TCheckBox::State, &TCheckBox::SetState, CheckBoxStateNames, cbUnchecked)
      .Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TCheckBox)

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 97, 17); }

void TCheckBox::SetState(TCheckBoxState Value) {
  // Out-of-range values become unchecked.
  if (Value > cbGrayed) Value = cbUnchecked;
  if (Value == FState) return;
  FState = Value;
  Invalidate();
}

void TCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    // The cycle is unchecked, checked, then grayed (only with AllowGrayed), then unchecked again.
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    default: SetState(cbUnchecked); break;
  }
}

void TCheckBox::DrawMark(TCanvas* C, const TRect& R) {
  TRect In = DrawClientEdge(C, R);
  bool Dim = !Enabled() || FState == cbGrayed;
  // The well turns button face while pressed, disabled or grayed.
  FillSolid(C, In, Pressed() || Dim ? clBtnFace : clWindow);
  if (FState == cbUnchecked) return;
  TColor Ink = ColorToRGB(Dim ? clGrayText : clWindowText);
  for (int X = 0; X < 7; ++X)
    for (int Y = CheckTops[X]; Y < CheckTops[X] + 3; ++Y) C->SetPixels(In.Left + 1 + X, In.Top + 1 + Y, Ink);
}

// --- TRadioButton ---

const TClassInfo& TRadioButton::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TRadioButton>("TRadioButton", &TButtonControl::StaticClass())
      .Creatable()
      .Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false)
      .Text("GroupName", &TRadioButton::GroupName, &TRadioButton::SetGroupName);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TRadioButton)

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 113, 17); }

std::vector<TRadioButton*> TRadioButton::Group() const {
  if (!Parent()) return {const_cast<TRadioButton*>(this)};
  std::vector<TRadioButton*> List;
  // The group holds this button and each sibling with an equal GroupName; empty names also form
  // one group.
  for (int I = 0; I < Parent()->ControlCount(); ++I)
    if (auto* R = dynamic_cast<TRadioButton*>(Parent()->Controls(I)); R && R->FGroupName == FGroupName)
      List.push_back(R);
  return List;
}

void TRadioButton::UncheckOthers() {
  for (TRadioButton* R : Group())
    if (R != this && R->FChecked) {
      // Sets the field directly instead of calling SetChecked, which would call UncheckOthers
      // again for each button.
      R->FChecked = false;
      R->Invalidate();
    }
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value) UncheckOthers();
  Invalidate();
}

void TRadioButton::SetGroupName(const std::string& Value) {
  if (Value == FGroupName) return;
  FGroupName = Value;
  // A checked button that joins a group takes the check from the others.
  if (FChecked) UncheckOthers();
}

// Toggle only ever checks, so clicking a checked radio button leaves it checked.
void TRadioButton::Toggle() { SetChecked(true); }

void TRadioButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  TButtonControl::KeyDown(Key, Shift);
  // Down and Right step forward; Up and Left step back. Any other key passes through.
  int Step = (Key == VK_DOWN || Key == VK_RIGHT) ? 1 : (Key == VK_UP || Key == VK_LEFT) ? -1 : 0;
  if (!Step) return;
  Key = 0;
  std::vector<TRadioButton*> List = Group();
  // Siblings that cannot take focus are dropped, but this button stays so its position can be
  // found.
  List.erase(std::remove_if(List.begin(), List.end(), [this](TRadioButton* R) { return R != this && !R->CanFocus(); }),
             List.end());
  auto It = std::find(List.begin(), List.end(), this);
  if (List.size() < 2 || It == List.end()) return;
  int N = static_cast<int>(List.size());
  int I = static_cast<int>(It - List.begin());
  // Wraps round. Example: N 3, I 0 and Step -1 give (0 - 1 + 3) % 3 = 2, the last button.
  TRadioButton* Next = List[static_cast<size_t>((I + Step + N) % N)];
  Next->SetFocus();
  // Moving focus also checks the new button and fires its click.
  Next->UserClick();
}

void TRadioButton::DrawMark(TCanvas* C, const TRect& R) {
  // A 12-pixel round button: a two-pixel sunken ring (dark above and left, light
  // below and right), the well inside, and a dot when checked.
  constexpr int D = 12;
  constexpr double Centre = (D - 1) / 2.0;
  bool Dim = !Enabled();
  TColor Well = ColorToRGB(Pressed() || Dim ? clBtnFace : clWindow);
  TColor Outer[2] = {ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight)};
  TColor Inner[2] = {ColorToRGB(cl3DDkShadow), ColorToRGB(cl3DLight)};
  TColor Dot = ColorToRGB(Dim ? clGrayText : clWindowText);
  for (int Y = 0; Y < D; ++Y)
    for (int X = 0; X < D; ++X) {
      double Dist = std::hypot(X - Centre, Y - Centre);
      // X + Y above 11 picks the lower-right half, drawn in the light colours. Example: pixel (11,
      // 5) sums to 16, so Lower is 1.
      int Lower = X + Y > D - 1 ? 1 : 0;
      TColor Pixel;
      // Pixels beyond radius 6 are not painted, so the background shows in the corners.
      if (Dist > 6.0) continue;
      // Bands from the centre (5.5, 5.5): 5 to 6 is the outer ring, 4 to 5 the inner ring, and up
      // to 2 the dot when checked.
      if (Dist > 5.0) Pixel = Outer[Lower];
      else if (Dist > 4.0) Pixel = Inner[Lower];
      else if (FChecked && Dist <= 2.0) Pixel = Dot;
      else Pixel = Well;
      C->SetPixels(R.Left + X, R.Top + Y, Pixel);
    }
}

} // namespace sumtrace
