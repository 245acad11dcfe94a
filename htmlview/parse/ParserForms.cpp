// Forms and their controls. The parser makes the document's control objects with
// their attributes and a size from their font; the viewer makes the platform
// controls for them when they are placed.

#include <algorithm>

#include "htmlview/parse/HtmlParserState.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// The internal non-breaking space reads as a space in control texts.
std::string ControlText(const std::string& S) {
  std::string T = S;
  std::replace(T.begin(), T.end(), NbspCh, ' ');
  return T;
}

// What a control's size is made from: its font's average character width and line height.
struct TControlMetrics {
  int AveWidth = 7, LineHeight = 16;
  const TMyFont* Font = nullptr;
  int TextWidth(const std::string& S) const {
    return Font ? Font->TextWidth(S) : AveWidth * static_cast<int>(S.size());
  }
};

TControlMetrics MetricsOf(const TProperties& P) {
  TControlMetrics M;
  M.Font = P.GetFont();
  if (M.Font) {
    M.AveWidth = std::max(1, M.Font->Metrics().AveCharWidth);
    M.LineHeight = std::max(1, M.Font->Metrics().Height);
  }
  return M;
}

// A size a hostile page cannot make absurd.
int Bounded(int V) { return std::clamp(V, 0, 4000); }

} // namespace

void THtmlParser::DoForm(const TSymbolSet& Term) {
  auto Form = std::make_unique<ThtmlForm>();
  Form->Action = Trim(AttrText(atAction));
  Form->Method = Trim(AttrText(atMethod));
  Form->Target = Trim(AttrText(atTarget));
  Form->EncType = Trim(AttrText(atEncType));
  FForm = FDoc.AddForm(std::move(Form));
  if (TooDeep()) {
    Next();
    return;
  }
  EndSection();
  const int Serial = PushElement(Attrs(), "form");
  TBlock* Block = OpenBlock();
  RegisterID(Block, Attrs());
  Next();
  DoBody(Term + syFormEnd);
  // The form ends at its end tag; where its block ends earlier (a table's cell
  // ended), the form goes on until its end tag comes.
  if (Sy() == syFormEnd) {
    FForm = nullptr;
    Next();
  }
  CloseBlock(Serial);
}

ThtmlForm* THtmlParser::CurrentForm() {
  // Controls outside any form share one of their own.
  if (!FForm) FForm = FDoc.AddForm(std::make_unique<ThtmlForm>());
  return FForm;
}

void THtmlParser::AddControl(std::unique_ptr<TFormControlObj> Control, int SourceIndex, const TAttributeList& A) {
  Control->Name = A.Find(atName) ? A.Find(atName)->Text : std::string();
  Control->Title = A.TheTitle();
  if (const TAttribute* S = A.Find(atOnClick)) Control->OnClickScript = S->Text;
  if (const TAttribute* S = A.Find(atOnFocus)) Control->OnFocusScript = S->Text;
  if (const TAttribute* S = A.Find(atOnBlur)) Control->OnBlurScript = S->Text;
  if (const TAttribute* S = A.Find(atOnChange)) Control->OnChangeScript = S->Text;
  Control->Form = CurrentForm();
  TFormControlObj* C = Control.get();
  FForm->Controls.push_back(C);
  if (dynamic_cast<THiddenFormControlObj*>(C)) {
    // A hidden control takes no place in the text.
    FDoc.Own(std::move(Control));
  } else {
    Section()->AddObject(std::move(Control), SourceIndex);
  }
  RegisterID(C, A);
}

void THtmlParser::DoInput() {
  const int SourceIndex = FScanner.SymbolIndex();
  std::string Type = AttrLower(atType);
  if (Type.empty()) Type = "text";
  const int Serial = PushElement(Attrs(), "input");
  const TControlMetrics M = MetricsOf(Top());
  const std::string Value = ControlText(AttrText(atValue));
  const int Size = Attr(atSize) ? std::clamp(Attr(atSize)->Value, 0, 500) : 0;
  std::unique_ptr<TFormControlObj> C;
  if (Type == "submit" || Type == "reset" || Type == "button") {
    const std::string Caption = !Value.empty() ? Value : Type == "submit" ? "Submit" : Type == "reset" ? "Reset" : "";
    C = std::make_unique<TButtonFormControlObj>(Bounded(M.TextWidth(Caption) + 16), M.LineHeight + 10);
  } else if (Type == "checkbox") {
    C = std::make_unique<TCheckBoxFormControlObj>(13, 13);
  } else if (Type == "radio") {
    C = std::make_unique<TRadioButtonFormControlObj>(13, 13);
  } else if (Type == "hidden") {
    C = std::make_unique<THiddenFormControlObj>();
  } else if (Type == "image") {
    const TAttribute* W = Attr(atWidth);
    const TAttribute* H = Attr(atHeight);
    auto I = std::make_unique<TImageFormControlObj>(W && W->Value > 0 ? Bounded(W->Value) : 24,
                                                    H && H->Value > 0 ? Bounded(H->Value) : 24);
    I->Src = Trim(AttrText(atSrc));
    I->Alt = AttrText(atAlt);
    C = std::move(I);
  } else {
    // text, password, file and anything unknown: an edit of SIZE characters.
    const int Chars = Size > 0 ? Size : 20;
    C = std::make_unique<TEditFormControlObj>(Bounded(Chars * M.AveWidth + 8) + (Type == "file" ? 80 : 0),
                                              M.LineHeight + 8);
  }
  C->Type = Type;
  C->Value = Value;
  C->Size = Size;
  if (const TAttribute* A = Attr(atMaxLength)) C->MaxLength = std::max(0, A->Value);
  C->Checked = Attr(atChecked) != nullptr;
  AddControl(std::move(C), SourceIndex, Attrs());
  PopSerial(Serial);
  Next();
}

void THtmlParser::DoSelect() {
  const int SourceIndex = FScanner.SymbolIndex();
  const TAttributeList SAttrs = Attrs();
  const int Size = SAttrs.Find(atSize) ? std::clamp(SAttrs.Find(atSize)->Value, 0, 500) : 0;
  const bool Multiple = SAttrs.Find(atMultiple) != nullptr;
  const int Serial = PushElement(SAttrs, "select");
  const TControlMetrics M = MetricsOf(Top());

  // The options: OPTION tags and the text after each.
  std::vector<TSelectOption> Options;
  std::vector<bool> HasValue;
  Next();
  for (bool Done = false; !Done;) {
    switch (Sy()) {
      case syOption:
        Options.emplace_back();
        Options.back().Selected = Attr(atSelected) != nullptr;
        HasValue.push_back(Attr(atValue) != nullptr);
        if (HasValue.back()) Options.back().Value = ControlText(AttrText(atValue));
        Next();
        break;
      case syText:
        if (!Options.empty()) Options.back().Text += ControlText(FScanner.Token().S());
        Next();
        break;
      case sySelectEnd:
        Next();
        Done = true;
        break;
      case syOptionEnd: case sySelected: case syChar: case syUnknown:
        Next();
        break;
      default:
        // Anything else (the end of the text, a tag that cannot be in a list)
        // ends the list and is left to the caller.
        Done = true;
        break;
    }
  }
  int Widest = 0;
  for (size_t I = 0; I < Options.size(); ++I) {
    Options[I].Text = Trim(Options[I].Text);
    if (!HasValue[I]) Options[I].Value = Options[I].Text;
    Widest = std::max(Widest, M.TextWidth(Options[I].Text));
  }
  std::unique_ptr<TSelectFormControlObj> C;
  if (Multiple || Size > 1) {
    const int Rows = Size > 1 ? Size : 4;
    C = std::make_unique<TListBoxFormControlObj>(Bounded(Widest + 24), Bounded(Rows * M.LineHeight + 6));
  } else {
    C = std::make_unique<TComboFormControlObj>(Bounded(Widest + 28), M.LineHeight + 8);
  }
  C->Type = "select";
  C->Size = Size;
  C->Multiple = Multiple;
  C->Options = std::move(Options);
  for (const TSelectOption& O : C->Options)
    if (O.Selected) {
      C->Value = O.Value;
      break;
    }
  AddControl(std::move(C), SourceIndex, SAttrs);
  PopSerial(Serial);
}

void THtmlParser::DoTextArea() {
  const int SourceIndex = FScanner.SymbolIndex();
  const TAttributeList TAttrs = Attrs();
  const int Serial = PushElement(TAttrs, "textarea");
  const TControlMetrics M = MetricsOf(Top());
  // The content as written, entities decoded, line ends kept.
  std::string Text;
  for (;;) {
    const TSymbol S = FScanner.NextTextAreaSymbol();
    if (S == syText) Text += ControlText(FScanner.Token().S());
    else if (S == syEol) Text += '\n';
    else if (S == syTextAreaEnd || S == syEof) break;
  }
  auto C = std::make_unique<TTextAreaFormControlObj>(0, 0);
  C->Rows = TAttrs.Find(atRows) ? std::clamp(TAttrs.Find(atRows)->Value, 0, 500) : 0;
  C->Cols = TAttrs.Find(atCols) ? std::clamp(TAttrs.Find(atCols)->Value, 0, 500) : 0;
  C->Wrap = TAttrs.Find(atWrap) ? LowerCase(Trim(TAttrs.Find(atWrap)->Text)) : std::string();
  C->ObjWidth = Bounded((C->Cols > 0 ? C->Cols : 20) * M.AveWidth + 24);
  C->ObjHeight = Bounded((C->Rows > 0 ? C->Rows : 2) * M.LineHeight + 8);
  C->Type = "textarea";
  C->Value = std::move(Text);
  AddControl(std::move(C), SourceIndex, TAttrs);
  PopSerial(Serial);
  Next();
}

} // namespace sumtrace
