// Push buttons, check boxes and radio buttons driven by injected input.

#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace sumtrace::test {
namespace {

class ButtonControlsTest : public ControlsFixture {};

TEST_F(ButtonControlsTest, PushButtonClicksByMouseSpaceAndReturnAndLooksPressedWhileHeld) {
  auto* B = Place<TButton>(10, 10, 75, 25);
  B->SetCaption("Push");
  B->SetModalResult(mrOk);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  EXPECT_EQ(Pixel(B, 0, 0), ColorToRGB(clBtnHighlight));   // raised, not focused
  TPoint P = At(B, 30, 12);
  Form->SendMouseMove(P.X, P.Y);
  Form->SendMouseDown(mbLeft, P.X, P.Y);
  // Held: the focus frame outside and a flat shadow line inside.
  EXPECT_EQ(Pixel(B, 0, 0), ColorToRGB(clWindowFrame));
  EXPECT_EQ(Pixel(B, 1, 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Clicks, 0);
  // Leaving while held takes the pressed look away; a release outside is no click.
  TPoint Out = At(B, 120, 12);
  Form->SendMouseMove(Out.X, Out.Y);
  EXPECT_EQ(Pixel(B, 1, 1), ColorToRGB(clBtnHighlight));
  Form->SendMouseUp(mbLeft, Out.X, Out.Y);
  EXPECT_EQ(Clicks, 0);
  ClickAt(B, 30, 12);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Form->ModalResult(), mrOk);
  EXPECT_EQ(Form->ActiveControl(), B);
  // The focus frame is dotted, four pixels in: every other pixel of its top line
  // differs from the face.
  EXPECT_LE(Count(B, Rect(5, 4, 69, 5), clBtnFace), 40);
  EXPECT_EQ(Count(B, Rect(5, 3, 69, 4), clBtnFace), 64);
  // Space clicks on release, Return at once.
  TInputEvent Down;
  Down.Kind = ikKeyDown;
  Down.Key = VK_SPACE;
  Down.Window = Form->NativeWindow()->Id();
  Application->InjectInput(Down);
  Application->ProcessMessages();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Pixel(B, 1, 1), ColorToRGB(clBtnShadow));
  Down.Kind = ikKeyUp;
  Application->InjectInput(Down);
  Application->ProcessMessages();
  EXPECT_EQ(Clicks, 2);
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Clicks, 3);
  // A disabled button's caption is engraved, not black.
  B->SetEnabled(false);
  EXPECT_EQ(Count(B, Rect(3, 3, 72, 22), clBlack), 0);
  EXPECT_GT(Count(B, Rect(3, 3, 72, 22), clBtnShadow), 10);
}

TEST_F(ButtonControlsTest, DefaultAndCancelButtonsAnswerReturnAndEscapeOnTheForm) {
  auto* Ok = Place<TButton>(10, 10, 75, 25);
  auto* No = Place<TButton>(100, 10, 75, 25);
  auto* Bit = Place<TBitBtn>(190, 10, 75, 25);
  auto* E = Place<TEdit>(10, 60, 100, 21);
  Ok->SetDefault(true);
  No->SetCancel(true);
  std::vector<std::string> Log;
  Ok->OnClick = [&](TObject*) { Log.push_back("ok"); };
  No->OnClick = [&](TObject*) { Log.push_back("cancel"); };
  E->SetFocus();
  Form->SendKey(VK_RETURN);
  Form->SendKey(VK_ESCAPE);
  EXPECT_EQ(Log, (std::vector<std::string>{"ok", "cancel"}));
  // The default button wears the dark outline until another button has the focus.
  EXPECT_EQ(Pixel(Ok, 0, 0), ColorToRGB(clWindowFrame));
  Bit->SetFocus();
  EXPECT_EQ(Pixel(Ok, 0, 0), ColorToRGB(clBtnHighlight));
  // A bit button is a push button too: Return on it is its own.
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(ButtonControlsTest, CheckBoxTogglesByClickSpaceAndItsLetter) {
  auto* C = Place<TCheckBox>(10, 10, 120, 17);
  C->SetCaption("&Agree");
  int Clicks = 0;
  bool CheckedInClick = false;
  C->OnClick = [&](TObject*) {
    ++Clicks;
    CheckedInClick = C->Checked();
  };
  TRect Mark = C->MarkRect();
  TRect Inside = Mark.Inflate(-2, -2);
  EXPECT_EQ(Count(C, Inside, clBlack), 0);
  EXPECT_EQ(Pixel(C, Inside.Left, Inside.Top), ColorToRGB(clWindow));
  EXPECT_EQ(Pixel(C, Mark.Left, Mark.Top), ColorToRGB(clBtnShadow));
  // A click on the caption counts too.
  ClickAt(C, 60, 8);
  EXPECT_TRUE(C->Checked());
  EXPECT_TRUE(CheckedInClick);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Count(C, Inside, clBlack), 21);   // the 7 x 3 tick
  Form->SendKey(VK_SPACE);
  EXPECT_FALSE(C->Checked());
  EXPECT_EQ(Clicks, 2);
  Form->SendKey('A', {ssAlt});
  EXPECT_TRUE(C->Checked());
  EXPECT_EQ(Clicks, 3);
  // Set by the program: no click.
  C->SetChecked(false);
  EXPECT_EQ(Clicks, 3);
  // With AllowGrayed a click goes through the grayed state, which shows a grey tick.
  C->SetAllowGrayed(true);
  C->SetState(cbChecked);
  ClickAt(C, Mark.Left + 5, Mark.Top + 5);
  EXPECT_EQ(C->State(), cbGrayed);
  EXPECT_EQ(Count(C, Inside, clGrayText), 21);
  ClickAt(C, Mark.Left + 5, Mark.Top + 5);
  EXPECT_EQ(C->State(), cbUnchecked);
  // Disabled, it takes no clicks.
  C->SetEnabled(false);
  ClickAt(C, 60, 8);
  EXPECT_EQ(C->State(), cbUnchecked);
}

TEST_F(ButtonControlsTest, RadioButtonsOfAGroupUncheckEachOtherAndArrowsMoveTheCheck) {
  auto* A = Place<TRadioButton>(10, 10, 100, 17);
  auto* B = Place<TRadioButton>(10, 30, 100, 17);
  auto* C = Place<TRadioButton>(10, 50, 100, 17);
  auto* Other = Place<TRadioButton>(10, 70, 100, 17);
  for (TRadioButton* R : {A, B, C}) R->SetGroupName("size");
  Other->SetGroupName("colour");
  Other->SetChecked(true);
  std::vector<TObject*> Clicked;
  for (TRadioButton* R : {A, B, C, Other}) R->OnClick = [&](TObject* S) { Clicked.push_back(S); };
  A->SetChecked(true);
  B->SetChecked(true);   // from the program: the group follows, no click
  EXPECT_FALSE(A->Checked());
  EXPECT_TRUE(B->Checked());
  EXPECT_TRUE(Other->Checked());
  EXPECT_TRUE(Clicked.empty());
  ClickAt(C, 40, 8);
  EXPECT_TRUE(C->Checked());
  EXPECT_FALSE(B->Checked());
  EXPECT_TRUE(Other->Checked());
  // A checked button stays checked when clicked again.
  ClickAt(C, 40, 8);
  EXPECT_TRUE(C->Checked());
  EXPECT_EQ(Clicked, (std::vector<TObject*>{C, C}));
  // Down from the last goes round to the first; Up comes back.
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(Form->ActiveControl(), A);
  EXPECT_TRUE(A->Checked());
  EXPECT_FALSE(C->Checked());
  Form->SendKey(VK_UP);
  EXPECT_TRUE(C->Checked());
  EXPECT_TRUE(Other->Checked());
  // The dot: a filled disc in the middle of the circle, only when checked.
  TRect M = C->MarkRect();
  TRect Middle = Rect(M.Left + 4, M.Top + 4, M.Left + 8, M.Top + 8);
  EXPECT_GE(Count(C, Middle, clBlack), 9);
  EXPECT_EQ(Count(A, Middle, clBlack), 0);
  EXPECT_EQ(Pixel(A, M.Left, M.Top + 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(A, M.Left + 11, M.Top + 6), ColorToRGB(clBtnHighlight));
}

// Every control of the toolkit can be made from a stored layout by class name.
const char* ControlsLayout = R"(object Host: TForm
  ClientWidth = 300
  ClientHeight = 240
  object EdName: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    MaxLength = 10
    PasswordChar = '*'
    Text = 'secret'
    TabOrder = 0
  end
  object Notes: TMemo
    Left = 8
    Top = 40
    Width = 185
    Height = 89
    Lines.Strings = (
      'first'
      'second')
    WordWrap = False
  end
  object Go: TButton
    Left = 200
    Top = 8
    Caption = '&Go'
    Default = True
    ModalResult = mrOk
  end
  object Agree: TCheckBox
    Left = 200
    Top = 40
    Caption = 'Agree'
    State = cbChecked
  end
  object Small: TRadioButton
    Left = 200
    Top = 60
    Caption = 'Small'
    GroupName = 'size'
    Checked = True
  end
  object Names: TListBox
    Left = 8
    Top = 140
    ItemIndex = 1
    Items.Strings = (
      'one'
      'two'
      'three')
  end
  object Choice: TComboBox
    Left = 140
    Top = 140
    Style = csDropDownList
    ItemIndex = 2
    Items.Strings = (
      'red'
      'green'
      'blue')
    DropDownCount = 5
  end
end
)";

TEST(ControlsLayout, EveryControlIsReadFromAStoredLayout) {
  TForm Host(nullptr);
  ReadLayout(ControlsLayout, &Host, "controls.layout");
  auto* Name = dynamic_cast<TEdit*>(Host.FindComponent("EdName"));
  auto* Notes = dynamic_cast<TMemo*>(Host.FindComponent("Notes"));
  auto* Go = dynamic_cast<TButton*>(Host.FindComponent("Go"));
  auto* Agree = dynamic_cast<TCheckBox*>(Host.FindComponent("Agree"));
  auto* Small = dynamic_cast<TRadioButton*>(Host.FindComponent("Small"));
  auto* Names = dynamic_cast<TListBox*>(Host.FindComponent("Names"));
  auto* Choice = dynamic_cast<TComboBox*>(Host.FindComponent("Choice"));
  ASSERT_TRUE(Name && Notes && Go && Agree && Small && Names && Choice);
  EXPECT_EQ(Name->Text(), "secret");
  EXPECT_EQ(Name->PasswordChar(), '*');
  EXPECT_EQ(Name->MaxLength(), 10);
  EXPECT_EQ(Notes->Text(), "first\r\nsecond");
  EXPECT_FALSE(Notes->WordWrap());
  EXPECT_TRUE(Go->Default());
  EXPECT_EQ(Go->ModalResult(), mrOk);
  EXPECT_TRUE(Agree->Checked());
  EXPECT_TRUE(Small->Checked());
  EXPECT_EQ(Small->GroupName(), "size");
  // The index may come before the items it points at.
  EXPECT_EQ(Names->ItemIndex(), 1);
  EXPECT_EQ(Choice->ItemIndex(), 2);
  EXPECT_EQ(Choice->Text(), "blue");
  EXPECT_EQ(Choice->DropDownCount(), 5);
  EXPECT_EQ(Choice->Parent(), &Host);
}

TEST(ControlsLayout, AFormOfEveryControlIsDrawnWithItsFaces) {
  Application->SetManualClock(true);
  auto* Host = new TForm(nullptr);
  ReadLayout(ControlsLayout, Host, "controls.layout");
  Host->Font()->SetName("Arial");
  Host->Show();
  auto* Notes = dynamic_cast<TMemo*>(Host->FindComponent("Notes"));
  auto* Names = dynamic_cast<TListBox*>(Host->FindComponent("Names"));
  auto* Go = dynamic_cast<TButton*>(Host->FindComponent("Go"));
  Notes->SetFocus();
  Notes->SelectAll();
  Application->ProcessMessages();
  TCanvas* C = Host->BackBuffer()->Canvas();
  auto Inside = [&](TControl* Ctl, int X, int Y) {
    TPoint O = Ctl->FormOffset();
    return C->Pixels(O.X + X, O.Y + Y);
  };
  EXPECT_EQ(Inside(Notes, 2, Notes->Height() - 4), ColorToRGB(clWindow));
  EXPECT_EQ(Inside(Names, Names->Width() - 4, Names->ItemRect(1).Top + 1), ColorToRGB(clHighlight));
  EXPECT_EQ(Inside(Go, 3, 3), ColorToRGB(clBtnFace));
  // Kept for looking at.
  Host->BackBuffer()->SaveToPng(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/controls-form.png");
  delete Host;
  Application->SetManualClock(false);
}

} // namespace
} // namespace sumtrace::test
