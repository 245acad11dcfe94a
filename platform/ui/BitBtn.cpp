#include "platform/ui/BitBtn.h"

#include <array>
#include <cctype>
#include <memory>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Menus.h"

namespace sumtrace {

const TEnumNames BitBtnKindNames = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                    "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

namespace {

struct TKindInfo {
  const char* Caption;
  TModalResult Result;
};
constexpr TKindInfo KindInfo[] = {
    {"", mrNone},          {"OK", mrOk},        {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},       {"&No", mrNo},       {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},   {"&Ignore", mrIgnore}, {"&All", mrAll}};

// The standard glyphs: 18 x 18 pictures on an olive background (the bottom-left
// pixel, so olive is transparent), drawn once with the canvas.
std::unique_ptr<TBitmap> MakeKindGlyph(TBitBtnKind Kind) {
  auto B = std::make_unique<TBitmap>(18, 18);
  TCanvas* C = B->Canvas();
  C->Brush()->SetColor(clOlive);
  C->FillRect(Rect(0, 0, 18, 18));
  C->Pen()->SetWidth(3);
  auto Line = [C](TColor Color, std::initializer_list<TPoint> Pts) {
    C->Pen()->SetColor(Color);
    std::vector<TPoint> V(Pts);
    C->Polyline(V);
  };
  switch (Kind) {
    case bkOK:
    case bkYes:
    case bkAll:
      Line(clGreen, {{3, 9}, {7, 13}, {15, 4}});
      if (Kind == bkAll) Line(clGreen, {{9, 13}, {15, 7}});
      break;
    case bkCancel:
    case bkNo:
    case bkAbort:
      Line(clRed, {{4, 4}, {14, 14}});
      Line(clRed, {{14, 4}, {4, 14}});
      break;
    case bkHelp:
      Line(clBlue, {{5, 6}, {7, 3}, {11, 3}, {13, 6}, {9, 9}, {9, 11}});
      Line(clBlue, {{9, 14}, {9, 15}});
      break;
    case bkClose:
      C->Pen()->SetWidth(1);
      C->Pen()->SetColor(clBlack);
      C->Brush()->SetColor(clTeal);
      C->Rectangle(4, 2, 14, 16);
      C->Brush()->SetColor(clYellow);
      C->FillRect(Rect(10, 8, 12, 10));
      break;
    case bkRetry:
      Line(clGreen, {{13, 5}, {9, 3}, {5, 5}, {3, 9}, {5, 13}, {9, 15}, {13, 13}});
      Line(clGreen, {{13, 2}, {13, 6}, {9, 6}});
      break;
    case bkIgnore:
      Line(clNavy, {{3, 12}, {9, 6}, {15, 12}});
      break;
    default:
      break;
  }
  C->Pen()->SetWidth(1);
  B->SetTransparent(true);
  return B;
}

} // namespace

const TBitmap* TBitBtn::KindGlyph(TBitBtnKind Kind) {
  if (Kind == bkCustom || Kind > bkAll) return nullptr;
  // Drawn once per kind and kept for the program's life.
  static std::array<std::unique_ptr<TBitmap>, 11> Glyphs;
  auto& G = Glyphs[Kind];
  if (!G) G = MakeKindGlyph(Kind);
  return G.get();
}

const TClassInfo& TBitBtn::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TBitBtn>("TBitBtn", &TCustomControl::StaticClass())
      .Creatable()
      .Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindNames, bkCustom)
      .Enum("ModalResult", &TBitBtn::ModalResult, &TBitBtn::SetModalResult, ModalResultNames, mrNone)
      .Boolean("Default", &TBitBtn::Default, &TBitBtn::SetDefault, false)
      .Boolean("Cancel", &TBitBtn::Cancel, &TBitBtn::SetCancel, false)
      .Object("Glyph", &TBitBtn::Glyph)
      .Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1)
      .Enum("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, ButtonLayoutNames, blGlyphLeft)
      .Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1)
      .Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TBitBtn)

TBitBtn::TBitBtn(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetKind(TBitBtnKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  if (Value != bkCustom) {
    FDefault = Value == bkOK || Value == bkYes;
    FCancel = Value == bkCancel || Value == bkNo;
    FModalResult = KindInfo[Value].Result;
    // While a layout is read, a caption it already gave wins over the kind's.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(KindInfo[Value].Caption);
  }
  Invalidate();
}

void TBitBtn::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  Invalidate();
}

void TBitBtn::SetGlyph(TBitmap* Value) {
  FGlyph.SetGlyph(Value);
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int Value) {
  FGlyph.SetNumGlyphs(Value);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  if (Value < -1) Value = -1;
  FMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  if (Value < -1) Value = -1;
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::Click() {
  if (TCustomForm* F = ParentForm(); F && FModalResult != mrNone) F->SetModalResult(FModalResult);
  TCustomControl::Click();
}

bool TBitBtn::DialogChar(char Key) {
  char Hot = GetHotkey(Caption());
  if (!Hot || Hot != static_cast<char>(std::toupper(static_cast<unsigned char>(Key))) || !Enabled()) return false;
  if (CanFocus()) SetFocus();
  Click();
  return true;
}

void TBitBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FPressed = FInside = true;
  Invalidate();
}

void TBitBtn::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FPressed) return;
  bool Inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
  if (Inside == FInside) return;
  FInside = Inside;
  Invalidate();
}

void TBitBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FPressed = FInside = false;
  Invalidate();
}

void TBitBtn::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_SPACE) {
    FSpaceDown = true;
    Invalidate();
    Key = 0;
  } else if (Key == VK_RETURN) {
    Key = 0;
    Click();
  }
}

void TBitBtn::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  if (Key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    Invalidate();
    Key = 0;
    Click();
  }
}

void TBitBtn::DoExit() {
  FSpaceDown = false;
  TCustomControl::DoExit();
}

void TBitBtn::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  bool Down = (FPressed && FInside) || FSpaceDown;
  bool IsFocused = Focused();
  TCustomForm* F = ParentForm();
  // The default button is marked, unless another button has the focus.
  bool OtherButtonFocused = F && F->ActiveControl() && F->ActiveControl() != this &&
                            dynamic_cast<TBitBtn*>(F->ActiveControl());
  bool IsDefault = IsFocused || (FDefault && !OtherButtonFocused);
  if (IsDefault) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  if (Down) {
    Frame3D(C, R, clBtnShadow, clBtnShadow, 1);
    FillSolid(C, R, clBtnFace);
  } else {
    R = DrawButtonFace(C, R, false);
  }
  C->Font()->Assign(Font());
  TButtonState S = !Enabled() ? bsDisabled : (Down ? bsDown : bsUp);
  TRect Content = Down ? R.Offset(1, 1) : R;
  FGlyph.Draw(C, Content, Point(0, 0), Caption(), FLayout, FMargin, FSpacing, S, KindGlyph(FKind));
  if (IsFocused) {
    TRect FR = ClientRect().Inflate(-4, -4);
    C->DrawFocusRect(FR);
  }
}

} // namespace sumtrace
