/*
 * Implements the panel. It registers the panel's published properties with their defaults, keeps
 * the bevel and border settings in range, and paints them as nested frames. Each setter that
 * changes a frame thickness calls Changed, which realigns the children and repaints. Alignment
 * only repaints, because it moves nothing but the caption. AdjustClientRect and Paint walk the
 * same layers in the same order (single border, outer bevel, border width, inner bevel), so the
 * area left for children matches the area left inside the painted frames.
 */
#include "platform/ui/Panel.h"

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"

namespace sumtrace {

// In the same order as the TBevelCut enumerators.
const TEnumNames BevelCutNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const TEnumNames PanelBorderStyleNames = {"bsNone", "bsSingle"};

const TClassInfo& TCustomPanel::StaticClass() {
  // These defaults match the fields' initial values in the header, such as BevelOuter bvRaised and
  // BevelWidth 1.
  static const TClassInfo Info = TClassBuilder<TCustomPanel>("TCustomPanel", &TCustomControl::StaticClass())
      .Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, BevelCutNames, bvNone)
      .Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, BevelCutNames, bvRaised)
      .Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1)
      .Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0)
      .Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, PanelBorderStyleNames, bsNone)
      .Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, AlignmentNames, taCenter);
  return Info;
}

const TClassInfo& TPanel::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPanel>("TPanel", &TCustomPanel::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TPanel)

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Paint covers every pixel of the client area: first the frames, then a solid fill of what is
  // left.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  SetBounds(0, 0, 185, 41);
}

TPanel::TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // A bevel is always at least one pixel wide. SetBevelWidth(-3) stores 1, and does nothing if the
  // width is already 1.
  if (Value < 1) Value = 1;
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Changed();
}

void TCustomPanel::SetBorderWidth(int Value) {
  // Negative widths become 0, which adds no border space.
  if (Value < 0) Value = 0;
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TFormBorderStyle Value) {
  // Any style other than bsSingle becomes bsNone, because the panel draws only these two.
  if (Value != bsSingle) Value = bsNone;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  Changed();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

// Worked example for a 185x41 panel with bsSingle, a bvRaised outer bevel of width 2, BorderWidth
// 3 and no inner bevel. Each side shrinks by 1+2+3 = 6, which leaves 173x29 for the children.
void TCustomPanel::AdjustClientRect(TRect& R) const {
  if (FBorderStyle == bsSingle) R = R.Inflate(-1, -1);
  if (FBevelOuter != bvNone) R = R.Inflate(-FBevelWidth, -FBevelWidth);
  R = R.Inflate(-FBorderWidth, -FBorderWidth);
  if (FBevelInner != bvNone) R = R.Inflate(-FBevelWidth, -FBevelWidth);
}

namespace {
// Paint passes the same R through every layer in turn. bvNone draws nothing, and bvSpace draws a
// frame in the face colour.
void DrawBevel(TCanvas* C, TRect& R, TBevelCut Cut, int Width, TColor Face) {
  switch (Cut) {
    case bvRaised: Frame3D(C, R, clBtnHighlight, clBtnShadow, Width); break;
    case bvLowered: Frame3D(C, R, clBtnShadow, clBtnHighlight, Width); break;
    case bvSpace: Frame3D(C, R, Face, Face, Width); break;
    default: break;
  }
}
} // namespace

void TCustomPanel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FBorderStyle == bsSingle) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  DrawBevel(C, R, FBevelOuter, FBevelWidth, Color());
  // The BorderWidth gap is drawn in the face colour. A width of 0 draws nothing.
  Frame3D(C, R, Color(), Color(), FBorderWidth);
  DrawBevel(C, R, FBevelInner, FBevelWidth, Color());
  FillSolid(C, R, Color());
  if (Caption().empty()) return;
  C->Font()->Assign(Font());
  unsigned Flags = DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE;
  // taCenter and taRightJustify map to their flags; any other value draws left-aligned, on a
  // single line that is centred vertically.
  Flags |= FAlignment == taCenter ? DT_CENTER : (FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT);
  DrawCaption(C, Caption(), R, Flags, Enabled());
}

} // namespace sumtrace
