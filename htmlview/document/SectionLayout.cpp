// Line breaking and placing the lines of a section.

#include <algorithm>

#include "htmlview/document/Section.h"
#include "htmlview/document/SectionList.h"
#include "htmlview/style/Units.h"

namespace sumtrace {

namespace {

bool IsBreakChar(char C) {
  return C == ' ' || C == ImgPan || C == '-' || C == '?';
}

} // namespace

// The width of character I (Run is the index of its font run, kept between calls
// so that a walk along the text finds runs without searching).
int TSection::CharWidth(int I, size_t& Run) const {
  while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= I) ++Run;
  const char C = FText[static_cast<size_t>(I)];
  if (C == ImgPan) {
    const TInlineObject* O = ObjectAt(I);
    return O && O->Floating == ANone ? O->TotalWidth() : 0;
  }
  if (C == BrkCh) return 0;
  return FFonts[Run]->Font()->Measure->Advance(static_cast<unsigned char>(C));
}

// The drawn width of the characters From..To-1: text pieces measured in their run's
// font (the overhang of synthesised styles once a piece), objects at their width.
int TSection::RangeWidth(int From, int To) const {
  if (From >= To || FFonts.empty()) return 0;
  int W = 0;
  size_t Run = 0;
  while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= From) ++Run;
  int I = From;
  while (I < To) {
    const char C = FText[static_cast<size_t>(I)];
    if (C == ImgPan || C == BrkCh) {
      W += CharWidth(I, Run);
      ++I;
      continue;
    }
    const int RunEnd = Run + 1 < FFonts.size() ? std::min(To, FFonts[Run + 1]->Pos) : To;
    int J = I;
    while (J < RunEnd && FText[static_cast<size_t>(J)] != ImgPan && FText[static_cast<size_t>(J)] != BrkCh) ++J;
    W += FFonts[Run]->Font()->TextWidth(FText.data() + I, J - I);
    I = J;
    while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= I) ++Run;
  }
  return W;
}

// How many characters from Start fit in Width; a line break ends the count (and is
// counted).
int TSection::FitCount(int Start, int Width) const {
  const int N = static_cast<int>(FText.size());
  size_t Run = 0;
  while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= Start) ++Run;
  int W = 0, I = Start;
  while (I < N) {
    // A piece of one run measured straight from its font's table.
    const int RunEnd = Run + 1 < FFonts.size() ? FFonts[Run + 1]->Pos : N;
    const TFontMeasure& M = *FFonts[Run]->Font()->Measure;
    for (; I < RunEnd; ++I) {
      const char C = FText[static_cast<size_t>(I)];
      if (C == BrkCh) return I - Start + 1;
      if (C == ImgPan) {
        size_t R = Run;
        W += CharWidth(I, R);
      } else {
        W += M.Advance(static_cast<unsigned char>(C));
      }
      if (W > Width) return I - Start;
    }
    ++Run;
  }
  return I - Start;
}

// Where a line that fits Fit characters from Start ends (its character count, a
// trailing space included). NeedsDrop: no break point, and floats narrow the line, so
// the line must move below them first.
int TSection::ChooseBreak(int Start, int Fit, bool Narrowed, bool& NeedsDrop) const {
  NeedsDrop = false;
  const int N = static_cast<int>(FText.size());
  const int End = Start + Fit;
  const int Last = End - 1;
  const char C = FText[static_cast<size_t>(Last)];
  if (C == BrkCh) return Fit;
  if ((C == ' ' || C == ImgPan) && FBrk[static_cast<size_t>(Last)] == 'y') return Fit;
  if (End < N && FText[static_cast<size_t>(End)] == ' ' && FBrk[static_cast<size_t>(End)] == 'y') return Fit + 1;
  for (int K = Last; K >= Start; --K)
    if (IsBreakChar(FText[static_cast<size_t>(K)]) && FBrk[static_cast<size_t>(K)] == 'y') {
      int Count = K - Start + 1;
      while (Start + Count < N && FText[static_cast<size_t>(Start + Count)] == ' ') ++Count;
      return Count;
    }
  if (Narrowed) {
    NeedsDrop = true;
    return 0;
  }
  // One word longer than the line: it runs on to its end and overflows.
  for (int K = End; K < N; ++K) {
    const char D = FText[static_cast<size_t>(K)];
    if (D == BrkCh || ((D == ' ' || D == '-' || D == '?') && FBrk[static_cast<size_t>(K)] == 'y'))
      return K - Start + 1;
    if (D == ImgPan && FBrk[static_cast<size_t>(K)] == 'y') return K - Start;
  }
  return N - Start;
}

// Text height, descent, the space objects and line-height add, the drawn width and
// the spaces for justification.
void TSection::MeasureLine(TLineRec& L) const {
  const int End = L.Start + L.Ln;
  size_t Run = 0;
  while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= L.Start) ++Run;
  int THt = 0, Desc = 0;
  for (int I = L.Start; I < End; ++I) {
    while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= I) ++Run;
    const char C = FText[static_cast<size_t>(I)];
    if (C == ImgPan || C == BrkCh) continue;
    const TFontObj& F = *FFonts[Run];
    THt = std::max(THt, F.FontHeight());
    Desc = std::max(Desc, F.Descent());
    // The rest of this run in the line has the same font.
    const int RunEnd = Run + 1 < FFonts.size() ? std::min(End, FFonts[Run + 1]->Pos) : End;
    I = RunEnd - 1;
  }
  // A line with no text and no object (a line break alone, an empty line of
  // preformatted text) still takes the height of its font.
  if (THt == 0 && !FFonts.empty()) {
    bool HasObject = false;
    for (int I = L.Start; I < End && !HasObject; ++I) HasObject = FText[static_cast<size_t>(I)] == ImgPan;
    if (!HasObject) {
      const TFontObj& F = *FFonts[Run];
      THt = F.FontHeight();
      Desc = F.Descent();
    }
  }
  L.THt = THt;
  L.Descent = Desc;
  int Above = 0, Below = 0;
  if (LineHeight != IntNull && LineHeight > THt && THt > 0) {
    Above = (LineHeight - THt) / 2;
    Below = LineHeight - THt - Above;
  }
  for (const auto& O : FObjects) {
    if (O->Pos < L.Start || O->Pos >= End || O->Floating != ANone) continue;
    const int H = O->TotalHeight();
    switch (O->VertAlign) {
      case ATop:
        Below = std::max(Below, H - THt);
        break;
      case AMiddle:
        if (H > THt) {
          Above = std::max(Above, (H - THt) / 2);
          Below = std::max(Below, H - THt - (H - THt) / 2);
        }
        break;
      default:
        Above = std::max(Above, H + Desc - THt);
        break;
    }
  }
  L.SpaceBefore = Above;
  L.SpaceAfter = Below;
  L.LineHt = Above + THt + Below;
  // A trailing space or line break is not drawn.
  int DrawEnd = End;
  while (DrawEnd > L.Start && (FText[static_cast<size_t>(DrawEnd - 1)] == ' ' ||
                               FText[static_cast<size_t>(DrawEnd - 1)] == BrkCh))
    --DrawEnd;
  L.DrawWidth = RangeWidth(L.Start, DrawEnd);
  L.Spaces = static_cast<int>(std::count(FText.begin() + L.Start, FText.begin() + DrawEnd, ' '));
}

// Positions the objects of a laid-out line; floats go to the edges from the line's
// bottom down.
void TSection::PlaceObjects(const TLineRec& L, const TLayoutArgs& A) {
  const int End = L.Start + L.Ln;
  for (const auto& O : FObjects) {
    if (O->Pos < L.Start || O->Pos >= End) continue;
    O->Placed = true;
    if (O->Floating == ANone) {
      O->DrawX = IndexToX(L, O->Pos) + O->HSpace;
      const int TextTop = L.Y + L.SpaceBefore;
      switch (O->VertAlign) {
        case ATop: O->DrawY = TextTop + O->VSpace; break;
        case AMiddle: O->DrawY = TextTop + (L.THt - O->TotalHeight()) / 2 + O->VSpace; break;
        default: O->DrawY = L.Baseline() - O->TotalHeight() + O->VSpace; break;
      }
      continue;
    }
    TIndentManager& IMgr = *A.IMgr;
    const int YF = L.Y + L.LineHt;
    int X;
    if (O->Floating == ALeft) {
      X = IMgr.LeftIndent(YF);
      IMgr.AddLeft(X + O->TotalWidth(), YF, YF + O->TotalHeight());
    } else {
      X = IMgr.RightSide(YF) - O->TotalWidth();
      IMgr.AddRight(X, YF, YF + O->TotalHeight());
    }
    O->DrawX = X + O->HSpace;
    O->DrawY = YF + O->VSpace;
    FDoc->DrawList().push_back(O.get());
  }
}

int TSection::DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) {
  TIndentManager& IMgr = *A.IMgr;
  FX = X;
  FAvailWidth = AWidth;
  YDraw = Y;
  FLines.clear();
  for (const auto& O : FObjects) {
    O->SetSize(A.Canvas, AWidth);
    O->Placed = false;
  }
  FFirstIndent = 0;
  if (IsSet(TextIndent)) {
    TProperties P;
    P.Props[piTextIndent] = TextIndent;
    const double Em = FFonts.empty() ? 12 : FFonts.front()->TmHeight();
    if (IsText(TextIndent) && TextOf(TextIndent).find("em") != std::string::npos)
      FFirstIndent = static_cast<int>(NumberOf(TextIndent, 0) * Em);
    else
      FFirstIndent = P.GetTextIndent(AWidth);
  }
  int Cur = Y;
  int FloatBottom = Y;
  auto EmptyLine = [&](int ToY) {
    TLineRec L;
    L.Y = Cur;
    L.LineHt = ToY - Cur;
    L.X = IMgr.LeftIndent(Cur);
    if (!FLines.empty()) L.Start = FLines.back().Start + FLines.back().Ln;
    FLines.push_back(L);
    Cur = ToY;
  };
  if (ClearAttr != clrNone) {
    const int B = IMgr.FloatBottom(ClearAttr);
    if (B > Cur) EmptyLine(B);
  }
  const int N = static_cast<int>(FText.size());
  int Start = 0;
  bool First = true;
  // An empty preformatted section is an empty line.
  bool EmptyPre = Preformatted() && N == 0;
  while (Start < N || EmptyPre) {
    EmptyPre = false;
    int Left = IMgr.LeftIndent(Cur);
    const int Right = IMgr.RightSide(Cur);
    if (First) Left += FFirstIndent;
    const bool Narrowed = IMgr.Narrowed(Cur);
    int Count;
    const TInlineObject* Lead = FText[static_cast<size_t>(Start)] == ImgPan ? ObjectAt(Start) : nullptr;
    if (Preformatted()) {
      Count = N - Start;
    } else if (Lead && Lead->Floating != ANone) {
      // Floats at the start of a line make a line of their own, so that the text
      // that follows starts beside them.
      Count = 0;
      while (Start + Count < N && FText[static_cast<size_t>(Start + Count)] == ImgPan) {
        const TInlineObject* O = ObjectAt(Start + Count);
        if (!O || O->Floating == ANone) break;
        ++Count;
      }
    } else {
      const int Fit = FitCount(Start, Right - Left);
      if (Fit == 0 && Narrowed) {
        EmptyLine(IMgr.NextChange(Cur));
        continue;
      }
      const int F = std::max(1, Fit);
      if (Start + F >= N) {
        Count = N - Start;
      } else {
        bool Drop = false;
        Count = ChooseBreak(Start, F, Narrowed, Drop);
        if (Drop) {
          EmptyLine(IMgr.NextChange(Cur));
          continue;
        }
      }
    }
    TLineRec L;
    L.Start = Start;
    L.Ln = Count;
    L.Y = Cur;
    MeasureLine(L);
    const bool LastLine = Start + Count >= N;
    switch (Justify) {
      case ACenter: L.X = (Left + Right - L.DrawWidth) / 2; break;
      case ARight: L.X = Right - L.DrawWidth; break;
      default: L.X = Left; break;
    }
    if (Justify == AJustify && !LastLine && L.Spaces > 0 && Right - Left > L.DrawWidth &&
        FText[static_cast<size_t>(Start + Count - 1)] != BrkCh) {
      L.Extra = Right - Left - L.DrawWidth;
      L.DrawWidth += L.Extra;
    } else {
      L.Spaces = 0;
    }
    FLines.push_back(L);
    PlaceObjects(FLines.back(), A);
    for (const auto& O : FObjects)
      if (O->Placed && O->Floating != ANone && O->Pos >= Start && O->Pos < Start + Count) {
        FloatBottom = std::max(FloatBottom, O->DrawY + O->ObjHeight + O->VSpace);
        MaxWidth = std::max(MaxWidth, O->DrawX + O->ObjWidth + O->HSpace);
      }
    MaxWidth = std::max(MaxWidth, L.X + L.DrawWidth);
    Cur += L.LineHt;
    Start += Count;
    First = false;
  }
  SectionHeight = Cur - Y;
  DrawHeight = std::max(Cur, FloatBottom) - Y;
  ContentTop = Y;
  ContentBot = Cur;
  if (FDoc->OnProgress && SectionNumber > 0 && SectionNumber % 50 == 0) FDoc->OnProgress(FDoc->ProgressStart);
  return SectionHeight;
}

void TSection::MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) {
  Min = Max = 0;
  const int N = static_cast<int>(FText.size());
  for (const auto& O : FObjects) {
    O->SetSize(Canvas, 0);
    Min = std::max(Min, O->TotalWidth());
  }
  if (N == 0) return;
  if (Preformatted()) {
    Min = Max = std::max(Min, RangeWidth(0, N));
    return;
  }
  // The widest unbreakable piece, and the widest piece between line breaks.
  int WordStart = 0, LineStart = 0;
  for (int I = 0; I <= N; ++I) {
    const bool AtEnd = I == N;
    const char C = AtEnd ? BrkCh : FText[static_cast<size_t>(I)];
    if (AtEnd || C == BrkCh || (IsBreakChar(C) && FBrk[static_cast<size_t>(I)] == 'y')) {
      const int WordEnd = C == ' ' || C == BrkCh || C == ImgPan ? I : I + 1;
      Min = std::max(Min, RangeWidth(WordStart, WordEnd));
      WordStart = I + 1;
    }
    if (AtEnd || C == BrkCh) {
      int E = I;
      while (E > LineStart && FText[static_cast<size_t>(E - 1)] == ' ') --E;
      Max = std::max(Max, RangeWidth(LineStart, E));
      LineStart = I + 1;
    }
  }
  Max = std::max(Max, Min);
}

} // namespace sumtrace
