#pragma once
// Builds documents in code the way the parser does while it reads: a property stack
// over the style list, the body block, sections that receive text with source
// positions, blocks, list items, rules, images, links and tables, each added to the
// cell it belongs to. Tests of the document and of the parser use it.

#include <memory>
#include <string>
#include <vector>

#include "htmlview/htmlview.h"

namespace sumtrace::test {

inline TStyleDefaults TestStyleDefaults() {
  TStyleDefaults D;
  D.DefFontName = "Arial";
  D.DefFontSize = 12;
  D.DefFontColor = clBlack;
  D.MarginWidth = 10;
  D.MarginHeight = 5;
  return D;
}

class THtmlDocBuilder {
public:
  explicit THtmlDocBuilder(TSectionList& Doc, const TStyleDefaults& Defaults = TestStyleDefaults()) : FDoc(Doc) {
    Doc.Styles().Initialize(Defaults);
    Doc.Background = clWhite;
    FStack.Push(Doc.Styles().DefaultProps());
    FCells.push_back(&Doc);
  }

  TSectionList& Doc() { return FDoc; }
  TPropStack& Stack() { return FStack; }
  TProperties& Top() { return FStack.Last(); }
  TCellBasic* Cell() { return FCells.back(); }

  // Pushes an element's properties (Style: its STYLE attribute).
  TProperties& Push(const std::string& Tag, const std::string& Style = "", const std::string& Class = "",
                    const std::string& ID = "", const std::string& Pseudo = "") {
    std::unique_ptr<TProperties> Attr;
    if (!Style.empty()) Attr = ParseStyleAttribute(Style, &FDoc.Styles());
    FStack.Push(FDoc.Styles().ElementProps(FStack, Tag, Class, ID, Pseudo, "", Attr.get()));
    return FStack.Last();
  }
  void Pop() { FStack.Pop(); }

  TBodyBlock* Body(const std::string& Style = "") {
    Push("body", Style);
    auto B = std::make_unique<TBodyBlock>(Cell(), Top());
    TBodyBlock* Body = B.get();
    FDoc.Add(std::move(B));
    FCells.push_back(&Body->MyCell);
    return Body;
  }

  // The current section, created when text arrives.
  TSection* Section() {
    if (!FSection) {
      FSection = FPre ? std::make_unique<TPreFormated>(Cell(), Top()) : std::make_unique<TSection>(Cell(), Top());
      if (FLink) FSection->ChangeFont(Top(), FLink);
    }
    return FSection.get();
  }
  THtmlDocBuilder& Text(const std::string& S) {
    Section()->AddText(S, FSource);
    FSource += static_cast<int>(S.size());
    return *this;
  }
  TSection* EndSection() {
    if (!FSection) return nullptr;
    TSection* S = FSection.get();
    FSection->Finish();
    return Cell()->Add(std::move(FSection)) ? S : nullptr;
  }
  void SetPre(bool Pre) {
    EndSection();
    FPre = Pre;
  }

  // A block element (P, DIV, UL ...) holding what follows until CloseBlock().
  template <class TB = TBlock, class... Args>
  TB* OpenBlock(const std::string& Tag, const std::string& Style = "", Args&&... Extra) {
    EndSection();
    Push(Tag, Style);
    auto B = std::make_unique<TB>(Cell(), Top(), std::forward<Args>(Extra)...);
    TB* Block = B.get();
    Cell()->Add(std::move(B));
    FCells.push_back(&Block->MyCell);
    return Block;
  }
  void CloseBlock() {
    EndSection();
    FCells.pop_back();
    Pop();
  }
  TBlockLI* OpenItem(const TListItemAttrs& A, const std::string& Style = "") {
    return OpenBlock<TBlockLI>("li", Style, A);
  }

  // Inline elements: a new font run.
  void Inline(const std::string& Tag, const std::string& Style = "") {
    Push(Tag, Style);
    if (FSection) FSection->ChangeFont(Top(), FLink);
  }
  void EndInline() {
    Pop();
    if (FSection) FSection->ChangeFont(Top(), FLink);
  }
  void StartLink(const std::string& Url, const std::string& Title = "") {
    auto U = std::make_shared<TUrlTarget>();
    U->Url = Url;
    U->ID = ++FLinkNo;
    FLink = U;
    FStack.Push(FDoc.Styles().ElementProps(FStack, "a", "", "", PseudoLink, Title));
    Section()->ChangeFont(Top(), FLink);
  }
  void EndLink() {
    FLink.reset();
    Pop();
    if (FSection) FSection->ChangeFont(Top());
  }

  THtmlDocBuilder& Br(TClearAttrType Clear = clrNone) {
    if (Clear != clrNone) {
      EndSection();
      Section()->SetClear(Clear);
      return *this;
    }
    Section()->AddBreak(FSource++);
    EndSection();
    return *this;
  }
  TImageObj* Img(const TImageAttrs& A) {
    auto I = std::make_unique<TImageObj>(A);
    return static_cast<TImageObj*>(Section()->AddObject(std::move(I), FSource++));
  }
  THRBlock* Hr(const THRAttrs& A = THRAttrs()) {
    EndSection();
    Push("hr");
    auto B = std::make_unique<THRBlock>(Cell(), Top(), A);
    THRBlock* R = B.get();
    Cell()->Add(std::move(B));
    Pop();
    return R;
  }

  // Tables.
  ThtmlTable* OpenTable(const TTableAttrs& A, const std::string& Style = "") {
    EndSection();
    Push("table", Style);
    auto B = std::make_unique<TTableBlock>(Cell(), Top(), A);
    TTableBlock* T = B.get();
    Cell()->Add(std::move(B));
    FTables.push_back(T->Table());
    return T->Table();
  }
  void Row() { FTables.back()->AddRow(); }
  TCellObj* OpenCell(const TCellAttrs& A = TCellAttrs(), const std::string& Style = "") {
    EndSection();
    Push("td", Style);
    TCellObj* C = FTables.back()->AddCell(A);
    FCells.push_back(&C->Cell);
    return C;
  }
  void CloseCell() {
    EndSection();
    FCells.pop_back();
    Pop();
  }
  void CloseTable() {
    EndSection();
    FTables.pop_back();
    Pop();
  }

  // Ends everything that is open.
  void Finish() {
    EndSection();
    while (FCells.size() > 1) FCells.pop_back();
  }

private:
  TSectionList& FDoc;
  TPropStack FStack;
  std::vector<TCellBasic*> FCells;
  std::vector<ThtmlTable*> FTables;
  std::unique_ptr<TSection> FSection;
  std::shared_ptr<TUrlTarget> FLink;
  int FLinkNo = 0;
  int FSource = 0;
  bool FPre = false;
};

// Lays a document out on a measuring canvas; returns its height.
inline int LayOut(TSectionList& Doc, int Width, int* ScrollWidth = nullptr) {
  TCanvas Canvas;
  int SW = 0;
  const int H = Doc.DoLogic(&Canvas, 0, Width, 400, SW);
  if (ScrollWidth) *ScrollWidth = SW;
  return H;
}

} // namespace sumtrace::test
