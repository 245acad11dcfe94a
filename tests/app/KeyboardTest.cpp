// The main window from the keyboard: the shortcuts through the window's own key
// handling (a shortcut whose button is hidden or disabled does nothing), Tab and
// Shift+Tab among the buttons, Space and Return on the focused one, and the table
// that --help and the lesson's pages list.

#include <map>

#include "MainWindowFixture.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

TEST(Shortcuts, KeysAreReadFromTheOneTable) {
  struct TCase {
    uint16_t Key;
    TShiftState Shift;
    std::optional<TShortcutAction> Action;
  };
  const TCase Cases[] = {
      {VK_RIGHT, {}, saNext},          {'N', {}, saNext},
      {'N', {ssShift}, saNext},        {VK_SPACE, {}, saAddSpectrum},
      {'A', {}, saAnimation},          {VK_ESCAPE, {}, saStopAnimation},
      {'R', {}, saRestart},            {'R', {ssCtrl}, saReset},
      {VK_F1, {}, saAbout},            {VK_PRIOR, {}, saPageUp},
      {VK_NEXT, {}, saPageDown},       {'0', {ssCtrl}, saScaleOneToOne},
      {'S', {ssCtrl}, saSavePicture},  {'E', {ssCtrl}, saSaveData},
      {'Q', {ssCtrl}, saExit},
      // Modifiers a shortcut does not have make it another key.
      {'R', {ssCtrl, ssShift}, std::nullopt}, {'N', {ssAlt}, std::nullopt},
      {'N', {ssCtrl}, std::nullopt},          {VK_RIGHT, {ssShift}, std::nullopt},
      {VK_SPACE, {ssShift}, std::nullopt},    {'0', {}, std::nullopt},
      {'Q', {}, std::nullopt},                {VK_LEFT, {}, std::nullopt},
      {VK_TAB, {}, std::nullopt},             {VK_RETURN, {}, std::nullopt},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE("key " + std::to_string(C.Key) + " shift " + std::to_string(C.Shift.Bits()));
    EXPECT_EQ(ShortcutOfKey(C.Key, C.Shift), C.Action);
  }
  EXPECT_EQ(ShortcutOfChar('+'), saAddSpectrum);
  EXPECT_EQ(ShortcutOfChar('n'), std::nullopt);
  EXPECT_EQ(ShortcutOfChar(0), std::nullopt);

  // The names people read are made from the same keys.
  std::map<TShortcutAction, std::string> Named;
  for (const TShortcut& S : MainWindowShortcuts()) Named[S.Action] = ShortcutKeysText(S);
  EXPECT_EQ(Named[saNext], "Right, N");
  EXPECT_EQ(Named[saAddSpectrum], "Space, +");
  EXPECT_EQ(Named[saReset], "Ctrl+R");
  EXPECT_EQ(Named[saPageDown], "Page Down");
  EXPECT_EQ(Named[saScaleOneToOne], "Ctrl+0");
  EXPECT_EQ(Named[saAbout], "F1");
  EXPECT_EQ(Named.size(), MainWindowShortcuts().size()) << "an action is listed twice";

  // Every line of the lists names its keys and what they do.
  const std::string Lines = ShortcutLines(2, 12), Html = ShortcutTableHtml();
  for (const TShortcut& S : MainWindowShortcuts()) {
    EXPECT_NE(Lines.find("  " + ShortcutKeysText(S)), std::string::npos) << S.What;
    EXPECT_NE(Lines.find(S.What), std::string::npos);
    EXPECT_NE(Html.find("<tr><td><b>" + ShortcutKeysText(S) + "</b></td><td>"), std::string::npos) << S.What;
  }
  EXPECT_EQ(Html.rfind("<table>\n", 0), 0u);
  EXPECT_EQ(Html.substr(Html.size() - 9), "</table>\n");
}

TEST(Shortcuts, TheReadmeListsEveryShortcutAsTheWindowKnowsIt) {
  const std::string Readme = ReadTextFile(std::string(SUMTRACE_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(Readme.empty());
  for (const TShortcut& S : MainWindowShortcuts()) {
    const std::string Row = "| " + ShortcutKeysText(S) + " | " + S.What + " |";
    EXPECT_NE(Readme.find(Row), std::string::npos) << "README.md lacks the row " << Row;
  }
}

// The guide to the lesson lists the keys too: the English page the very table the
// window's shortcuts make, the German one every key under the same names.
TEST(Shortcuts, TheGuidePagesListEveryShortcut) {
  const std::string Dir = std::string(SUMTRACE_SOURCE_DIR) + "/app/";
  const std::string English = ReadTextFile(Dir + "lesson-guide.html"), German = ReadTextFile(Dir + "lesson-guide.de.html");
  ASSERT_FALSE(English.empty());
  ASSERT_FALSE(German.empty());
  EXPECT_NE(English.find(ShortcutTableHtml()), std::string::npos) << "the English guide's table is not the window's";
  for (const TShortcut& S : MainWindowShortcuts())
    EXPECT_NE(German.find("<tr><td><b>" + ShortcutKeysText(S) + "</b></td><td>"), std::string::npos)
        << "the German guide lacks " << ShortcutKeysText(S);
}

// The window with every button's clicks counted. Each still does its work, except
// About, whose box would wait for someone to close it.
class Keyboard : public MainWindow {
protected:
  void SetUp() override {
    MainWindow::SetUp();
    for (TSpeedButton* B : Buttons()) {
      TNotifyEvent Original = B == Form->SBAbout ? TNotifyEvent() : B->OnClick;
      B->OnClick = [this, B, Original](TObject* Sender) {
        Pressed.push_back(B->Name());
        if (Original) Original(Sender);
      };
    }
  }
  std::vector<TSpeedButton*> Buttons() const {
    return {Form->SBExit,         Form->SBNext,       Form->SBReset,  Form->SBAbout,
            Form->SBSingleSteps,  Form->SBAnimation,  Form->SBRestart};
  }
  std::vector<std::string> Pressed;
};

enum TSituation : uint8_t {
  siPlain,       // the step as Next leaves it
  siAnimating,   // step 3 or 4 with the animation running
  siFull         // 999 spectra: nothing more can be added
};

struct TShortcutCase {
  int Step;
  TSituation Situation;
  uint16_t Key;       // 0: the character Char is typed instead
  TShiftState Shift;
  char Char;
  const char* Pressed;   // the button the key clicks, or "" for none
};

const TShortcutCase ShortcutCases[] = {
    // Step 1 offers Next and the top row only.
    {1, siPlain, VK_RIGHT, {}, 0, "SBNext"},
    {1, siPlain, 'N', {ssShift}, 0, "SBNext"},
    {1, siPlain, VK_SPACE, {}, 0, ""},   // Add Spectrum is hidden
    {1, siPlain, 0, {}, '+', ""},
    {1, siPlain, 'A', {}, 0, ""},        // Animation is hidden
    {1, siPlain, 'R', {}, 0, ""},        // Restart is hidden
    {1, siPlain, VK_ESCAPE, {}, 0, ""},
    {1, siPlain, 'R', {ssCtrl}, 0, "SBReset"},
    {1, siPlain, VK_F1, {}, 0, "SBAbout"},
    {1, siPlain, 'Q', {ssCtrl}, 0, "SBExit"},
    {1, siPlain, 'N', {ssAlt}, 0, ""},
    // Step 2 adds spectra one at a time.
    {2, siPlain, VK_SPACE, {}, 0, "SBSingleSteps"},
    {2, siPlain, 0, {}, '+', "SBSingleSteps"},
    {2, siPlain, 'A', {}, 0, ""},
    // Step 3: the animation, which disables Add Spectrum while it runs.
    {3, siPlain, 'A', {}, 0, "SBAnimation"},
    {3, siPlain, VK_ESCAPE, {}, 0, ""},   // nothing to stop
    {3, siAnimating, VK_ESCAPE, {}, 0, "SBAnimation"},
    {3, siAnimating, 'A', {}, 0, "SBAnimation"},
    {3, siAnimating, VK_SPACE, {}, 0, ""},
    {3, siAnimating, 0, {}, '+', ""},
    {3, siFull, VK_SPACE, {}, 0, ""},
    {3, siFull, 'A', {}, 0, ""},
    {3, siFull, VK_ESCAPE, {}, 0, ""},
    {3, siFull, VK_RIGHT, {}, 0, "SBNext"},
    // Step 4: Next is disabled, Restart offered.
    {4, siPlain, VK_RIGHT, {}, 0, ""},
    {4, siPlain, 'N', {}, 0, ""},
    {4, siPlain, 'R', {}, 0, "SBRestart"},
    {4, siPlain, 'R', {ssShift}, 0, "SBRestart"},
    {4, siPlain, 'R', {ssCtrl, ssShift}, 0, ""},
    {4, siAnimating, 'R', {}, 0, "SBRestart"},
    {4, siAnimating, VK_ESCAPE, {}, 0, "SBAnimation"},
    {4, siFull, 0, {}, '+', ""},
    {4, siFull, 'R', {}, 0, "SBRestart"},
};

TEST_F(Keyboard, ShortcutsClickOnlyTheButtonsTheStepOffers) {
  for (const TShortcutCase& C : ShortcutCases) {
    SCOPED_TRACE("step " + std::to_string(C.Step) + ", situation " + std::to_string(C.Situation) + ", key " +
                 std::to_string(C.Key) + ", char " + std::string(1, C.Char ? C.Char : ' '));
    Form->ResetDemo();
    DriveExperiment(*Form, C.Step, C.Situation == siFull ? TAccumulationExperiment::MaxSpectra : 0);
    if (C.Situation == siAnimating) {
      Click(Form->SBAnimation);
      ASSERT_TRUE(Form->Timer1->Enabled());
    }
    Pressed.clear();
    if (C.Key) Form->SendKey(C.Key, C.Shift);
    else Form->SendChar(C.Char);
    EXPECT_EQ(Pressed, std::string(C.Pressed).empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{C.Pressed});
    Form->Timer1->SetEnabled(false);
    Application->ResetTerminated();
  }
}

TEST_F(Keyboard, ShortcutsDoWhatTheirButtonsAndMenuDo) {
  Form->SendKey('N');
  EXPECT_EQ(Form->CurrentStep(), 2);
  Form->SendKey(VK_SPACE);
  Form->SendChar('+');
  EXPECT_EQ(Form->NumSpectra(), 3);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "3");
  Form->SendKey(VK_RIGHT);
  Form->SendKey('A');
  EXPECT_TRUE(Form->SBAnimation->Down());
  EXPECT_TRUE(Form->Timer1->Enabled());
  EXPECT_FALSE(Form->SBSingleSteps->Enabled());
  Form->SendKey(VK_ESCAPE);
  EXPECT_FALSE(Form->SBAnimation->Down());
  EXPECT_FALSE(Form->Timer1->Enabled());
  EXPECT_TRUE(Form->SBSingleSteps->Enabled());

  // Ctrl+0 is the menu's Scale(1:1): out of the zoom mode, the whole spectrum.
  ChooseFromChartMenu(Form->Zoom1);
  DragOnSpectrum(Point(100, 40), Point(250, 150));
  ASSERT_NE(Form->RCSpectr->Scale1X()->RangeLow(), 5);
  Form->SendKey('0', {ssCtrl});
  EXPECT_EQ(Form->RCSpectr->MouseAction(), maNone);
  EXPECT_EQ(Form->RCSpectr->Scale1X()->RangeLow(), 5);
  EXPECT_EQ(Form->RCSpectr->Scale1X()->RangeHigh(), -0.2);
  EXPECT_EQ(Form->RCSpectr->Scale1Y()->RangeLow(), -0.1);
  EXPECT_EQ(Form->RCSpectr->Scale1Y()->RangeHigh(), 1.02);

  Form->SendKey(VK_RIGHT);
  ASSERT_EQ(Form->CurrentStep(), 4);
  Form->SendKey(VK_SPACE);
  Form->SendKey('R');
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_EQ(Form->CurrentStep(), 4);
  Form->SendKey('R', {ssCtrl});
  EXPECT_EQ(Form->CurrentStep(), 1);

  // Page Down and Page Up move a page too long for the pane by its visible height,
  // and stop at its ends.
  std::string Long;
  for (int I = 1; I <= 40; ++I) Long += "<p>Line " + std::to_string(I) + "</p>";
  Form->HTMLView->LoadHtmlText(Long);
  ASSERT_EQ(Form->HTMLView->VScrollBarPosition(), 0);
  Form->SendKey(VK_NEXT);
  const int OnePage = Form->HTMLView->VScrollBarPosition();
  EXPECT_GT(OnePage, Form->HTMLView->Height() / 2);
  EXPECT_LT(OnePage, Form->HTMLView->Height());
  Form->SendKey(VK_NEXT);
  EXPECT_EQ(Form->HTMLView->VScrollBarPosition(), 2 * OnePage);
  Form->SendKey(VK_PRIOR);
  Form->SendKey(VK_PRIOR);
  Form->SendKey(VK_PRIOR);
  EXPECT_EQ(Form->HTMLView->VScrollBarPosition(), 0);
  EXPECT_FALSE(Application->Terminated());
  Form->SendKey('Q', {ssCtrl});
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(Keyboard, TabVisitsTheOfferedButtonsInReadingOrder) {
  auto Visit = [&](int Times, TShiftState Shift) {
    std::vector<std::string> Names;
    for (int I = 0; I < Times; ++I) {
      Form->SendKey(VK_TAB, Shift);
      Names.push_back(Form->ActiveControl() ? Form->ActiveControl()->Name() : "");
    }
    return Names;
  };
  using TNames = std::vector<std::string>;
  // Step 3: the top row left to right, then the column at the right, then the
  // explanation pane (where the arrow keys scroll the page).
  GoToStep(3);
  EXPECT_EQ(Visit(8, {}), (TNames{"SBExit", "SBNext", "SBReset", "SBAbout", "SBSingleSteps", "SBAnimation",
                                  "HTMLView", "SBExit"}));
  EXPECT_EQ(Visit(3, {ssShift}), (TNames{"HTMLView", "SBAnimation", "SBSingleSteps"}));
  // Step 4 passes over the disabled Next and reaches Restart.
  Form->SetActiveControl(nullptr);
  Next();
  EXPECT_EQ(Visit(8, {}), (TNames{"SBExit", "SBReset", "SBAbout", "SBSingleSteps", "SBAnimation", "SBRestart",
                                  "HTMLView", "SBExit"}));
}

TEST_F(Keyboard, SpaceAndReturnPressTheFocusedButtonWithItsFrame) {
  auto Picture = [&](TControl* C) {
    Application->PaintAll();
    std::vector<TColor> P;
    for (int Y = 0; Y < C->Height(); ++Y)
      for (int X = 0; X < C->Width(); ++X) P.push_back(At(C->FormOffset().X + X, C->FormOffset().Y + Y));
    return P;
  };
  GoToStep(2);
  const std::vector<TColor> Plain = Picture(Form->SBReset);
  // Tab to Reset: its dotted frame shows; Space presses it, not Add Spectrum.
  Form->SendKey(VK_TAB);
  Form->SendKey(VK_TAB);
  Form->SendKey(VK_TAB);
  ASSERT_EQ(Form->ActiveControl(), Form->SBReset);
  EXPECT_NE(Picture(Form->SBReset), Plain);
  Pressed.clear();
  Form->SendKey(VK_SPACE);
  EXPECT_EQ(Pressed, std::vector<std::string>{"SBReset"});
  EXPECT_EQ(Form->CurrentStep(), 1);
  // Return presses the focused Next; shortcuts keep working beside the focus.
  Form->SendKey(VK_TAB, {ssShift});
  ASSERT_EQ(Form->ActiveControl(), Form->SBNext);
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Form->CurrentStep(), 2);
  Form->SendChar('+');
  EXPECT_EQ(Form->NumSpectra(), 2);
  // A focused button that the step hides gives the focus up: Space then belongs to
  // the window again, and Add Spectrum is hidden in step 1, so it does nothing.
  Form->SendKey(VK_TAB);
  Form->SendKey(VK_TAB);
  Form->SendKey(VK_TAB);
  ASSERT_EQ(Form->ActiveControl(), Form->SBSingleSteps);
  Form->SendKey('R', {ssCtrl});
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  Pressed.clear();
  Form->SendKey(VK_SPACE);
  EXPECT_TRUE(Pressed.empty());
  EXPECT_EQ(Picture(Form->SBReset), Plain);
}

} // namespace
} // namespace sumtrace::test
