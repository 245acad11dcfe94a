// Images, panels and form controls in the text.

#include "htmlview/document/InlineObjects.h"

#include <algorithm>
#include <cstdlib>

namespace sumtrace {

TImageObj::TImageObj(const TImageAttrs& Attrs) : FAttrs(Attrs) {
  Alt = Attrs.Alt;
  Title = Attrs.Title.empty() ? Attrs.Alt : Attrs.Title;
  switch (Attrs.Align) {
    case ALeft: case ARight: Floating = Attrs.Align; VertAlign = ABottom; break;
    case ATop: VertAlign = ATop; break;
    case AMiddle: VertAlign = AMiddle; break;
    default: VertAlign = ABottom; break;
  }
  HSpace = Attrs.HSpace >= 0 ? std::min(40, std::abs(Attrs.HSpace)) : (Floating != ANone ? 3 : 0);
  VSpace = Attrs.VSpace >= 0 ? std::min(40, std::abs(Attrs.VSpace)) : 0;
}

void TImageObj::SetSize(TCanvas* Canvas, int AvailableWidth) {
  BorderSize = FAttrs.Border > 0 ? FAttrs.Border : (FAttrs.Border < 0 && InLink ? 1 : 0);
  const int PicW = FImage ? FImage->Width() : 0, PicH = FImage ? FImage->Height() : 0;
  int W = -1, H = FAttrs.Height > 0 ? FAttrs.Height : -1;
  if (FAttrs.Width > 0)
    W = FAttrs.WidthPercent ? std::max(1, std::min(100, FAttrs.Width) * AvailableWidth / 100) : FAttrs.Width;
  if (FImage && FImage->IsPlaceholder()) {
    const TSize S = FImage->PlaceholderSize(Canvas, Alt, W, H);
    W = S.cx, H = S.cy;
  } else if (FImage && PicW > 0 && PicH > 0) {
    if (W < 0 && H < 0) W = PicW, H = PicH;
    else if (W < 0) W = std::max(1, PicW * H / PicH);
    else if (H < 0) H = std::max(1, PicH * W / PicW);
  } else {
    if (W < 0) W = 24;
    if (H < 0) H = 24;
  }
  ObjWidth = W + 2 * BorderSize;
  ObjHeight = H + 2 * BorderSize;
}

void TImageObj::SetHover(bool Over, bool Pressed) {
  FHover = Over;
  if (!FAttrs.Active || !FImage) return;
  const int Frames = FImage->FrameCount();
  if (Frames == 2) FImage->SetCurrentFrame(Over ? 2 : 1);
  else if (Frames == 3) FImage->SetCurrentFrame(!Over ? 1 : Pressed ? 3 : 2);
  else if (!Over) FImage->SetCurrentFrame(1);
}

void TImageObj::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  const int X = Args.ToCanvasX(DrawX), Y = Args.ToCanvasY(DrawY);
  const TRect Box = Bounds(X, Y, ObjWidth, ObjHeight);
  if (Box.Intersect(Args.Clip).IsEmpty()) return;
  const TRect Inner = Box.Inflate(-BorderSize, -BorderSize);
  if (FImage && FImage->IsPlaceholder()) {
    FImage->DrawPlaceholder(Canvas, Inner, Alt);
  } else if (FImage) {
    FImage->Draw(Canvas, Inner);
  } else {
    // No picture: an empty box with a sunken frame.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->Rectangle(Inner);
  }
  if (BorderSize > 0) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Canvas->Font()->Color());
    for (int I = 0; I < BorderSize; ++I) Canvas->FrameRect(Box.Inflate(-I, -I));
  }
}

void TPanelObj::Draw(TCanvas*, const TDrawArgs& Args) {
  if (!Host) return;
  Host->PlacePanel(*this, Args.ToCanvasX(DrawX), Args.ToCanvasY(DrawY));
  Shown = true;
}

void TFormControlObj::Draw(TCanvas*, const TDrawArgs& Args) {
  if (!Host) return;
  Host->PlaceControl(*this, Args.ToCanvasX(DrawX), Args.ToCanvasY(DrawY));
  Shown = true;
}

void TFormControlObj::HideIfUnplaced() {
  if (Host && !Shown) Host->HideControl(*this);
}

void TFormControlObj::DumpDetails(std::string& Out) const {
  Out += " type=" + Type;
  if (!Name.empty()) Out += " name=\"" + Name + "\"";
  if (!Value.empty()) Out += " value=\"" + Value + "\"";
  if (Checked) Out += " checked";
}

void TSelectFormControlObj::DumpDetails(std::string& Out) const {
  TFormControlObj::DumpDetails(Out);
  if (Multiple) Out += " multiple";
  for (const TSelectOption& O : Options) {
    Out += " [" + O.Text;
    if (O.Value != O.Text) Out += "=" + O.Value;
    if (O.Selected) Out += " selected";
    Out += "]";
  }
}

} // namespace sumtrace
