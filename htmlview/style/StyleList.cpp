// The style list: the default sheet, rules, and building an element's properties.

#include "htmlview/style/StyleList.h"

#include "htmlview/style/Units.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

TStyleList::TStyleList() {
  // A new list starts with the built-in sheet for the default settings.
  Initialize(TStyleDefaults());
}

void TStyleList::Clear() {
  FRules.clear();
  FLinksActive = false;
  // Contextual rule numbers start again at 1; Initialize relies on this for its hand-written "p
  // 11pre" key.
  FSequence = 1;
}

TProperties& TStyleList::Rule(const std::string& Key) {
  // Rules are created on first use and bound to this list, so their fonts come from its cache;
  // references stay valid as rules are added, since each lives in its own heap object.
  auto& Slot = FRules[Key];
  if (!Slot) Slot = std::make_unique<TProperties>(this);
  return *Slot;
}

const TProperties* TStyleList::Find(const std::string& Key) const {
  auto It = FRules.find(Key);
  return It == FRules.end() ? nullptr : It->second.get();
}

void TStyleList::Initialize(const TStyleDefaults& D) {
  // Clearing first drops any rules of an earlier page before the default sheet is written again.
  Clear();
  FDefaults = D;
  // Font sizes below 6 points are raised to 6.
  FDefaults.DefFontSize = std::max(6, D.DefFontSize);
  const double Size = FDefaults.DefFontSize;
  const auto Int = [](TColor C) { return static_cast<int>(C); };

  TProperties& Def = Rule("default");
  Def.Props[piFontFamily] = LowerCase(D.DefFontName);
  Def.Props[piFontSize] = Size;
  Def.Props[piFontStyle] = std::string("none");
  Def.Props[piFontWeight] = std::string("normal");
  Def.Props[piTextAlign] = std::string("left");
  Def.Props[piTextDecoration] = std::string("none");
  Def.Props[piTextTransform] = static_cast<int>(txNone);
  Def.Props[piColor] = Int(D.DefFontColor);
  Def.Props[piMarginTop] = D.MarginHeight;
  Def.Props[piMarginBottom] = D.MarginHeight;
  Def.Props[piMarginLeft] = D.MarginWidth;
  Def.Props[piMarginRight] = D.MarginWidth;
  Def.Props[piVisibility] = std::string("visible");
  Def.CharSet = D.CharSet;

  TProperties& Link = Rule("::link");
  Link.Props[piColor] = Int(D.DefHotSpotColor);
  Link.Props[piTextDecoration] = std::string(D.UnderlineLinks ? "underline" : "none");
  Rule("::visited").Props[piColor] = Int(D.DefVisitedLinkColor);
  Rule("::hover").Props[piColor] = Int(D.DefOverLinkColor);
  // An empty "null" rule is created so that it exists even though nothing is set in it.
  Rule("null");

  const std::string Pre = LowerCase(D.DefPreFontName);
  TProperties& PreP = Rule("pre");
  PreP.Props[piFontFamily] = Pre;
  // PRE is ten twelfths of the default size: 12 points gives 10.
  PreP.Props[piFontSize] = Size * 10 / 12;
  PreP.Props[piFontStyle] = std::string("none");
  PreP.Props[piFontWeight] = std::string("normal");
  PreP.Props[piTextDecoration] = std::string("none");

  auto VertMargins = [&](const std::string& Key, TPropValue Top, TPropValue Bottom) {
    TProperties& P = Rule(Key);
    P.Props[piMarginTop] = std::move(Top);
    P.Props[piMarginBottom] = std::move(Bottom);
    // Returned as a reference wrapper so callers can chain .get() to set more values on the same
    // rule.
    return std::ref(P);
  };
  VertMargins("p", AutoParagraph, AutoParagraph);
  // This is the stored form of the contextual selector "pre p" (one ancestor, rule number 1): a
  // paragraph inside PRE gets no top margin.
  Rule("p 11pre").Props[piMarginTop] = 0;
  // Moves the counter past the number used by the hand-written key, so the next contextual rule
  // gets a different number.
  ++FSequence;
  for (const char* L : {"ul", "ol", "menu", "dir"}) {
    TProperties& P = VertMargins(L, AutoParagraph, AutoParagraph);
    P.Props[piMarginLeft] = 35;
    P.Props[piListStyleType] = std::string("blank");
  }
  {
    TProperties& P = VertMargins("dl", 0, 0);
    P.Props[piMarginLeft] = 0;
    P.Props[piListStyleType] = std::string("none");
  }
  VertMargins("dd", 0, 0).get().Props[piMarginLeft] = 40;
  VertMargins("blockquote", AutoParagraph, 14).get().Props[piMarginLeft] = 35;
  for (const char* T : {"code", "tt", "kbd", "samp"}) {
    TProperties& P = Rule(T);
    P.Props[piFontFamily] = Pre;
    P.Props[piFontSize] = std::string("0.833em");
  }
  for (const char* T : {"b", "strong", "th"}) Rule(T).Props[piFontWeight] = std::string("bold");
  for (const char* T : {"sup", "sub"}) Rule(T).Props[piFontSize] = std::string("75%");
  Rule("sup").Props[piVerticalAlign] = std::string("super");
  Rule("sub").Props[piVerticalAlign] = std::string("sub");
  Rule("big").Props[piFontSize] = std::string("1.25em");
  Rule("small").Props[piFontSize] = std::string("0.75em");
  Rule("table").Props[piTextAlign] = std::string("none");
  for (const char* T : {"i", "em", "cite", "var", "address"}) Rule(T).Props[piFontStyle] = std::string("italic");
  Rule("u").Props[piTextDecoration] = std::string("underline");
  for (const char* T : {"s", "strike"}) Rule(T).Props[piTextDecoration] = std::string("line-through");
  for (const char* T : {"center", "caption"}) Rule(T).Props[piTextAlign] = std::string("center");
  for (const char* T : {"input", "select", "textarea"}) {
    TProperties& P = Rule(T);
    // Only "textarea" starts with 't', so it gets the PRE face while input and select get the
    // sans-serif list.
    P.Props[piFontFamily] = std::string(T[0] == 't' ? Pre : "ms sans serif, sans-serif");
    P.Props[piFontSize] = std::string("10pt");
    P.Props[piFontStyle] = std::string("none");
    P.Props[piFontWeight] = std::string("normal");
    P.Props[piTextAlign] = std::string("left");
    P.Props[piTextDecoration] = std::string("none");
    P.Props[piColor] = Int(D.DefFontColor);
  }
  {
    TProperties& P = VertMargins("hr", 10, 10);
    P.Props[piMarginLeft] = 0;
    P.Props[piMarginRight] = 0;
  }
  static const int HeadingSizes[6] = {24, 18, 14, 12, 10, 8};
  for (int H = 0; H < 6; ++H) {
    TProperties& P = VertMargins("h" + std::to_string(H + 1), 19, 19);
    // Headings scale with the default size: at 12 points h1 is 24 and h6 is 8, at 15 points h1 is
    // 30.
    P.Props[piFontSize] = Size * HeadingSizes[H] / 12;
    P.Props[piFontWeight] = std::string("bold");
  }
}

std::string TStyleList::StoredKey(const std::string& Selector) {
  // Contextual selectors ("div p") are stored reversed: "p 1<n>div".
  std::vector<std::string> Parts;
  size_t I = 0;
  // Runs of spaces are skipped, so "div   p" and "div p" give the same parts.
  while (I < Selector.size()) {
    while (I < Selector.size() && Selector[I] == ' ') ++I;
    const size_t Start = I;
    while (I < Selector.size() && Selector[I] != ' ') ++I;
    if (I > Start) Parts.push_back(Selector.substr(Start, I - Start));
  }
  if (Parts.size() <= 1) return Parts.empty() ? std::string() : Parts[0];
  // The ancestor count is capped at 9 so it stays one digit; the rule number follows it, and each
  // call takes a new one, so every contextual selector assigned a property gets its own rule. "div
  // ul li" with number 5 becomes "li 25ul div".
  std::string Key = Parts.back() + ' ' + std::to_string(std::min<size_t>(9, Parts.size() - 1)) +
                    std::to_string(FSequence++);
  // Ancestors are written nearest first, the order MergeContextual matches them in.
  for (size_t K = Parts.size() - 1; K-- > 0;) {
    Key += Parts[K];
    if (K > 0) Key += ' ';
  }
  return Key;
}

void TStyleList::AddModifyProp(const std::string& Selector, const std::string& PropName, const std::string& Value) {
  const std::string Sel = LowerCase(Trim(Selector));
  if (Sel.empty()) return;
  const std::string Key = StoredKey(Sel);
  const std::string Name = LowerCase(Trim(PropName));
  // Unknown property names create no rule at all.
  if (PropIndex(Name) < 0) return;
  // A ":hover" anywhere in the selector turns on link activity for the page.
  if (Sel.find(":hover") != std::string::npos) FLinksActive = true;
  TProperties& P = Rule(Key);
  P.AssignCss(Name, Value);
  if (Name == "color" && IsSet(P.Props[piColor])) {
    // A ":link" colour is copied to the hover and visited states, and a ":visited" colour to
    // hover, so the state rules carry it.
    if (Key == ":link") {
      Rule("::hover").Props[piColor] = P.Props[piColor];
      Rule("::visited").Props[piColor] = P.Props[piColor];
    } else if (Key == ":visited") {
      Rule("::hover").Props[piColor] = P.Props[piColor];
    }
  }
  // Properties given for plain "a" also go into the "::link" rule that link fonts are built from.
  if (Key == "a") Rule("::link").AssignCss(Name, Value);
}

void TStyleList::SetLinkColor(const std::string& State, TColor Color) {
  Rule("::" + LowerCase(State)).Props[piColor] = static_cast<int>(Color);
}

std::unique_ptr<TProperties> TStyleList::DefaultProps() {
  auto P = std::make_unique<TProperties>(this);
  // Merging the default rule into a fresh set copies only its set values; the result is bound to
  // this list so its font comes from the list's cache.
  P->Merge(Rule("default"));
  P->CharSet = FDefaults.CharSet;
  P->PropTag = "default";
  return P;
}

void TStyleList::MergeKey(TProperties& P, const std::string& Key) const {
  if (const TProperties* R = Find(Key)) P.Merge(*R);
}

namespace {

// Whether an element's properties match a simple selector ("pre", ".note", "td.c",
// "#top", "a:link").
bool SimpleMatch(const TProperties& E, const std::string& Sel) {
  std::string Tag, Class, ID, Pseudo;
  std::string* Cur = &Tag;
  for (char C : Sel) {
    if (C == '.') Cur = &Class;
    else if (C == '#') Cur = &ID;
    else if (C == ':') Cur = &Pseudo;
    else *Cur += C;
  }
  if (!Tag.empty() && Tag != E.PropTag) return false;
  if (!Class.empty() && Class != E.PropClass) return false;
  if (!ID.empty() && ID != E.PropID) return false;
  if (!Pseudo.empty() && Pseudo != E.PropPseudo) return false;
  return !(Tag.empty() && Class.empty() && ID.empty() && Pseudo.empty());
}

} // namespace

// Rules stored under "<Subject> " are contiguous in the ordered map, so lower_bound on that prefix
// and a prefix check visit exactly those rules.
void TStyleList::MergeContextual(TProperties& P, const std::string& Subject, const TPropStack& Stack) const {
  const std::string Prefix = Subject + ' ';
  for (auto It = FRules.lower_bound(Prefix); It != FRules.end() && It->first.compare(0, Prefix.size(), Prefix) == 0; ++It) {
    const std::string& Key = It->first;
    // "<subject> <count><rule number><ancestor> <ancestor> ..."
    size_t I = Prefix.size();
    if (I >= Key.size()) continue;
    // The single digit written by StoredKey; the rule number digits after it are skipped.
    const int Count = Key[I] - '0';
    ++I;
    while (I < Key.size() && Key[I] >= '0' && Key[I] <= '9') ++I;
    std::vector<std::string> Ancestors;
    size_t Start = I;
    for (; I <= Key.size(); ++I)
      if (I == Key.size() || Key[I] == ' ') {
        if (I > Start) Ancestors.push_back(Key.substr(Start, I - Start));
        Start = I + 1;
      }
    // A key whose ancestor count does not match what was read is skipped.
    if (static_cast<int>(Ancestors.size()) != Count) continue;
    // Each ancestor, nearest first, must match an element further down the stack.
    size_t Level = Stack.Count();
    bool Match = true;
    for (const std::string& A : Ancestors) {
      bool Found = false;
      // Level is shared across ancestors, so each must be found further out than the previous one;
      // index 0, the document defaults, is never matched.
      while (Level > 1) {
        --Level;
        if (SimpleMatch(Stack[Level], A)) {
          Found = true;
          break;
        }
      }
      if (!Found) {
        Match = false;
        break;
      }
    }
    // All ancestors found: the rule's values override what was merged so far.
    if (Match) P.Merge(*It->second);
  }
}

void TStyleList::BuildLinkFonts(TProperties& P, const std::string& Tag, const std::string& Class) const {
  TFontInfoArray Info;
  Info[lsNormalLink] = P.FontInfo();
  auto StateProps = [&](std::initializer_list<const char*> States) {
    // Each state starts from a copy of the element's own properties, so only what the state rules
    // set differs from the normal link font.
    TProperties S(P);
    for (const char* St : States) {
      const std::string Ps = St;
      // Merge order sets precedence: generic state rules, then ":state", tag, class and
      // tag-plus-class forms, each later one overriding.
      MergeKey(S, "::" + Ps);
      MergeKey(S, ":" + Ps);
      MergeKey(S, Tag + ":" + Ps);
      if (!Class.empty()) {
        MergeKey(S, "." + Class + ":" + Ps);
        MergeKey(S, Tag + "." + Class + ":" + Ps);
      }
    }
    return S.FontInfo();
  };
  Info[lsVisitedLink] = StateProps({PseudoVisited});
  Info[lsHoverLink] = StateProps({PseudoHover});
  // Visited is merged before hover, so hover values win where both set a property.
  Info[lsVisitedHoverLink] = StateProps({PseudoVisited, PseudoHover});
  P.SetLinkFontInfo(Info);
}

std::unique_ptr<TProperties> TStyleList::ElementProps(const TPropStack& Stack, const std::string& TagIn,
                                                      const std::string& ClassIn, const std::string& IDIn,
                                                      const std::string& PseudoIn, const std::string& Title,
                                                      const TProperties* StyleAttr, const TProperties* Extra) {
  const std::string T = LowerCase(TagIn), C = LowerCase(ClassIn), I = LowerCase(IDIn), Ps = LowerCase(PseudoIn);
  auto P = std::make_unique<TProperties>(this);
  // The stack's last entry is the parent; with an empty stack the element starts from the default
  // rule alone.
  if (Stack.Count() > 0) P->Inherit(Stack.Last());
  else P->Merge(Rule("default"));
  P->SetStyles(this);
  // For hover and visited, plain tag and class rules are not merged, only their pseudo-class
  // forms; link fonts are built through BuildLinkFonts instead.
  const bool HoverOrVisited = Ps == PseudoHover || Ps == PseudoVisited;
  const std::string DotC = "." + C, HashI = "#" + I, ColonP = ":" + Ps;
  // For anchors the generic link-state rule ("::hover" and the like) is merged first, so any more
  // specific rule below overrides it.
  if (!Ps.empty() && T == "a") MergeKey(*P, "::" + Ps);
  if (!HoverOrVisited) MergeKey(*P, T);
  if (!Ps.empty()) MergeKey(*P, ColonP);
  if (!C.empty() && !HoverOrVisited) {
    MergeKey(*P, DotC);
    MergeKey(*P, T + DotC);
  }
  if (!Ps.empty()) {
    MergeKey(*P, T + ColonP);
    if (!C.empty()) {
      MergeKey(*P, DotC + ColonP);
      MergeKey(*P, T + DotC + ColonP);
    }
  }
  // ID rules come after class and pseudo-class rules, so they override them; the more parts a key
  // combines, the later it is merged.
  if (!I.empty()) {
    MergeKey(*P, HashI);
    MergeKey(*P, T + HashI);
    if (!C.empty()) MergeKey(*P, DotC + HashI);
    if (!Ps.empty()) {
      MergeKey(*P, HashI + ColonP);
      MergeKey(*P, T + HashI + ColonP);
    }
    if (!C.empty()) {
      MergeKey(*P, T + DotC + HashI);
      if (!Ps.empty()) {
        MergeKey(*P, DotC + HashI + ColonP);
        MergeKey(*P, T + DotC + HashI + ColonP);
      }
    }
  }
  // Contextual rules are merged after all simple ones, and the STYLE attribute and Extra after
  // those, so each later source wins.
  MergeContextual(*P, T, Stack);
  if (!C.empty()) MergeContextual(*P, DotC, Stack);
  if (!Ps.empty()) MergeContextual(*P, ColonP, Stack);
  if (StyleAttr) P->Merge(*StyleAttr);
  if (Extra) P->Merge(*Extra);

  const double ParentPt = Stack.Count() > 0 ? Stack.Last().FontSizePt(FDefaults.DefFontSize) : FDefaults.DefFontSize;
  // Relative texts such as "0.833em" or "75%" are converted by FontSizeConv against the parent's
  // size; integers become doubles, so FontSizePt can read every size from here on.
  if (IsText(P->Props[piFontSize]))
    P->Props[piFontSize] = FontSizeConv(TextOf(P->Props[piFontSize]), ParentPt, FDefaults.DefFontSize);
  else if (IsInt(P->Props[piFontSize]))
    P->Props[piFontSize] = static_cast<double>(std::get<int>(P->Props[piFontSize]));

  P->PropTag = T;
  P->PropClass = C;
  P->PropID = I;
  P->PropPseudo = Ps;
  P->PropTitle = Title;
  if (StyleAttr) P->PropStyle = std::make_shared<TProperties>(*StyleAttr);
  // A link element builds the fonts of its four states; children inherit them through Inherit.
  if (Ps == PseudoLink) {
    BuildLinkFonts(*P, T, C);
  } else if (P->HasLinkFonts()) {
    // Inside a link: the element's own font in the colours and decoration of each
    // link state.
    TFontInfoArray Info = P->LinkFontInfo();
    const ThtFontInfo Own = P->FontInfo();
    for (ThtFontInfo& I : Info) {
      ThtFontInfo N = Own;
      N.Color = I.Color;
      // Colour and decoration come from each link state, face, size and weight from the element
      // itself: bold text inside a link keeps its bold in every state.
      N.Style.Exclude(fsUnderline).Exclude(fsStrikeOut);
      if (I.Style.Contains(fsUnderline)) N.Style.Include(fsUnderline);
      if (I.Style.Contains(fsStrikeOut)) N.Style.Include(fsStrikeOut);
      I = N;
    }
    P->SetLinkFontInfo(Info);
  }
  P->Set(piFontSize, P->Props[piFontSize]);   // drops any font cached while merging
  return P;
}

size_t TStyleList::AddStyleSheet(const std::string& Text, const std::string& SheetDir) {
  // Returns what ParseStyleSheet returns, with rules added through this list.
  return ParseStyleSheet(Text, *this, SheetDir);
}

} // namespace sumtrace
