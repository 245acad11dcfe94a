// The scroll bar: range rules, arrows, paging, dragging the thumb, keys.

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace sumtrace {
namespace {

class ScrollBarTest : public ::testing::Test {
protected:
  // The manual clock makes arrow repeat advance only through AdvanceTime. A width of 117 leaves
  // 117 - 2 × 17 = 83 for the track; less the 17-wide thumb, that is 66 free pixels spanning
  // positions 0..100.
  void SetUp() override {
    Application->SetManualClock(true);
    Form = new TForm(nullptr);
    Form->SetClientSize(200, 50);
    Bar = new TScrollBar(Form);
    Bar->SetBounds(0, 0, 117, 17);   // arrows 17 wide, a track of 83
    Bar->SetParent(Form);
    // Each OnScroll call is logged with its code and position, and OnChange counts the changes of
    // position.
    Bar->OnScroll = [this](TObject*, TScrollCode Code, int& Pos) { Codes.push_back({Code, Pos}); };
    Bar->OnChange = [this](TObject*) { ++Changes; };
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    Application->SetManualClock(false);
  }
  TForm* Form = nullptr;
  TScrollBar* Bar = nullptr;
  std::vector<std::pair<TScrollCode, int>> Codes;
  int Changes = 0;
};

TEST_F(ScrollBarTest, PositionStaysInsideTheRange) {
  Bar->SetPosition(150);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetPosition(-5);
  EXPECT_EQ(Bar->Position(), 0);
  Bar->SetParams(5, 10, 3);   // Max below Min is raised to Min
  EXPECT_EQ(Bar->Min(), 10);
  EXPECT_EQ(Bar->Max(), 10);
  EXPECT_EQ(Bar->Position(), 10);
  Bar->SetParams(0, 0, 100);
  Bar->SetPageSize(20);
  Bar->SetPosition(100);
  // With a page of 20, the highest position is 100 - 20 + 1 = 81.
  EXPECT_EQ(Bar->Position(), 81);   // the page must fit: 81..100
  EXPECT_GE(Changes, 3);
}

TEST_F(ScrollBarTest, ArrowsStepAndRepeatWhileHeld) {
  Bar->SetSmallChange(2);
  // x = 110 lies in the right arrow (100..117). The press steps once at once (2), a 400 ms hold
  // adds one repeat (4), and the next 100 ms add two more (8).
  Form->SendMouseDown(mbLeft, 110, 8);   // the right arrow
  EXPECT_EQ(Bar->Position(), 2);
  Application->AdvanceTime(400);
  EXPECT_EQ(Bar->Position(), 4);
  Application->AdvanceTime(100);
  EXPECT_EQ(Bar->Position(), 8);
  Form->SendMouseUp(mbLeft, 110, 8);
  Application->AdvanceTime(500);
  EXPECT_EQ(Bar->Position(), 8);
  ASSERT_FALSE(Codes.empty());
  EXPECT_EQ(Codes.front().first, scLineDown);
  EXPECT_EQ(Codes.back().first, scEndScroll);
  // Paging from 8 to 9 shows that the default large change is 1.
  Form->ClickControl(Bar);   // the middle of the track, right of the thumb: a page
  EXPECT_EQ(Bar->Position(), 9);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThePointer) {
  TRect T = Bar->ThumbRect();
  EXPECT_EQ(T, Rect(17, 0, 34, 17));
  Form->SendMouseDown(mbLeft, 20, 8);
  // Position = distance dragged / free track × range, so 33 / 66 × 100 = 50. A drag past the end
  // of the track is held at 100.
  Form->SendMouseMove(20 + 33, 8);   // half of the free track (66)
  EXPECT_EQ(Bar->Position(), 50);
  Form->SendMouseMove(500, 8);
  EXPECT_EQ(Bar->Position(), 100);
  Form->SendMouseUp(mbLeft, 500, 8);
  EXPECT_EQ(Codes[Codes.size() - 2].first, scPosition);
  // At 100 the thumb sits at the end of the track: 17 + 66 = 83 to 100.
  EXPECT_EQ(Bar->ThumbRect(), Rect(83, 0, 100, 17));
}

TEST_F(ScrollBarTest, KeysMoveTheFocusedBar) {
  Bar->SetFocus();
  Bar->SetLargeChange(10);
  Form->SendKey(VK_RIGHT);
  Form->SendKey(VK_NEXT);
  // VK_RIGHT steps by the small change (1) and VK_NEXT by the large change (10), which makes 11.
  EXPECT_EQ(Bar->Position(), 11);
  Form->SendKey(VK_END);
  EXPECT_EQ(Bar->Position(), 100);
  Form->SendKey(VK_HOME);
  EXPECT_EQ(Bar->Position(), 0);
}

TEST_F(ScrollBarTest, ScrollHandlerMayChangeThePosition) {
  // Pos is passed by reference, and the value the handler leaves there is the one the bar takes.
  Bar->OnScroll = [](TObject*, TScrollCode, int& Pos) { Pos = 42; };
  Bar->SetFocus();
  Form->SendKey(VK_RIGHT);
  EXPECT_EQ(Bar->Position(), 42);
}

} // namespace
} // namespace sumtrace
