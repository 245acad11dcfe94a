// Blocks: margins, borders, padding, floats and the body.

#include "htmlview/document/Block.h"

#include <algorithm>
#include <cstdio>

#include "htmlview/document/SectionList.h"

namespace sumtrace {

TBlock::TBlock(TCellBasic* Parent, const TProperties& Prop, TCellKind Kind)
    : TSectionBase(Parent), MyCell(FDoc, Kind, this) {
  // All properties are read once here; Box stays unconverted until ConvertBox runs at layout with
  // the containing width.
  TagName = Prop.PropTag;
  BoxValues = Prop.GetBoxValues();
  EmSize = Prop.EmSize();
  ExSize = Prop.ExSize();
  Floating = Prop.GetFloat();
  ClearAttr = Prop.GetClear();
  Positioning = Prop.GetPosition();
  Display = Prop.GetDisplay();
  BgColor = Prop.GetColor(piBackgroundColor, clNone);
  TextColor = Prop.GetColor(piColor, clBlack);
  // Only the name is kept now; the picture is loaded in DrawLogic.
  BgImage.Reset(CssUrlName(TextOf(Prop.Props[piBackgroundImage])));
  Hidden = Prop.IsHidden();
}

bool TBlock::IsListBlock() const {
  return TagName == "ol" || TagName == "ul" || TagName == "dir" || TagName == "menu";
}

void TBlock::ConvertBox(int ContainingWidth) {
  Box = TProperties::ConvertBox(BoxValues, ContainingWidth, EmSize, ExSize);
  // Margin indices run top, right, bottom, left, so only the horizontal automatic margins become 0
  // here; the vertical ones are settled by the cell in TCellBasic::DoLogic.
  for (int I : {1, 3})
    if (Box.Margin[I] == Auto || Box.Margin[I] == AutoParagraph) Box.Margin[I] = 0;
}

int TBlock::HorzExtra() const {
  // Margins 10+10, borders 2+2 and padding 5+5 give 34.
  return Box.Margin[1] + Box.Margin[3] + Box.Border[1] + Box.Border[3] + Box.Padding[1] + Box.Padding[3];
}

int TBlock::ContentLogic(const TLayoutArgs& A, int X, int Y, int Width, int& MaxWidth) {
  return MyCell.DoLogic(A, X, Y, Width, MaxWidth);
}

int TBlock::DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) {
  TIndentManager& IMgr = *A.IMgr;
  // A block that is not displayed takes no room, but YDraw is set so Draw and the cell's range
  // checks still see a position.
  if (Display == pdNone) {
    YDraw = Y;
    SectionHeight = DrawHeight = 0;
    return 0;
  }
  // Clearing moves the block's top below the floats on the named side.
  if (ClearAttr != clrNone) Y = std::max(Y, IMgr.FloatBottom(ClearAttr));
  YDraw = Y;
  const int MT = Box.Margin[0], MR = Box.Margin[1], MB = Box.Margin[2], ML = Box.Margin[3];
  const int LeftInset = Box.Border[3] + Box.Padding[3], RightInset = Box.Border[1] + Box.Padding[1];
  // An explicit non-negative width wins; otherwise a float shrinks to fit and any other block
  // fills the given width.
  if (Box.Width != Auto && Box.Width != IntNull && Box.Width >= 0) {
    ContentWidth = Box.Width;
  } else if (Floating != ANone) {
    int Min = 0, Max = 0;
    ContentMinMax(A.Canvas, Min, Max);
    const int Room = IMgr.RightSide(Y) - IMgr.LeftIndent(Y) - HorzExtra();
    // Shrink-to-fit: with Min 80 and Max 300, room 200 gives 200, and room 50 gives 80, since the
    // content is never narrower than its minimum.
    ContentWidth = std::max(Min, std::min(Max, Room));
  } else {
    ContentWidth = AWidth - HorzExtra();
  }
  ContentWidth = std::max(0, ContentWidth);
  // Floats sit against the current indents at Y; other blocks start at X.
  if (Floating == ALeft) ContentLeft = IMgr.LeftIndent(Y) + ML + LeftInset;
  else if (Floating == ARight) ContentLeft = IMgr.RightSide(Y) - MR - RightInset - ContentWidth;
  else ContentLeft = X + ML + LeftInset;
  if (IsListBlock()) {
    // Nested lists always indent, even beside a float.
    const int Edge = IMgr.LeftIndent(Y + MT) + 35;
    if (ContentLeft < Edge) {
      ContentWidth = std::max(0, ContentWidth - (Edge - ContentLeft));
      ContentLeft = Edge;
    }
  }
  int ContentTopY = Y + MT + Box.Border[0] + Box.Padding[0];
  if (Positioning != posStatic) {
    // Offsets move the content box, and the border box follows because it is derived from
    // ContentLeft and ContentTopY below.
    if (Box.Left != Auto) ContentLeft += Box.Left;
    if (Box.Top != Auto) ContentTopY += Box.Top;
  }
  ContentTop = ContentTopY;
  BgImage.Load(*FDoc);
  int FloatBottom;
  {
    // The block's edges hold while its children are laid out, also when one fails.
    struct TEdges {
      TIndentManager& M;
      // Popping in the destructor keeps IMgr's block stack balanced when ContentLogic throws, as
      // it may for an EProcessError that TCellBasic::DoLogic catches.
      ~TEdges() { M.PopBlock(); }
    } Edges{IMgr};
    IMgr.PushBlock(ContentLeft, ContentLeft + ContentWidth);
    // Starting at the left edge means MaxWidth below only grows by what the content actually
    // reaches.
    ContentRight = ContentLeft;
    ContentHeight = ContentLogic(A, ContentLeft, ContentTopY, ContentWidth, ContentRight);
    MaxWidth = std::max(MaxWidth, ContentRight);
    // The cell's draw bottom includes floats inside it that reach below its flowing content.
    FloatBottom = MyCell.DrawBottom();
  }
  // A given height is a minimum; taller content is not cut.
  if (Box.Height != Auto && Box.Height != IntNull) ContentHeight = std::max(ContentHeight, Box.Height);
  ContentBot = ContentTopY + ContentHeight;
  BoxLeft = ContentLeft - LeftInset;
  BoxWidth = ContentWidth + LeftInset + RightInset;
  BoxTop = ContentTopY - Box.Border[0] - Box.Padding[0];
  BoxHeight = ContentHeight + Box.Border[0] + Box.Padding[0] + Box.Padding[2] + Box.Border[2];
  SectionHeight = MT + BoxHeight + MB;
  // DrawHeight covers inner floats that hang below the block; SectionHeight is only its own
  // margins and box.
  DrawHeight = std::max(SectionHeight, FloatBottom - Y);
  MaxWidth = std::max(MaxWidth, BoxLeft + BoxWidth + MR);
  if (Floating == ALeft) {
    // A float returns height 0 so following content flows beside it; its area (up to its outer
    // margin edge) is registered with the indent manager instead.
    IMgr.AddLeft(BoxLeft + BoxWidth + MR, Y, Y + SectionHeight);
    return 0;
  }
  if (Floating == ARight) {
    IMgr.AddRight(BoxLeft - ML, Y, Y + SectionHeight);
    return 0;
  }
  return SectionHeight;
}

void TBlock::DrawBackgroundAndBorders(TCanvas* Canvas, const TDrawArgs& Args) {
  // The border box is kept in document coordinates and converted to canvas coordinates here.
  const TRect R = Bounds(Args.ToCanvasX(BoxLeft), Args.ToCanvasY(BoxTop), BoxWidth, BoxHeight);
  if (R.IsEmpty()) return;
  if (BgColor != clNone) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(BgColor);
    Canvas->FillRect(R.Intersect(Args.Clip));
  }
  if (FDoc->ViewImages) TileImage(Canvas, BgImage.Picture(), R, Args.Clip);
  if (BoxValues.BorderStyle == bssNone) return;
  // Borders default to the text colour; inset and groove draw the top and left edges dark and the
  // bottom and right light, outset the reverse, and other styles use one colour for all four.
  TColor Dark = BoxValues.BorderColor != clNone ? BoxValues.BorderColor : TextColor, Light = Dark;
  if (BoxValues.BorderStyle == bssInset || BoxValues.BorderStyle == bssGroove) Dark = clBtnShadow, Light = clBtnHighlight;
  if (BoxValues.BorderStyle == bssOutset) Dark = clBtnHighlight, Light = clBtnShadow;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Dark);
  Canvas->FillRect(Rect(R.Left, R.Top, R.Right, R.Top + Box.Border[0]));
  Canvas->FillRect(Rect(R.Left, R.Top, R.Left + Box.Border[3], R.Bottom));
  Canvas->Brush()->SetColor(Light);
  Canvas->FillRect(Rect(R.Left, R.Bottom - Box.Border[2], R.Right, R.Bottom));
  Canvas->FillRect(Rect(R.Right - Box.Border[1], R.Top, R.Right, R.Bottom));
}

int TBlock::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  // Returns the bottom of the block's own section; inner floats reaching lower are not counted.
  if (Display == pdNone) return YDraw;
  if (!Hidden) DrawBackgroundAndBorders(Canvas, Args);
  DrawContent(Canvas, Args);
  return YDraw + SectionHeight;
}

int TBlock::GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) {
  // Hidden blocks (display none) never answer hit tests; FindCursor gives -1 for them.
  return Display == pdNone ? 0 : MyCell.GetURL(Canvas, X, Y, Hit);
}

bool TBlock::PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) {
  return Display != pdNone && MyCell.PtInObject(X, Y, Obj, IX, IY);
}

int TBlock::FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) {
  return Display == pdNone ? -1 : MyCell.FindCursor(Canvas, X, Y, XR, YR, CaretHt, InText);
}

void TBlock::MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) {
  ContentMinMax(Canvas, Min, Max);
  // Converted against a containing width of 0, since no width is known yet; DoLogic converts again
  // before layout.
  ConvertBox(0);
  int Extra = HorzExtra();
  // The 35 matches the list indent that DrawLogic applies.
  if (IsListBlock()) Extra = std::max(Extra, 35);
  // An explicit width fixes both values: content Min 40 and Max 200 with width 100 give 100 each,
  // plus the extras.
  if (Box.Width != Auto && Box.Width > 0) Min = Max = std::max(Min, Box.Width);
  Min += Extra;
  Max += Extra;
}

void TBlock::AddToPositionList(std::vector<TSectionBase*>& List) {
  // The block comes before its children, so the list stays in document order.
  List.push_back(this);
  MyCell.AddToPositionList(List);
}

void TBlock::Dump(std::string& Out, int Indent) const {
  char B[160];
  // snprintf cuts the line at the buffer's 160 characters.
  std::snprintf(B, sizeof B, "%s%s%s x=%d y=%d w=%d h=%d margins=%d,%d,%d,%d", Kind(), TagName.empty() ? "" : " ",
                TagName.c_str(), BoxLeft, BoxTop, BoxWidth, BoxHeight, Box.Margin[0], Box.Margin[1], Box.Margin[2],
                Box.Margin[3]);
  Out.append(static_cast<size_t>(Indent), ' ');
  Out += B;
  if (Floating == ALeft) Out += " float=left";
  if (Floating == ARight) Out += " float=right";
  Out += '\n';
  DumpContent(Out, Indent + 2);
}

TBodyBlock::TBodyBlock(TCellBasic* Parent, const TProperties& Prop) : TBlock(Parent, Prop, ckBody) {
  const TStyleDefaults& D = FDoc->Styles().Defaults();
  // The viewer's margins apply only to sides the element or style sheet left unset.
  if (!IsSet(BoxValues.Margin[0])) BoxValues.Margin[0] = D.MarginHeight;
  if (!IsSet(BoxValues.Margin[2])) BoxValues.Margin[2] = D.MarginHeight;
  if (!IsSet(BoxValues.Margin[1])) BoxValues.Margin[1] = D.MarginWidth;
  if (!IsSet(BoxValues.Margin[3])) BoxValues.Margin[3] = D.MarginWidth;
  // The width is cleared and floating switched off, so the body always fills the width it is
  // given.
  BoxValues.Width = TPropValue{};
  Floating = ANone;
  Title = Prop.PropTitle;
}

int TBodyBlock::DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) {
  // The content's reach is collected apart from MaxWidth so ScrollWidth can be based on it first.
  int Widest = X;
  const int H = TBlock::DrawLogic(A, X, Y, AWidth, Widest);
  // The page's own box always fits; what its content reaches, with the insets on the
  // right, may not.
  ScrollWidth = std::max(AWidth, ContentRight + Box.Border[1] + Box.Padding[1] + Box.Margin[1] - X);
  MaxWidth = std::max(MaxWidth, Widest);
  // The page ends below its floats too.
  SectionHeight = std::max(SectionHeight, DrawHeight);
  return std::max(H, SectionHeight);
}

} // namespace sumtrace
