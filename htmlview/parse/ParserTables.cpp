// Tables: rows, cells, captions and the content found between cells.

#include <algorithm>

#include "htmlview/parse/HtmlParserState.h"
#include "htmlview/style/Colors.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// Where the content of a cell (and anything between cells) ends.
constexpr TSymbolSet CellEnd = {syTD, syTH, syTR, syCaption, syTREnd, syTDEnd, syTHEnd, syTableEnd};

// A must not be null; every caller checks it first. The text is trimmed before the test, so " 50%
// " counts as a percentage and "50" does not.
bool Percent(const TAttribute* A) {
  const std::string T = Trim(A->Text);
  return !T.empty() && T.back() == '%';
}

// Callers pass the lower-cased value. "center" is taken as a synonym for middle, and any other
// text, including an empty one, gives ANone.
TAlignmentType VAlignOf(const std::string& V) {
  if (V == "top") return ATop;
  if (V == "middle" || V == "center") return AMiddle;
  if (V == "bottom") return ABottom;
  if (V == "baseline") return ABaseline;
  return ANone;
}

} // namespace

void THtmlParser::DoTable(const TSymbolSet& Term) {
  (void)Term;   // a table runs to its own end
  // Only the table tag is skipped. Its rows, cells and content then reach whatever loop encloses
  // it as ordinary symbols.
  if (FTableDepth >= MaxTableNesting || TooDeep()) {
    // Too deep: the tag is ignored and what it holds is read as the content around it.
    Next();
    return;
  }
  EndSection();
  TTableAttrs TA;
  // A bare BORDER with no value means a border of 1, and a negative number becomes 0.
  if (const TAttribute* A = Attr(atBorder)) TA.Border = A->Text.empty() ? 1 : std::max(0, A->Value);
  if (const TAttribute* A = Attr(atCellPadding)) TA.CellPadding = std::clamp(A->Value, 0, 200);
  if (const TAttribute* A = Attr(atCellSpacing)) TA.CellSpacing = std::clamp(A->Value, 0, 200);
  // A zero or negative width leaves the width unset. A percentage is capped at 100 (for example,
  // "150%" gives 100); pixel widths are not capped.
  if (const TAttribute* A = Attr(atWidth); A && A->Value > 0) {
    TA.WidthPercent = Percent(A);
    TA.Width = TA.WidthPercent ? std::min(A->Value, 100) : A->Value;
  }
  // Percentage heights are dropped; only pixel heights are kept.
  if (const TAttribute* A = Attr(atHeight); A && A->Value > 0 && !Percent(A)) TA.Height = A->Value;
  const std::string Align = AttrLower(atAlign);
  if (Align == "left") TA.Align = ALeft;
  else if (Align == "center" || Align == "middle") TA.Align = ACenter;
  else if (Align == "right") TA.Align = ARight;
  else {
    // Without its own alignment a table follows the text around it.
    const TAlignmentType Around = Top().GetTextAlign();
    // Only a centred or right-aligned surrounding text passes its alignment to the table. Left or
    // none leaves TA.Align at its default.
    if (Around == ACenter || Around == ARight) TA.Align = Around;
  }
  TColor C;
  if (const TAttribute* A = Attr(atBgColor); A && ColorFromString(A->Text, false, C)) TA.BgColor = C;
  if (const TAttribute* A = Attr(atBorderColor); A && ColorFromString(A->Text, false, C)) TA.BorderColor = C;
  if (const TAttribute* A = Attr(atBorderColorLight); A && ColorFromString(A->Text, false, C)) TA.BorderColorLight = C;
  if (const TAttribute* A = Attr(atBorderColorDark); A && ColorFromString(A->Text, false, C)) TA.BorderColorDark = C;
  TA.Background = Trim(AttrText(atBackground));

  // These are restored after the table, so a list, NOBR or form left open inside it does not carry
  // on past it.
  const int ListLevel = FListLevel;
  const bool NoBreak = FNoBreak;
  ThtmlForm* Form = FForm;
  const int Serial = PushElement(Attrs(), "table");
  // This is read after PushElement, so the float comes from the table's own style.
  TA.Float = Top().GetFloat();
  auto Block = std::make_unique<TTableBlock>(Cell(), Top(), TA);
  ThtmlTable* Table = Block->Table();
  RegisterID(Block.get(), Attrs());
  // The block is parked together with the cell that was current before the table, and is added to
  // that cell only at the end. Content met between cells is added to that cell first, so it comes
  // out before the table.
  FPendingTables.push_back({Cell(), std::move(Block)});
  ++FTableDepth;
  ++FDepth;

  TRowState Row;
  Next();
  bool Done = false;
  while (!Done) {
    switch (Sy()) {
      // If the text ends without a table end tag, the table still closes through the same cleanup
      // below.
      case syEof: Done = true; break;
      case syTableEnd:
        Next();
        Done = true;
        break;
      case syTR: DoRow(Table, Row); break;
      // A row end closes what the row opened and resets the row state, so later cells do not
      // inherit its ALIGN or VALIGN.
      case syTREnd:
        PopFrom(Row.Serial);
        Row = TRowState();
        Next();
        break;
      case syTD: case syTH: DoCell(Table, Row, CellEnd); break;
      case syCaption: DoCaption(Table, CellEnd); break;
      // Cell end tags outside a cell are skipped.
      case syTDEnd: case syTHEnd: Next(); break;
      default:
        // Content between cells belongs to the cell around the table, before it.
        DoBody(CellEnd);
        EndSection();
        break;
    }
  }

  EndSection();
  PopFrom(Serial);
  FListLevel = ListLevel;
  FNoBreak = NoBreak;
  FForm = Form;
  --FTableDepth;
  --FDepth;
  // Nested tables push and pop their own entries before this point, so the last entry belongs to
  // this table.
  TPendingTable P = std::move(FPendingTables.back());
  FPendingTables.pop_back();
  P.Cell->Add(std::move(P.Block));
}

// A new row first closes everything opened since the previous row began, so a TR without a closing
// tag still ends the row before it.
void THtmlParser::DoRow(ThtmlTable* Table, TRowState& Row) {
  EndSection();
  PopFrom(Row.Serial);
  Row = TRowState();
  Row.Align = AttrLower(atAlign);
  Row.VAlign = VAlignOf(AttrLower(atVAlign));
  // Bg stays clNone when BGCOLOR is missing or cannot be parsed.
  TColor Bg = clNone, C;
  if (const TAttribute* A = Attr(atBgColor); A && ColorFromString(A->Text, false, C)) Bg = C;
  Row.Serial = PushElement(Attrs(), "tr");
  Table->AddRow(Row.VAlign, Bg);
  Next();
}

void THtmlParser::DoCell(ThtmlTable* Table, TRowState& Row, const TSymbolSet& CellTerm) {
  const bool Header = Sy() == syTH;
  EndSection();
  TCellAttrs CA;
  // Spans are clamped to 1..1000, so COLSPAN=0 counts as 1.
  if (const TAttribute* A = Attr(atColSpan)) CA.ColSpan = std::clamp(A->Value, 1, 1000);
  if (const TAttribute* A = Attr(atRowSpan)) CA.RowSpan = std::clamp(A->Value, 1, 1000);
  if (const TAttribute* A = Attr(atWidth); A && A->Value > 0) {
    CA.WidthPercent = Percent(A);
    CA.Width = CA.WidthPercent ? std::min(A->Value, 100) : A->Value;
  }
  if (const TAttribute* A = Attr(atHeight); A && A->Value > 0 && !Percent(A)) CA.Height = A->Value;
  // A cell's own VALIGN wins even when it is unrecognised, which gives ANone rather than the row's
  // value.
  CA.VAlign = Attr(atVAlign) ? VAlignOf(AttrLower(atVAlign)) : Row.VAlign;
  TColor C;
  if (const TAttribute* A = Attr(atBgColor); A && ColorFromString(A->Text, false, C)) CA.BgColor = C;
  CA.Background = Trim(AttrText(atBackground));
  CA.NoWrap = Attr(atNoWrap) != nullptr;

  // The cell's ALIGN, else its row's; without either (and without a style) a
  // header cell is centred and a data cell left-aligned.
  std::shared_ptr<TProperties> Extra = AlignExtra(Attrs());
  // The row's ALIGN is wrapped as a one-attribute list and used only when the cell yields no
  // alignment of its own.
  if (!Extra && !Row.Align.empty()) {
    TAttributeList RowAlign;
    RowAlign.Add(atAlign)->Text = Row.Align;
    Extra = AlignExtra(RowAlign);
  }
  const int Serial = PushElement(Attrs(), Header ? "th" : "td", "", Extra);
  // The default alignment goes both into the element's recipe and into the current style. That way
  // it applies to this cell's content now and stays recorded with the element.
  if (Serial && Top().GetTextAlign() == ANone) {
    TRecipe& R = FRecipes.back();
    if (!R.Extra) R.Extra = NewExtra();
    R.Extra->Set(piTextAlign, std::string(Header ? "center" : "left"));
    Top().Set(piTextAlign, std::string(Header ? "center" : "left"));
  }
  TCellObj* Cell = Table->AddCell(CA);
  // FCells is a stack, and content read by DoBody goes into its top cell. Popping it afterwards
  // returns control to the enclosing cell.
  FCells.push_back(&Cell->Cell);
  RegisterID(nullptr, Attrs());
  Next();
  DoBody(CellTerm);
  EndSection();
  FCells.pop_back();
  // What was opened in the cell ends with it.
  PopFrom(Serial);
  // Only the cell's own end tag is consumed. A following TD, TR or table end is left for the table
  // loop.
  if (Sy() == syTDEnd || Sy() == syTHEnd) Next();
}

void THtmlParser::DoCaption(ThtmlTable* Table, const TSymbolSet& CellTerm) {
  EndSection();
  // ALIGN="bottom" places the caption below the table; any other value places it above.
  TCellObj* Caption = Table->SetCaption(AttrLower(atAlign) == "bottom");
  const int Serial = PushElement(Attrs(), "caption");
  FCells.push_back(&Caption->Cell);
  RegisterID(nullptr, Attrs());
  Next();
  // A caption also ends at its own end tag, in addition to everything that ends a cell.
  DoBody(CellTerm + syCaptionEnd);
  EndSection();
  FCells.pop_back();
  PopFrom(Serial);
  if (Sy() == syCaptionEnd) Next();
}

} // namespace sumtrace
