// The parser's entry points, its property stack, the sections it fills and the
// dispatch of the body loop.

#include <algorithm>

#include "htmlview/parse/HtmlParserState.h"
#include "htmlview/style/Colors.h"
#include "platform/core/CodePage.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

THtmlParseResult ParseHtmlText(const std::string& Text, TSectionList& Document, const THtmlParseHandlers& Handlers) {
  THtmlParser Parser(Document, Handlers);
  return Parser.ParseHtml(Text);
}

void ParsePlainText(const std::string& Text, TSectionList& Document) {
  const THtmlParseHandlers None;
  THtmlParser Parser(Document, None);
  Parser.ParsePlain(Text);
}

THtmlParser::THtmlParser(TSectionList& Doc, const THtmlParseHandlers& Handlers) : FDoc(Doc), FHandlers(Handlers) {
  // A document whose style list was never built gets the viewer's defaults.
  if (!Styles().Find("default")) Styles().Initialize(TStyleDefaults());
  FScanner.OnInclude = Handlers.OnInclude;
  FScanner.CurrentCodePage = [this] { return CharSetToCodePage(Top().CharSet); };
  if (Handlers.OnProgress) FScanner.SetProgress(Handlers.OnProgress, Doc.ProgressStart);
}

THtmlParseResult THtmlParser::ParseHtml(const std::string& Text) {
  FScanner.Open(Text);
  // The budget caps how many sets RemoveSet and ReplaceSet may rebuild over the whole parse; for
  // example, an 80,000-byte text allows 10000 + 10000 = 20,000 rebuilds. Once it is spent, the
  // sets above a removed or replaced one are not restored, which bounds the work on deeply
  // misnested markup.
  FRebuildBudget = 10000 + Text.size() / 8;
  // Index 0 holds the default properties, and FRecipes gets an empty recipe at the same index, so
  // FStack[I] is always built from FRecipes[I]. The pop loops stop above index 0, so it is never
  // closed.
  FStack.Push(Styles().DefaultProps());
  FRecipes.emplace_back();
  // A page in 7-bit JIS has been turned into Shift-JIS.
  if (FScanner.ConvertedFromJis()) FStack[0].SetCharSet(128);
  // The body set (index 1) is pushed before any symbol is read, so a later BODY tag or style sheet
  // replaces it through ReplaceSet instead of stacking a second one.
  MakeBody(nullptr);
  try {
    Next();
    // An empty terminator set means the loop runs until syEof.
    DoBody({});
  } catch (const std::exception&) {
    // Whatever else goes wrong ends the parse too; what was built stays.
  }
  // Finish also runs after an exception, so the sections built so far still reach the document.
  Finish();
  return std::move(FResult);
}

// ParsePlain pushes a "pre" set and sets FPre, so every section made here is a TPreFormated one.
void THtmlParser::ParsePlain(const std::string& Text) {
  FScanner.Open(Text);
  FStack.Push(Styles().DefaultProps());
  FRecipes.emplace_back();
  MakeBody(nullptr);
  TRecipe Pre;
  Pre.Tag = "pre";
  Push(std::move(Pre));
  FPre = true;
  try {
    // The plain scanner yields only text, line ends and the end of text; any other symbol is
    // skipped.
    for (TSymbol S = FScanner.NextPlainSymbol(); S != syEof; S = FScanner.NextPlainSymbol()) {
      if (S == syText) {
        Section()->AddText(FScanner.Token().S(), FScanner.Token().I());
      } else if (S == syEol) {
        // Every line is a section of its own, an empty one too.
        Section();
        EndSection();
      }
    }
  } catch (const std::exception&) {
  }
  Finish();
}

// EndSection must come first, so the last open section goes into its cell before pending tables
// and the body are handed on.
void THtmlParser::Finish() {
  EndSection();
  // Tables still open are added inside out, each to the cell around it.
  while (!FPendingTables.empty()) {
    // The back of FPendingTables is the innermost table, so it is added to its cell before any
    // outer pending table that may contain that cell.
    TPendingTable P = std::move(FPendingTables.back());
    FPendingTables.pop_back();
    P.Cell->Add(std::move(P.Block));
  }
  // After this FBody is empty, and the document owns the body block.
  if (FBody) FDoc.Add(std::move(FBody));
  if (Styles().LinksActive()) FDoc.LinksActive = true;
  FCells.clear();
  FLink.reset();
  while (FStack.Count() > 0) FStack.Pop();
  FRecipes.clear();
}

// --- reading ---

TSymbol THtmlParser::Next() {
  try {
    return FScanner.Next();
  } catch (const EParseError&) {
    // The text ended inside a comment: the scanner stands at the end of the text.
    return FScanner.Sy();
  }
}

std::string THtmlParser::AttrText(TAttrSymbol A) const {
  const TAttribute* P = Attr(A);
  return P ? P->Text : std::string();
}

std::string THtmlParser::AttrLower(TAttrSymbol A) const {
  return LowerCase(Trim(AttrText(A)));
}

// --- the property stack ---

std::shared_ptr<TProperties> THtmlParser::AlignExtra(const TAttributeList& A, std::shared_ptr<TProperties> Extra) {
  const TAttribute* Align = A.Find(atAlign);
  if (!Align) return Extra;
  std::string V = LowerCase(Trim(Align->Text));
  if (V == "middle") V = "center";
  if (V != "left" && V != "center" && V != "right" && V != "justify") return Extra;
  if (!Extra) Extra = NewExtra();
  Extra->Set(piTextAlign, V);
  return Extra;
}

// The properties are derived from the sets now on FStack, so a recipe must be built while the
// stack holds exactly the sets below it. A CharSet of -1 means it is inherited.
std::unique_ptr<TProperties> THtmlParser::Build(const TRecipe& R) {
  auto P = Styles().ElementProps(FStack, R.Tag, R.Class, R.ID, R.Pseudo, R.Title, R.Style.get(), R.Extra.get());
  if (R.CharSet >= 0) P->SetCharSet(R.CharSet);
  return P;
}

int THtmlParser::PushElement(const TAttributeList& A, const std::string& Tag, const char* Pseudo,
                             std::shared_ptr<TProperties> Extra, int CharSet) {
  TRecipe R;
  R.Tag = Tag;
  R.Pseudo = Pseudo;
  R.Class = A.TheClass();
  R.ID = A.TheID();
  R.Title = A.TheTitle();
  if (A.Find(atStyle)) R.Style = A.TheStyle(&Styles());
  R.Extra = std::move(Extra);
  R.CharSet = CharSet;
  return Push(std::move(R));
}

int THtmlParser::Push(TRecipe R) {
  // At the cap nothing is pushed and 0 is returned; PopSerial and PopFrom ignore 0, so callers can
  // always hand the result back.
  if (FStack.Count() >= MaxOpenSets) return 0;
  // Serials only increase, so a serial names one pushed set even when the same tag is open several
  // times.
  R.Serial = ++FSerial;
  FStack.Push(Build(R));
  FRecipes.push_back(std::move(R));
  return FRecipes.back().Serial;
}

// RemoveSet closes the set at Index and everything above it. With Rebuild, the sets above are
// pushed again over the new parent chain and keep their serials. Example: with body, b, i open,
// removing b also removes i, then rebuilds i over body: the text stays italic but is no longer
// bold.
void THtmlParser::RemoveSet(size_t Index, bool Rebuild) {
  std::vector<TRecipe> Above(std::make_move_iterator(FRecipes.begin() + static_cast<long>(Index) + 1),
                             std::make_move_iterator(FRecipes.end()));
  while (FStack.Count() > Index) FStack.Pop();
  FRecipes.resize(Index);
  if (!Rebuild || Above.size() > FRebuildBudget) return;
  FRebuildBudget -= Above.size();
  for (TRecipe& R : Above) {
    FStack.Push(Build(R));
    FRecipes.push_back(std::move(R));
  }
}

void THtmlParser::PopSerial(int Serial) {
  // The search runs from the top down and stops at index 1, so the default set is never removed.
  if (Serial == 0) return;
  for (size_t I = FRecipes.size(); I-- > 1;)
    if (FRecipes[I].Serial == Serial) {
      RemoveSet(I, true);
      return;
    }
}

// Unlike PopSerial, PopFrom rebuilds nothing: the set and every set opened after it are closed.
void THtmlParser::PopFrom(int Serial) {
  if (Serial == 0) return;
  for (size_t I = FRecipes.size(); I-- > 1;)
    if (FRecipes[I].Serial == Serial) {
      RemoveSet(I, false);
      return;
    }
}

// The nearest open set with that tag is closed; an end tag with no matching set open changes
// nothing.
void THtmlParser::PopTag(const std::string& Tag) {
  // The body's set (index 1) is never closed by an end tag.
  for (size_t I = FRecipes.size(); I-- > 2;)
    if (FRecipes[I].Tag == Tag) {
      RemoveSet(I, true);
      return;
    }
}

// The replacement gets a fresh serial, so the old serial no longer matches anything. The sets
// above are rebuilt on top of it while the budget lasts.
void THtmlParser::ReplaceSet(size_t Index, TRecipe R) {
  std::vector<TRecipe> Above(std::make_move_iterator(FRecipes.begin() + static_cast<long>(Index) + 1),
                             std::make_move_iterator(FRecipes.end()));
  while (FStack.Count() > Index) FStack.Pop();
  FRecipes.resize(Index);
  R.Serial = ++FSerial;
  FStack.Push(Build(R));
  FRecipes.push_back(std::move(R));
  if (Above.size() > FRebuildBudget) return;
  FRebuildBudget -= Above.size();
  for (TRecipe& A : Above) {
    FStack.Push(Build(A));
    FRecipes.push_back(std::move(A));
  }
}

void THtmlParser::SetCharSetEverywhere(int CharSet) {
  // The sets open now and all that inherit from them later.
  for (size_t I = 0; I < FStack.Count(); ++I) {
    FStack[I].SetCharSet(CharSet);
    if (I > 0) FRecipes[I].CharSet = CharSet;
  }
}

// --- building ---

TSection* THtmlParser::Section() {
  // Sections are made lazily from the current cell and the top properties. Property changes after
  // that reach an open section only through NewFontRun.
  if (!FSection) {
    if (FPre)
      FSection = std::make_unique<TPreFormated>(Cell(), Top());
    else
      FSection = std::make_unique<TSection>(Cell(), Top());
    if (FNoBreak) FSection->SetNoBreak(true);
    // A link or SUB/SUP in force must start a font run of its own, because the section's starting
    // properties carry neither.
    if (FLink || SubSupFromStack() != ANone) NewFontRun();
  }
  return FSection.get();
}

void THtmlParser::EndSection() {
  if (!FSection) return;
  // The section goes into the cell it was made for, which need not be the cell now current.
  TCellBasic* Parent = FSection->ParentCell();
  Parent->Add(std::move(FSection));
}

void THtmlParser::NewFontRun() {
  // With no open section there is nothing to do: the next Section() starts from Top().
  if (FSection) FSection->ChangeFont(Top(), FLink, SubSupFromStack());
}

TAlignmentType THtmlParser::SubSupFromStack() const {
  // SUB and SUP move their text until their end, whatever is opened inside them.
  for (size_t I = FRecipes.size(); I-- > 2;) {
    if (FRecipes[I].Tag == "sub") return ABottom;
    if (FRecipes[I].Tag == "sup") return ATop;
  }
  return ANone;
}

void THtmlParser::RegisterID(TIDObject* Obj, const TAttributeList& A) {
  const TAttribute* ID = A.Find(atID);
  // A blank ID is ignored. Without an object the ID becomes an anchor at the current place in the
  // text, opening a section if none is open.
  if (!ID || Trim(ID->Text).empty()) return;
  if (Obj)
    FDoc.AddID(Trim(ID->Text), Obj);
  else
    Section()->AddAnchor(Trim(ID->Text));
}

void THtmlParser::CloseBlock(int Serial) {
  // The section is ended before the block's cell is popped, so it lands in that block. FCells[0],
  // the body cell, is never popped.
  EndSection();
  if (FCells.size() > 1) FCells.pop_back();
  --FDepth;
  PopSerial(Serial);
}

void THtmlParser::MakeBody(const TAttributeList* A) {
  TRecipe R;
  R.Tag = "body";
  if (A) {
    auto Extra = NewExtra();
    TColor C;
    if (const TAttribute* T = A->Find(atText); T && ColorFromString(T->Text, false, C))
      Extra->Set(piColor, static_cast<int>(C));
    if (const TAttribute* M = A->Find(atMarginWidth)) {
      // For example, MARGINWIDTH=500 gives left and right margins of 200.
      const int V = std::clamp(M->Value, 0, 200);
      Extra->Set(piMarginLeft, V);
      Extra->Set(piMarginRight, V);
    }
    if (const TAttribute* M = A->Find(atMarginHeight)) {
      const int V = std::clamp(M->Value, 0, 200);
      Extra->Set(piMarginTop, V);
      Extra->Set(piMarginBottom, V);
    }
    if (const TAttribute* B = A->Find(atBackground); B && !Trim(B->Text).empty())
      Extra->Set(piBackgroundImage, "url(" + Trim(B->Text) + ")");
    if (const TAttribute* B = A->Find(atBgColor); B && ColorFromString(B->Text, false, C))
      Extra->Set(piBackgroundColor, static_cast<int>(C));
    R.Class = A->TheClass();
    R.ID = A->TheID();
    R.Title = A->TheTitle();
    if (A->Find(atStyle)) R.Style = A->TheStyle(&Styles());
    R.Extra = std::move(Extra);
  }
  // A BODY tag or style sheet after the start replaces the body set, and the sets above it are
  // rebuilt over it; otherwise this is the first push.
  if (FStack.Count() > 1)
    ReplaceSet(1, std::move(R));
  else
    Push(std::move(R));
  FSection.reset();   // empty: nothing is lost
  // The body block takes its properties from FStack[1]. Any earlier body block is dropped, which
  // is why callers check BodyStillEmpty first.
  FBody = std::make_unique<TBodyBlock>(&FDoc, FStack[1]);
  if (FCells.empty())
    FCells.push_back(&FBody->MyCell);
  else
    FCells[0] = &FBody->MyCell;
  // The page's background belongs to the document, which paints it under
  // everything (the body's margins too).
  if (FBody->BgColor != clNone) {
    FDoc.Background = FBody->BgColor;
    FBody->BgColor = clNone;
  }
  if (!FBody->BgImage.Src().empty()) {
    FDoc.BackgroundImageUrl = FBody->BgImage.Src();
    FBody->BgImage.Reset({});
  }
}

// True only while nothing has been added: no items, an empty or absent section, only the body cell
// open, and no table open or pending.
bool THtmlParser::BodyStillEmpty() const {
  return FBody && FBody->MyCell.Items().empty() && (!FSection || FSection->IsEmpty()) && FCells.size() == 1 &&
         FTableDepth == 0 && FPendingTables.empty();
}

// --- the body loop ---

void THtmlParser::DoBody(const TSymbolSet& Term) {
  while (Sy() != syEof && !Term.Has(Sy())) DoSymbol(Term);
}

// Each branch must move the scanner past at least one symbol, or DoBody would see the same symbol
// forever. Block handlers get Term so they can stop at an end tag of an enclosing element and
// leave it to that element.
void THtmlParser::DoSymbol(const TSymbolSet& Term) {
  switch (Sy()) {
    case syText: DoText(); break;
    case syTitle: DoTitle(); break;
    case syBody: DoBodyTag(); break;
    case syP: case syPEnd: DoParagraph(Term); break;
    case syH: DoHeading(Term); break;
    case syB: case syI: case syEm: case syStrong: case syU: case syCite: case syVar: case syTT: case syCode:
    case syKbd: case sySamp: case syS: case syStrike: case sySpan: case sySub: case sySup: case syBig: case sySmall:
      DoInlineStart();
      break;
    case syBEnd: case syIEnd: case syEmEnd: case syStrongEnd: case syUEnd: case syCiteEnd: case syVarEnd:
    case syTTEnd: case syCodeEnd: case syKbdEnd: case sySampEnd: case sySEnd: case syStrikeEnd: case sySpanEnd:
    case sySubEnd: case sySupEnd: case syBigEnd: case sySmallEnd: case syFontEnd:
      DoInlineEnd();
      break;
    case syFont: DoFont(false); break;
    case syBaseFont: DoFont(true); break;
    case syBR: DoBr(); break;
    case syHR: DoHr(); break;
    case syImg: DoImg(); break;
    case syPanel: DoPanel(); break;
    case syA: DoAnchor(); break;
    case syAEnd:
      EndLink();
      NewFontRun();
      Next();
      break;
    case syInput: DoInput(); break;
    case sySelect: DoSelect(); break;
    case syTextArea: DoTextArea(); break;
    case syTable: DoTable(Term); break;
    case syOL: case syUL: case syDir: case syMenu: case syDL: case syAddress: case syBlockQuote: DoList(Term); break;
    case syLI: case syDD: case syDT: {
      // An item outside a list: as if in a list of depth 0.
      TListState Lone;
      Lone.Kind = Sy() == syLI ? lkLone : lkDefinition;
      DoListItem(Lone, Term);
      break;
    }
    case syCenter: DoCenter(Term); break;
    case syDiv: DoDiv(Term); break;
    case syForm: DoForm(Term); break;
    // Controls after this end tag fall back to a shared form from CurrentForm.
    case syFormEnd:
      FForm = nullptr;
      Next();
      break;
    case syPre: DoPre(Term); break;
    case syPage: DoPage(); break;
    case syNoBr: DoNoBr(true); break;
    case syNoBrEnd: DoNoBr(false); break;
    case syWbr: DoWbr(); break;
    case syMap: DoMap(); break;
    case syBase: DoBase(); break;
    case syLink: DoLink(); break;
    case syStyle: DoStyle(); break;
    case syMeta: DoMeta(); break;
    case syBgSound: DoBgSound(); break;
    case syScript: DoScript(); break;
    default:
      // HTML, HEAD, frames, BUTTON, OPTION outside a select, unknown tags, end tags
      // without their element, control characters: skipped.
      Next();
      break;
  }
}

} // namespace sumtrace
