// Tables: spans, the minimum/maximum column algorithm, rows and drawing.

#include "htmlview/document/Table.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "htmlview/document/SectionList.h"

namespace sumtrace {

namespace {

// Grids wider than this many columns raise "Table has too many Columns".
constexpr int MaxCols = 200;

// Shares Total out in proportion to Weights (equally when they are all 0), the
// rounding going to the last ones so that the shares add up exactly.
std::vector<int> Share(int Total, const std::vector<int>& Weights) {
  std::vector<int> Out(Weights.size(), 0);
  if (Weights.empty()) return Out;
  long long Sum = std::accumulate(Weights.begin(), Weights.end(), 0LL);
  long long Given = 0, Acc = 0;
  for (size_t I = 0; I < Weights.size(); ++I) {
    Acc += Sum > 0 ? Weights[I] : 1;
    // Cumulative rounding: Total 10 over weights 1,1,1 gives running totals 3, 6, 10, so the
    // shares are 3, 3, 4.
    const long long Upto = Sum > 0 ? Total * Acc / Sum : Total * Acc / static_cast<long long>(Weights.size());
    Out[I] = static_cast<int>(Upto - Given);
    Given = Upto;
  }
  return Out;
}

} // namespace

ThtmlTable::ThtmlTable(TCellBasic* Parent, const TTableAttrs& A) : TSectionBase(Parent), Attrs(A) {
  // Negative border, padding and spacing are clamped to 0.
  Attrs.Border = std::max(0, Attrs.Border);
  Attrs.CellPadding = std::max(0, Attrs.CellPadding);
  Attrs.CellSpacing = std::max(0, Attrs.CellSpacing);
}

TCellList* ThtmlTable::AddRow(TAlignmentType VAlign, TColor BgColor) {
  FRows.push_back(std::make_unique<TCellList>());
  FRows.back()->VAlign = VAlign;
  FRows.back()->BgColor = BgColor;
  // Any new row or cell marks the grid for rebuilding on the next Initialize.
  FInitialized = false;
  return FRows.back().get();
}

TCellObj* ThtmlTable::AddCell(const TCellAttrs& CellAttrs) {
  // A cell added before any row starts a row of its own.
  if (FRows.empty()) AddRow();
  TCellAttrs A = CellAttrs;
  // Spans below 1 become 1, so every cell takes at least one grid place.
  A.ColSpan = std::max(1, A.ColSpan);
  A.RowSpan = std::max(1, A.RowSpan);
  // A cell without its own colour takes its row's colour.
  if (A.BgColor == clNone) A.BgColor = FRows.back()->BgColor;
  FRows.back()->Cells.push_back(std::make_unique<TCellObj>(FDoc, A));
  FRows.back()->Cells.back()->BgImage.Reset(A.Background);
  FInitialized = false;
  return FRows.back()->Cells.back().get();
}

TCellObj* ThtmlTable::SetCaption(bool Bottom) {
  // A second caption goes on in the first: what is in it is kept (links and
  // objects of the document point into it).
  if (!FCaption) FCaption = std::make_unique<TCellObj>(FDoc, TCellAttrs());
  FCaptionBottom = Bottom;
  return FCaption.get();
}

// Places every cell in the grid: a column span takes the places after it in its row,
// a row span (up to the last row) the same columns of the rows below.
void ThtmlTable::Initialize() {
  if (FInitialized) return;
  FCells.clear();
  const size_t NRows = FRows.size();
  std::vector<std::vector<char>> Taken(NRows);
  FNumCols = 0;
  for (size_t R = 0; R < NRows; ++R) {
    size_t Col = 0;
    for (auto& C : FRows[R]->Cells) {
      while (Col < Taken[R].size() && Taken[R][Col]) ++Col;
      C->Col = static_cast<int>(Col);
      C->Row = static_cast<int>(R);
      // A row span is clipped to the rows that exist: with 3 rows, rowspan 5 in row 1 becomes 2.
      C->Attrs.RowSpan = std::min<int>(C->Attrs.RowSpan, static_cast<int>(NRows - R));
      const size_t End = Col + static_cast<size_t>(C->Attrs.ColSpan);
      // An end beyond 201 stops at once; a grid reaching exactly 201 columns is caught by the
      // count check below.
      if (End > MaxCols + 1) throw EProcessError("Table has too many Columns");
      for (size_t RR = R; RR < R + static_cast<size_t>(C->Attrs.RowSpan); ++RR) {
        // Rows grow only as wide as needed, so their lengths can differ.
        if (Taken[RR].size() < End) Taken[RR].resize(End, 0);
        for (size_t K = Col; K < End; ++K) Taken[RR][K] = 1;
      }
      FCells.push_back(C.get());
      Col = End;
    }
  }
  // The column count is the longest row in the grid.
  for (const auto& T : Taken) FNumCols = std::max(FNumCols, static_cast<int>(T.size()));
  if (FNumCols > MaxCols) throw EProcessError("Table has too many Columns");
  FInitialized = true;
}

void ThtmlTable::ColumnMinMax(TCanvas* Canvas, int TableWidthPx) {
  const size_t N = static_cast<size_t>(FNumCols);
  FMin.assign(N, 0), FMax.assign(N, 0), FPercent.assign(N, 0);
  // Each cell adds twice the inset and one cell spacing to its content widths.
  const int Extra = 2 * Inset() + Attrs.CellSpacing;
  int MaxSpan = 1;
  for (TCellObj* C : FCells) MaxSpan = std::max(MaxSpan, C->Attrs.ColSpan);
  // Spans are processed in increasing order, so spanning cells see columns already sized by
  // narrower cells.
  for (int Span = 1; Span <= MaxSpan; ++Span)
    for (TCellObj* C : FCells) {
      if (C->Attrs.ColSpan != Span) continue;
      int Min = 0, Max = 0;
      C->Cell.MinMaxWidth(Canvas, Min, Max);
      // NoWrap cells cannot be narrower than their unwrapped width.
      if (C->Attrs.NoWrap) Min = Max;
      Min += Extra, Max += Extra;
      int Pct = 0;
      if (C->Attrs.Width > 0) {
        // Percentages are kept in tenths: 50% becomes 500, capped at 1000.
        if (C->Attrs.WidthPercent) Pct = std::min(1000, C->Attrs.Width * 10);
        else if (TableWidthPx > 0) Pct = std::min(1000, C->Attrs.Width * 1000 / TableWidthPx);
        else Max = std::max(Min, C->Attrs.Width + Extra), Min = std::max(Min, C->Attrs.Width + Extra);
      }
      const size_t From = static_cast<size_t>(C->Col), To = From + static_cast<size_t>(Span);
      if (Span == 1) {
        FMin[From] = std::max(FMin[From], Min);
        FMax[From] = std::max(FMax[From], Max);
        FPercent[From] = std::max(FPercent[From], Pct);
        continue;
      }
      // A spanning cell's excess over its columns is shared out among them.
      int SumMin = 0, SumMax = 0, SumPct = 0, WithoutPct = 0;
      for (size_t K = From; K < To; ++K) {
        SumMin += FMin[K], SumMax += FMax[K], SumPct += FPercent[K];
        if (FPercent[K] == 0) ++WithoutPct;
      }
      if (Pct > SumPct) {
        if (WithoutPct > 0) {
          // The missing percentage is split over columns without one: Pct 600, SumPct 200 and two
          // such columns give 200 each.
          const int Each = (Pct - SumPct) / WithoutPct;
          for (size_t K = From; K < To; ++K)
            if (FPercent[K] == 0) FPercent[K] = Each;
        } else if (SumPct > 0) {
          // When every column has a percentage, they are scaled up so that they sum to Pct.
          for (size_t K = From; K < To; ++K) FPercent[K] = FPercent[K] * Pct / SumPct;
        }
      }
      if (Max > SumMax) {
        // The extra maximum is shared in proportion to the columns' current maximums.
        const std::vector<int> Add = Share(Max - SumMax, std::vector<int>(FMax.begin() + static_cast<long>(From), FMax.begin() + static_cast<long>(To)));
        for (size_t K = From; K < To; ++K) FMax[K] += Add[K - From];
      }
      if (Min > SumMin) {
        std::vector<int> W;
        // Extra minimum goes equally to columns without a percentage, or else in proportion to
        // current minimums.
        for (size_t K = From; K < To; ++K) W.push_back(WithoutPct > 0 ? (FPercent[K] == 0 ? 1 : 0) : FMin[K]);
        const std::vector<int> Add = Share(Min - SumMin, W);
        for (size_t K = From; K < To; ++K) FMin[K] += Add[K - From];
      }
      // Keeps every column's maximum at least its minimum.
      for (size_t K = From; K < To; ++K) FMax[K] = std::max(FMax[K], FMin[K]);
    }
}

void ThtmlTable::ColumnWidths(int Avail, bool Explicit) {
  const size_t N = FMin.size();
  const int SumMin = std::accumulate(FMin.begin(), FMin.end(), 0);
  const int SumMax = std::accumulate(FMax.begin(), FMax.end(), 0);
  const int SumPct = std::accumulate(FPercent.begin(), FPercent.end(), 0);
  FWidths.assign(N, 0);
  // Three cases: all maximums fit, all minimums fit, or nothing fits.
  if (SumMax <= Avail) {
    // With an explicit width, or percentages summing within 100%, the table fills Avail.
    if (Explicit || (SumPct >= 1 && SumPct <= 1000)) {
      int Used = 0;
      std::vector<int> OtherMax(N, 0);
      for (size_t K = 0; K < N; ++K)
        if (FPercent[K] > 0) {
          // A percentage column gets its share of Avail but at least its minimum: Avail 500 at 300
          // gives 150.
          FWidths[K] = std::max(FMin[K], Avail * FPercent[K] / 1000);
          Used += FWidths[K];
        } else {
          // The other columns are weighted by their maximum, at least 1, so an empty column still
          // gets a share.
          OtherMax[K] = std::max(1, FMax[K]);
        }
      if (std::any_of(OtherMax.begin(), OtherMax.end(), [](int V) { return V > 0; })) {
        const std::vector<int> Rest = Share(std::max(0, Avail - Used), OtherMax);
        for (size_t K = 0; K < N; ++K)
          if (FPercent[K] == 0) FWidths[K] = std::max(FMin[K], Rest[K]);
      }
      // Whatever is still left over is spread in proportion to the widths already given.
      const int Diff = Avail - std::accumulate(FWidths.begin(), FWidths.end(), 0);
      if (Diff > 0) {
        const std::vector<int> Add = Share(Diff, FWidths);
        for (size_t K = 0; K < N; ++K) FWidths[K] += Add[K];
      }
    } else {
      // Otherwise each column takes its natural maximum width.
      FWidths = FMax;
    }
  } else if (SumMin <= Avail) {
    std::vector<int> Range(N);
    for (size_t K = 0; K < N; ++K) Range[K] = FMax[K] - FMin[K];
    // Space above the minimums goes by each column's range: mins 50,50, maxes 150,250, Avail 200
    // give 83 and 117.
    const std::vector<int> Add = Share(Avail - SumMin, Range);
    for (size_t K = 0; K < N; ++K) FWidths[K] = FMin[K] + Add[K];
  } else {
    // Nothing fits, so the minimums are used and the table is wider than Avail.
    FWidths = FMin;
  }
}

// Lays a cell's content out at the cell's place with its own edges; returns the
// height of its box.
int ThtmlTable::LayoutCell(const TLayoutArgs& A, TCellObj& C, int Y) {
  // Each cell gets its own indent manager, so floats inside one cell do not narrow the others.
  TIndentManager IMgr;
  const int Left = C.X + Inset(), Width = std::max(0, C.Wd - 2 * Inset());
  IMgr.PushBlock(Left, Left + Width);
  TLayoutArgs CA = A;
  CA.IMgr = &IMgr;
  int Widest = Left;
  const int H = C.Cell.DoLogic(CA, Left, Y + Inset(), Width, Widest);
  // The content height reaches at least the lowest thing drawn in the cell.
  C.ContentHt = std::max(H, C.Cell.DrawBottom() - (Y + Inset()));
  return C.ContentHt + 2 * Inset();
}

int ThtmlTable::DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) {
  (void)X, (void)AWidth;
  Initialize();
  // Background pictures of every cell are loaded before layout.
  for (TCellObj* C : FCells) C->BgImage.Load(*FDoc);
  TIndentManager& IMgr = *A.IMgr;
  YDraw = Y;
  // The room is taken between the indents at the table's top.
  const int L = IMgr.LeftIndent(Y), R = IMgr.RightSide(Y);
  int Avail = R - L;
  bool Explicit = false;
  int TableWidthPx = 0;
  if (Attrs.Width > 0) {
    Explicit = true;
    // A percentage is capped at 100: 50% of 600 gives 300.
    Avail = Attrs.WidthPercent ? std::min(100, Attrs.Width) * (R - L) / 100 : Attrs.Width;
    if (!Attrs.WidthPercent) TableWidthPx = Attrs.Width;
  }
  // Spacing and both borders come off the available width, which never drops below 20.
  Avail = std::max(20, Avail - Attrs.CellSpacing - 2 * Attrs.Border);
  ColumnMinMax(A.Canvas, TableWidthPx);
  ColumnWidths(Avail, Explicit);
  TableWidth = std::accumulate(FWidths.begin(), FWidths.end(), 0) + Attrs.CellSpacing + 2 * Attrs.Border;
  // Float, when set, decides the position over Align.
  switch (Attrs.Float != ANone ? Attrs.Float : Attrs.Align) {
    case ACenter: XDraw = L + (R - L - TableWidth) / 2; break;
    case ARight: XDraw = R - TableWidth; break;
    default: XDraw = L; break;
  }
  // Keeps the table from starting left of the indent when it is wider than the room.
  XDraw = std::max(XDraw, L);
  // The caption above is laid out at the table's width.
  int Cur = Y;
  FCaptionHt = 0;
  // Its content starts right at the top, without the cells' inset (the cell is laid
  // out that much higher and wider, and only its content counts).
  if (FCaption && !FCaptionBottom) {
    // The caption cell is widened and moved out by the inset, and laid out that much higher, so
    // its content lines up with the table's edges.
    FCaption->X = XDraw - Inset(), FCaption->Wd = TableWidth + 2 * Inset(), FCaption->Y = Cur;
    FCaptionHt = LayoutCell(A, *FCaption, Cur - Inset()) - 2 * Inset();
    FCaption->Ht = FCaptionHt;
    Cur += FCaptionHt;
  }
  TableTop = Cur;
  // Column edges: XDraw 10, border 1 and spacing 2 put the first at 13; widths 100 and 50 give 113
  // and 163.
  std::vector<int> ColX(FWidths.size() + 1, XDraw + Attrs.Border + Attrs.CellSpacing);
  for (size_t K = 0; K < FWidths.size(); ++K) ColX[K + 1] = ColX[K] + FWidths[K];
  // Rows: every cell at its columns' width; a row is as high as its tallest cell, a
  // cell spanning rows adds its excess to the last of them.
  int RowY = TableTop + Attrs.Border + Attrs.CellSpacing;
  std::vector<TCellObj*> Spanning;
  for (size_t R2 = 0; R2 < FRows.size(); ++R2) {
    TCellList& Row = *FRows[R2];
    Row.Y = RowY;
    int RowHt = 0;
    for (auto& C : Row.Cells) {
      C->X = ColX[static_cast<size_t>(C->Col)];
      // A cell spans its columns less one spacing: column 0 with span 2 in the example gets 163 -
      // 13 - 2 = 148.
      C->Wd = ColX[static_cast<size_t>(C->Col + C->Attrs.ColSpan)] - C->X - Attrs.CellSpacing;
      C->Y = RowY;
      C->VOffset = 0;
      // A cell's height is at least its Height attribute.
      C->Ht = std::max(LayoutCell(A, *C, RowY), C->Attrs.Height);
      if (C->Attrs.RowSpan == 1) RowHt = std::max(RowHt, C->Ht);
      else Spanning.push_back(C.get());
    }
    // In the row where a span ends, the row must cover what rows above did not: a cell at Y 100,
    // 80 high, with this row at 140 needs 40.
    for (TCellObj* C : Spanning)
      if (C->Row + C->Attrs.RowSpan - 1 == static_cast<int>(R2)) {
        const int Above = RowY - C->Y;
        RowHt = std::max(RowHt, C->Ht - Above);
      }
    Row.Ht = RowHt;
    RowY += RowHt + Attrs.CellSpacing;
  }
  const int TableBottom = RowY + Attrs.Border;
  // Cells take their rows' height and move their content for vertical alignment.
  for (TCellObj* C : FCells) {
    const TCellList& Last = *FRows[static_cast<size_t>(C->Row + C->Attrs.RowSpan - 1)];
    // The box runs down to the bottom of the last spanned row.
    const int Box = Last.Y + Last.Ht - C->Y;
    const TAlignmentType V = C->Attrs.VAlign != ANone ? C->Attrs.VAlign : FRows[static_cast<size_t>(C->Row)]->VAlign;
    const int Free = Box - C->Ht;
    int Off = 0;
    // Bottom alignment moves the content by all the free space, top and baseline by none, anything
    // else by half: box 60 and content 40 give 10.
    if (V == ABottom) Off = Free;
    else if (V != ATop && V != ABaseline) Off = Free / 2;
    C->Ht = Box;
    if (Off > 0) {
      C->VOffset = Off;
      // The content is laid out again lower down; only a positive offset needs it.
      LayoutCell(A, *C, C->Y + Off);
    }
  }
  Cur = TableBottom;
  if (FCaption && FCaptionBottom) {
    FCaption->X = XDraw - Inset(), FCaption->Wd = TableWidth + 2 * Inset(), FCaption->Y = Cur;
    FCaptionHt = LayoutCell(A, *FCaption, Cur - Inset()) - 2 * Inset();
    FCaption->Ht = FCaptionHt;
    Cur += FCaptionHt;
  }
  TableHeight = TableBottom - TableTop;
  SectionHeight = DrawHeight = Cur - Y;
  ContentTop = Y;
  ContentBot = Cur;
  MaxWidth = std::max(MaxWidth, XDraw + TableWidth);
  // A float adds its edge to the indents and returns 0, so the text flow does not move down.
  if (Attrs.Float == ALeft) {
    IMgr.AddLeft(XDraw + TableWidth, Y, Cur);
    return 0;
  }
  if (Attrs.Float == ARight) {
    IMgr.AddRight(XDraw, Y, Cur);
    return 0;
  }
  return SectionHeight;
}

int ThtmlTable::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  const int Bottom = YDraw + SectionHeight;
  if (FCaption && !FCaptionBottom) FCaption->Cell.Draw(Canvas, Args);
  // The outer rectangle covers the table without its captions.
  const TRect Outer = Bounds(Args.ToCanvasX(XDraw), Args.ToCanvasY(TableTop), TableWidth, TableHeight);
  Canvas->Brush()->SetStyle(bsSolid);
  if (Attrs.BgColor != clNone) {
    Canvas->Brush()->SetColor(Attrs.BgColor);
    Canvas->FillRect(Outer.Intersect(Args.Clip));
  }
  for (TCellObj* C : FCells) {
    // Cells wholly above or below the visible part are skipped.
    if (C->Y > Args.DocBottom() || C->Y + C->Ht < Args.DocTop()) continue;
    const TRect Box = Bounds(Args.ToCanvasX(C->X), Args.ToCanvasY(C->Y), C->Wd, C->Ht);
    if (C->Attrs.BgColor != clNone) {
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(C->Attrs.BgColor);
      Canvas->FillRect(Box.Intersect(Args.Clip));
    }
    // Cell backgrounds are tiled only while images are shown.
    if (FDoc->ViewImages) TileImage(Canvas, C->BgImage.Picture(), Box, Args.Clip);
    C->Cell.Draw(Canvas, Args);
    if (Attrs.Border > 0) {
      // Each cell sits sunken in the table.
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(Attrs.BorderColorDark);
      // One-pixel lines: dark top and left, light bottom and right, so each cell looks sunken.
      Canvas->FillRect(Rect(Box.Left, Box.Top, Box.Right, Box.Top + 1));
      Canvas->FillRect(Rect(Box.Left, Box.Top, Box.Left + 1, Box.Bottom));
      Canvas->Brush()->SetColor(Attrs.BorderColorLight);
      Canvas->FillRect(Rect(Box.Left + 1, Box.Bottom - 1, Box.Right, Box.Bottom));
      Canvas->FillRect(Rect(Box.Right - 1, Box.Top + 1, Box.Right, Box.Bottom));
    }
  }
  if (Attrs.Border > 0) {
    // The outer edge is raised: light above and left, dark below and right.
    const TColor Light = Attrs.BorderColor != clNone ? Attrs.BorderColor : Attrs.BorderColorLight;
    const TColor Dark = Attrs.BorderColor != clNone ? Attrs.BorderColor : Attrs.BorderColorDark;
    const int B = Attrs.Border;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Dark);
    // Dark bands B pixels wide along the bottom and right edges.
    Canvas->FillRect(Rect(Outer.Left, Outer.Bottom - B, Outer.Right, Outer.Bottom));
    Canvas->FillRect(Rect(Outer.Right - B, Outer.Top, Outer.Right, Outer.Bottom));
    Canvas->Brush()->SetColor(Light);
    // Each light line is one pixel shorter than the one before, leaving a diagonal join with the
    // dark bands at the corners.
    for (int I = 0; I < B; ++I) {
      Canvas->FillRect(Rect(Outer.Left, Outer.Top + I, Outer.Right - I - 1, Outer.Top + I + 1));
      Canvas->FillRect(Rect(Outer.Left + I, Outer.Top, Outer.Left + I + 1, Outer.Bottom - I - 1));
    }
  }
  if (FCaption && FCaptionBottom) FCaption->Cell.Draw(Canvas, Args);
  // Returns the bottom of the whole section, captions included.
  return Bottom;
}

template <class F>
bool ThtmlTable::ForEachCell(F&& Fn) {
  // The caption comes first, whether above or below; the walk stops at the first callback that
  // returns true.
  if (FCaption && Fn(*FCaption)) return true;
  for (TCellObj* C : FCells)
    if (Fn(*C)) return true;
  return false;
}

int ThtmlTable::GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) {
  int Flags = 0;
  ForEachCell([&](TCellObj& C) {
    // The taller of box and content counts, so content overflowing its box still answers.
    if (X < C.X || X >= C.X + C.Wd || Y < C.Y || Y >= C.Y + std::max(C.Ht, C.ContentHt)) return false;
    Flags = C.Cell.GetURL(Canvas, X, Y, Hit);
    return Flags != 0;
  });
  return Flags;
}

bool ThtmlTable::PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) {
  return ForEachCell([&](TCellObj& C) { return C.Cell.PtInObject(X, Y, Obj, IX, IY); });
}

int ThtmlTable::FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) {
  int Pos = -1;
  ForEachCell([&](TCellObj& C) {
    if (X < C.X || X >= C.X + C.Wd || Y < C.Y || Y >= C.Y + C.Ht) return false;
    Pos = C.Cell.FindCursor(Canvas, X, Y, XR, YR, CaretHt, InText);
    return Pos >= 0;
  });
  return Pos;
}

int ThtmlTable::PosToY(int Pos) {
  int Y = -1;
  // The first cell that gives a non-negative Y for the position answers; -1 when none does.
  ForEachCell([&](TCellObj& C) { return (Y = C.Cell.PosToY(Pos)) >= 0; });
  return Y;
}

bool ThtmlTable::CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y) {
  return ForEachCell([&](TCellObj& C) { return C.Cell.CursorToXY(Canvas, Pos, X, Y); });
}

bool ThtmlTable::GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) {
  return ForEachCell([&](TCellObj& C) { return C.Cell.GetChAtPos(Pos, Ch, Obj); });
}

void ThtmlTable::CopyToBuffer(std::string& Buffer) {
  // Every cell is copied, the caption before the cells wherever it is drawn, and the cells row by
  // row.
  ForEachCell([&](TCellObj& C) {
    C.Cell.CopyToBuffer(Buffer);
    return false;
  });
}

void ThtmlTable::MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) {
  Initialize();
  // Only a pixel table width is passed; percentage widths do not size the columns here.
  ColumnMinMax(Canvas, Attrs.Width > 0 && !Attrs.WidthPercent ? Attrs.Width : 0);
  const int Outer = Attrs.CellSpacing + 2 * Attrs.Border;
  Min = std::accumulate(FMin.begin(), FMin.end(), 0) + Outer;
  Max = std::accumulate(FMax.begin(), FMax.end(), 0) + Outer;
  // A pixel width fixes both results, though never below the columns' minimum.
  if (Attrs.Width > 0 && !Attrs.WidthPercent) Min = Max = std::max(Min, Attrs.Width);
}

void ThtmlTable::Dump(std::string& Out, int Indent) const {
  // snprintf truncates anything past the fixed buffer.
  char B[160];
  std::snprintf(B, sizeof B, "Table x=%d y=%d w=%d h=%d cols=", XDraw, TableTop, TableWidth, TableHeight);
  Out.append(static_cast<size_t>(Indent), ' ');
  Out += B;
  for (size_t K = 0; K < FWidths.size(); ++K) Out += (K ? "," : "") + std::to_string(FWidths[K]);
  Out += '\n';
  auto DumpCell = [&](const TCellObj& C, const char* Name) {
    std::snprintf(B, sizeof B, "%s col=%d row=%d x=%d y=%d w=%d h=%d", Name, C.Col, C.Row, C.X, C.Y, C.Wd, C.Ht);
    Out.append(static_cast<size_t>(Indent + 2), ' ');
    Out += B;
    Out += '\n';
    C.Cell.Dump(Out, Indent + 4);
  };
  if (FCaption) DumpCell(*FCaption, "Caption");
  for (const TCellObj* C : FCells) DumpCell(*C, "Cell");
}

TTableBlock::TTableBlock(TCellBasic* Parent, const TProperties& Prop, const TTableAttrs& Attrs)
    : TBlock(Parent, Prop) {
  TTableAttrs A = Attrs;
  if (A.Align == ANone) {
    // Without its own alignment a table follows the text around it.
    const TAlignmentType T = Prop.GetTextAlign();
    // Only centre and right text alignment carry over; anything else gives a left-aligned table.
    A.Align = T == ACenter || T == ARight ? T : ALeft;
  }
  // The table lives in the block's own cell, which owns it from here on.
  auto Table = std::make_unique<ThtmlTable>(&MyCell, A);
  FTable = Table.get();
  MyCell.Add(std::move(Table));
}

} // namespace sumtrace
