/*
 * Keeps one platform control per document form control, and one panel per PANEL object. Each is
 * made on first placement, parented to the viewer's paint panel, and stored in one of two maps
 * keyed by the document object's address. Create picks the control kind from the object's dynamic
 * type and routes its events to the viewer's OnObject* handlers with the object's scripts;
 * ResetControl then copies the page's initial value into it. FormResults and SavedContents read
 * the live control when one exists and otherwise fall back to the document object's own fields.
 * Clear must run before the document frees its objects, because the map keys and the handlers'
 * captured pointers point into it.
 */
#include "htmlview/viewer/ViewerControlHost.h"

#include "htmlview/images/Placeholders.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/core/StrUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Memo.h"

namespace sumtrace {

namespace {

// An image input: its picture, which sends the form where it is clicked. A picture
// that cannot be had shows as the page's placeholders do.
class TImageInput : public TCustomControl {
public:
  // Doc is held by reference. Clicked receives the point in the control's client coordinates. The
  // control has no owner, so the host's Clear deletes it.
  TImageInput(TSectionList& Doc, const std::string& Src, std::function<void(int X, int Y)> Clicked)
      : TCustomControl(nullptr), FDoc(Doc), FPicture(Src), FClicked(std::move(Clicked)) {
    SetCursor(HandCursor);
  }
  // Load runs on every paint. The placeholder kind then decides between drawing the picture and
  // drawing the page's error placeholder or its other placeholder.
  void Paint() override {
    // Fetched when first shown while images are (the document outlives its controls).
    FPicture.Load(FDoc);
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    const TPlaceholderKind Kind = FPicture.Placeholder(FDoc.ViewImages);
    if (Kind == phNone) FPicture.Picture()->Draw(C, R);
    else DrawPlaceholder(C, R, FDoc.PlaceholderPicture(Kind == phError), "");
  }

protected:
  // Only a left-button release inside the client area counts as a click, so releasing after
  // dragging off the picture sends nothing.
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && ClientRect().Contains(Point(X, Y))) FClicked(X, Y);
  }

private:
  TSectionList& FDoc;
  THtImageRef FPicture;
  std::function<void(int, int)> FClicked;
};

// The options a SELECT starts with as the list's lines.
void FillItems(TStrings* Items, const TSelectFormControlObj& Select) {
  // Cleared first so that filling again does not append to earlier lines.
  Items->Clear();
  for (const TSelectOption& O : Select.Options) Items->Add(O.Text);
}

// Case-insensitive, so a Type of "Submit" matches "submit".
bool IsType(const TFormControlObj& C, const char* Type) { return SameText(C.Type, Type); }

} // namespace

// Clear raises OnPanelDestroy for each panel, so the viewer must still be alive when the host is
// destroyed.
TViewerControlHost::~TViewerControlHost() { Clear(); }

// The lookup is by address: only the very object that was placed has a control, and a different
// object with equal content has none.
TControl* TViewerControlHost::ControlOf(const TFormControlObj& Control) const {
  auto It = FControls.find(&Control);
  return It == FControls.end() ? nullptr : It->second;
}

void TViewerControlHost::Clear() {
  // Controls are deleted first. Each panel's OnPanelDestroy runs while the panel is still
  // allocated, and only then is the panel freed.
  for (auto& [Obj, C] : FControls) delete C;
  FControls.clear();
  for (auto& [Obj, P] : FPanels) {
    if (FViewer->OnPanelDestroy) FViewer->OnPanelDestroy(FViewer, P);
    delete P;
  }
  FPanels.clear();
}

TPanel* TViewerControlHost::PanelOf(const TPanelObj& Panel) const {
  auto It = FPanels.find(&Panel);
  return It == FPanels.end() ? nullptr : It->second;
}

void TViewerControlHost::PlacePanel(TPanelObj& Obj, int X, int Y) {
  TPanel* P = PanelOf(Obj);
  if (!P) {
    // Made hidden and parented to the paint panel. The map entry exists before OnPanelCreate runs,
    // so PanelOf already finds the panel from inside the handler, and the handler runs only once
    // per object.
    P = new TPanel(nullptr);
    P->SetVisible(false);
    P->SetBevelOuter(bvNone);
    P->SetParentColor(true);
    P->SetHint(Obj.Title);
    P->SetShowHint(!Obj.Title.empty());
    P->SetParent(FViewer->PaintPanel());
    FPanels[&Obj] = P;
    if (FViewer->OnPanelCreate) FViewer->OnPanelCreate(FViewer, Obj.Name, Obj.Type, Obj.Src, P);
  }
  // Bounds are set on every placement, so a panel follows its object when a new layout moves it.
  P->SetBounds(X, Y, Obj.ObjWidth, Obj.ObjHeight);
  P->SetVisible(true);
}

void TViewerControlHost::HidePanel(TPanelObj& Obj) {
  // Hiding keeps the panel and whatever the program put in it; only Clear frees it.
  if (TPanel* P = PanelOf(Obj)) P->SetVisible(false);
}

TControl* TViewerControlHost::Create(TFormControlObj& Obj) {
  THTMLViewer* V = FViewer;
  TFormControlObj* O = &Obj;
  TControl* C = nullptr;
  // A list box object is also a select object, so it is tested inside the select branch; every
  // other select becomes a drop-down list.
  if (auto* Select = dynamic_cast<TSelectFormControlObj*>(O)) {
    if (dynamic_cast<TListBoxFormControlObj*>(O)) {
      auto* L = new TListBox(nullptr);
      FillItems(L->Items(), *Select);
      L->SetMultiSelect(Select->Multiple);
      // The handlers capture the viewer and the document object by pointer, so they rely on Clear
      // freeing the control before the object goes.
      L->OnClick = [V, O](TObject*) {
        if (V->OnObjectChange) V->OnObjectChange(V, O, O->OnChangeScript);
      };
      C = L;
    } else {
      auto* B = new TComboBox(nullptr);
      B->SetStyle(csDropDownList);
      FillItems(B->Items(), *Select);
      B->OnChange = [V, O](TObject*) {
        if (V->OnObjectChange) V->OnObjectChange(V, O, O->OnChangeScript);
      };
      C = B;
    }
  } else if (dynamic_cast<TTextAreaFormControlObj*>(O)) {
    auto* M = new TMemo(nullptr);
    // Word wrap is on unless Wrap is "off", in any letter case.
    M->SetWordWrap(!SameText(static_cast<TTextAreaFormControlObj*>(O)->Wrap, "off"));
    M->OnChange = [V, O](TObject*) {
      if (V->OnObjectChange) V->OnObjectChange(V, O, O->OnChangeScript);
    };
    C = M;
  } else if (dynamic_cast<TEditFormControlObj*>(O)) {
    auto* E = new TEdit(nullptr);
    if (IsType(*O, "password")) E->SetPasswordChar('*');
    E->SetMaxLength(O->MaxLength);
    E->OnChange = [V, O](TObject*) {
      if (V->OnObjectChange) V->OnObjectChange(V, O, O->OnChangeScript);
    };
    C = E;
  } else if (dynamic_cast<TCheckBoxFormControlObj*>(O)) {
    C = new TCheckBox(nullptr);
  } else if (dynamic_cast<TRadioButtonFormControlObj*>(O)) {
    auto* R = new TRadioButton(nullptr);
    // Radio buttons of one name in one form exclude each other.
    R->SetGroupName(std::to_string(reinterpret_cast<uintptr_t>(O->Form)) + "/" + UpperCase(O->Name));
    C = R;
  } else if (dynamic_cast<TButtonFormControlObj*>(O)) {
    auto* B = new TButton(nullptr);
    const bool Reset = IsType(*O, "reset"), Submit = IsType(*O, "submit");
    // The caption is the Value attribute when it is set, else "Reset" or "Submit" for those types,
    // else empty.
    B->SetCaption(!O->Value.empty() ? O->Value : Reset ? "Reset" : Submit ? "Submit" : "");
    // OnObjectClick runs before the reset or the submit. A button outside any form only reports
    // the click.
    B->OnClick = [this, V, O, Reset, Submit](TObject*) {
      if (V->OnObjectClick) V->OnObjectClick(V, O, O->OnClickScript);
      if (!O->Form) return;
      if (Reset) this->Reset(*O->Form);
      else if (Submit) this->Submit(*O->Form, O);
    };
    C = B;
  } else if (auto* Image = dynamic_cast<TImageFormControlObj*>(O)) {
    // The image input submits with the clicked point. Without a form the click does nothing.
    C = new TImageInput(*V->SectionList(), Image->Src, [this, O](int X, int Y) {
      if (O->Form) Submit(*O->Form, O, X, Y);
    });
  } else {
    return nullptr;   // hidden fields have no control
  }
  // Clicks and the focus of buttons and boxes are reported with their scripts.
  if (auto* W = dynamic_cast<TWinControl*>(C)) {
    // Entering a control first scrolls its object into view and then reports the focus with the
    // onfocus script.
    W->SetTabStop(true);
    W->OnEnter = [V, O](TObject*) {
      V->ScrollIntoView(*O);
      if (V->OnObjectFocus) V->OnObjectFocus(V, O, O->OnFocusScript);
    };
    W->OnExit = [V, O](TObject*) {
      if (V->OnObjectBlur) V->OnObjectBlur(V, O, O->OnBlurScript);
    };
  }
  // Buttons already report clicks in their own handler, so they are skipped here. Other controls
  // get a click handler only when the page gave an onclick script.
  if (!dynamic_cast<TButton*>(C) && !O->OnClickScript.empty())
    C->OnClick = [V, O](TObject*) {
      if (V->OnObjectClick) V->OnObjectClick(V, O, O->OnClickScript);
    };
  C->SetHint(O->Title);
  C->SetShowHint(!O->Title.empty());
  // Created hidden; PlaceControl sets the bounds and shows it.
  C->SetVisible(false);
  C->SetParent(V->PaintPanel());
  // Registered before ResetControl, which finds the control through this map.
  FControls[O] = C;
  ResetControl(*O);
  return C;
}

void TViewerControlHost::PlaceControl(TFormControlObj& Obj, int X, int Y) {
  TControl* C = ControlOf(Obj);
  if (!C) C = Create(Obj);
  // Null means the object gets no platform control. Because nothing is stored for it, Create is
  // tried again on every placement.
  if (!C) return;
  C->SetBounds(X, Y, Obj.ObjWidth, Obj.ObjHeight);
  C->SetVisible(true);
}

void TViewerControlHost::HideControl(TFormControlObj& Obj) {
  if (TControl* C = ControlOf(Obj)) C->SetVisible(false);
}

void TViewerControlHost::ResetControl(const TFormControlObj& O) {
  TControl* C = ControlOf(O);
  // A null C, for a control never shown, matches no branch, so nothing is reset.
  if (auto* E = dynamic_cast<TCustomEdit*>(C)) {
    E->SetText(O.Value);
  } else if (auto* B = dynamic_cast<TCheckBox*>(C)) {
    B->SetChecked(O.Checked);
  } else if (auto* R = dynamic_cast<TRadioButton*>(C)) {
    if (O.Checked) R->SetChecked(true);
    else R->SetChecked(false);
  } else if (auto* L = dynamic_cast<TListBox*>(C)) {
    const auto& Options = static_cast<const TSelectFormControlObj&>(O).Options;
    // The item index is cleared first. A multi-select list then marks every Selected option; in a
    // single-select list the last Selected option wins.
    L->SetItemIndex(-1);
    for (size_t I = 0; I < Options.size(); ++I)
      if (Options[I].Selected) {
        if (L->MultiSelect()) L->SetSelected(static_cast<int>(I), true);
        else L->SetItemIndex(static_cast<int>(I));
      }
  } else if (auto* Box = dynamic_cast<TComboBox*>(C)) {
    const auto& Options = static_cast<const TSelectFormControlObj&>(O).Options;
    // A drop-down shows its first option when none is marked Selected, and the last marked one
    // when several are. For example, options [a, b*, c*] give index 2.
    int Index = Options.empty() ? -1 : 0;
    for (size_t I = 0; I < Options.size(); ++I)
      if (Options[I].Selected) Index = static_cast<int>(I);
    Box->SetItemIndex(Index);
  }
}

void TViewerControlHost::Reset(const ThtmlForm& Form) {
  for (const TFormControlObj* O : Form.Controls) ResetControl(*O);
}

std::vector<std::string> TViewerControlHost::FormResults(const ThtmlForm& Form, const TFormControlObj* Sender, int X,
                                                         int Y) const {
  std::vector<std::string> Results;
  for (const TFormControlObj* O : Form.Controls) {
    // Unnamed controls never contribute.
    if (O->Name.empty()) continue;
    const TControl* C = ControlOf(*O);
    auto Add = [&](const std::string& Value) { Results.push_back(O->Name + "=" + Value); };
    // An image input contributes only when it sent the form, as two lines. For example, "map"
    // clicked at (12, 5) gives "map.x=12" and "map.y=5".
    if (dynamic_cast<const TImageFormControlObj*>(O)) {
      if (O != Sender) continue;
      Results.push_back(O->Name + ".x=" + std::to_string(X));
      Results.push_back(O->Name + ".y=" + std::to_string(Y));
    } else if (dynamic_cast<const TButtonFormControlObj*>(O)) {
      if (O == Sender) Add(O->Value);
    } else if (dynamic_cast<const TCheckBoxFormControlObj*>(O) ||
               dynamic_cast<const TRadioButtonFormControlObj*>(O)) {
      // The live control's state wins over the page's Checked once the control exists. A checked
      // box with no Value sends "on".
      bool Checked = O->Checked;
      if (auto* B = dynamic_cast<const TCheckBox*>(C)) Checked = B->Checked();
      if (auto* R = dynamic_cast<const TRadioButton*>(C)) Checked = R->Checked();
      if (Checked) Add(O->Value.empty() ? "on" : O->Value);
    } else if (auto* Select = dynamic_cast<const TSelectFormControlObj*>(O)) {
      for (size_t I = 0; I < Select->Options.size(); ++I) {
        // Each option is tested in order, so a drop-down yields at most one line and a
        // multi-select list any number.
        bool Chosen = Select->Options[I].Selected;
        if (auto* L = dynamic_cast<const TListBox*>(C))
          Chosen = L->MultiSelect() ? L->Selected(static_cast<int>(I)) : L->ItemIndex() == static_cast<int>(I);
        if (auto* Box = dynamic_cast<const TComboBox*>(C)) Chosen = Box->ItemIndex() == static_cast<int>(I);
        if (Chosen) Add(Select->Options[I].Value);
      }
    } else {
      // Objects that get no control, such as hidden fields, send their Value; the others send the
      // control's current text.
      Add(C ? C->Text() : O->Value);
    }
  }
  return Results;
}

std::vector<std::string> TViewerControlHost::SavedContents(const std::vector<TFormControlObj*>& Controls) const {
  std::vector<std::string> Saved;
  for (const TFormControlObj* O : Controls) {
    const TControl* C = ControlOf(*O);
    // One line per object, in the given order: "1" or "0" for check and radio boxes, the item
    // index for lists and drop-downs, and otherwise the text, or Value for a control never shown.
    if (auto* B = dynamic_cast<const TCheckBox*>(C)) Saved.push_back(B->Checked() ? "1" : "0");
    else if (auto* R = dynamic_cast<const TRadioButton*>(C)) Saved.push_back(R->Checked() ? "1" : "0");
    else if (auto* L = dynamic_cast<const TListBox*>(C)) Saved.push_back(std::to_string(L->ItemIndex()));
    else if (auto* Box = dynamic_cast<const TComboBox*>(C)) Saved.push_back(std::to_string(Box->ItemIndex()));
    else Saved.push_back(C ? C->Text() : O->Value);
  }
  return Saved;
}

void TViewerControlHost::Submit(const ThtmlForm& Form, const TFormControlObj* Sender, int X, int Y) {
  // The results are gathered at the time of the call, from the live controls.
  FViewer->SubmitForm(Form.Action, Form.Target, Form.EncType, Form.Method, FormResults(Form, Sender, X, Y));
}

} // namespace sumtrace
