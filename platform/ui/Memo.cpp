/*
 * Keeps a multi-line edit's text with CR LF breaks and mirrors it into FLines; each side updates
 * the other under the FSyncingLines guard. LayoutText splits the text into TRow records using the
 * per-position pixel offsets in FOffs, wrapping at the usable width when WordWrap is on. The base
 * edit gets row geometry through the overrides (caret rectangle, hit testing, line home and end,
 * line steps, page size), which all resolve positions through RowOf. FTopRow is the first row
 * painted, and LayoutText and SetTopRow keep it in step with the shared TLineScrollBar.
 */
#include "platform/ui/Memo.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

namespace {
// Every line break (CR LF, a lone CR or a lone LF) as CR LF.
std::string NormaliseBreaks(const std::string& S) {
  std::string R;
  R.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    char C = S[I];
    if (C == '\r' || C == '\n') {
      R += "\r\n";
      // A CR directly followed by LF is a single break, so a CR LF b CR c LF d gives three CR LF
      // breaks, not four.
      if (C == '\r' && I + 1 < S.size() && S[I + 1] == '\n') ++I;
    } else {
      R += C;
    }
  }
  return R;
}

constexpr int WheelLines = 3;
} // namespace

const TClassInfo& TMemo::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TMemo>("TMemo", &TCustomEdit::StaticClass())
      .Creatable()
      .Object("Lines", &TMemo::Lines)
      .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
      .Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TMemo)

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
  // The bar scrolls whole rows; SetTopRow clamps the value.
  FScroll = std::make_unique<TLineScrollBar>(this, [this](int Top) { SetTopRow(Top); });
  FLines.OnChange = [this](TObject*) { LinesChanged(); };
  SetBounds(0, 0, 185, 89);
}

// FLines is destroyed after this body; clearing its handler keeps a change it reports then from
// running LinesChanged.
TMemo::~TMemo() { FLines.OnChange = nullptr; }

void TMemo::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  // Horizontal scroll is reset before rows are rebuilt, since wrapped text never scrolls sideways.
  SetScrollX(0);
  LayoutText();
  ScrollToCaret();
  Invalidate();
}

// --- the text and its lines ---

void TMemo::LinesChanged() {
  // Set while TextChanged writes into FLines, so that write does not come back here.
  if (FSyncingLines) return;
  std::string Joined;
  for (int I = 0; I < FLines.Count(); ++I) {
    if (I > 0) Joined += "\r\n";
    Joined += FLines[I];
  }
  FSyncingLines = true;
  // The guard keeps TextChanged from writing the joined text straight back into FLines.
  SetText(Joined);
  FSyncingLines = false;
}

void TMemo::TextChanged() {
  // The box keeps its line breaks as CR LF only; another kind is turned into that
  // first (the nested change does the rest).
  std::string Normal = NormaliseBreaks(Text());
  if (Normal != Text()) {
    SetText(Normal);
    return;
  }
  if (!FSyncingLines) {
    FSyncingLines = true;
    FLines.SetText(Text());
    FSyncingLines = false;
  }
  TCustomEdit::TextChanged();
}

// Typed or pasted text gets CR LF breaks before it goes in.
std::string TMemo::FilterInsert(const std::string& S) const { return NormaliseBreaks(S); }

TPoint TMemo::CaretPos() const {
  const std::string& T = Text();
  int Line = 0, LineStart = 0;
  // Every line break wholly before the caret starts another line.
  for (int I = 0; I + 1 < CaretIndex(); ++I)
    if (T[static_cast<size_t>(I)] == '\r' && T[static_cast<size_t>(I + 1)] == '\n') {
      ++Line;
      LineStart = I + 2;
    }
  return Point(CaretIndex() - LineStart, Line);
}

std::string TMemo::RowText(int Row) const {
  // Rows out of range give an empty string.
  if (Row < 0 || Row >= RowCount()) return {};
  const TRow& R = FRows[static_cast<size_t>(Row)];
  return Text().substr(static_cast<size_t>(R.Start), static_cast<size_t>(R.End - R.Start));
}

// --- layout ---

TRect TMemo::ViewRect() const {
  TRect R = InnerRect();
  R.Right = std::max(R.Left, R.Right - FScroll->Width());
  return R;
}

int TMemo::VisibleRows() const {
  int LH = LineHeight();
  // A zero line height means no whole row fits.
  return LH > 0 ? ViewRect().Height() / LH : 0;
}

void TMemo::WrapRows(int Width) {
  const std::string& T = Text();
  const int Len = static_cast<int>(T.size());
  FRows.clear();
  int P = 0;
  while (true) {
    // Each pass takes one paragraph, which ends at the next CR LF or at the end of the text.
    size_t Found = T.find("\r\n", static_cast<size_t>(P));
    int ParaEnd = Found == std::string::npos ? Len : static_cast<int>(Found);
    int S = P;
    // FOffs[P] is read as the pixel x of text position P, so the difference is the width of the
    // rest of the paragraph.
    while (FWordWrap && Width > 0 && FOffs[static_cast<size_t>(ParaEnd)] - FOffs[static_cast<size_t>(S)] > Width) {
      // The most characters that fit (at least one), broken after the last space
      // among them when there is one; the spaces after a break stay on its line.
      auto First = FOffs.begin() + S + 1, Last = FOffs.begin() + ParaEnd + 1;
      // upper_bound finds the first position whose x passes the start plus Width, and one back is
      // the last that fits: offsets 0, 7, 14, 21 from S with Width 20 give K = S + 2.
      int K = static_cast<int>(std::upper_bound(First, Last, FOffs[static_cast<size_t>(S)] + Width) - FOffs.begin()) - 1;
      // A character wider than Width still moves on, so the loop always advances.
      K = std::max(K, S + 1);
      int Brk = K;
      if (K < ParaEnd && T[static_cast<size_t>(K)] != ' ')
        for (int J = K; J > S + 1; --J)
          if (T[static_cast<size_t>(J - 1)] == ' ') {
            // Breaks after the last space that fits; with no space the row is cut at K.
            Brk = J;
            break;
          }
      while (Brk < ParaEnd && T[static_cast<size_t>(Brk)] == ' ') ++Brk;
      // When only spaces remain they stay on the last row instead of making an empty one.
      if (Brk >= ParaEnd) break;
      // A wrapped row: Next equals End, as no break characters lie between.
      FRows.push_back({S, Brk, Brk});
      S = Brk;
    }
    // The last row of a paragraph skips its CR LF, and the text's last row ends at Len; an empty
    // text gives the single row 0, 0, 0.
    FRows.push_back({S, ParaEnd, ParaEnd < Len ? ParaEnd + 2 : Len});
    if (ParaEnd >= Len) break;
    P = ParaEnd + 2;
  }
}

void TMemo::LayoutText() {
  if (!FScroll) return;   // still being made
  FOffs = Offsets(Text());
  TRect Inner = InnerRect();
  int Visible = VisibleRows();
  // The bar width is read even while the bar is hidden, so the second wrap can allow for it.
  int BarWidth = FScroll->Bar()->Width();
  int Width = Inner.Width() - 2 * TextMargin;
  WrapRows(Width);
  // Whether the bar is needed is judged on the full-width wrap.
  bool Need = Visible > 0 && RowCount() > Visible;
  // The bar takes room from the lines, which may then wrap into more.
  if (Need && FWordWrap) WrapRows(Width - BarWidth);
  // Shrinking text pulls the top back so the last page stays full.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - Visible));
  FScroll->Update(RowCount(), Visible, FTopRow);
}

int TMemo::RowOf(int Pos) const {
  auto It = std::upper_bound(FRows.begin(), FRows.end(), Pos, [](int P, const TRow& R) { return P < R.Start; });
  // The last row starting at or before Pos: with rows starting at 0 and 8, Pos 8 gives row 1.
  int Row = std::max(0, static_cast<int>(It - FRows.begin()) - 1);
  // At the end of a wrapped line the caret may belong to that line, not the next.
  if (CaretAtLineEnd() && Pos == CaretIndex() && Row > 0 && Wraps(Row - 1) &&
      FRows[static_cast<size_t>(Row - 1)].End == Pos)
    --Row;
  return Row;
}

bool TMemo::Wraps(int Row) const {
  const TRow& R = FRows[static_cast<size_t>(Row)];
  // A row wraps when no break follows it; the last row never wraps.
  return Row + 1 < RowCount() && R.Next == R.End;
}

int TMemo::NearestInRow(int Row, int X, bool& AtLineEnd) const {
  const TRow& R = FRows[static_cast<size_t>(Row)];
  int Base = FOffs[static_cast<size_t>(R.Start)];
  int Best = R.Start;
  for (int P = R.Start + 1; P <= R.End; ++P) {
    // A click lands after a character once X passes its midpoint: characters at 0, 10 and 20 put X
    // 4 at Start and X 6 at Start + 1.
    int Mid = (FOffs[static_cast<size_t>(P - 1)] + FOffs[static_cast<size_t>(P)]) / 2 - Base;
    if (X < Mid) break;
    Best = P;
  }
  // At the end of a wrapped row the caret must stay on this row, not move to the next.
  AtLineEnd = Best == R.End && Wraps(Row);
  return Best;
}

int TMemo::PosFromPoint(TPoint P, bool& AtLineEnd) {
  int LH = std::max(1, LineHeight());
  int DY = P.Y - ViewRect().Top;
  // Floor division for points above the view: with LH 16, DY -1 and -16 give FTopRow - 1, and DY
  // -17 gives FTopRow - 2.
  int Row = FTopRow + (DY < 0 ? -1 - (-DY - 1) / LH : DY / LH);
  Row = std::clamp(Row, 0, RowCount() - 1);
  // X becomes pixels from the row's start by adding back the horizontal scroll.
  return NearestInRow(Row, P.X - TextRect().Left + ScrollX(), AtLineEnd);
}

TRect TMemo::CaretRect() {
  int Row = RowOf(CaretIndex());
  // A caret row outside this span gives an empty rectangle.
  if (Row < FTopRow || Row > FTopRow + VisibleRows()) return {};
  const TRow& R = FRows[static_cast<size_t>(Row)];
  int X = TextRect().Left - ScrollX() + FOffs[static_cast<size_t>(CaretIndex())] - FOffs[static_cast<size_t>(R.Start)];
  int LH = LineHeight();
  int Y = ViewRect().Top + (Row - FTopRow) * LH;
  return Rect(X, Y, X + 1, Y + LH);
}

int TMemo::LineHome(int Pos) { return FRows[static_cast<size_t>(RowOf(Pos))].Start; }

int TMemo::LineEnd(int Pos) { return FRows[static_cast<size_t>(RowOf(Pos))].End; }

int TMemo::LineStep(int Lines, bool& AtLineEnd) {
  int Row = RowOf(CaretIndex());
  const TRow& R = FRows[static_cast<size_t>(Row)];
  // The goal column is taken from the caret's x in its row only while unset, and later steps reuse
  // it so short rows do not lose the column.
  if (GoalX() < 0) SetGoalX(FOffs[static_cast<size_t>(CaretIndex())] - FOffs[static_cast<size_t>(R.Start)]);
  // Steps past the first or last row stop there.
  int Target = std::clamp(Row + Lines, 0, RowCount() - 1);
  return NearestInRow(Target, GoalX(), AtLineEnd);
}

// Paging keeps one row of overlap.
int TMemo::PageLines() const { return std::max(1, VisibleRows() - 1); }

void TMemo::SetTopRow(int Value) {
  Value = std::clamp(Value, 0, std::max(0, RowCount() - VisibleRows()));
  if (Value == FTopRow) return;
  FTopRow = Value;
  FScroll->Update(RowCount(), VisibleRows(), FTopRow);
  Invalidate();
}

void TMemo::ScrollToCaret() {
  if (!FScroll) return;
  int Row = RowOf(CaretIndex());
  int Visible = std::max(1, VisibleRows());
  int Top = FTopRow;
  // Moves the view the least: up to the caret row, or down until it is the last one in view.
  if (Row < Top) Top = Row;
  else if (Row >= Top + Visible) Top = Row - Visible + 1;
  SetTopRow(Top);
  if (FWordWrap) {
    // Wrapped text fits the width, so it never scrolls sideways.
    SetScrollX(0);
    return;
  }
  const TRow& R = FRows[static_cast<size_t>(Row)];
  int Base = FOffs[static_cast<size_t>(R.Start)];
  // The caret x, view width and row width are all measured from the row start; a true result means
  // the offset moved and the box repaints.
  if (ScrollXTo(FOffs[static_cast<size_t>(CaretIndex())] - Base, TextRect().Width(),
                FOffs[static_cast<size_t>(R.End)] - Base))
    Invalidate();
}

void TMemo::PaintText(TCanvas* C) {
  TRect T = TextRect();
  int LH = std::max(1, LineHeight());
  int Y = ViewRect().Top;
  // Stops at the bottom of the text area, so the last row may be cut.
  for (int Row = FTopRow; Row < RowCount() && Y < T.Bottom; ++Row, Y += LH) {
    const TRow& R = FRows[static_cast<size_t>(Row)];
    PaintRun(C, T.Left - ScrollX(), Y, Text(), R.Start, R.End, FOffs);
  }
}

// --- keys and wheel ---

void TMemo::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  // Return is the memo's own (its character starts the line), not the default button's.
  if (Key == VK_RETURN && FWantReturns) Key = 0;
}

void TMemo::KeyPress(char& Key) {
  if (Key == '\r' && FWantReturns) {
    // A read-only box still swallows Return.
    if (!ReadOnly()) ReplaceSelection("\r\n");
    Key = 0;
    return;
  }
  TCustomEdit::KeyPress(Key);
}

bool TMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A delta of 240 scrolls up 6 rows and -240 down 6.
  SetTopRow(FTopRow - WheelDelta / 120 * WheelLines);
  return true;
}

} // namespace sumtrace
