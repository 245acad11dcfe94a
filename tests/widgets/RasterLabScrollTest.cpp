// Scrolling of the dot-matrix display: the steps, the wrap rules, the timer and its
// failure.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/ui/Application.h"
#include "widgets/widgets.h"

namespace sumtrace {
namespace {

// A 60 x 30 display without frame showing "1" with 1-pixel dots: the text is
// 6 x 2 + 1 = 13 pixels wide and 12 x 2 = 24 pixels high.
std::unique_ptr<TRasterLab> SmallDisplay() {
  auto Lab = std::make_unique<TRasterLab>(nullptr);
  Lab->SetBounds(0, 0, 60, 30);
  Lab->SetFrameStyle(fsNone);
  Lab->SetDotSize(1);
  Lab->SetText("1");
  return Lab;
}

void Paint(TRasterLab& Lab) {
  TBitmap Image(Lab.Width(), Lab.Height());
  Lab.PaintTo(Image.Canvas(), 0, 0);
}

int LeftmostLit(TRasterLab& Lab) {
  TBitmap Image(Lab.Width(), Lab.Height());
  Lab.PaintTo(Image.Canvas(), 0, 0);
  for (int X = 0; X < Lab.Width(); ++X)
    for (int Y = 0; Y < Lab.Height(); ++Y)
      if (Image.Canvas()->Pixels(X, Y) == Lab.ColorDotOn()) return X;
  return -1;
}

// The scroll timer runs on the application's clock, which the tests stop and move.
class RasterLabScroll : public testing::Test {
protected:
  void SetUp() override { Application->SetManualClock(true); }
  void TearDown() override {
    Application->SetMaxTimers(0);
    Application->SetManualClock(false);
  }
};

struct WrapCase {
  TRDScrollMode Mode;
  bool Horizontal;
  int Sign;         // direction of movement
  int WrapStep;     // the step on which the text passes its limit
  int WrappedTo;    // the offset it then jumps to
};

// With increment 5: left passes -13 on step 3 and re-enters at the width (60); right
// passes 60 on step 13 and restarts at -13; down passes the height (30) on step 7 and
// restarts at -24; up passes -24 on step 5 and restarts at the height.
const WrapCase WrapCases[] = {
    {rdsmLeft, true, -1, 3, 60},
    {rdsmRight, true, 1, 13, -13},
    {rdsmDown, false, 1, 7, -24},
    {rdsmUp, false, -1, 5, 30},
};

class RasterLabWrap : public RasterLabScroll, public testing::WithParamInterface<WrapCase> {};

TEST_P(RasterLabWrap, TextMovesThenWrapsAroundOnce) {
  const WrapCase& C = GetParam();
  auto Lab = SmallDisplay();
  Lab->SetScrollIncrement(5);
  Lab->SetScrollMode(C.Mode);
  EXPECT_TRUE(Lab->ScrollActive());
  Paint(*Lab);
  ASSERT_EQ(Lab->RenderedWidth(), 13);
  int Restarts = 0;
  Lab->OnScrollLoopRestart = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Lab.get());
    ++Restarts;
  };
  auto Moving = [&] { return C.Horizontal ? Lab->ScrollOffsetX() : Lab->ScrollOffsetY(); };
  auto Still = [&] { return C.Horizontal ? Lab->ScrollOffsetY() : Lab->ScrollOffsetX(); };
  for (int Step = 1; Step < C.WrapStep; ++Step) {
    Lab->ScrollStep();
    EXPECT_EQ(Moving(), C.Sign * 5 * Step);
    EXPECT_EQ(Restarts, 0);
  }
  Lab->ScrollStep();
  EXPECT_EQ(Moving(), C.WrappedTo);
  EXPECT_EQ(Still(), 0);
  EXPECT_EQ(Restarts, 1);
  Lab->ScrollStep();
  EXPECT_EQ(Moving(), C.WrappedTo + C.Sign * 5);
  EXPECT_EQ(Restarts, 1);

  // Without the loop the text travels on out of sight.
  Lab->SetScrollMode(rdsmOff);
  Lab->SetScrollLoop(false);
  Lab->SetScrollMode(C.Mode);
  for (int Step = 1; Step <= 40; ++Step) Lab->ScrollStep();
  EXPECT_EQ(Moving(), C.Sign * 5 * 40);
  EXPECT_EQ(Restarts, 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, RasterLabWrap, testing::ValuesIn(WrapCases));

TEST_F(RasterLabScroll, ScrollingMovesThePictureAndOffResetsIt) {
  auto Lab = SmallDisplay();
  Lab->SetCharBlockMode(rdbmOff);
  const int Start = LeftmostLit(*Lab);
  ASSERT_GT(Start, 0);
  Lab->SetScrollIncrement(-4);
  Lab->SetScrollMode(rdsmRight);
  Lab->ScrollStep();
  Lab->ScrollStep();
  EXPECT_EQ(LeftmostLit(*Lab), Start + 8);
  Lab->SetScrollMode(rdsmOff);
  EXPECT_FALSE(Lab->ScrollActive());
  EXPECT_FALSE(Lab->ScrollTimerRunning());
  EXPECT_EQ(Lab->ScrollOffsetX(), 0);
  EXPECT_EQ(LeftmostLit(*Lab), Start);
}

TEST_F(RasterLabScroll, OffsetsStopAtTheEndsOfTheirRange) {
  auto Lab = SmallDisplay();
  Lab->SetScrollLoop(false);
  Lab->SetScrollIncrement(INT_MAX);
  Lab->SetScrollMode(rdsmUp);
  for (int I = 0; I < 3; ++I) Lab->ScrollStep();
  EXPECT_EQ(Lab->ScrollOffsetY(), INT_MIN);
  Paint(*Lab);
}

TEST_F(RasterLabScroll, TimerStepsTheTextAndFiresOnScrollTimer) {
  const int TimersBefore = Application->TimerCount();
  auto Lab = SmallDisplay();
  Paint(*Lab);   // scrolling wraps by the width painted last
  std::vector<int> Seen;
  Lab->OnScrollTimer = [&](TObject*) { Seen.push_back(Lab->ScrollOffsetX()); };
  Lab->SetScrollInterval(50);
  Lab->SetScrollMode(rdsmLeft);
  EXPECT_TRUE(Lab->ScrollTimerRunning());
  EXPECT_EQ(Application->TimerCount(), TimersBefore + 1);
  Application->AdvanceTime(200);
  EXPECT_EQ(Seen, (std::vector<int>{-1, -2, -3, -4}));

  // A new interval starts the timer afresh.
  Application->AdvanceTime(30);
  Lab->SetScrollInterval(80);
  Application->AdvanceTime(79);
  EXPECT_EQ(Seen.size(), 4u);
  Application->AdvanceTime(1);
  EXPECT_EQ(Seen.size(), 5u);
  // So does a new increment; the same value changes nothing.
  Application->AdvanceTime(40);
  Lab->SetScrollIncrement(2);
  Application->AdvanceTime(79);
  EXPECT_EQ(Seen.size(), 5u);
  Application->AdvanceTime(1);
  ASSERT_EQ(Seen.size(), 6u);
  EXPECT_EQ(Seen.back(), -7);
  Application->AdvanceTime(40);
  Lab->SetScrollIncrement(2);
  Application->AdvanceTime(40);
  EXPECT_EQ(Seen.size(), 7u);

  Lab->SetScrollMode(rdsmOff);
  EXPECT_EQ(Application->TimerCount(), TimersBefore);
  Application->AdvanceTime(500);
  EXPECT_EQ(Seen.size(), 7u);

  // Destroying a scrolling display releases its timer.
  Lab->SetScrollMode(rdsmDown);
  EXPECT_EQ(Application->TimerCount(), TimersBefore + 1);
  Lab.reset();
  EXPECT_EQ(Application->TimerCount(), TimersBefore);
  Application->AdvanceTime(500);
}

TEST_F(RasterLabScroll, RefusedTimerRaisesTheDisplaysError) {
  TComponent Form(nullptr);
  auto* Lab = new TRasterLab(&Form);
  Lab->SetName("RLabSigNoise");
  const int Placeholder = Application->SetTimer(1000, [] {});
  Application->SetMaxTimers(Application->TimerCount());
  try {
    Lab->SetScrollMode(rdsmLeft);
    ADD_FAILURE() << "no error raised";
  } catch (const ELumoRasterLabError& E) {
    EXPECT_EQ(E.Message(), "Component \"RLabSigNoise\": no timer available");
    EXPECT_NE(dynamic_cast<const ELumoError*>(&E), nullptr);
  }
  EXPECT_FALSE(Lab->ScrollTimerRunning());
  Application->SetMaxTimers(0);
  Application->KillTimer(Placeholder);
  Lab->SetScrollInterval(20);
  EXPECT_TRUE(Lab->ScrollTimerRunning());
}

TEST_F(RasterLabScroll, ErrorInAScrollHandlerGoesToTheApplication) {
  auto Lab = SmallDisplay();
  std::vector<std::string> Reported;
  TExceptionEvent Saved = Application->OnException;
  Application->OnException = [&](TObject* Sender, const std::exception& E) {
    EXPECT_EQ(Sender, Lab.get());
    Reported.push_back(E.what());
  };
  Lab->OnScrollTimer = [](TObject*) { throw ELumoError("handler failed"); };
  Lab->SetScrollInterval(10);
  Lab->SetScrollMode(rdsmUp);
  Application->AdvanceTime(20);
  Application->OnException = Saved;
  EXPECT_EQ(Reported, (std::vector<std::string>{"handler failed", "handler failed"}));
  EXPECT_EQ(Lab->ScrollOffsetY(), -2);
}

TEST_F(RasterLabScroll, DesignerDoesNotScrollButALoadedLayoutDoes) {
  auto Lab = SmallDisplay();
  Lab->SetDesigning(true);
  Lab->SetScrollMode(rdsmLeft);
  EXPECT_EQ(Lab->ScrollMode(), rdsmLeft);
  EXPECT_FALSE(Lab->ScrollActive());
  EXPECT_FALSE(Lab->ScrollTimerRunning());

  TComponent Form(nullptr);
  ReadLayout(R"(object Form1: TComponent
  object Ticker: TRasterLab
    ScrollMode = rdsmUp
    ScrollInterval = 40
    Text = 'News'
  end
end
)",
             &Form, "ticker.layout");
  auto* Ticker = dynamic_cast<TRasterLab*>(Form.FindComponent("Ticker"));
  ASSERT_NE(Ticker, nullptr);
  EXPECT_TRUE(Ticker->ScrollActive());
  EXPECT_TRUE(Ticker->ScrollTimerRunning());
  Application->AdvanceTime(80);
  EXPECT_EQ(Ticker->ScrollOffsetY(), -2);
}

} // namespace
} // namespace sumtrace
