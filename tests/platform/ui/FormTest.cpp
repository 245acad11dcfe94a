// A form read from a stored layout, driven headless by injected input.

#include <gtest/gtest.h>

#include "TestForms.h"

namespace sumtrace::test {
namespace {

class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The manual clock is switched on before the form exists, so timers and hint pauses in every
    // test move only when a test calls AdvanceTime.
    Application->SetManualClock(true);
    Application->CreateForm(&Form);
    Form->Show();
  }
  // Application is shared by all tests, so its idle handler, clock mode and terminated flag are
  // put back here; otherwise a test that closes the main form or sets OnIdle would leak that state
  // into the next one.
  void TearDown() override {
    // The dialog goes before the form; it stays null in tests that never create it, and deleting a
    // null pointer does nothing.
    delete Dialog;
    delete Form;
    Application->SetManualClock(false);
    Application->OnIdle = nullptr;
    Application->ResetTerminated();
  }
  // Reads the form's back buffer in form client pixels, not the headless screen; the headless
  // screen is read through the native window instead.
  TColor Pixel(int X, int Y) { return Form->BackBuffer()->Canvas()->Pixels(X, Y); }
  // Screen point -> client point of the form (input reaches an open menu this way).
  TPoint FromScreen(TPoint P) { return Form->ScreenToClient(P); }

  // CreateForm fills this through its address in SetUp.
  TDemoForm* Form = nullptr;
  // Set only by tests that call CreateForm(&Dialog).
  TDemoDialog* Dialog = nullptr;
};

TEST_F(FormTest, LayoutBuildsTheFormAndRunsCreateThenShow) {
  // The stored layout's create step logs before Show logs, so the order is fixed.
  EXPECT_EQ(Form->Log, (std::vector<std::string>{"create", "show"}));
  EXPECT_EQ(Application->MainForm(), Form);
  EXPECT_EQ(Form->Caption(), "Demo form");
  EXPECT_EQ(Form->ClientWidth(), 300);
  EXPECT_EQ(Form->ClientHeight(), 200);
  EXPECT_EQ(Form->BorderStyle(), bsDialog);
  EXPECT_EQ(Form->Font()->Name(), "Arial");
  EXPECT_EQ(Form->SBGo->Font()->Height(), -13);   // the buttons take the form's font
  EXPECT_EQ(Form->SBGo->Parent(), Form->TopPanel);
  EXPECT_EQ(Form->Menu->Items()->Count(), 2);
  EXPECT_FALSE(Form->Tick->Enabled());
  // Centred on the (headless) screen, with a visible native window of the client's size.
  auto* W = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  ASSERT_NE(W, nullptr);
  EXPECT_TRUE(W->Visible());
  EXPECT_EQ(W->Title(), "Demo form");
  TSize S = Application->WindowSystem()->ScreenSize();
  // Integer centring on the outer width: for a screen 1024 wide and a form 306 wide, Left is (1024
  // - 306) / 2 = 359.
  EXPECT_EQ(Form->Left(), (S.cx - Form->Width()) / 2);
  // The native window has the client size of 300 by 200, not the form's outer Width and Height.
  EXPECT_EQ(W->Bounds().Width(), 300);
  EXPECT_EQ(W->Bounds().Height(), 200);
}

TEST_F(FormTest, AlignedPanelsTakeTheTopAndBottomEdges) {
  // Rect takes left, top, right and bottom, so the top panel is 41 high and the bottom panel 30
  // high; after the resize both widen to 320 and the bottom one moves down to 220 but keeps its
  // height.
  EXPECT_EQ(Form->TopPanel->BoundsRect(), Rect(0, 0, 300, 41));
  EXPECT_EQ(Form->BottomPanel->BoundsRect(), Rect(0, 170, 300, 200));
  Form->SetClientSize(320, 250);
  EXPECT_EQ(Form->TopPanel->BoundsRect(), Rect(0, 0, 320, 41));
  EXPECT_EQ(Form->BottomPanel->BoundsRect(), Rect(0, 220, 320, 250));
}

TEST_F(FormTest, ClicksReachTheirHandlersAndDisabledButtonsIgnoreThem) {
  // SBOff is disabled, so of these three clicks only SBGo and BBOk add to Log.
  Form->ClickControl(Form->SBGo);
  Form->ClickControl(Form->SBOff);
  Form->ClickControl(Form->BBOk);
  EXPECT_EQ(Form->Log, (std::vector<std::string>{"create", "show", "go", "ok"}));
  EXPECT_EQ(Form->LblCount->Caption(), "3");
  // A press that is released outside the button is no click.
  TPoint O = Form->SBGo->FormOffset();
  // The press lands 5 pixels inside SBGo, then the pointer leaves by 200 and 100 and is released
  // there; Log must stay at the four entries from above.
  Form->SendMouseDown(mbLeft, O.X + 5, O.Y + 5);
  Form->SendMouseMove(O.X + 200, O.Y + 100);
  Form->SendMouseUp(mbLeft, O.X + 200, O.Y + 100);
  EXPECT_EQ(Form->Log.size(), 4u);
}

TEST_F(FormTest, MouseEventsCarryControlCoordinates) {
  Form->ClickControl(Form->LblTitle);
  // The expected point is relative to the label itself, not to the form, and the 0 after "down" is
  // the button passed with the left click.
  EXPECT_EQ(Form->Log.back(), "title down 0 64,8");
}

TEST_F(FormTest, ToggleButtonFlipsDownBeforeItsClickAndDrivesTheTimer) {
  // The handler records Down as it runs, so ToggleDownInClick proves the flip happens before
  // OnClick.
  Form->ClickControl(Form->SBToggle);
  EXPECT_TRUE(Form->SBToggle->Down());
  EXPECT_TRUE(Form->ToggleDownInClick);
  // 55 ms on the manual clock gives exactly five ticks; after the second click the timer is off,
  // so another 100 ms adds none.
  Application->AdvanceTime(55);
  EXPECT_EQ(Form->Ticks, 5);
  Form->ClickControl(Form->SBToggle);
  EXPECT_FALSE(Form->SBToggle->Down());
  EXPECT_FALSE(Form->ToggleDownInClick);
  Application->AdvanceTime(100);
  EXPECT_EQ(Form->Ticks, 5);
  // Down set by code changes the look but fires no click.
  size_t Before = Form->Log.size();
  Form->SBToggle->SetDown(true);
  EXPECT_TRUE(Form->SBToggle->Down());
  EXPECT_EQ(Form->Log.size(), Before);
}

TEST_F(FormTest, GroupedButtonsAreExclusive) {
  // Other is owned by the form, which frees it. Setting it down releases SBToggle, so SBToggle
  // must also be in group 999.
  auto* Other = new TSpeedButton(Form);
  Other->SetGroupIndex(999);
  Other->SetBounds(160, 125, 60, 20);
  Other->SetParent(Form);
  Form->SBToggle->SetDown(true);
  Other->SetDown(true);
  EXPECT_FALSE(Form->SBToggle->Down());
  // Without AllowAllUp the last one down stays down.
  auto* Single = new TSpeedButton(Form);
  // Single is alone in group 5, and without AllowAllUp SetDown(false) on the only button that is
  // down is refused.
  Single->SetGroupIndex(5);
  Single->SetParent(Form);
  Single->SetDown(true);
  Single->SetDown(false);
  EXPECT_TRUE(Single->Down());
}

TEST_F(FormTest, RightButtonOpensThePopupMenuAndAClickRunsTheItem) {
  Form->ClickControl(Form->LblCount, mbRight);
  TPopupMenuWindow* M = Form->Menu->MenuWindow();
  ASSERT_NE(M, nullptr);
  EXPECT_TRUE(M->Visible());
  EXPECT_EQ(Form->Menu->PopupComponent(), Form->LblCount);
  // Its top-left corner is at the pointer.
  TPoint O = Form->LblCount->FormOffset();
  // ClickControl presses the middle of the control, so the menu's corner is the label's centre in
  // screen coordinates, with integer halves.
  TPoint At = Form->ClientToScreen(Point(O.X + Form->LblCount->Width() / 2, O.Y + Form->LblCount->Height() / 2));
  EXPECT_EQ(Point(M->Left(), M->Top()), At);
  TRect First = M->ItemRect(0);
  // The item centre goes from the menu's client coordinates to the screen and then to the form's
  // client coordinates, because injected input is addressed to the form and the open menu takes it
  // from there.
  TPoint P = FromScreen(M->ClientToScreen(Point((First.Left + First.Right) / 2, (First.Top + First.Bottom) / 2)));
  Form->SendMouseMove(P.X, P.Y);
  // Hovering alone highlights item 0 before any click.
  EXPECT_EQ(M->Highlighted(), 0);
  Form->SendClick(P.X, P.Y);
  EXPECT_EQ(Form->Menu->MenuWindow(), nullptr);
  EXPECT_FALSE(M->Visible());
  EXPECT_EQ(Form->Log.back(), "first on count");
}

TEST_F(FormTest, PopupMenuByKeyboardAndClosingWithoutChoice) {
  Form->ClickControl(Form->LblCount, mbRight);
  ASSERT_NE(Form->Menu->MenuWindow(), nullptr);
  // No item starts highlighted, so the first Down highlights item 0 and the second item 1, which
  // Return then runs.
  Form->SendKey(VK_DOWN);
  Form->SendKey(VK_DOWN);
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Form->Log.back(), "second");
  // Escape closes it, and so does a click outside; neither chooses anything.
  size_t Before = Form->Log.size();
  Form->ClickControl(Form->LblCount, mbRight);
  Form->SendKey(VK_ESCAPE);
  EXPECT_EQ(Form->Menu->MenuWindow(), nullptr);
  Form->ClickControl(Form->LblCount, mbRight);
  // The point (290, 140) on the form is outside the open menu; the click only closes it.
  Form->SendClick(290, 140);
  EXPECT_EQ(Form->Menu->MenuWindow(), nullptr);
  EXPECT_EQ(Form->Log.size(), Before);
  // The item's letter chooses it.
  Form->ClickControl(Form->LblCount, mbRight);
  // The item chosen by its letter still reports LblCount as the popup component.
  Form->SendChar('f');
  EXPECT_EQ(Form->Log.back(), "first on count");
  // A control without a menu opens none.
  Form->ClickControl(Form->SBGo, mbRight);
  EXPECT_EQ(Form->Menu->MenuWindow(), nullptr);
}

TEST_F(FormTest, MenuClosesWhenTheProgramLosesTheFocusButNotWhenItPassesToTheMenu) {
  // Injects a focus change for a form's native window, as the window system would send it.
  auto Focus = [](TCustomForm* F, TInputKind Kind) {
    TInputEvent E;
    E.Kind = Kind;
    E.Window = F->NativeWindow()->Id();
    Application->InjectInput(E);
  };
  Form->ClickControl(Form->LblCount, mbRight);
  TPopupMenuWindow* M = Form->Menu->MenuWindow();
  ASSERT_NE(M, nullptr);
  // The focus leaves the form and arrives at the menu, so the program keeps it; the menu must
  // survive the 200 ms that follow.
  Focus(Form, ikFocusGained);
  Focus(Form, ikFocusLost);
  Focus(M, ikFocusGained);
  Application->AdvanceTime(200);
  EXPECT_NE(Form->Menu->MenuWindow(), nullptr);
  Focus(M, ikFocusLost);   // another program's window took it
  // Closing on lost focus is decided only after time passes, which is why the clock is advanced
  // before checking.
  Application->AdvanceTime(200);
  EXPECT_EQ(Form->Menu->MenuWindow(), nullptr);
}

TEST_F(FormTest, ModalDialogReturnsItsResultWhileTheMainTimerRuns) {
  // Created but not shown; ShowModal shows it below.
  Application->CreateForm(&Dialog);
  Form->ClickControl(Form->SBToggle);   // the main form's timer runs
  int TicksAtStart = Form->Ticks;
  int MainClicksTried = 0;
  // Runs inside ShowModal's loop. It waits for the dialog to be visible and for five more ticks of
  // the main timer, then clicks SBGo once (the counter stops repeats), which must not log "go",
  // and then clicks OK.
  Application->OnIdle = [&](TObject*, bool&) {
    if (!Dialog->Visible()) return;
    if (Form->Ticks < TicksAtStart + 5) return;
    // The main form takes no input while the dialog is up.
    if (MainClicksTried++ == 0) Form->ClickControl(Form->SBGo);
    Dialog->ClickControl(Dialog->BBOk);
  };
  // Blocks while running the message loop and OnIdle until the dialog gets a modal result.
  TModalResult R = Dialog->ShowModal();
  Application->OnIdle = nullptr;
  EXPECT_EQ(R, mrOk);
  EXPECT_GE(Form->Ticks, TicksAtStart + 5);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_EQ(Dialog->Shows, 1);
  EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), "go"), 0);
  EXPECT_TRUE(Application->ModalForms().empty());
}

// Name labels the generated test, Act ends the shown dialog one way, and Expected is what
// ShowModal must then return.
struct TModalCase {
  const char* Name;
  std::function<void(TDemoDialog*)> Act;
  TModalResult Expected;
};

// Derives from FormTest, so each case gets the same SetUp and TearDown.
class ModalCloseTest : public FormTest, public ::testing::WithParamInterface<TModalCase> {};

TEST_P(ModalCloseTest, DialogEndsWithTheExpectedResult) {
  Application->CreateForm(&Dialog);
  bool Done = false;
  // Done makes Act run once per ShowModal; it is reset before the second show so the dialog can be
  // ended again.
  Application->OnIdle = [&](TObject*, bool&) {
    if (Dialog->Visible() && !Done) {
      Done = true;
      GetParam().Act(Dialog);
    }
  };
  EXPECT_EQ(Dialog->ShowModal(), GetParam().Expected);
  EXPECT_FALSE(Dialog->Visible());
  // It can be shown again.
  Done = false;
  EXPECT_EQ(Dialog->ShowModal(), GetParam().Expected);
  EXPECT_EQ(Dialog->Shows, 2);
}

// The name generator uses each case's Name, so names must be unique and valid as test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Ways, ModalCloseTest,
    ::testing::Values(TModalCase{"Ok", [](TDemoDialog* D) { D->ClickControl(D->BBOk); }, mrOk},
                      TModalCase{"CancelButton", [](TDemoDialog* D) { D->ClickControl(D->BBCancel); }, mrCancel},
                      TModalCase{"Return", [](TDemoDialog* D) { D->SendKey(VK_RETURN); }, mrOk},
                      TModalCase{"Escape", [](TDemoDialog* D) { D->SendKey(VK_ESCAPE); }, mrCancel},
                      TModalCase{"Close", [](TDemoDialog* D) { D->Close(); }, mrCancel},
                      TModalCase{"WindowClosed",
                                 [](TDemoDialog* D) {
                                   // Injects the window system's close request for the dialog's
                                   // native window instead of calling Close.
                                   TInputEvent E;
                                   E.Kind = ikClose;
                                   E.Window = D->NativeWindow()->Id();
                                   Application->InjectInput(E);
                                 },
                                 mrCancel}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The system asking the program to end: the main form closes, and the application
// ends with it; with a dialog up the dialog is cancelled and the application ends too.
TEST_F(FormTest, QuitClosesTheMainFormOrEndsTheApplicationPastADialog) {
  TInputEvent Quit;
  Quit.Kind = ikQuit;
  Application->InjectInput(Quit);
  // The quit request is only queued by InjectInput; ProcessMessages handles it.
  Application->ProcessMessages();
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application->Terminated());
  // The flag and the form are restored so the second half starts with a visible main form and a
  // running application.
  Application->ResetTerminated();
  Form->Show();

  Application->CreateForm(&Dialog);
  bool Asked = false;
  // Injects the quit request once, while the dialog is up; ShowModal must then return mrCancel.
  Application->OnIdle = [&](TObject*, bool&) {
    if (!Dialog->Visible() || Asked) return;
    Asked = true;
    Application->InjectInput(Quit);
  };
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(Asked);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_TRUE(Application->ModalForms().empty());
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, ShowingAVisibleFormModallyIsRefused) {
  // SetUp has already shown the form, so ShowModal throws.
  EXPECT_THROW(Form->ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, HintAppearsAfterThePauseAndGoesAfterTheHidePause) {
  // A long hide pause so that showing and hiding can be timed apart; the end of the test sets it
  // to 2500 again because TearDown does not.
  Application->SetHintHidePause(10000);
  Form->HoverControl(Form->LblTitle);
  THintWindow* H = Application->HintWindow();
  EXPECT_TRUE(H == nullptr || !H->Visible());
  // One millisecond short of HintPause shows nothing; the last millisecond shows the hint.
  Application->AdvanceTime(Application->HintPause() - 1);
  H = Application->HintWindow();
  EXPECT_TRUE(H == nullptr || !H->Visible());
  Application->AdvanceTime(1);
  H = Application->HintWindow();
  ASSERT_NE(H, nullptr);
  EXPECT_TRUE(H->Visible());
  EXPECT_EQ(H->Caption(), "The title");
  // Below the pointer, in the tooltip colour.
  EXPECT_GT(H->Top(), Form->ClientToScreen(Form->LblTitle->FormOffset()).Y);
  EXPECT_EQ(H->BackBuffer()->Canvas()->Pixels(H->ClientWidth() - 2, H->ClientHeight() - 2), ColorToRGB(clInfoBk));
  // The hide pause counts from the moment of showing: 9999 ms keeps the hint, one more hides it.
  Application->AdvanceTime(9999);
  EXPECT_TRUE(H->Visible());
  Application->AdvanceTime(1);
  EXPECT_FALSE(H->Visible());
  // It stays away until the pointer moves to another control.
  Application->AdvanceTime(2000);
  EXPECT_FALSE(H->Visible());
  Application->SetHintHidePause(2500);
}

TEST_F(FormTest, NoHintWithoutShowHintOrAfterAClick) {
  Form->HoverControl(Form->SBGo);   // no hint text
  Application->AdvanceTime(1000);
  THintWindow* H = Application->HintWindow();
  EXPECT_TRUE(H == nullptr || !H->Visible());
  Form->HoverControl(Form->LblTitle);
  // The click cancels the pending hint even though LblTitle has hint text.
  Form->ClickControl(Form->LblTitle);
  Application->AdvanceTime(1000);
  H = Application->HintWindow();
  EXPECT_TRUE(H == nullptr || !H->Visible());
}

TEST_F(FormTest, PanelBevelsAndButtonFacesAreWhereTheyShouldBe) {
  // Pixels returns RGB values, so the system colours are converted before comparing.
  const TColor Highlight = ColorToRGB(clBtnHighlight), Shadow = ColorToRGB(clBtnShadow),
               Face = ColorToRGB(clBtnFace), Dark = ColorToRGB(cl3DDkShadow), Light = ColorToRGB(cl3DLight);
  // The top panel: one raised bevel.
  EXPECT_EQ(Pixel(0, 0), Highlight);
  // The left column is highlight down to row 39 only; row 40, the bottom line, is shadow in both
  // corners.
  EXPECT_EQ(Pixel(0, 39), Highlight);
  EXPECT_EQ(Pixel(0, 40), Shadow);      // the bottom line takes the corner
  EXPECT_EQ(Pixel(299, 0), Shadow);
  EXPECT_EQ(Pixel(299, 40), Shadow);
  EXPECT_EQ(Pixel(250, 20), Face);
  // The bottom panel: lowered outside, raised inside, caption in the middle.
  EXPECT_EQ(Pixel(0, 170), Shadow);
  EXPECT_EQ(Pixel(1, 171), Highlight);
  EXPECT_EQ(Pixel(298, 198), Shadow);
  EXPECT_EQ(Pixel(299, 199), Highlight);
  EXPECT_EQ(Pixel(5, 185), Face);
  // A speed button at (8, 5) of the panel: a two-line raised frame around the face.
  EXPECT_EQ(Pixel(8, 5), Highlight);
  EXPECT_EQ(Pixel(104, 33), Dark);
  EXPECT_EQ(Pixel(9, 6), Light);
  EXPECT_EQ(Pixel(103, 32), Shadow);
  EXPECT_EQ(Pixel(12, 10), Face);
  // Pressed, the frame turns sunken; released, it is raised again.
  TPoint O = Form->SBGo->FormOffset();
  // The frame is checked while the button is held, before the release.
  Form->SendMouseDown(mbLeft, O.X + 10, O.Y + 10);
  EXPECT_EQ(Pixel(8, 5), Dark);
  EXPECT_EQ(Pixel(104, 33), Highlight);
  Form->SendMouseUp(mbLeft, O.X + 10, O.Y + 10);
  EXPECT_EQ(Pixel(8, 5), Highlight);
  // The caption is drawn in the middle of the face.
  int Ink = 0;
  // Counts black pixels across the whole button rectangle from (8, 5) to (104, 33).
  for (int Y = 5; Y < 34; ++Y)
    for (int X = 8; X < 105; ++X)
      if (Pixel(X, Y) == clBlack) ++Ink;
  EXPECT_GT(Ink, 5);
  // Kept for looking at.
  Form->SBToggle->SetDown(true);
  Application->ProcessMessages();
  // The path needs SUMTRACE_TEST_OUTPUT_DIR to be defined when this file is compiled.
  Form->BackBuffer()->SaveToPng(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/demo-form.png");
  // What was painted reached the (headless) screen too.
  auto* W = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  // Row 33, column 104 is the same dark corner as Pixel(104, 33), read from the headless screen's
  // raw pixels.
  EXPECT_EQ(TBitmap::PixelToColor(W->Screen().ScanLine(33)[104]), Dark);
}

TEST_F(FormTest, DisabledButtonLooksEngraved) {
  // The disabled button's caption is drawn in the shadow colour, not in black.
  TPoint O = Form->SBOff->FormOffset();
  int Black = 0, Grey = 0;
  // Two columns at each side are skipped, so the frame's outer lines there are not counted.
  for (int Y = O.Y; Y < O.Y + Form->SBOff->Height(); ++Y)
    for (int X = O.X + 2; X < O.X + Form->SBOff->Width() - 2; ++X) {
      if (Pixel(X, Y) == clBlack) ++Black;
      if (Pixel(X, Y) == ColorToRGB(clBtnShadow)) ++Grey;
    }
  EXPECT_EQ(Black, 0);
  EXPECT_GT(Grey, 60);   // the frame's shadow lines plus the text
}

TEST_F(FormTest, KeyboardReachesTheFocusedButtonAndAccelerators) {
  // The click focuses BBOk and logs "ok" once; Space and Return each log one more, giving three.
  Form->ClickControl(Form->BBOk);
  EXPECT_EQ(Form->ActiveControl(), Form->BBOk);
  Form->SendKey(VK_SPACE);
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), "ok"), 3);
  // Alt+G runs SBGo even though the focus stays on BBOk.
  Form->SendKey('G', {ssAlt});
  EXPECT_EQ(Form->Log.back(), "go");
}

TEST_F(FormTest, CursorFollowsTheControlUnderThePointerUnlessTheScreenSetsOne) {
  auto* W = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  Form->LblTitle->SetCursor(crHandPoint);
  Form->HoverControl(Form->LblTitle);
  EXPECT_EQ(W->Cursor(), crHandPoint);
  Form->HoverControl(Form->SBGo);
  EXPECT_EQ(W->Cursor(), crArrow);
  // SBGo has no cursor of its own, so it shows the form's cursor.
  Form->SetCursor(crAppStart);   // a parent's cursor shows over children without their own
  EXPECT_EQ(W->Cursor(), crAppStart);
  // A cursor set on Screen wins over every control's; setting crDefault on both returns to the
  // arrow.
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(W->Cursor(), crHourGlass);
  Screen->SetCursor(crDefault);
  Form->SetCursor(crDefault);
  EXPECT_EQ(W->Cursor(), crArrow);
}

TEST_F(FormTest, DoubleClickAndWheelReachTheControlUnderThePointer) {
  int Double = 0, Wheel = 0;
  Form->LblTitle->OnDblClick = [&](TObject*) { ++Double; };
  Form->LblTitle->OnMouseWheel = [&](TObject*, TShiftState, int Delta, TPoint, bool& Handled) {
    Wheel += Delta;
    Handled = true;
  };
  TPoint O = Form->LblTitle->FormOffset();
  // Both events go to the control under the pointer; the handler adds the wheel delta, so a single
  // turn gives -120.
  Form->SendDblClick(O.X + 3, O.Y + 3);
  Form->SendMouseWheel(O.X + 3, O.Y + 3, -120);
  EXPECT_EQ(Double, 1);
  EXPECT_EQ(Wheel, -120);
}

TEST_F(FormTest, EnterAndLeaveFollowThePointer) {
  std::vector<std::string> Events;
  Form->LblTitle->OnMouseEnter = [&](TObject*) { Events.push_back("enter"); };
  Form->LblTitle->OnMouseLeave = [&](TObject*) { Events.push_back("leave"); };
  Form->HoverControl(Form->LblTitle);
  // Hovering the same control again fires no second enter.
  Form->HoverControl(Form->LblTitle);
  Form->HoverControl(Form->SBGo);
  EXPECT_EQ(Events, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(FormTest, BringToFrontRaisesTheActiveWindow) {
  auto* W = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  int Before = W->RaiseCount();
  // Each raise adds one to the window's count.
  Application->BringToFront();
  EXPECT_EQ(W->RaiseCount(), Before + 1);
}

TEST_F(FormTest, ClosingTheMainFormEndsTheApplication) {
  Form->Close();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Form->Visible());
}

TEST_F(FormTest, RunShowsTheMainFormAndReturnsWhenItCloses) {
  // The form is hidden and Log cleared so that Run's own show is what gets recorded.
  Form->Hide();
  Form->Log.clear();
  // The comma runs the click and then Close; closing the main form terminates the application,
  // which ends Run.
  Application->OnIdle = [&](TObject*, bool&) { Form->ClickControl(Form->SBGo), Form->Close(); };
  Application->Run();
  EXPECT_EQ(Form->Log, (std::vector<std::string>{"show", "go"}));
}

TEST(FormLayout, MissingBoundComponentIsReported) {
  class TBroken : public TForm {
  public:
    // No component named "Nothing" is in the layout, so CreateForm throws ELayoutError and leaves
    // F null.
    explicit TBroken(TComponent* AOwner) : TForm(AOwner) { BindField("Nothing", Field); }
    TLabel* Field = nullptr;
  };
  TBroken* F = nullptr;
  EXPECT_THROW(Application->CreateForm(&F), ELayoutError);
  EXPECT_EQ(F, nullptr);
}

} // namespace
} // namespace sumtrace::test
