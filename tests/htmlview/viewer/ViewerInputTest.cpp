// The viewer under the pointer and the keyboard: hover reports, the hover timer,
// clicks and their default navigation, selection by dragging and double-clicking,
// the clipboard, keyboard and wheel scrolling, panning and automatic scrolling.

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"

namespace sumtrace::test {
namespace {

// "Text go here after": "go here" is one link in two pieces (plain and bold).
class ViewerInput : public ViewerFixture {
protected:
  // Hover recolouring is switched on, with red as the over-link colour, before the page is built
  // so that its link runs can turn red. The two handlers record every covered and clicked URL in
  // order. HandleClicks is what the click handler passes back through Handled.
  void SetUp() override {
    ViewerFixture::SetUp();
    Viewer->SethtOptions(Viewer->htOptions() + ThtmlViewerOptions{htOverLinksActive});
    Viewer->SetDefOverLinkColor(clRed);
    BuildLinkPage("page.htm");
    Viewer->OnHotSpotCovered = [this](TObject*, const std::string& Src) { Covered.push_back(Src); };
    Viewer->OnHotSpotClick = [this](TObject*, const std::string& Src, bool& Handled) {
      Clicked.push_back(Src);
      Handled = HandleClicks;
    };
  }
  // The first section reads "Text go here after" at offsets 0 to 17: "go " is 5 to 7, the bold
  // "here" is 8 to 11 and " after" is 12 to 17. At(S, n) targets character n of that section. Each
  // call rebuilds the whole page and replaces S, so a test can swap in a page whose link points
  // somewhere else.
  void BuildLinkPage(const std::string& Url) {
    Build([&](THtmlDocBuilder& B) {
      B.Body();
      B.Text("Text ");
      B.StartLink(Url);
      B.Text("go ");
      B.Inline("b");
      B.Text("here");
      B.EndInline();
      B.EndLink();
      B.Text(" after");
      // S is taken here, before the thirty following lines, so it is the linked sentence's section
      // and not the last one.
      S = B.EndSection();
      for (int I = 1; I <= 30; ++I) B.Text("Line " + std::to_string(I)).Br();
    });
    // An ASSERT failing in this helper only returns from the helper, not from the calling test.
    ASSERT_NE(S, nullptr);
  }
  TSection* S = nullptr;
  std::vector<std::string> Covered, Clicked;
  bool HandleClicks = true;
};

TEST_F(ViewerInput, MovingFromALinkToTextReportsTheEmptyLinkOnce) {
  // Offset 1 is inside "Text", before the link, so nothing is reported yet.
  Move(At(S, 1));
  EXPECT_TRUE(Covered.empty());
  Move(At(S, 5));
  EXPECT_EQ(Covered, (std::vector<std::string>{"page.htm"}));
  EXPECT_EQ(Viewer->PaintPanel()->Cursor(), HandCursor);
  // The bold piece is the same link: nothing new.
  Move(At(S, 9));
  EXPECT_EQ(Covered.size(), 1u);
  // Offsets 15 and 16 both lie in "after". The first move reports the empty URL and the second,
  // still off any link, adds nothing, so the empty link is reported only once.
  Move(At(S, 15));
  Move(At(S, 16));
  EXPECT_EQ(Covered, (std::vector<std::string>{"page.htm", ""}));
  // Over text the pointer is the viewer's I-beam; beside the text the arrow.
  EXPECT_EQ(Viewer->PaintPanel()->Cursor(), ThickIBeamCursor);
  // This point is near the panel's right edge on the first line, beside the text rather than over
  // it.
  Move(InPanel(Viewer->PaintPanel()->Width() - 20, 4));
  EXPECT_EQ(Viewer->PaintPanel()->Cursor(), crArrow);
}

TEST_F(ViewerInput, HoverRecoloursTheWholeLinkAndTheTimerClearsItWhenThePointerLeaves) {
  Move(At(S, 5));
  for (TFontObj* R : Viewer->SectionList()->LinkList()) EXPECT_EQ(R->Font()->Font.Color(), clRed);
  EXPECT_TRUE(Viewer->HoverTimer()->Enabled());
  // The pointer jumps off the viewer without crossing text.
  Form->SendMouseMove(2, 2);
  EXPECT_EQ(Covered.size(), 1u);
  Application->AdvanceTime(200);
  EXPECT_EQ(Covered, (std::vector<std::string>{"page.htm", ""}));
  for (TFontObj* R : Viewer->SectionList()->LinkList()) EXPECT_EQ(R->Font()->Font.Color(), clBlue);
  EXPECT_FALSE(Viewer->HoverTimer()->Enabled());
  // After the timer has cleared the link it stays off, so more time brings no further reports.
  Application->AdvanceTime(1000);
  EXPECT_EQ(Covered.size(), 2u);
}

TEST_F(ViewerInput, LeavingTheWindowOnALinkClearsWithinTheHoverPeriod) {
  Move(At(S, 6));
  TInputEvent Leave;
  Leave.Kind = ikMouseLeave;
  Leave.Window = Form->NativeWindow()->Id();
  Application->InjectInput(Leave);
  Application->ProcessMessages();
  // The clearing comes at exactly 200 ms: after 199 ms there is still one report, and the next
  // millisecond adds the empty one.
  Application->AdvanceTime(199);
  EXPECT_EQ(Covered.size(), 1u);
  Application->AdvanceTime(1);
  EXPECT_EQ(Covered, (std::vector<std::string>{"page.htm", ""}));
}

TEST_F(ViewerInput, AClickOnALinkReachesOnHotSpotClickButADragThatSelectsDoesNot) {
  const TPoint From = At(S, 5), To = At(S, 10);
  Form->SendMouseDown(mbLeft, From.X, From.Y);
  Move(To, {ssLeft});
  Form->SendMouseUp(mbLeft, To.X, To.Y);
  EXPECT_TRUE(Clicked.empty());
  // The drag from offset 5 to offset 10 covers "go he", with the end offset excluded. The drag
  // ended on the link, but because it selected text no click is reported.
  EXPECT_EQ(Viewer->SelText(), "go he");
  Click(At(S, 6));
  EXPECT_EQ(Clicked, (std::vector<std::string>{"page.htm"}));
  // The click collapsed the selection.
  EXPECT_EQ(Viewer->SelLength(), 0);
  // A click on text is no link click.
  Click(At(S, 16));
  EXPECT_EQ(Clicked.size(), 1u);
}

TEST_F(ViewerInput, HandledClicksAreNotFollowedOthersLoadTheFile) {
  // The target file really exists, so an unhandled click has something to load.
  const std::string Dir = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/viewer-links";
  std::filesystem::create_directories(Dir);
  std::ofstream(Dir + "/next.htm") << "<p>next page</p>";
  BuildLinkPage(Dir + "/next.htm");
  Click(At(S, 6));
  ASSERT_EQ(Clicked.size(), 1u);
  // When the handler sets Handled, the viewer neither loads the file nor records it as visited.
  EXPECT_EQ(Viewer->CurrentFile(), "") << "a handled click was followed";
  EXPECT_TRUE(Viewer->Visited().empty());

  // With Handled left false, the viewer follows the link itself and puts the file at the front of
  // Visited.
  HandleClicks = false;
  Click(At(S, 6));
  EXPECT_EQ(Clicked.size(), 2u);
  EXPECT_EQ(Viewer->CurrentFile(), Dir + "/next.htm");
  ASSERT_FALSE(Viewer->Visited().empty());
  EXPECT_EQ(Viewer->Visited().front(), Dir + "/next.htm");

  // A web address is for the browser: the viewer leaves it alone.
  BuildLinkPage("https://example.org/page.htm");
  Click(At(S, 6));
  EXPECT_EQ(Viewer->CurrentFile(), "");
}

// Offset 17 is the final "r" of "after". The word spans offsets 13 to 17, so the caret ends one
// past it, at StartCurs + 18.
TEST_F(ViewerInput, DoubleClickSelectsTheWordAndCtrlCCopiesIt) {
  int Doubles = 0;
  Viewer->OnMouseDouble = [&](TObject*, TMouseButton Button, TShiftState, int, int) {
    EXPECT_EQ(Button, mbLeft);
    ++Doubles;
  };
  const TPoint P = At(S, 17);
  Form->SendDblClick(P.X, P.Y);
  EXPECT_EQ(Viewer->SelText(), "after");
  EXPECT_EQ(Viewer->CaretPos(), S->StartCurs + 18);
  EXPECT_EQ(Doubles, 1);
  EXPECT_TRUE(Clicked.empty());
  Form->SendKey('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "after");
  // With NoSelect the double click selects nothing but is still reported.
  Viewer->SetNoSelect(true);
  EXPECT_EQ(Viewer->SelLength(), 0);
  Form->SendDblClick(P.X, P.Y);
  EXPECT_EQ(Viewer->SelLength(), 0);
  EXPECT_EQ(Doubles, 2);
}

// Both ends, offsets 5 and 8, lie on the link. With NoSelect the drag selects nothing, so
// releasing the button counts as a plain click on the link.
TEST_F(ViewerInput, NoSelectKeepsADraggedClickAClick) {
  Viewer->SetNoSelect(true);
  const TPoint From = At(S, 5), To = At(S, 8);
  Form->SendMouseDown(mbLeft, From.X, From.Y);
  Move(To, {ssLeft});
  Form->SendMouseUp(mbLeft, To.X, To.Y);
  EXPECT_EQ(Viewer->SelLength(), 0);
  EXPECT_EQ(Clicked, (std::vector<std::string>{"page.htm"}));
}

TEST_F(ViewerInput, RightClickReportsLinkAndWord) {
  std::vector<TRightClickParameters> Got;
  Viewer->OnRightClick = [&](TObject*, const TRightClickParameters& P) { Got.push_back(P); };
  // Offset 9 is in the bold "here". Both the link's URL and the word under the pointer are
  // reported, and a right click never reaches OnHotSpotClick.
  const TPoint P = At(S, 9);
  Form->SendClick(P.X, P.Y, mbRight);
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].URL, "page.htm");
  EXPECT_EQ(Got[0].ClickWord, "here");
  EXPECT_EQ(Got[0].Image, nullptr);
  EXPECT_TRUE(Clicked.empty());
}

class ViewerKeys : public ViewerFixture {
protected:
  // This fixture builds forty lines and focuses the viewer so that keys reach it. Max, the
  // document height less the pane height, is the largest scroll position. It must exceed 100 so
  // that the small fixed steps the tests take stay short of the end.
  void SetUp() override {
    ViewerFixture::SetUp();
    BuildLines(40);
    Viewer->SetFocus();
    Max = Viewer->ScrollHeight() - Viewer->PaintPanel()->Height();
    ASSERT_GT(Max, 100);
  }
  int Max = 0;
};

TEST_F(ViewerKeys, ArrowsMoveBySixteenEndAndHomeGoToTheEnds) {
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  EXPECT_EQ(Viewer->SectionList()->YOffset(), 16);
  Form->SendKey(VK_DOWN);
  Form->SendKey(VK_UP);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  Form->SendKey(VK_NEXT);
  // Page Down moves by the pane height less one 16-pixel line, so one line stays in view.
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16 + Viewer->PaintPanel()->Height() - 16);
  Form->SendKey(VK_END);
  EXPECT_EQ(Viewer->VScrollBarPosition(), Max);   // the last line at the bottom of the pane
  // At the end and at the top, further arrow presses do not move past the limit.
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(Viewer->VScrollBarPosition(), Max);
  Form->SendKey(VK_HOME);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  Form->SendKey(VK_UP);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerKeys, WithoutScrollBarsKeyboardAndWheelStillScroll) {
  Viewer->SetScrollBars(ssNone);
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
  EXPECT_FALSE(Viewer->HScrollBar()->Visible());
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  const TPoint P = InPanel(20, 20);
  // One wheel notch (a delta of -120) scrolls down 48 pixels, from 16 to 64. The next delta of
  // +240 is two notches up, 96 pixels, more than the current 64, so the position clamps at 0.
  Form->SendMouseWheel(P.X, P.Y, -120);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16 + 48);
  Form->SendMouseWheel(P.X, P.Y, 240);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  Form->SendKey(VK_END);
  EXPECT_EQ(Viewer->VScrollBarPosition(), Viewer->ScrollHeight() - Viewer->PaintPanel()->Height());
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
}

TEST_F(ViewerKeys, WheelWithoutLineSettingMovesByHalfTheDelta) {
  // With zero wheel lines the step is half the delta: 120 / 2 = 60.
  Screen->SetWheelScrollLines(0);
  const TPoint P = InPanel(20, 20);
  Form->SendMouseWheel(P.X, P.Y, -120);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 60);
}

TEST_F(ViewerKeys, TheBarsArrowsAndTrack) {
  T32ScrollBar* Bar = Viewer->VScrollBar();
  const TPoint O = Bar->FormOffset();
  const TRect Down = Bar->ArrowRect(true);
  // The click is 3 pixels inside the down arrow's rectangle, converted to form coordinates through
  // the bar's offset. Clicking the bar also leaves the viewer focused.
  Form->SendMouseDown(mbLeft, O.X + Down.Left + 3, O.Y + Down.Top + 3);
  Form->SendMouseUp(mbLeft, O.X + Down.Left + 3, O.Y + Down.Top + 3);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  EXPECT_EQ(Viewer->SectionList()->YOffset(), 16);
  EXPECT_TRUE(Viewer->Focused());
  // Paging below the thumb.
  const TRect Thumb = Bar->ThumbRect();
  // This press is 4 pixels below the thumb, so the bar pages by its LargeChange.
  Form->SendMouseDown(mbLeft, O.X + 5, O.Y + Thumb.Bottom + 4);
  Form->SendMouseUp(mbLeft, O.X + 5, O.Y + Thumb.Bottom + 4);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16 + Bar->LargeChange());
}

TEST_F(ViewerKeys, MiddleButtonPanningScrollsUntilAnyPress) {
  const TPoint P = InPanel(40, 40);
  // A middle click, press and release, starts panning from P.
  Form->SendMouseDown(mbMiddle, P.X, P.Y);
  Form->SendMouseUp(mbMiddle, P.X, P.Y);
  EXPECT_EQ(Viewer->PaintPanel()->Cursor(), UpDownCursor);
  // More than 60 pixels below where panning began: 32 pixels every 100 ms.
  Move(Point(P.X, P.Y + 70));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 32);
  EXPECT_EQ(Viewer->PaintPanel()->Cursor(), DownOnlyCursor);
  Application->AdvanceTime(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 64);
  // Between 20 and 60 pixels: 8.
  Move(Point(P.X, P.Y + 30));
  Application->AdvanceTime(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 72);
  // Near the start it stops.
  Move(Point(P.X, P.Y + 5));
  Application->AdvanceTime(300);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 72);
  EXPECT_EQ(Viewer->PaintPanel()->Cursor(), UpDownCursor);
  // A key ends panning.
  Form->SendKey(VK_SHIFT);
  Move(Point(P.X, P.Y + 70));
  Application->AdvanceTime(300);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 72);
}

TEST_F(ViewerKeys, DraggingASelectionPastTheBottomScrollsAndSelects) {
  const TPoint Start = InPanel(12, 6);
  Form->SendMouseDown(mbLeft, Start.X, Start.Y);
  // Below is 5 pixels past the pane's bottom edge.
  const int Below = Viewer->PaintPanel()->Height() + 5;
  // Dragging below the pane scrolls one 16-pixel line at once and then one line every 100 ms.
  Move(InPanel(40, Below), {ssLeft});
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  Application->AdvanceTime(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 32);
  // Far below: eight lines at a time.
  Move(InPanel(40, Below + 20), {ssLeft});
  Application->AdvanceTime(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 32 + 128);
  EXPECT_GT(Viewer->SelLength(), 0);
  Form->SendMouseUp(mbLeft, 40, Below + 20);
  const int At = Viewer->VScrollBarPosition();
  // Once the button is released, automatic scrolling stops: half a second later the position is
  // unchanged.
  Application->AdvanceTime(500);
  EXPECT_EQ(Viewer->VScrollBarPosition(), At);
}

} // namespace
} // namespace sumtrace::test
