#pragma once
// A paragraph of inline text.
//
// How a section is built (what a parser does while it reads): create it with the
// properties of the element that opens it (alignment, first-line indent,
// line-height, clearing and the first font run come from them); then, in document
// order, AddText() for text with its source indexes, ChangeFont() whenever the
// current properties change (a new font run; SUB and SUP give their vertical
// alignment through vertical-align), StartLink()/ChangeFont() around links,
// AddObject() for images, panels and form controls, AddBreak() for BR,
// SetNoBreak() for NOBR, AddAnchor() for A NAME; finally Finish(), and hand it to
// its cell with TCellBasic::Add(). A TPreFormated section is one line of
// preformatted text.

#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/FontObj.h"
#include "htmlview/document/InlineObjects.h"
#include "htmlview/document/SectionBase.h"
#include "htmlview/style/Properties.h"

namespace sumtrace {

// A run of consecutive source indexes: text position Pos and on map to Index and on.
struct TIndexObj {
  int Pos;
  int Index;
};

// One laid-out line.
struct TLineRec {
  int Start = 0;          // index of its first character in the section's text
  int Ln = 0;             // its characters (a trailing space or line break included)
  int X = 0, Y = 0;       // where its text starts; its top
  int DrawWidth = 0;      // width of what is drawn
  int LineHt = 0;         // its full height
  int SpaceBefore = 0, SpaceAfter = 0;   // added above and below the text
  int THt = 0, Descent = 0;              // text height and descent
  int Extra = 0, Spaces = 0;             // justification: pixels spread over spaces
  int Baseline() const { return Y + SpaceBefore + THt - Descent; }
};

class TSection;

// An anchor at a character position of a section (A NAME inside text).
class TChPosObj : public TIDObject {
public:
  TChPosObj(TSection* Section, int Pos) : FSection(Section), FPos(Pos) {}
  int YPosition() const override;
  TSection* Section() const { return FSection; }
  int Pos() const { return FPos; }
  void SetPos(int Pos) { FPos = Pos; }

private:
  TSection* FSection;
  int FPos;
};

class TSection : public TSectionBase {
public:
  TSection(TCellBasic* Parent, const TProperties& Prop);
  ~TSection() override;

  // --- building ---
  // Text whose characters came from consecutive source positions starting at
  // SourceIndex (or, with Indexes, from the given positions one per character).
  void AddText(const std::string& Text, int SourceIndex);
  void AddText(const std::string& Text, const std::vector<int>& Indexes);
  // One character; CanBreak says whether a line may end after it (WBR inside NOBR).
  void AddChar(char C, int SourceIndex, bool CanBreak);
  void AddBreak(int SourceIndex);
  // An image, panel or form control at the current position.
  TInlineObject* AddObject(std::unique_ptr<TInlineObject> Obj, int SourceIndex);
  // A new font run from here on, in the font of Prop (a link run while inside a
  // link: pass the link). Text-transform follows Prop, and so do sub- and
  // superscript unless SScript (ATop, ABottom) gives them.
  void ChangeFont(const TProperties& Prop, std::shared_ptr<const TUrlTarget> Link = nullptr,
                  TAlignmentType SScript = ANone);
  void StartLink(const TProperties& Prop, std::shared_ptr<const TUrlTarget> Link) { ChangeFont(Prop, std::move(Link)); }
  void SetNoBreak(bool Value) { FNoBreak = Value; }
  void SetClear(TClearAttrType Value) { ClearAttr = Value; }
  // Registers an anchor (upper-cased name) at the current position.
  void AddAnchor(const std::string& Name);
  // Cleans the text when everything has been added (see the finishing rules).
  virtual void Finish();
  bool Finished() const { return FFinished; }

  // --- contents ---
  const std::string& Text() const { return FText; }
  const std::string& BreakFlags() const { return FBrk; }
  const std::vector<std::unique_ptr<TFontObj>>& Fonts() const { return FFonts; }
  const std::vector<std::unique_ptr<TInlineObject>>& Objects() const { return FObjects; }
  const std::vector<TIndexObj>& Indexes() const { return FIndexes; }
  const std::vector<TLineRec>& Lines() const { return FLines; }
  // The source index of text position Pos (-1 when unknown).
  int SourceIndex(int Pos) const;
  // The font run of text position Pos.
  TFontObj* FontAt(int Pos) const;
  TInlineObject* ObjectAt(int Pos) const;

  TAlignmentType Justify = ALeft;
  TClearAttrType ClearAttr = clrNone;
  int LineHeight = IntNull;        // pixels, or IntNull for normal
  TPropValue TextIndent;           // the first-line indent as given
  int SectionNumber = 0;

  // --- TSectionBase ---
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
  bool IsEmpty() const override;
  void Added() override;
  virtual bool Preformatted() const { return false; }

protected:
  // Layout helpers (SectionLayout.cpp).
  int CharWidth(int I, size_t& Run) const;
  int RangeWidth(int From, int To) const;
  int FitCount(int Start, int Width) const;
  int ChooseBreak(int Start, int Fit, bool Narrowed, bool& NeedsDrop) const;
  void MeasureLine(TLineRec& L) const;
  void PlaceObjects(const TLineRec& L, const TLayoutArgs& A);
  int XToIndex(const TLineRec& L, int X) const;
  int DrawEnd(const TLineRec& L) const;
  int SpaceExtra(const TLineRec& L, int SpaceNo) const;
  int IndexToX(const TLineRec& L, int Index) const;
  const TLineRec* LineAtY(int Y) const;
  // Drawing helpers (SectionDraw.cpp).
  void DrawLine(TCanvas* Canvas, const TLineRec& L, const TDrawArgs& Args);

  std::string FText, FBrk;
  std::vector<int> FSourceIndex;   // while building
  std::vector<TIndexObj> FIndexes;
  std::vector<std::unique_ptr<TFontObj>> FFonts;
  std::vector<std::unique_ptr<TInlineObject>> FObjects;
  std::vector<TLineRec> FLines;
  std::vector<TChPosObj*> FAnchors;
  TTextTransform FTransform = txNone;
  bool FNoBreak = false;
  bool FFinished = false;
  int FFirstIndent = 0;
  int FX = 0, FAvailWidth = 0;   // where the section was laid out
};

// One unbroken line of preformatted text.
class TPreFormated : public TSection {
public:
  TPreFormated(TCellBasic* Parent, const TProperties& Prop) : TSection(Parent, Prop) { FNoBreak = true; }
  void Finish() override;
  bool Preformatted() const override { return true; }
  bool IsEmpty() const override { return false; }
};

} // namespace sumtrace
