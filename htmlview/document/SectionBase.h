#pragma once
// The vertical pieces of a document and the cells that stack them.
//
// A TSectionBase is one piece: a paragraph of text (TSection), a box with children
// (TBlock and its kinds), a rule, a table or a page break. A TCellBasic is a vertical
// stack of pieces: the document itself, the inside of a block, a table cell.
//
// Coordinates are document pixels: X from the left edge of the document, Y from its
// top. Layout fills each piece's position; drawing maps it through TDrawArgs.

#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/DocTypes.h"
#include "htmlview/document/IDObject.h"
#include "htmlview/document/IndentManager.h"
#include "platform/gfx/Canvas.h"

namespace sumtrace {

class TSectionList;
class TCellBasic;
class TInlineObject;
class TFloatingObj;

// Everything a layout pass hands down.
struct TLayoutArgs {
  TCanvas* Canvas = nullptr;
  TIndentManager* IMgr = nullptr;
  int ClientHeight = 0;
};

class TSectionBase : public TIDObject {
public:
  explicit TSectionBase(TCellBasic* Parent);
  ~TSectionBase() override = default;
  TSectionBase(const TSectionBase&) = delete;
  TSectionBase& operator=(const TSectionBase&) = delete;

  TSectionList* Doc() const { return FDoc; }
  TCellBasic* ParentCell() const { return FParent; }

  int StartCurs = 0;     // the first character position (document numbering)
  int Len = 0;           // characters it holds
  int YDraw = 0;         // top after layout
  int SectionHeight = 0; // the height it takes in the flow
  int DrawHeight = 0;    // its full height, floats hanging below included
  int ContentTop = 0, ContentBot = 0;
  int YPosition() const override { return YDraw; }

  // Lays the piece out at (X, Y) with AWidth available; returns the height it takes
  // in the flow. MaxWidth grows to the rightmost X reached.
  virtual int DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) = 0;
  // Draws the piece; returns its bottom (document Y).
  virtual int Draw(TCanvas* Canvas, const TDrawArgs& Args) = 0;
  // Queries in document coordinates; see TSectionList for their meaning.
  virtual int GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) { (void)Canvas, (void)X, (void)Y, (void)Hit; return 0; }
  virtual bool PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) {
    (void)X, (void)Y, (void)Obj, (void)IX, (void)IY;
    return false;
  }
  virtual int FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) {
    (void)Canvas, (void)X, (void)Y, (void)XR, (void)YR, (void)CaretHt, (void)InText;
    return -1;
  }
  // The Y of the line holding character position Pos (-1 when it is not here).
  virtual int PosToY(int Pos) { (void)Pos; return -1; }
  // The X and Y (line top) of character position Pos.
  virtual bool CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y) { (void)Canvas, (void)Pos, (void)X, (void)Y; return false; }
  // The character at position Pos (and the object when it is a marker).
  virtual bool GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) { (void)Pos, (void)Ch, (void)Obj; return false; }
  // Appends the selected text.
  virtual void CopyToBuffer(std::string& Buffer) { (void)Buffer; }
  // The narrowest and widest the piece can be laid out.
  virtual void MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) { (void)Canvas; Min = Max = 0; }
  // Collects the pieces for keeping the scroll position over a relayout.
  virtual void AddToPositionList(std::vector<TSectionBase*>& List) { List.push_back(this); }
  // The layout dump: one line per object, children indented.
  virtual void Dump(std::string& Out, int Indent) const = 0;
  // Whether the piece holds nothing worth keeping (it is dropped when added).
  virtual bool IsEmpty() const { return false; }
  // Called when the piece is added to a cell (character positions are assigned).
  virtual void Added() {}

protected:
  TSectionList* FDoc;
  TCellBasic* FParent;
};

// Which kind of container a cell is; the automatic top margin of its first block
// depends on it.
enum TCellKind : uint8_t { ckPage, ckBody, ckBlock, ckListItem, ckTableCell };

class TCellBasic {
public:
  TCellBasic(TSectionList* Doc, TCellKind Kind, TSectionBase* Owner);
  virtual ~TCellBasic() = default;
  TCellBasic(const TCellBasic&) = delete;
  TCellBasic& operator=(const TCellBasic&) = delete;

  TSectionList* Doc() const { return FDoc; }
  TCellKind Kind() const { return FKind; }
  TSectionBase* Owner() const { return FOwner; }
  const std::vector<std::unique_ptr<TSectionBase>>& Items() const { return FItems; }

  // Adds a finished piece; empty sections are dropped. Returns the piece kept, or null.
  TSectionBase* Add(std::unique_ptr<TSectionBase> Item);
  void Clear() { FItems.clear(); }

  // Lays the pieces out one under another from Y, between the edges the indent
  // manager holds for the current block; returns the height. A piece whose layout
  // raises EProcessError is reported, removed and freed.
  int DoLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth);
  // The lowest point reached, floats included (after DoLogic).
  int DrawBottom() const { return FDrawBottom; }
  int Draw(TCanvas* Canvas, const TDrawArgs& Args);
  int GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit);
  bool PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY);
  int FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText);
  int PosToY(int Pos);
  bool CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y);
  bool GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj);
  void CopyToBuffer(std::string& Buffer);
  void MinMaxWidth(TCanvas* Canvas, int& Min, int& Max);
  void AddToPositionList(std::vector<TSectionBase*>& List);
  void Dump(std::string& Out, int Indent) const;
  // The first character position in the cell (-1 when it holds none).
  int StartCurs() const;

protected:
  TSectionList* FDoc;
  TCellKind FKind;
  TSectionBase* FOwner;
  std::vector<std::unique_ptr<TSectionBase>> FItems;
  int FDrawBottom = 0;
};

} // namespace sumtrace
