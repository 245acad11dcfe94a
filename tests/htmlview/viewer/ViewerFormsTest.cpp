// Forms in the viewer: the platform controls placed over the page, what a form
// sends (after the click that sent it), reset, and the controls following the view.

#include "ViewerFixture.h"

namespace sumtrace::test {
namespace {

// Fixture for the form tests: each test starts with a page holding one form of every control kind,
// and each OnFormSubmit call is recorded in Sent.
class ViewerForms : public ViewerFixture {
protected:
  void SetUp() override {
    ViewerFixture::SetUp();
    Viewer->SetBounds(ViewerLeft, ViewerTop, 360, 250);
    std::string Page = "<form action=\"/send\" method=\"post\" target=\"main\">"
                       "<input name=\"who\" value=\"me\"> "
                       "<input type=checkbox name=c value=yes checked> "
                       "<input type=radio name=r value=1> <input type=radio name=r value=2 checked> "
                       "<select name=s><option>a<option selected value=B>b</select> "
                       "<input type=hidden name=h value=x>"
                       "<p><textarea name=t rows=2 cols=10>hi</textarea></p>"
                       "<input type=submit name=go value=Send> <input type=reset>"
                       "</form>";
    // Thirty paragraphs after the form add height, so that the tests can scroll to 300 and 400.
    for (int I = 0; I < 30; ++I) Page += "<p>More text " + std::to_string(I) + "</p>";
    Viewer->LoadHtmlText(Page);
    Application->ProcessMessages();
    // Each submission becomes "action target method: " followed by the result list's text, one
    // name=value per line; the third string argument is ignored.
    Viewer->OnFormSubmit = [this](TObject*, const std::string& Action, const std::string& Target,
                                  const std::string&, const std::string& Method, TStringList* Results) {
      Sent.push_back(Action + " " + Target + " " + Method + ": " + Results->Text());
    };
  }
  // Returns the platform control of the first form object with this name whose control is a T, or
  // nullptr; matching on the name alone would not give the control's type.
  template <class T>
  T* Find(const char* Name) {
    for (TFormControlObj* O : Viewer->SectionList()->FormControlList())
      if (O->Name == Name && (dynamic_cast<T*>(Viewer->ControlHost()->ControlOf(*O))))
        return dynamic_cast<T*>(Viewer->ControlHost()->ControlOf(*O));
    return nullptr;
  }
  // First form object with this name, whatever its control; the tests read its DrawX, DrawY,
  // ObjWidth and ObjHeight.
  TFormControlObj* Obj(const char* Name) {
    for (TFormControlObj* O : Viewer->SectionList()->FormControlList())
      if (O->Name == Name) return O;
    return nullptr;
  }
  // One entry per submission, in order; empty until the form is sent.
  std::vector<std::string> Sent;
};

TEST_F(ViewerForms, ControlsStandOverTheirPlaceInThePage) {
  TEdit* Who = Find<TEdit>("who");
  ASSERT_NE(Who, nullptr);
  EXPECT_TRUE(Who->Visible());
  EXPECT_EQ(Who->Parent(), Viewer->PaintPanel());
  EXPECT_EQ(Who->Text(), "me");
  TFormControlObj* O = Obj("who");
  // At scroll 0 the control covers exactly the box the layout gave its form object.
  EXPECT_EQ(Who->BoundsRect(), Bounds(O->DrawX, O->DrawY, O->ObjWidth, O->ObjHeight));
  ASSERT_NE(Find<TCheckBox>("c"), nullptr);
  EXPECT_TRUE(Find<TCheckBox>("c")->Checked());
  ASSERT_NE(Find<TComboBox>("s"), nullptr);
  EXPECT_EQ(Find<TComboBox>("s")->ItemIndex(), 1);
  ASSERT_NE(Find<TMemo>("t"), nullptr);
  EXPECT_EQ(Find<TMemo>("t")->Text(), "hi");
  // They follow the view; out of sight they are hidden.
  Viewer->ScrollToY(10);
  Application->ProcessMessages();
  // Scrolled by 10, the control's Top is 10 less than its place in the document.
  EXPECT_EQ(Who->Top(), O->DrawY - 10);
  Viewer->ScrollToY(400);
  Application->ProcessMessages();
  EXPECT_FALSE(Who->Visible());
}

TEST_F(ViewerForms, SubmitSendsTheFormAfterTheClick) {
  TEdit* Who = Find<TEdit>("who");
  ASSERT_NE(Who, nullptr);
  Who->SetText("you");
  Find<TCheckBox>("c")->SetChecked(false);
  TButton* Send = Find<TButton>("go");
  ASSERT_NE(Send, nullptr);
  EXPECT_EQ(Send->Caption(), "Send");
  // The form is sent once the click has been handled.
  Send->OnClick = [this, Handler = Send->OnClick](TObject* Sender) {
    Handler(Sender);
    EXPECT_TRUE(Sent.empty());
  };
  Form->ClickControl(Send);
  ASSERT_EQ(Sent.size(), 1u);
  // The unchecked box c and the unchecked radio r=1 are left out, the select sends its option's
  // value B rather than its text, and only the clicked submit adds go=Send.
  EXPECT_EQ(Sent[0], "/send main post: who=you\nr=2\ns=B\nh=x\nt=hi\ngo=Send\n");
}

TEST_F(ViewerForms, AControlTakingTheFocusIsScrolledIntoView) {
  Viewer->ScrollToY(300);
  Application->ProcessMessages();
  // Focusing a control above the view scrolls until the control's top is the view's top.
  Find<TEdit>("who")->SetFocus();
  EXPECT_EQ(Viewer->VScrollBarPosition(), Obj("who")->DrawY);
}

TEST_F(ViewerForms, ResetGoesBackToThePage) {
  Find<TEdit>("who")->SetText("changed");
  Find<TCheckBox>("c")->SetChecked(false);
  TButton* Reset = nullptr;
  // The reset input has no name, so it is found by its Type.
  for (TFormControlObj* O : Viewer->SectionList()->FormControlList())
    if (O->Type == "reset") Reset = dynamic_cast<TButton*>(Viewer->ControlHost()->ControlOf(*O));
  ASSERT_NE(Reset, nullptr);
  Form->ClickControl(Reset);
  EXPECT_EQ(Find<TEdit>("who")->Text(), "me");
  EXPECT_TRUE(Find<TCheckBox>("c")->Checked());
  // Reset restores the values the page gave and sends nothing.
  EXPECT_TRUE(Sent.empty());
}

TEST_F(ViewerForms, FocusIsReportedWithTheControl) {
  std::vector<std::string> Got;
  Viewer->OnObjectFocus = [&](TObject*, TFormControlObj* O, const std::string&) { Got.push_back("focus " + O->Name); };
  Viewer->OnObjectBlur = [&](TObject*, TFormControlObj* O, const std::string&) { Got.push_back("blur " + O->Name); };
  Form->ClickControl(Find<TEdit>("who"));
  Form->ClickControl(Find<TMemo>("t"));
  // Moving the focus from who to t reports the blur of who before the focus of t.
  EXPECT_EQ(Got, (std::vector<std::string>{"focus who", "blur who", "focus t"}));
}

TEST_F(ViewerForms, PanelsAreMadeForTheProgramAndGoWithThePage) {
  std::vector<std::string> Got;
  TPanel* Made = nullptr;
  Viewer->OnPanelCreate = [&](TObject*, const std::string& Name, const std::string& Type, const std::string& Src,
                              TPanel* P) {
    Got.push_back("create " + Name + " " + Type + " " + Src);
    Made = P;
  };
  // A panel destroyed other than the one created is recorded as "destroy?", so the last check
  // fails.
  Viewer->OnPanelDestroy = [&](TObject*, TPanel* P) { Got.push_back(P == Made ? "destroy" : "destroy?"); };
  std::string Page = "<p>Before <panel name=chart type=plot src=data.txt width=50 height=30> after</p>";
  for (int I = 0; I < 30; ++I) Page += "<p>More text " + std::to_string(I) + "</p>";
  Viewer->LoadHtmlText(Page);
  Application->ProcessMessages();
  ASSERT_EQ(Got, (std::vector<std::string>{"create chart plot data.txt"}));
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->Parent(), Viewer->PaintPanel());
  EXPECT_TRUE(Made->Visible());
  EXPECT_EQ(Made->Width(), 50);
  EXPECT_EQ(Made->Height(), 30);
  Viewer->ScrollToY(400);
  Application->ProcessMessages();
  EXPECT_FALSE(Made->Visible());
  Viewer->LoadHtmlText("<p>Another page</p>");
  // Loading another page destroys the panel at once, with no messages processed.
  EXPECT_EQ(Got.back(), "destroy");
}

} // namespace
} // namespace sumtrace::test
