// Blocks: paragraphs, headings, divisions, centred parts, preformatted text, lists
// and their items.

#include "htmlview/parse/HtmlParserState.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// What a paragraph may hold: text and inline elements, their end tags, unknown tags.
constexpr TSymbolSet InlineSymbols = {
    syText, syChar, syUnknown, syB, syI, syBR, syEm, syStrong, syU, syCite, syVar, syTT, syCode, syKbd, sySamp,
    syImg, syA, syInput, syTextArea, sySelect, syFont, syBaseFont, sySub, sySup, syBig, sySmall, syMap, syPage,
    syScript, syS, syStrike, syPanel, syNoBr, syWbr, sySpan,
    syBEnd, syIEnd, syEmEnd, syStrongEnd, syUEnd, syCiteEnd, syVarEnd, syTTEnd, syCodeEnd, syKbdEnd, sySampEnd,
    syAEnd, syTextAreaEnd, sySelectEnd, syFontEnd, sySubEnd, sySupEnd, syBigEnd, sySmallEnd, syMapEnd, syScriptEnd,
    sySEnd, syStrikeEnd, syNoBrEnd, sySpanEnd};

// A heading also holds paragraphs and divisions.
constexpr TSymbolSet HeadingSymbols = InlineSymbols + TSymbolSet{syP, syPEnd, syDiv};

// What a list and its items hold besides items: paragraphs, divisions, centred
// parts, forms, tables, nested lists and inline content.
constexpr TSymbolSet ListContentSymbols =
    InlineSymbols + TSymbolSet{syP,  syPEnd, syDiv, syCenter, syForm,    syFormEnd,   syTable,
                               syOL, syUL,   syDir, syMenu,   syDL,      syAddress,   syBlockQuote};

// Preformatted text holds inline content (and its line ends).
constexpr TSymbolSet PreSymbols = InlineSymbols;

} // namespace

void THtmlParser::DoParagraph(const TSymbolSet& Term) {
  EndSection();
  // A run of P tags and P end tags is one paragraph start; the last P's attributes count.
  TAttributeList PAttrs;
  bool Opened = false;
  while (Sy() == syP || Sy() == syPEnd) {
    if (Sy() == syP) {
      PAttrs = Attrs();
      Opened = true;
    }
    Next();
  }
  if (!Opened || TooDeep()) return;   // end tags alone only end the text before them
  const int Serial = PushElement(PAttrs, "p", "", AlignExtra(PAttrs));
  TBlock* Block = OpenBlock();
  RegisterID(Block, PAttrs);
  while (InlineSymbols.Has(Sy())) DoSymbol(Term);
  if (Sy() == syPEnd) Next();
  CloseBlock(Serial);
}

void THtmlParser::DoHeading(const TSymbolSet& Term) {
  const int Level = FScanner.HeadingLevel();
  if (Level < 1 || Level > 6 || TooDeep()) {
    Next();
    return;
  }
  EndSection();
  const TAttributeList HAttrs = Attrs();
  Next();
  std::shared_ptr<TProperties> Extra = AlignExtra(HAttrs);
  if (Sy() == syCenter) {
    // <H1><CENTER>: the heading is centred (the CENTER's end tag is then skipped).
    if (!Extra) Extra = NewExtra();
    Extra->Set(piTextAlign, std::string("center"));
    Next();
  }
  const int Serial = PushElement(HAttrs, "h" + std::to_string(Level), "", Extra);
  TBlock* Block = OpenBlock();
  RegisterID(Block, HAttrs);
  while (HeadingSymbols.Has(Sy())) DoSymbol(Term);
  if (Sy() == syHEnd) Next();
  CloseBlock(Serial);
}

void THtmlParser::DoDiv(const TSymbolSet& Term) {
  if (TooDeep()) {
    Next();
    return;
  }
  EndSection();
  const int Serial = PushElement(Attrs(), "div", "", AlignExtra(Attrs()));
  TBlock* Block = OpenBlock();
  RegisterID(Block, Attrs());
  Next();
  DoBody(Term + syDivEnd);
  if (Sy() == syDivEnd) Next();
  CloseBlock(Serial);
}

void THtmlParser::DoCenter(const TSymbolSet& Term) {
  if (TooDeep()) {
    Next();
    return;
  }
  EndSection();
  const int Serial = PushElement(Attrs(), "center");
  RegisterID(nullptr, Attrs());
  ++FDepth;
  Next();
  DoBody(Term + syCenterEnd);
  if (Sy() == syCenterEnd) Next();
  EndSection();
  --FDepth;
  PopSerial(Serial);
}

void THtmlParser::DoPre(const TSymbolSet& Term) {
  EndSection();
  const int Serial = PushElement(Attrs(), "pre");
  const bool WasPre = FPre;
  FPre = true;
  FScanner.SetPreformatted(true);
  RegisterID(nullptr, Attrs());
  Next();
  // A line end right after the tag only starts the text.
  if (Sy() == syEol) Next();
  for (;;) {
    const TSymbol S = Sy();
    if (S == syEol || S == syP || S == syPEnd) {
      // Each line is a section of its own (an empty line too); a paragraph inside
      // preformatted text is a line end.
      Section();
      EndSection();
      Next();
    } else if (S == syPreEnd) {
      Next();
      break;
    } else if (PreSymbols.Has(S) && !Term.Has(S)) {
      DoSymbol(Term);
    } else {
      break;
    }
  }
  EndSection();
  FPre = WasPre;
  FScanner.SetPreformatted(WasPre);
  PopSerial(Serial);
}

void THtmlParser::DoList(const TSymbolSet& Term) {
  const TSymbol Start = Sy();
  if (TooDeep()) {
    Next();
    return;
  }
  const TSymbol End = EndSymbol(Start);
  TListState List;
  const bool Counts = Start == syOL || Start == syUL || Start == syDir || Start == syMenu;
  switch (Start) {
    case syOL:
      List.Kind = lkOrdered;
      if (const TAttribute* A = Attr(atStart); A && A->Value >= 0) List.Number = A->Value;
      if (const std::string T = Trim(AttrText(atType)); !T.empty()) List.NumberType = T[0];
      break;
    case syUL: case syDir: case syMenu: {
      List.Kind = lkUnordered;
      const std::string T = AttrLower(atType);
      List.Plain = Attr(atPlain) != nullptr || T == "none" || T == "plain";
      break;
    }
    case syDL: List.Kind = lkDefinition; break;
    default: List.Kind = lkLone; break;   // ADDRESS, BLOCKQUOTE
  }
  EndSection();
  const int Serial = PushElement(Attrs(), LowerCase(std::string(TagName(Start))));
  TBlock* Block = OpenBlock();
  RegisterID(Block, Attrs());
  if (Counts) ++FListLevel;
  List.Level = FListLevel;
  Next();
  for (;;) {
    const TSymbol S = Sy();
    if (S == syLI || S == syDD || S == syDT) {
      DoListItem(List, Term);
    } else if (S == End) {
      Next();
      break;
    } else if (ListContentSymbols.Has(S)) {
      DoSymbol(Term);
    } else {
      break;
    }
  }
  if (Counts) --FListLevel;
  CloseBlock(Serial);
  MoveAutoBottomMargin(Block);
}

void THtmlParser::DoListItem(TListState& List, const TSymbolSet& Term) {
  const TSymbol Kind = Sy();
  if (TooDeep()) {
    Next();
    return;
  }
  TListItemAttrs A;
  A.Kind = Kind == syLI ? List.Kind : lkDefinition;
  A.Level = List.Level;
  A.NumberType = List.NumberType;
  A.Plain = List.Plain;
  A.Number = List.Number++;
  EndSection();
  const int Serial = PushElement(Attrs(), Kind == syLI ? "li" : Kind == syDD ? "dd" : "dt");
  TBlockLI* Item = OpenBlock<TBlockLI>(A);
  RegisterID(Item, Attrs());
  Next();
  while (ListContentSymbols.Has(Sy())) DoSymbol(Term);
  CloseBlock(Serial);
}

void THtmlParser::MoveAutoBottomMargin(TBlock* List) {
  // A list's last paragraph does not add its gap inside the list: the list takes it
  // below itself instead.
  const auto& Items = List->MyCell.Items();
  if (Items.empty()) return;
  TSectionBase* Last = Items.back().get();
  if (auto* Item = dynamic_cast<TBlockLI*>(Last)) {
    if (Item->MyCell.Items().empty()) return;
    Last = Item->MyCell.Items().back().get();
  }
  auto* LastBlock = dynamic_cast<TBlock*>(Last);
  if (!LastBlock || IntOf(LastBlock->BoxValues.Margin[2]) != AutoParagraph) return;
  LastBlock->BoxValues.Margin[2] = 0;
  List->BoxValues.Margin[2] = AutoParagraph;
}

} // namespace sumtrace
