/*
 * Implements the label: a graphic control that draws its caption and, with AutoSize on, resizes
 * itself to fit it. TextFlags turns Alignment, WordWrap and ShowAccelChar into DrawText flags that
 * both measuring (AdjustBounds) and painting (Paint) use, so the two agree. AdjustBounds runs
 * after each change that can alter the text's size (caption, font, wrapping, accelerator display,
 * AutoSize) but is skipped while loading; Loaded runs it once all stored properties are set.
 */
#include "platform/ui/Label.h"

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"

namespace sumtrace {

const TEnumNames TextLayoutNames = {"tlTop", "tlCenter", "tlBottom"};

const TClassInfo& TCustomLabel::StaticClass() {
  // The defaults given here match the field initialisers in the header.
  static const TClassInfo Info = TClassBuilder<TCustomLabel>("TCustomLabel", &TGraphicControl::StaticClass())
      .Enum("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, AlignmentNames, taLeftJustify)
      .Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true)
      .Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false)
      .Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false)
      .Enum("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, TextLayoutNames, tlTop)
      .Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true);
  return Info;
}

const TClassInfo& TLabel::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TLabel>("TLabel", &TCustomLabel::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TLabel)

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // This 65 by 17 size holds only until AdjustBounds first fits the text.
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

TLabel::TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

unsigned TCustomLabel::TextFlags() const {
  unsigned Flags = DT_EXPANDTABS;
  if (FWordWrap) Flags |= DT_WORDBREAK;
  // taCenter gives DT_CENTER, taRightJustify DT_RIGHT, any other value DT_LEFT.
  Flags |= FAlignment == taCenter ? DT_CENTER : (FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT);
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  return Flags;
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  TCanvas C;
  C.SetFont(Font());
  // An empty caption is measured as one space so an auto-sized label keeps one line's height
  // instead of shrinking to zero.
  std::string Text = Caption().empty() ? " " : Caption();
  // The current width is the wrap width when WordWrap is on; without DT_WORDBREAK the result is
  // the text's own width.
  TRect R = Rect(0, 0, Width(), 0);
  C.DrawText(Text, R, TextFlags() | DT_CALCRECT);
  int X = Left();
  // A right-aligned label keeps its right edge.
  if (FAlignment == taRightJustify) X += Width() - R.Right;
  // Example: Left 100, Width 65, measured width 40 gives X 125, so the right edge stays at 165.
  SetBounds(X, Top(), R.Right, R.Bottom);
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // Alignment only moves text within the bounds, so the size is not recalculated.
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  // With accelerators hidden each '&' is drawn as text, which changes the measured size.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TCustomLabel::TextChanged() {
  TGraphicControl::TextChanged();
  AdjustBounds();
}

void TCustomLabel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (!FTransparent) FillSolid(C, R, Color());
  C->Font()->Assign(Font());
  if (FLayout != tlTop) {
    TRect Calc = R;
    C->DrawText(Caption(), Calc, TextFlags() | DT_CALCRECT);
    // Example: a 40 px high label with 13 px of text gives Shift 27; tlBottom moves the top down
    // 27, tlCenter 13.
    int Shift = R.Height() - Calc.Height();
    R.Top += FLayout == tlBottom ? Shift : Shift / 2;
  }
  DrawCaption(C, Caption(), R, TextFlags(), Enabled());
}

} // namespace sumtrace
