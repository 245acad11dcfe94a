// List items and their markers.

#include <algorithm>
#include <cstdio>

#include "htmlview/document/Block.h"
#include "htmlview/document/Section.h"
#include "htmlview/document/SectionList.h"

namespace sumtrace {

// Greedy subtraction from the largest step down. For example, 14 takes "x" and leaves 4, which
// takes "iv", giving "xiv". Numbers below 1 are treated as 1, and there is no upper limit: 4000
// gives "mmmm".
std::string RomanNumeral(int N, bool Upper) {
  static const std::pair<int, const char*> Steps[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                      {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                      {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                      {1, "i"}};
  std::string S;
  N = std::max(1, N);
  for (const auto& [Value, Text] : Steps)
    while (N >= Value) S += Text, N -= Value;
  // Shifting each letter works because the table holds only lower-case ASCII letters.
  if (Upper)
    for (char& C : S) C = static_cast<char>(C - 'a' + 'A');
  return S;
}

// Bijective base 26. For example, 28 becomes 27: 27 % 26 = 1 gives 'b' and N = 1; then 0 gives
// 'a', so the result is "ab". 26 gives "z", and 27 gives "aa".
std::string AlphaNumeral(int N, bool Upper) {
  // a..z, then aa, ab, ... (letters as digits without a zero).
  std::string S;
  N = std::max(1, N);
  while (N > 0) {
    // Decrementing first makes the digits run 1..26 instead of 0..25, so no digit stands for zero.
    --N;
    S.insert(S.begin(), static_cast<char>((Upper ? 'A' : 'a') + N % 26));
    N /= 26;
  }
  return S;
}

TBlockLI::TBlockLI(TCellBasic* Parent, const TProperties& Prop, const TListItemAttrs& Attrs)
    : TBlock(Parent, Prop, ckListItem), Number(Attrs.Number) {
  // Ordered lists take their style from the TYPE letter, with decimal for anything else. Unordered
  // lists take it from the nesting level. Definition lists get no marker, and an item outside any
  // list gets a disc.
  switch (Attrs.Kind) {
    case lkOrdered:
      switch (Attrs.NumberType) {
        case 'A': MarkerStyle = lsUpperAlpha; break;
        case 'a': MarkerStyle = lsLowerAlpha; break;
        case 'I': MarkerStyle = lsUpperRoman; break;
        case 'i': MarkerStyle = lsLowerRoman; break;
        default: MarkerStyle = lsDecimal; break;
      }
      break;
    case lkUnordered:
      if (Attrs.Plain) MarkerStyle = lsNone;
      else MarkerStyle = Attrs.Level % 3 == 1 ? lsDisc : Attrs.Level % 3 == 2 ? lsCircle : lsSquare;
      break;
    case lkDefinition: MarkerStyle = lsNone; break;
    case lkLone: MarkerStyle = lsDisc; break;
  }
  const TListStyleType Given = Prop.GetListStyleType();
  // A list-style-type in the properties overrides the list's own choice; lsBlank means none was
  // given.
  if (Given != lsBlank) MarkerStyle = Given;
  // Only the name is kept here; the picture is loaded when the item is laid out.
  MarkerImage.Reset(CssUrlName(TextOf(Prop.Props[piListStyleImage])));
  MarkerFont = Prop.GetFont();
}

// Only the numbered styles give text, each followed by a period. Every other style gives an empty
// string, which DumpContent uses to tell text markers apart.
std::string TBlockLI::MarkerText() const {
  switch (MarkerStyle) {
    case lsDecimal: return std::to_string(Number) + ".";
    case lsLowerAlpha: return AlphaNumeral(Number, false) + ".";
    case lsUpperAlpha: return AlphaNumeral(Number, true) + ".";
    case lsLowerRoman: return RomanNumeral(Number, false) + ".";
    case lsUpperRoman: return RomanNumeral(Number, true) + ".";
    default: return {};
  }
}

namespace {

// The baseline of the first line of text in a cell, or -1.
int FirstBaseline(const TCellBasic& Cell) {
  // Items are searched in order, descending into nested blocks. Sections whose lines are all empty
  // are passed over.
  for (const auto& S : Cell.Items()) {
    if (auto* Sec = dynamic_cast<const TSection*>(S.get())) {
      for (const TLineRec& L : Sec->Lines())
        if (L.Ln > 0) return L.Baseline();
    } else if (auto* B = dynamic_cast<const TBlock*>(S.get())) {
      const int Y = FirstBaseline(B->MyCell);
      if (Y >= 0) return Y;
    }
  }
  return -1;
}

} // namespace

int TBlockLI::ContentLogic(const TLayoutArgs& A, int X, int Y, int Width, int& MaxWidth) {
  MarkerImage.Load(*FDoc);
  const int H = TBlock::ContentLogic(A, X, Y, Width, MaxWidth);
  // The marker stands on the baseline of the item's first line of text. Without any text it sits
  // one font ascent below the content's top.
  MarkerBaseline = FirstBaseline(MyCell);
  if (MarkerBaseline < 0) MarkerBaseline = Y + (MarkerFont ? MarkerFont->Metrics().Ascent : 0);
  return H;
}

void TBlockLI::DrawContent(TCanvas* Canvas, const TDrawArgs& Args) {
  TBlock::DrawContent(Canvas, Args);
  // No marker is drawn for none or blank styles, for a missing font, or for a hidden block.
  if (MarkerStyle == lsNone || MarkerStyle == lsBlank || !MarkerFont || Hidden) return;
  // Markers more than 50 pixels outside the visible document range are not drawn.
  if (MarkerBaseline < Args.DocTop() - 50 || MarkerBaseline > Args.DocBottom() + 50) return;
  const int CL = Args.ToCanvasX(ContentLeft), BL = Args.ToCanvasY(MarkerBaseline);
  const TColor Ink = MarkerFont->Font.Color();
  // A marker picture is used only while images are shown and the picture has arrived. It starts 16
  // pixels left of the content edge with its bottom on the baseline; otherwise the drawn marker
  // follows.
  if (THtImage* Pic = FDoc->ViewImages ? MarkerImage.Picture() : nullptr) {
    Pic->Draw(Canvas, Bounds(CL - 16, BL - Pic->Height(), Pic->Width(), Pic->Height()));
    return;
  }
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetMode(pmCopy);
  Canvas->Pen()->SetColor(Ink);
  Canvas->Brush()->SetColor(Ink);
  // Bullets sit left of the content edge, with their bottom one pixel above the baseline. The
  // circle spans CL-16..CL-9, and the disc and square span CL-15..CL-10.
  switch (MarkerStyle) {
    case lsCircle:
      Canvas->Brush()->SetStyle(bsClear);
      Canvas->Ellipse(CL - 16, BL - 8, CL - 9, BL - 1);
      break;
    case lsDisc:
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Ellipse(CL - 15, BL - 6, CL - 10, BL - 1);
      break;
    case lsSquare:
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->FillRect(Rect(CL - 15, BL - 6, CL - 10, BL - 1));
      break;
    default: {
      const std::string T = MarkerText();
      Canvas->SetFont(const_cast<TFont*>(&MarkerFont->Font));
      Canvas->Brush()->SetStyle(bsClear);
      Canvas->SetTextAlign(TA_BASELINE);
      // Text ends 10 pixels left of the content edge. For example, "12." measuring 18 pixels at a
      // content edge of 40 starts at 12.
      Canvas->TextOut(CL - 10 - MarkerFont->TextWidth(T), BL, T);
      break;
    }
  }
}

void TBlockLI::DumpContent(std::string& Out, int Indent) const {
  // Names is indexed by the value of MarkerStyle, so its order has to follow the enumeration's
  // order.
  static const char* const Names[] = {"blank", "disc", "circle", "square", "decimal", "lower-alpha",
                                      "upper-alpha", "lower-roman", "upper-roman", "none"};
  const std::string T = MarkerText();
  // Repeats the left edges DrawContent uses, in document coordinates: 15 for disc and square, 16
  // for a circle or a shown picture, and the text's width plus 10 for numbered markers.
  int X = ContentLeft - 15;
  if (MarkerStyle == lsCircle || (FDoc->ViewImages && MarkerImage.Picture())) X = ContentLeft - 16;
  if (!T.empty() && MarkerFont) X = ContentLeft - 10 - MarkerFont->TextWidth(T);
  char B[160];
  std::snprintf(B, sizeof B, "Marker %s x=%d baseline=%d", Names[MarkerStyle], X, MarkerBaseline);
  Out.append(static_cast<size_t>(Indent), ' ');
  Out += B;
  if (!T.empty()) Out += " \"" + T + "\"";
  Out += '\n';
  TBlock::DumpContent(Out, Indent);
}

} // namespace sumtrace
