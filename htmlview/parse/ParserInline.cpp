// Inline content: text, the tags that change the font, links, line breaks, images,
// panels, image maps, no-break runs, page breaks and rules.

#include <algorithm>

#include "htmlview/parse/HtmlParserState.h"
#include "htmlview/style/Colors.h"
#include "htmlview/style/Units.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// Trimmed first, so "50 %" and "50%" both count as a percentage.
bool EndsWithPercent(const std::string& S) {
  const std::string T = Trim(S);
  return !T.empty() && T.back() == '%';
}

// Recipes store the lower-case tag name, so PopTag matches what DoInlineStart pushed.
std::string LowerTag(TSymbol Sy) { return LowerCase(std::string(TagName(Sy))); }

} // namespace

// The token's index goes with its text so positions in the section map back to the source.
void THtmlParser::DoText() {
  const TTokenObj& T = FScanner.Token();
  Section()->AddText(T.S(), T.I());
  Next();
}

// The serial is not kept: the set is closed by tag name in DoInlineEnd, and NewFontRun lets the
// open section use the new properties.
void THtmlParser::DoInlineStart() {
  PushElement(Attrs(), LowerTag(Sy()));
  RegisterID(nullptr, Attrs());
  NewFontRun();
  Next();
}

void THtmlParser::DoInlineEnd() {
  // The end symbol is mapped to its start tag and the nearest open set of that tag is closed,
  // rebuilding the sets above it. So in "<b><i>x</b>y" the text "y" is still italic; syFontEnd
  // closes "font".
  PopTag(LowerTag(StartSymbol(Sy())));
  NewFontRun();
  Next();
}

void THtmlParser::DoFont(bool Base) {
  auto Extra = NewExtra();
  if (const TAttribute* Size = Attr(atSize); Size && !Trim(Size->Text).empty()) {
    const std::string T = Trim(Size->Text);
    // A leading sign makes the size relative to FBaseFontSize: with base 3, "+2" gives 5, while
    // "-5" gives -2 and is clamped to 1. Absolute sizes are clamped too, so "9" gives 7.
    int N = T[0] == '+' || T[0] == '-' ? FBaseFontSize + Size->Value : Size->Value;
    N = std::clamp(N, 1, 7);
    Extra->Set(piFontSize, HtmlFontSizePt(N, Styles().Defaults().DefFontSize, FPre));
    // Only BASEFONT moves the base used by later relative sizes.
    if (Base) FBaseFontSize = N;
  }
  TColor C;
  if (const TAttribute* Color = Attr(atColor); Color && ColorFromString(Color->Text, false, C))
    Extra->Set(piColor, static_cast<int>(C));
  if (const TAttribute* Face = Attr(atFace); Face && !Base && !Trim(Face->Text).empty())
    Extra->Set(piFontFamily, Trim(Face->Text));
  int CharSet = -1;
  if (const TAttribute* CS = Attr(atCharSet); CS && !Trim(CS->Text).empty()) {
    const std::string T = Trim(CS->Text);
    // A number is used directly, clamped to 0..255; a name goes through MetaCharSet, and a
    // negative result leaves the charset unchanged.
    if (std::all_of(T.begin(), T.end(), [](char Ch) { return Ch >= '0' && Ch <= '9'; })) {
      CharSet = std::clamp(CS->Value, 0, 255);
    } else {
      bool Euc = false;
      CharSet = MetaCharSet(LowerCase(T), Euc);
    }
  }
  if (!Base) {
    // The set is closed by </font> through PopTag("font").
    PushElement(Attrs(), "font", "", Extra, CharSet);
    RegisterID(nullptr, Attrs());
  } else {
    // BASEFONT changes the properties in force (and keeps the change if they are
    // built again).
    Top().Merge(*Extra);
    if (CharSet >= 0) Top().SetCharSet(CharSet);
    // The change also goes into the top recipe, so a rebuild after a removal keeps it. Recipe 0 is
    // excluded because it is never rebuilt.
    if (FRecipes.size() > 1) {
      TRecipe& R = FRecipes.back();
      if (R.Extra)
        R.Extra->Merge(*Extra);
      else
        R.Extra = Extra;
      if (CharSet >= 0) R.CharSet = CharSet;
    }
  }
  NewFontRun();
  Next();
}

void THtmlParser::DoBr() {
  // With CLEAR the current section ends, and the next one starts with the clearance. An unknown
  // value, or "none", only ends the section.
  if (Attr(atClear)) {
    const std::string V = AttrLower(atClear);
    const TClearAttrType Clear = V == "left" ? clrLeft : V == "right" ? clrRight : V == "all" || V == "both" ? clrAll : clrNone;
    EndSection();
    if (Clear != clrNone) Section()->SetClear(Clear);
  } else {
    // Without CLEAR a break is recorded at its source index, and the next text starts a new
    // section.
    Section()->AddBreak(FScanner.SymbolIndex());
    EndSection();
  }
  Next();
}

void THtmlParser::DoImg() {
  TImageAttrs IA;
  IA.Src = Trim(AttrText(atSrc));
  IA.Alt = AttrText(atAlt);
  IA.Title = AttrText(atTitle);
  IA.Name = Trim(AttrText(atName));
  // The name is upper-cased and a leading '#' dropped, matching the names DoMap stores: for
  // example, "#nav" becomes "NAV".
  IA.UseMap = UpperCase(Trim(AttrText(atUseMap)));
  if (!IA.UseMap.empty() && IA.UseMap[0] == '#') IA.UseMap.erase(0, 1);
  const std::string Align = AttrLower(atAlign);
  if (Align == "top") IA.Align = ATop;
  else if (Align == "middle" || Align == "absmiddle") IA.Align = AMiddle;
  else if (Align == "left") IA.Align = ALeft;
  else if (Align == "right") IA.Align = ARight;
  else IA.Align = ABottom;
  if (const TAttribute* W = Attr(atWidth); W && W->Value > 0) {
    IA.Width = W->Value;
    IA.WidthPercent = EndsWithPercent(W->Text);
  }
  // A percentage height is ignored, while a percentage width is kept and marked.
  if (const TAttribute* H = Attr(atHeight); H && H->Value > 0 && !EndsWithPercent(H->Text)) IA.Height = H->Value;
  if (const TAttribute* A = Attr(atHSpace)) IA.HSpace = A->Value;
  if (const TAttribute* A = Attr(atVSpace)) IA.VSpace = A->Value;
  if (const TAttribute* A = Attr(atBorder)) IA.Border = std::max(0, A->Value);
  IA.Transp = Attr(atTransp) != nullptr;
  IA.IsMap = Attr(atIsMap) != nullptr;
  IA.Active = Attr(atActive) != nullptr;

  // The "img" set is pushed so style sheets can affect the picture, then popped at once because
  // IMG has no content.
  const int Serial = PushElement(Attrs(), "img");
  // Without an ALIGN a style sheet may float the picture.
  if (Align.empty() && Top().GetFloat() != ANone) IA.Align = Top().GetFloat();
  auto* Image = static_cast<TImageObj*>(Section()->AddObject(std::make_unique<TImageObj>(IA), FScanner.SymbolIndex()));
  // NAME is registered as an ID as well, besides any ID attribute.
  if (!IA.Name.empty()) FDoc.AddID(IA.Name, Image);
  RegisterID(Image, Attrs());
  PopSerial(Serial);
  Next();
}

void THtmlParser::DoPanel() {
  const TAttribute* W = Attr(atWidth);
  const TAttribute* H = Attr(atHeight);
  const std::string Align = AttrLower(atAlign);
  const TAlignmentType VAlign = Align == "top" ? ATop : Align == "middle" || Align == "absmiddle" ? AMiddle : ABottom;
  // A missing or non-positive size gives 100, and sizes are capped at 4000; only "left" and
  // "right" make the panel float.
  auto Panel = std::make_unique<TPanelObj>(W && W->Value > 0 ? std::min(W->Value, 4000) : 100,
                                           H && H->Value > 0 ? std::min(H->Value, 4000) : 100, VAlign);
  if (Align == "left") Panel->Floating = ALeft;
  if (Align == "right") Panel->Floating = ARight;
  Panel->Name = AttrText(atName);
  Panel->Type = AttrText(atType);
  Panel->Src = AttrText(atSrc);
  Panel->Title = AttrText(atTitle);
  const int Serial = PushElement(Attrs(), "panel");
  TInlineObject* P = Section()->AddObject(std::move(Panel), FScanner.SymbolIndex());
  RegisterID(P, Attrs());
  PopSerial(Serial);
  Next();
}

void THtmlParser::DoAnchor() {
  if (const TAttribute* Href = Attr(atHref)) {
    // Links do not nest: a new HREF first ends the open one. Link IDs count up from 1 across the
    // document.
    if (FLink) EndLink();
    auto Link = std::make_shared<TUrlTarget>();
    Link->Url = Trim(Href->Text);
    Link->Target = Trim(AttrText(atTarget));
    Link->ID = ++FLinkNo;
    FLink = std::move(Link);
    PushElement(Attrs(), "a", PseudoLink);
  } else {
    PushElement(Attrs(), "a");
  }
  if (const TAttribute* Name = Attr(atName)) {
    std::string N = Trim(Name->Text);
    // A leading '#' is removed and the name upper-cased before it becomes an anchor.
    if (!N.empty() && N[0] == '#') N.erase(0, 1);
    if (!N.empty()) Section()->AddAnchor(UpperCase(N));
  }
  RegisterID(nullptr, Attrs());
  NewFontRun();
  Next();
}

void THtmlParser::EndLink() {
  // Closes the open link, or an A NAME.
  FLink.reset();
  PopTag("a");
}

void THtmlParser::DoNoBr(bool On) {
  FNoBreak = On;
  // FNoBreak applies to sections made later; the open section changes now unless it is
  // preformatted.
  if (FSection && !FSection->Preformatted()) FSection->SetNoBreak(On);
  Next();
}

void THtmlParser::DoWbr() {
  // Only inside NOBR and outside PRE: elsewhere a line may already end at a space.
  if (FNoBreak && !FPre) {
    // A space where the line may end, although the run around it may not.
    TSection* S = Section();
    S->SetNoBreak(false);
    S->AddChar(' ', FScanner.SymbolIndex(), true);
    S->SetNoBreak(true);
  }
  Next();
}

void THtmlParser::DoMap() {
  // The name is upper-cased to match IMG USEMAP values.
  auto Map = std::make_unique<TMapItem>(UpperCase(Trim(AttrText(atName))));
  Next();
  // A map that is not ended before three other symbols (or the end of the text)
  // is dropped; the third of them is left to the caller.
  int Foreign = 0;
  for (;;) {
    switch (Sy()) {
      case syArea:
        Map->AddArea(AttrLower(atShape), AttrText(atCoords), Trim(AttrText(atHref)), Trim(AttrText(atTarget)),
                     Attr(atNoHref) != nullptr);
        Next();
        break;
      case syText:
      case syChar:
        Next();
        break;
      case syMapEnd:
        FDoc.AddMap(std::move(Map));
        Next();
        return;
      case syEof:
        return;
      default:
        if (++Foreign >= 3) return;
        Next();
        break;
    }
  }
}

void THtmlParser::DoPage() {
  EndSection();
  // The page break goes into the current cell as a block of its own, after the open section.
  Cell()->Add(std::make_unique<TPage>(Cell()));
  Next();
}

void THtmlParser::DoHr() {
  EndSection();
  THRAttrs HA;
  // SIZE is clamped to 1..20. A percentage WIDTH is capped at 100, so "150%" gives 100 percent,
  // while pixel widths are not capped.
  if (const TAttribute* Size = Attr(atSize); Size && Size->Value > 0) HA.Size = std::clamp(Size->Value, 1, 20);
  if (const TAttribute* W = Attr(atWidth); W && W->Value > 0) {
    HA.WidthPercent = EndsWithPercent(W->Text);
    HA.Width = HA.WidthPercent ? std::min(W->Value, 100) : W->Value;
  }
  const std::string Align = AttrLower(atAlign);
  if (Align == "left") HA.Align = ALeft;
  else if (Align == "right") HA.Align = ARight;
  else if (Align == "center" || Align == "middle") HA.Align = ACenter;
  HA.NoShade = Attr(atNoShade) != nullptr;
  TColor C;
  if (const TAttribute* Color = Attr(atColor); Color && ColorFromString(Color->Text, false, C)) HA.Color = C;
  const int Serial = PushElement(Attrs(), "hr");
  auto Rule = std::make_unique<THRBlock>(Cell(), Top(), HA);
  RegisterID(Rule.get(), Attrs());
  // The rule is added directly to the current cell rather than to a section, which is why the
  // section was ended first.
  Cell()->Add(std::move(Rule));
  PopSerial(Serial);
  Next();
}

} // namespace sumtrace
