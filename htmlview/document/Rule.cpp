// Horizontal rules and page breaks.

#include <algorithm>
#include <cstdio>

#include "htmlview/document/Block.h"
#include "htmlview/document/SectionList.h"

namespace sumtrace {

THorzLine::THorzLine(TCellBasic* Parent, const TProperties& Prop, const THRAttrs& A) : TSectionBase(Parent), Attrs(A) {
  // SIZE is kept to 1..20 pixels: 0 becomes 1, and 50 becomes 20.
  Attrs.Size = std::clamp(A.Size, 1, 20);
  if (Attrs.Align == ANone) {
    // Text alignment places the rule when it is right or centre; the default is
    // the centre (an inherited "left" is the page's default, not a choice).
    const TAlignmentType T = Prop.GetTextAlign();
    Attrs.Align = T == ARight ? ARight : ACenter;
  }
}

int THorzLine::DrawLogic(const TLayoutArgs& A, int, int Y, int, int& MaxWidth) {
  // The available width is measured between the float indents at Y and never goes below zero. With
  // no WIDTH the rule takes all of it, and percentages are capped at 100: 50% of 600 gives 300.
  const int L = A.IMgr->LeftIndent(Y), R = A.IMgr->RightSide(Y), Avail = std::max(0, R - L);
  if (Attrs.Width < 0) Width = Avail;
  else if (Attrs.WidthPercent) Width = std::min(100, Attrs.Width) * Avail / 100;
  else Width = Attrs.Width;
  switch (Attrs.Align) {
    case ALeft: XDraw = L; break;
    case ARight: XDraw = R - Width; break;
    // ACenter and any other value centre the rule. For example, 300 of 600 starting at L=10 gives
    // XDraw 160.
    default: XDraw = L + (Avail - Width) / 2; break;
  }
  YDraw = Y;
  SectionHeight = DrawHeight = Attrs.Size;
  ContentTop = Y;
  ContentBot = Y + Attrs.Size;
  // MaxWidth grows to the rule's right edge so the container can widen to fit it.
  MaxWidth = std::max(MaxWidth, XDraw + Width);
  return SectionHeight;
}

int THorzLine::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  const TRect R = Bounds(Args.ToCanvasX(XDraw), Args.ToCanvasY(YDraw), Width, Attrs.Size);
  Canvas->Brush()->SetStyle(bsSolid);
  // A COLOR, or NOSHADE alone (which draws in black), gives a flat filled bar. Without either, the
  // rule is drawn as a sunken line. Both paths return the rule's bottom.
  if (Attrs.Color != clNone || Attrs.NoShade) {
    Canvas->Brush()->SetColor(Attrs.Color != clNone ? Attrs.Color : clBlack);
    Canvas->FillRect(R);
    return YDraw + SectionHeight;
  }
  // A sunken line: shadow above and left, highlight below and right.
  const TColor Light = ColorToRGB(FDoc->Background) == clWhite ? clSilver : clBtnHighlight;
  Canvas->Brush()->SetColor(Light);
  Canvas->FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
  Canvas->FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
  Canvas->Brush()->SetColor(clBtnShadow);
  // At size 1, R.Bottom - 1 equals R.Top, so the left shadow would be empty; using R.Bottom lets
  // it cover the single row.
  const int DarkBottom = Attrs.Size == 1 ? R.Bottom : R.Bottom - 1;
  Canvas->FillRect(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1));
  Canvas->FillRect(Rect(R.Left, R.Top, R.Left + 1, DarkBottom));
  return YDraw + SectionHeight;
}

void THorzLine::MinMaxWidth(TCanvas*, int& Min, int& Max) {
  // Only a fixed pixel width constrains the container; a percentage or missing width counts as 0.
  Min = Attrs.Width > 0 && !Attrs.WidthPercent ? Attrs.Width : 0;
  Max = Min;
}

void THorzLine::Dump(std::string& Out, int Indent) const {
  char B[100];
  std::snprintf(B, sizeof B, "Rule x=%d y=%d w=%d h=%d", XDraw, YDraw, Width, Attrs.Size);
  Out.append(static_cast<size_t>(Indent), ' ');
  Out += B;
  Out += '\n';
}

THRBlock::THRBlock(TCellBasic* Parent, const TProperties& Prop, const THRAttrs& Attrs) : TBlock(Parent, Prop) {
  // The rule is the only item of the block's cell. The cell owns it, and FLine is just a pointer
  // to it.
  auto Line = std::make_unique<THorzLine>(&MyCell, Prop, Attrs);
  FLine = Line.get();
  MyCell.Add(std::move(Line));
}

void TPage::Dump(std::string& Out, int Indent) const {
  Out.append(static_cast<size_t>(Indent), ' ');
  Out += "Page y=" + std::to_string(YDraw) + "\n";
}

} // namespace sumtrace
