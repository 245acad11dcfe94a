#pragma once
// Tables: rows of cells, each cell a stack of pieces, with the minimum/maximum
// column algorithm, column and row spans, captions, backgrounds and borders.
//
// How a table is built: create a TTableBlock with the TABLE's properties and
// attributes and add it to the current cell; for each TR call Table()->AddRow(), for
// each TD/TH AddCell() (a cell before any row opens one), fill the returned cell's
// Cell with sections and blocks; SetCaption() for CAPTION. The table lays itself
// out the first time it is needed; more than 200 columns fail with EProcessError
// "Table has too many Columns" and the table is left out.

#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/Block.h"

namespace sumtrace {

struct TTableAttrs {
  int Border = 0;
  int CellPadding = 1;
  int CellSpacing = 2;
  int Width = -1;                 // pixels, or a percentage when WidthPercent
  bool WidthPercent = false;
  int Height = -1;
  TAlignmentType Align = ANone;   // ALeft, ACenter, ARight: placement
  TAlignmentType Float = ANone;   // ALeft, ARight: a float with text beside it
  TColor BgColor = clNone;
  TColor BorderColor = clNone;
  TColor BorderColorLight = clBtnHighlight;
  TColor BorderColorDark = clBtnShadow;
  std::string Background;
};

struct TCellAttrs {
  int ColSpan = 1, RowSpan = 1;
  int Width = -1;                 // pixels, or a percentage when WidthPercent
  bool WidthPercent = false;
  int Height = -1;
  TAlignmentType VAlign = ANone;  // ATop, AMiddle, ABottom, ABaseline; ANone: the row's
  TColor BgColor = clNone;
  std::string Background;
  bool NoWrap = false;
};

class ThtmlTable;

// A cell: its attributes, its pieces and, after layout, its box.
class TCellObj {
public:
  TCellObj(TSectionList* Doc, const TCellAttrs& Attrs) : Attrs(Attrs), Cell(Doc, ckTableCell, nullptr) {}
  TCellAttrs Attrs;
  TCellBasic Cell;
  THtImageRef BgImage;            // from BACKGROUND, fetched at layout
  int Col = 0, Row = 0;           // where it starts in the grid
  int X = 0, Y = 0, Wd = 0, Ht = 0;   // its box after layout
  int ContentHt = 0;
  int VOffset = 0;                // its content moved down for vertical alignment
};

// A row (TR).
class TCellList {
public:
  std::vector<std::unique_ptr<TCellObj>> Cells;
  TAlignmentType VAlign = ANone;
  TColor BgColor = clNone;
  int Y = 0, Ht = 0;
};

class ThtmlTable : public TSectionBase {
public:
  ThtmlTable(TCellBasic* Parent, const TTableAttrs& Attrs);
  TTableAttrs Attrs;

  // --- building ---
  TCellList* AddRow(TAlignmentType VAlign = ANone, TColor BgColor = clNone);
  TCellObj* AddCell(const TCellAttrs& Attrs);
  // The caption's cell (made on the first call; later calls return the same cell).
  TCellObj* SetCaption(bool Bottom);
  const std::vector<std::unique_ptr<TCellList>>& Rows() const { return FRows; }
  TCellObj* Caption() const { return FCaption.get(); }

  // --- after layout ---
  int NumCols() const { return FNumCols; }
  const std::vector<int>& ColWidths() const { return FWidths; }
  const std::vector<int>& MinWidths() const { return FMin; }
  const std::vector<int>& MaxWidths() const { return FMax; }
  int XDraw = 0, TableWidth = 0, TableHeight = 0, TableTop = 0;

  int DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) override;
  int Draw(TCanvas* Canvas, const TDrawArgs& Args) override;
  int GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) override;
  bool PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) override;
  int FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) override;
  int PosToY(int Pos) override;
  bool CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y) override;
  bool GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) override;
  void CopyToBuffer(std::string& Buffer) override;
  void MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) override;
  void Dump(std::string& Out, int Indent) const override;

  // Places the cells in the grid (once); EProcessError for too many columns.
  void Initialize();

private:
  int Inset() const { return Attrs.CellPadding + (Attrs.Border > 0 ? 1 : 0); }
  void ColumnMinMax(TCanvas* Canvas, int TableWidthPx);
  void ColumnWidths(int Avail, bool Explicit);
  int LayoutCell(const TLayoutArgs& A, TCellObj& C, int Y);
  template <class F> bool ForEachCell(F&& Fn);

  std::vector<std::unique_ptr<TCellList>> FRows;
  std::unique_ptr<TCellObj> FCaption;
  bool FCaptionBottom = false;
  bool FInitialized = false;
  int FNumCols = 0;
  std::vector<TCellObj*> FCells;     // every real cell, in row order
  std::vector<int> FMin, FMax, FPercent, FWidths;
  int FCaptionHt = 0;
};

// A block holding one table.
class TTableBlock : public TBlock {
public:
  TTableBlock(TCellBasic* Parent, const TProperties& Prop, const TTableAttrs& Attrs);
  ThtmlTable* Table() const { return FTable; }
  const char* Kind() const override { return "TableBlock"; }
  // A table that cannot be laid out takes its block with it.
  int DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) override {
    FTable->Initialize();
    return TBlock::DrawLogic(A, X, Y, AWidth, MaxWidth);
  }

private:
  ThtmlTable* FTable;
};

} // namespace sumtrace
