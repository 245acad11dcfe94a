// Images, panels and form controls in the text.

#include "htmlview/document/InlineObjects.h"

#include <algorithm>
#include <cstdlib>

#include "htmlview/document/Section.h"
#include "htmlview/document/SectionList.h"
#include "htmlview/images/Placeholders.h"

namespace sumtrace {

TImageObj::TImageObj(const TImageAttrs& Attrs) : FAttrs(Attrs), FPicture(Attrs.Src, Attrs.Transp) {
  Alt = Attrs.Alt;
  // With no TITLE, the ALT text serves as the title.
  Title = Attrs.Title.empty() ? Attrs.Alt : Attrs.Title;
  switch (Attrs.Align) {
    // A left or right aligned image floats; inside its line it sits on the bottom. Any other
    // alignment than top or middle also aligns by the bottom.
    case ALeft: case ARight: Floating = Attrs.Align; VertAlign = ABottom; break;
    case ATop: VertAlign = ATop; break;
    case AMiddle: VertAlign = AMiddle; break;
    default: VertAlign = ABottom; break;
  }
  // A negative HSPACE or VSPACE means unset. A given value is capped at 40, and a floating image
  // gets 3 pixels of horizontal space by default.
  HSpace = Attrs.HSpace >= 0 ? std::min(40, std::abs(Attrs.HSpace)) : (Floating != ANone ? 3 : 0);
  VSpace = Attrs.VSpace >= 0 ? std::min(40, std::abs(Attrs.VSpace)) : 0;
}

TSectionList* TImageObj::Doc() const {
  return Owner ? Owner->Doc() : nullptr;
}

TPlaceholderKind TImageObj::Placeholder() const {
  const TSectionList* D = Doc();
  // Outside any document, images count as shown.
  return FPicture.Placeholder(!D || D->ViewImages);
}

void TImageObj::SetSize(TCanvas* Canvas, int AvailableWidth) {
  if (TSectionList* D = Doc()) {
    // Taken before Load, so an image is remembered as delayed only by the call that first
    // requested it, not on every later layout.
    const bool Asked = FPicture.Requested();
    FPicture.Load(*D);
    if (!Asked && FPicture.Delayed()) D->RememberDelayed(this);
  }
  // A positive BORDER is used as given. An unset one (negative) becomes 1 inside a link, and 0
  // means none.
  BorderSize = FAttrs.Border > 0 ? FAttrs.Border : (FAttrs.Border < 0 && InLink ? 1 : 0);
  int W = -1, H = FAttrs.Height > 0 ? FAttrs.Height : -1;
  if (FAttrs.Width > 0)
    W = FAttrs.WidthPercent ? std::max(1, std::min(100, FAttrs.Width) * AvailableWidth / 100) : FAttrs.Width;
  const TPlaceholderKind Kind = Placeholder();
  if (Kind == phNone) {
    // The picture's own size, or its proportions kept where one side is given.
    const int PicW = Image()->Width(), PicH = Image()->Height();
    // Proportions are kept in 64 bits with at least 1 pixel: a 200 x 100 picture given HEIGHT 50
    // gets 200 * 50 / 100 = 100. phNone guarantees both sides are positive.
    if (W < 0 && H < 0) W = PicW, H = PicH;
    else if (W < 0) W = static_cast<int>(std::max<int64_t>(1, int64_t{PicW} * H / PicH));
    else if (H < 0) H = static_cast<int>(std::max<int64_t>(1, int64_t{PicH} * W / PicW));
  } else if (const TSectionList* D = Doc()) {
    const TSize Box = PlaceholderBoxSize(Canvas, Alt, W, H, D->PlaceholderPicture(Kind == phError));
    W = Box.cx;
    H = Box.cy;
  } else {
    // Outside any document (never part of a page): the smallest placeholder box.
    W = W < 0 ? 24 : W;
    H = H < 0 ? 24 : H;
  }
  ObjWidth = W + 2 * BorderSize;
  ObjHeight = H + 2 * BorderSize;
}

bool TImageObj::CanAnimate() const {
  const THtImage* P = Image();
  if (!P || !P->Animated()) return false;
  // An active image of two or three frames follows the pointer through SetHover instead of a
  // clock.
  return !FAttrs.Active || (P->FrameCount() != 2 && P->FrameCount() != 3);
}

void TImageObj::SetHover(bool Over, bool Pressed) {
  const bool Was = FHover;
  FHover = Over;
  THtImage* P = Image();
  if (!FAttrs.Active || !P || !P->Animated()) return;
  const int Frames = P->FrameCount();
  // Two frames show 1 normal and 2 hovered; three frames add 3 while pressed.
  if (Frames == 2) P->SetCurrentFrame(Over ? 2 : 1);
  else if (Frames == 3) P->SetCurrentFrame(!Over ? 1 : Pressed ? 3 : 2);
  else if (!Over) P->SetCurrentFrame(1);
  else if (!Was) P->Restart();   // animates from its first frame while the pointer stays
}

namespace {

// Rounds N / D (D > 0) up, N of either sign.
int64_t CeilDiv(int64_t N, int64_t D) {
  // Truncation toward zero rounds a negative quotient up: -5 / 2 gives -2.
  return N >= 0 ? (N + D - 1) / D : -((-N) / D);
}

// The destination pixels [First, Last) of a stretch from Pic source pixels to Size
// that sample source pixels [From, To): drawing samples each destination pixel's
// centre, source (2d + 1) x Pic / (2 x Size).
void ScaleSpan(int From, int To, int Pic, int Size, int& First, int& Last) {
  // Destination d samples source floor((2d + 1) Pic / (2 Size)), which is at least From exactly
  // when d is at least (2 From Size - Pic) / (2 Pic). For example, Pic 10, Size 20 and From 3 give
  // 5.5, rounded up to 6.
  First = static_cast<int>(CeilDiv(2 * int64_t{From} * Size - Pic, 2 * int64_t{Pic}));
  Last = static_cast<int>(CeilDiv(2 * int64_t{To} * Size - Pic, 2 * int64_t{Pic}));
}

} // namespace

TRect TImageObj::PictureToBox(const TRect& Changed) const {
  // Inner is the box inside the border, in document coordinates, as are DrawX and DrawY.
  const TRect Inner = Bounds(DrawX + BorderSize, DrawY + BorderSize, ObjWidth - 2 * BorderSize, ObjHeight - 2 * BorderSize);
  const THtImage* P = Image();
  if (!P || P->Width() <= 0 || P->Height() <= 0 || Changed.IsEmpty()) return {};
  TRect R;
  ScaleSpan(Changed.Left, Changed.Right, P->Width(), Inner.Width(), R.Left, R.Right);
  ScaleSpan(Changed.Top, Changed.Bottom, P->Height(), Inner.Height(), R.Top, R.Bottom);
  // The span is shifted into the box and clipped to it, so rounding never reaches the border.
  return R.Offset(Inner.Left, Inner.Top).Intersect(Inner);
}

void TImageObj::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  const int X = Args.ToCanvasX(DrawX), Y = Args.ToCanvasY(DrawY);
  const TRect Box = Bounds(X, Y, ObjWidth, ObjHeight);
  // A box wholly outside the clip draws nothing.
  if (Box.Intersect(Args.Clip).IsEmpty()) return;
  const TRect Inner = Box.Inflate(-BorderSize, -BorderSize);
  const TPlaceholderKind Kind = Placeholder();
  if (Kind == phNone) Image()->Draw(Canvas, Inner);
  else if (const TSectionList* D = Doc()) DrawPlaceholder(Canvas, Inner, D->PlaceholderPicture(Kind == phError), Alt);
  if (BorderSize > 0) {
    // The border takes the colour of the text around it (the link's colour in a link).
    TColor Ink = clBlack;
    if (const TFontObj* F = Owner ? Owner->FontAt(Pos) : nullptr) Ink = F->Font()->Font.Color();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Ink);
    // The border is BorderSize nested one-pixel frames, each one pixel further in; FrameRect draws
    // with the brush set above.
    for (int I = 0; I < BorderSize; ++I) Canvas->FrameRect(Box.Inflate(-I, -I));
  }
}

void TPanelObj::Draw(TCanvas*, const TDrawArgs& Args) {
  if (!Host) return;
  // Panels are not painted: the host places them at canvas coordinates, and Shown records that
  // this one was placed.
  Host->PlacePanel(*this, Args.ToCanvasX(DrawX), Args.ToCanvasY(DrawY));
  Shown = true;
}

void TFormControlObj::Draw(TCanvas*, const TDrawArgs& Args) {
  if (!Host) return;
  Host->PlaceControl(*this, Args.ToCanvasX(DrawX), Args.ToCanvasY(DrawY));
  Shown = true;
}

void TFormControlObj::HideIfUnplaced() {
  // Only a control with a host that was never placed is hidden.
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
    // The value is written only when it differs from the text, for example "[Red=r selected]".
    if (O.Value != O.Text) Out += "=" + O.Value;
    if (O.Selected) Out += " selected";
    Out += "]";
  }
}

} // namespace sumtrace
