#pragma once
// The parser at work: its state while one page is read and the handlers of the body
// loop, split over the Parser*.cpp files by the kind of element they handle.
//
// The body loop is a recursive descent over the scanner's symbols. Every handler is
// called with the current symbol being the one it handles, and returns with the
// current symbol being the first one it did not use, so that the caller decides
// what to do with it. A handler uses at least one symbol, so the loop always moves
// on. Nested elements (blocks, lists, tables) recurse, each up to a fixed depth, so
// that a hostile page cannot exhaust the stack or the memory.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/Block.h"
#include "htmlview/document/Section.h"
#include "htmlview/document/SectionList.h"
#include "htmlview/document/Table.h"
#include "htmlview/parse/HtmlParser.h"
#include "htmlview/parse/HtmlScanner.h"
#include "htmlview/style/StyleList.h"

namespace sumtrace {

// A set of scanner symbols.
class TSymbolSet {
public:
  constexpr TSymbolSet() = default;
  constexpr TSymbolSet(std::initializer_list<TSymbol> Symbols) {
    for (TSymbol S : Symbols) Add(S);
  }
  constexpr void Add(TSymbol S) { FBits[S >> 6] |= uint64_t{1} << (S & 63); }
  constexpr bool Has(TSymbol S) const { return (FBits[S >> 6] >> (S & 63)) & 1; }
  constexpr TSymbolSet operator+(const TSymbolSet& O) const {
    TSymbolSet R = *this;
    R.FBits[0] |= O.FBits[0];
    R.FBits[1] |= O.FBits[1];
    return R;
  }
  constexpr TSymbolSet operator+(TSymbol S) const {
    TSymbolSet R = *this;
    R.Add(S);
    return R;
  }

private:
  uint64_t FBits[2]{};
};
static_assert(syEof < 128, "the symbols fit a set of 128");

class THtmlParser {
public:
  THtmlParser(TSectionList& Doc, const THtmlParseHandlers& Handlers);
  THtmlParseResult ParseHtml(const std::string& Text);
  void ParsePlain(const std::string& Text);

  // Nested tables at most; a deeper TABLE tag is skipped.
  static constexpr int MaxTableNesting = 10;
  // Nested blocks (paragraphs, divisions, lists, items, forms, centred parts and
  // tables together) at most; deeper block tags are skipped and their content
  // flows into the block around them.
  static constexpr int MaxNesting = 64;
  // Property sets open at once at most; inline tags beyond are skipped.
  static constexpr size_t MaxOpenSets = 200;

private:
  // How a property set was built, so that it can be built again over new parents
  // (when a set below it is closed) — the element's tag, class, id, pseudo-class,
  // title, STYLE attribute and the properties its other attributes give.
  struct TRecipe {
    std::string Tag, Class, ID, Pseudo, Title;
    std::shared_ptr<const TProperties> Style;
    std::shared_ptr<TProperties> Extra;
    int CharSet = -1;   // a character set of its own (FONT CHARSET, META), or -1
    int Serial = 0;     // names the set for its element's end
  };

  // The state of the row being read in a table.
  struct TRowState {
    int Serial = 0;                 // the TR's set, 0 when no TR is open
    std::string Align;              // ALIGN of the row, for its cells
    TAlignmentType VAlign = ANone;
  };

  // The state of the list being read.
  struct TListState {
    TListKind Kind = lkLone;
    int Level = 0;
    char NumberType = '1';
    bool Plain = false;
    int Number = 1;   // the next item's number
  };

  // A table is added to the cell around it once it is complete, so that content
  // found between its cells shows before it.
  struct TPendingTable {
    TCellBasic* Cell;
    std::unique_ptr<TTableBlock> Block;
  };

  // --- reading (ParserCore.cpp) ---
  TSymbol Sy() const { return FScanner.Sy(); }
  // The next symbol; a page that ends inside a comment ends here as if the text
  // ended (what was read before it stays).
  TSymbol Next();
  const TAttributeList& Attrs() const { return FScanner.Attributes(); }
  const TAttribute* Attr(TAttrSymbol A) const { return FScanner.Attributes().Find(A); }
  // The text of an attribute of the current tag ("" when absent).
  std::string AttrText(TAttrSymbol A) const;
  std::string AttrLower(TAttrSymbol A) const;

  // --- the property stack (ParserCore.cpp) ---
  TProperties& Top() { return FStack.Last(); }
  TStyleList& Styles() { return FDoc.Styles(); }
  std::shared_ptr<TProperties> NewExtra() { return std::make_shared<TProperties>(&Styles()); }
  // Extra properties from an ALIGN attribute ("middle" counts as "center"), or null.
  std::shared_ptr<TProperties> AlignExtra(const TAttributeList& A, std::shared_ptr<TProperties> Extra = nullptr);
  std::unique_ptr<TProperties> Build(const TRecipe& R);
  // Pushes the set of an element with the attributes A; returns its serial (0 when
  // the stack is full and nothing was pushed).
  int PushElement(const TAttributeList& A, const std::string& Tag, const char* Pseudo = "",
                  std::shared_ptr<TProperties> Extra = nullptr, int CharSet = -1);
  int Push(TRecipe R);
  // Removes the set at Index; with Rebuild the sets above it are built again over
  // their new parents, else they go too.
  void RemoveSet(size_t Index, bool Rebuild);
  // The end of an element: its set goes, those above it are rebuilt.
  void PopSerial(int Serial);
  // The set of an element and everything pushed after it go (a table, a cell).
  void PopFrom(int Serial);
  // An end tag: the topmost set of that tag goes, those above are rebuilt; none: ignored.
  void PopTag(const std::string& Tag);
  // Replaces the set at Index by a new one of R and rebuilds those above.
  void ReplaceSet(size_t Index, TRecipe R);
  void SetCharSetEverywhere(int CharSet);

  // --- building (ParserCore.cpp) ---
  TCellBasic* Cell() { return FCells.back(); }
  // The section being filled, created with the current properties when needed.
  TSection* Section();
  // Finishes the section being filled and adds it to its cell.
  void EndSection();
  // The section goes on in the current properties (a new font run).
  void NewFontRun();
  TAlignmentType SubSupFromStack() const;
  // Registers the element's ID for Obj, or for the current position in the text.
  void RegisterID(TIDObject* Obj, const TAttributeList& A);
  // A block of the element whose set is on top, added to the current cell; what
  // follows goes into it until CloseBlock.
  template <class TB = TBlock, class... Args>
  TB* OpenBlock(Args&&... Extra) {
    EndSection();
    auto B = std::make_unique<TB>(Cell(), Top(), std::forward<Args>(Extra)...);
    TB* Block = B.get();
    Cell()->Add(std::move(B));
    FCells.push_back(&Block->MyCell);
    ++FDepth;
    return Block;
  }
  void CloseBlock(int Serial);
  bool TooDeep() const { return FDepth >= MaxNesting; }
  // Builds the body block from the BODY tag's attributes (or none).
  void MakeBody(const TAttributeList* A);
  bool BodyStillEmpty() const;
  void Finish();

  // --- the body loop (ParserCore.cpp) ---
  void DoBody(const TSymbolSet& Term);
  // One symbol of body content and all that belongs to it.
  void DoSymbol(const TSymbolSet& Term);

  // --- inline elements (ParserInline.cpp) ---
  void DoText();
  void DoInlineStart();
  void DoInlineEnd();
  void DoFont(bool Base);
  void DoBr();
  void DoImg();
  void DoPanel();
  void DoAnchor();
  void EndLink();
  void DoNoBr(bool On);
  void DoWbr();
  void DoMap();
  void DoPage();
  void DoHr();

  // --- blocks (ParserBlocks.cpp) ---
  void DoParagraph(const TSymbolSet& Term);
  void DoHeading(const TSymbolSet& Term);
  void DoDiv(const TSymbolSet& Term);
  void DoCenter(const TSymbolSet& Term);
  void DoPre(const TSymbolSet& Term);
  void DoList(const TSymbolSet& Term);
  void DoListItem(TListState& List, const TSymbolSet& Term);
  void MoveAutoBottomMargin(TBlock* List);

  // --- tables (ParserTables.cpp) ---
  void DoTable(const TSymbolSet& Term);
  void DoRow(ThtmlTable* Table, TRowState& Row);
  void DoCell(ThtmlTable* Table, TRowState& Row, const TSymbolSet& CellTerm);
  void DoCaption(ThtmlTable* Table, const TSymbolSet& CellTerm);

  // --- forms (ParserForms.cpp) ---
  void DoForm(const TSymbolSet& Term);
  void DoInput();
  void DoSelect();
  void DoTextArea();
  ThtmlForm* CurrentForm();
  void AddControl(std::unique_ptr<TFormControlObj> Control, int SourceIndex, const TAttributeList& A);

  // --- the head and other elements that build nothing (ParserHead.cpp) ---
  void DoTitle();
  void DoBodyTag();
  void DoBase();
  void DoLink();
  void LoadStyleSheet(const std::string& Href);
  void DoStyle();
  void DoMeta();
  void DoBgSound();
  void DoScript();

  TSectionList& FDoc;
  const THtmlParseHandlers& FHandlers;
  THtmlParseResult FResult;
  THtmlScanner FScanner;

  TPropStack FStack;
  std::vector<TRecipe> FRecipes;   // beside FStack, one per set
  int FSerial = 0;
  // How many more sets may be built again after end tags out of order. A page that
  // keeps closing deep elements under long stacks could otherwise make the work
  // grow with the square of its length; past the budget the sets above a closed
  // one are closed with it.
  size_t FRebuildBudget = 0;

  std::unique_ptr<TBodyBlock> FBody;   // added to the document at the end
  bool FBodyTagSeen = false;
  std::vector<TCellBasic*> FCells;     // where pieces go; the innermost last
  std::unique_ptr<TSection> FSection;
  std::vector<TPendingTable> FPendingTables;
  std::shared_ptr<TUrlTarget> FLink;   // the open link
  int FLinkNo = 0;
  ThtmlForm* FForm = nullptr;
  int FBaseFontSize = 3;
  int FListLevel = 0;
  int FTableDepth = 0;
  int FDepth = 0;
  bool FNoBreak = false;
  bool FPre = false;
};

} // namespace sumtrace
