#pragma once
// Boxes: a block with margins, borders, padding and an optional background holds a
// cell of child pieces. The body block is the page; a list item draws its marker;
// a rule block holds a horizontal rule; a page break has no height on screen.
//
// How blocks are built: create the block with the properties of its element
// (margins, borders, padding, width, height, float, clear, position, display and
// background come from them), fill MyCell with its children (sections, blocks,
// tables) in document order, and add the block to its parent's cell. The body block
// is added to the document itself.

#include <memory>
#include <string>

#include "htmlview/document/InlineObjects.h"
#include "htmlview/document/SectionBase.h"
#include "htmlview/style/Properties.h"

namespace sumtrace {

class TBlock : public TSectionBase {
public:
  TBlock(TCellBasic* Parent, const TProperties& Prop, TCellKind Kind = ckBlock);

  TCellBasic MyCell;
  std::string TagName;
  TBoxValues BoxValues;           // as given
  TBoxPixels Box;                 // converted for the current layout
  double EmSize = 12, ExSize = 6;
  TAlignmentType Floating = ANone;
  TClearAttrType ClearAttr = clrNone;
  TPositionType Positioning = posStatic;
  TDisplayType Display = pdUnassigned;
  TColor BgColor = clNone;
  TColor TextColor = clBlack;     // the colour borders default to
  // The background picture (background-image), fetched at layout while images are
  // shown; one that cannot be had is left out.
  THtImageRef BgImage;
  bool Hidden = false;

  // Converts the box values against the containing width (automatic vertical
  // margins stay AutoParagraph until the cell decides on them).
  void ConvertBox(int ContainingWidth);
  // After layout: the border box and the content box.
  int BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;
  int ContentLeft = 0, ContentWidth = 0, ContentHeight = 0;
  int ContentRight = 0;           // the rightmost point the content reached
  // Whether it is a list block (OL, UL, DIR, MENU): nested lists always indent.
  bool IsListBlock() const;

  int DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) override;
  int Draw(TCanvas* Canvas, const TDrawArgs& Args) override;
  int GetURL(TCanvas* Canvas, int X, int Y, TLinkHit& Hit) override;
  bool PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) override;
  int FindCursor(TCanvas* Canvas, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) override;
  int PosToY(int Pos) override { return MyCell.PosToY(Pos); }
  bool CursorToXY(TCanvas* Canvas, int Pos, int& X, int& Y) override { return MyCell.CursorToXY(Canvas, Pos, X, Y); }
  bool GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) override { return MyCell.GetChAtPos(Pos, Ch, Obj); }
  void CopyToBuffer(std::string& Buffer) override { MyCell.CopyToBuffer(Buffer); }
  void MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) override;
  void AddToPositionList(std::vector<TSectionBase*>& List) override;
  void Dump(std::string& Out, int Indent) const override;
  virtual const char* Kind() const { return "Block"; }

protected:
  // Lays out what is inside the content box; returns its height.
  virtual int ContentLogic(const TLayoutArgs& A, int X, int Y, int Width, int& MaxWidth);
  virtual void DrawContent(TCanvas* Canvas, const TDrawArgs& Args) { MyCell.Draw(Canvas, Args); }
  virtual void ContentMinMax(TCanvas* Canvas, int& Min, int& Max) { MyCell.MinMaxWidth(Canvas, Min, Max); }
  virtual void DumpContent(std::string& Out, int Indent) const { MyCell.Dump(Out, Indent); }
  void DrawBackgroundAndBorders(TCanvas* Canvas, const TDrawArgs& Args);
  int HorzExtra() const;   // margins, borders and padding left and right
};

// The page: always the full width, inset by its margins (the viewer's MarginWidth and
// MarginHeight unless the BODY element or a style sheet gives others).
class TBodyBlock : public TBlock {
public:
  TBodyBlock(TCellBasic* Parent, const TProperties& Prop);
  std::string Title;      // the BODY's TITLE, the title of last resort for link queries
  int DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) override;
  const char* Kind() const override { return "Body"; }
  int ScrollWidth = 0;    // the width for horizontal scrolling after layout
};

// Which list an item belongs to.
enum TListKind : uint8_t { lkOrdered, lkUnordered, lkDefinition, lkLone };

struct TListItemAttrs {
  TListKind Kind = lkLone;
  int Level = 1;          // nesting depth of OL, UL, DIR, MENU (1 for the outermost)
  char NumberType = '1';  // OL TYPE: '1', 'a', 'A', 'i', 'I'
  bool Plain = false;     // UL PLAIN or TYPE none: no bullets
  int Number = 1;         // this item's number
};

// A list item and its marker.
class TBlockLI : public TBlock {
public:
  TBlockLI(TCellBasic* Parent, const TProperties& Prop, const TListItemAttrs& Attrs);
  TListStyleType MarkerStyle = lsNone;
  int Number = 1;
  THtImageRef MarkerImage;   // from list-style-image; without its picture the marker is drawn
  const TMyFont* MarkerFont = nullptr;

  // The marker text of a numbered item ("3.", "c.", "xxi."), empty for shapes.
  std::string MarkerText() const;
  // After layout: where the marker sits (its baseline and the content's left edge).
  int MarkerBaseline = 0;
  const char* Kind() const override { return "ListItem"; }

protected:
  int ContentLogic(const TLayoutArgs& A, int X, int Y, int Width, int& MaxWidth) override;
  void DrawContent(TCanvas* Canvas, const TDrawArgs& Args) override;
  void DumpContent(std::string& Out, int Indent) const override;
};

// The numeral or letters of a list marker (1 → "i" / "a"); they go on past 20 and past z.
std::string RomanNumeral(int N, bool Upper);
std::string AlphaNumeral(int N, bool Upper);

// What the HR element gives a rule.
struct THRAttrs {
  int Size = 2;                     // thickness 1..20
  int Width = -1;                   // pixels or a percentage; -1 the full width
  bool WidthPercent = false;
  TAlignmentType Align = ANone;     // ALeft, ARight, ACenter; ANone: from text-align
  bool NoShade = false;
  TColor Color = clNone;
};

class THorzLine : public TSectionBase {
public:
  THorzLine(TCellBasic* Parent, const TProperties& Prop, const THRAttrs& Attrs);
  THRAttrs Attrs;
  int XDraw = 0, Width = 0;
  int DrawLogic(const TLayoutArgs& A, int X, int Y, int AWidth, int& MaxWidth) override;
  int Draw(TCanvas* Canvas, const TDrawArgs& Args) override;
  void MinMaxWidth(TCanvas* Canvas, int& Min, int& Max) override;
  void Dump(std::string& Out, int Indent) const override;
};

// A block holding one rule.
class THRBlock : public TBlock {
public:
  THRBlock(TCellBasic* Parent, const TProperties& Prop, const THRAttrs& Attrs);
  THorzLine* Line() const { return FLine; }
  const char* Kind() const override { return "HRBlock"; }

private:
  THorzLine* FLine;
};

// A page break: nothing on screen.
class TPage : public TSectionBase {
public:
  explicit TPage(TCellBasic* Parent) : TSectionBase(Parent) {}
  int DrawLogic(const TLayoutArgs&, int, int Y, int, int&) override {
    YDraw = Y;
    return 0;
  }
  int Draw(TCanvas*, const TDrawArgs&) override { return YDraw; }
  void Dump(std::string& Out, int Indent) const override;
};

} // namespace sumtrace
