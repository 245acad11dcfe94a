// The message loop: timers, posted messages, watched descriptors, idle sleeping,
// errors escaping handlers.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include "platform/platform.h"

namespace sumtrace {
namespace {

// Leaves the global application as it found it.
class LoopTest : public ::testing::Test {
protected:
  // Puts back every global setting these tests change: the real clock, a timer limit of 0, no
  // exception or idle handler, and the terminated flag cleared. Without this, a manual clock or a
  // timer cap left by one test would carry into the next.
  void TearDown() override {
    Application->SetManualClock(false);
    Application->SetMaxTimers(0);
    Application->OnException = nullptr;
    Application->OnIdle = nullptr;
    Application->ResetTerminated();
  }
};

// Keeps the WParam of each message delivered to it, in the order they arrive, so a test can check
// which messages came and in what order.
class TRecorder : public TCustomControl {
public:
  explicit TRecorder(TComponent* AOwner) : TCustomControl(AOwner) {}
  void HandleMessage(TMessage& M) override { Seen.push_back(static_cast<int>(M.WParam)); }
  std::vector<int> Seen;
};

TEST_F(LoopTest, TimerFiresOncePerIntervalAsTimeAdvances) {
  Application->SetManualClock(true);
  TTimer T(nullptr);
  int Ticks = 0;
  T.OnTimer = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &T);
    ++Ticks;
  };
  T.SetInterval(10);
  Application->AdvanceTime(9);
  EXPECT_EQ(Ticks, 0);
  Application->AdvanceTime(1);
  EXPECT_EQ(Ticks, 1);
  // The clock now stands at 10; advancing 95 more reaches 105 and passes the due times 20, 30 …
  // 100, which is nine more ticks for 10 in all.
  Application->AdvanceTime(95);
  EXPECT_EQ(Ticks, 10);
  T.SetEnabled(false);
  Application->AdvanceTime(100);
  EXPECT_EQ(Ticks, 10);
  // A disabled timer holds no loop timer, so the 100 ms above brought no tick.
  EXPECT_FALSE(T.Running());
  T.SetEnabled(true);
  T.SetInterval(0);   // no interval, no timer
  EXPECT_FALSE(T.Running());
}

TEST_F(LoopTest, TimersFireInOrderOfTheirDueTimes) {
  Application->SetManualClock(true);
  std::string Log;
  TTimer A(nullptr), B(nullptr);
  A.SetInterval(30);
  B.SetInterval(20);
  A.OnTimer = [&](TObject*) { Log += 'A'; };
  B.OnTimer = [&](TObject*) { Log += 'B'; };
  Application->AdvanceTime(60);
  EXPECT_EQ(Log, "BABAB");   // 20 B, 30 A, 40 B, then at 60 A before B: A was set up first
}

TEST_F(LoopTest, RefusedTimerRaisesOutOfResources) {
  // The cap is one more than the count already held, so First takes the last slot. Any further
  // request then throws, whether it comes from a TTimer or a raw SetTimer.
  Application->SetMaxTimers(Application->TimerCount() + 1);
  TTimer First(nullptr);
  EXPECT_TRUE(First.Running());
  try {
    TTimer Second(nullptr);
    FAIL() << "a second timer was given";
  } catch (const EOutOfResources& E) {
    EXPECT_EQ(E.Message(), "Not enough timers available");
  }
  EXPECT_THROW(Application->SetTimer(5, [] {}), EOutOfResources);
  // Disabling First gives its slot back, which is why the raw SetTimer below succeeds with a
  // nonzero id.
  First.SetEnabled(false);
  int Id = Application->SetTimer(5, [] {});
  EXPECT_NE(Id, 0);
  Application->KillTimer(Id);
}

TEST_F(LoopTest, RealTimerWakesASleepingLoop) {
  int Ticks = 0;
  int Id = Application->SetTimer(20, [&] { ++Ticks; });
  // On the real clock, HandleMessage blocks until the 20 ms timer is due. The 2000 ms bound stops
  // a wake-up that never comes from hanging the test. Exactly one tick after at least 19 ms shows
  // the loop waited rather than firing early.
  uint64_t Start = GetTickCount64();
  while (Ticks == 0 && GetTickCount64() - Start < 2000) Application->HandleMessage();
  Application->KillTimer(Id);
  EXPECT_EQ(Ticks, 1);
  EXPECT_GE(GetTickCount64() - Start, 19u);
}

TEST_F(LoopTest, PostedMessagesArriveInOrderAndNeverAtADeletedControl) {
  TRecorder R(nullptr);
  // Gone is deleted while its message still sits in the queue. The loop must drop that message
  // rather than deliver it, and R's two messages keep the order they were posted in.
  auto* Gone = new TRecorder(nullptr);
  R.PostMessage(WM_USER + 1, 1);
  Gone->PostMessage(WM_USER + 1, 99);
  R.PostMessage(WM_USER + 1, 2);
  delete Gone;
  EXPECT_TRUE(R.Seen.empty());   // nothing before the loop runs
  Application->ProcessMessages();
  EXPECT_EQ(R.Seen, (std::vector<int>{1, 2}));
}

TEST_F(LoopTest, WatchedDescriptorRunsItsCallbackThroughTheLoop) {
  int P[2];
  ASSERT_EQ(pipe(P), 0);
  int Reads = 0;
  int Id = Application->AddWatch(P[0], [&] {
    char C;
    ASSERT_EQ(read(P[0], &C, 1), 1);
    ++Reads;
  });
  Application->ProcessMessages();
  EXPECT_EQ(Reads, 0);
  // Another thread writes while the loop sleeps: the loop wakes for it.
  std::thread Writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char C = 'x';
    ASSERT_EQ(write(P[1], &C, 1), 1);
  });
  // CPU time (user plus system) is sampled around the wait. The writer sleeps 50 ms first, so a
  // loop that polled instead of blocking would use more than the 20000 µs allowed below.
  rusage Before{}, After{};
  getrusage(RUSAGE_SELF, &Before);
  uint64_t Start = GetTickCount64();
  while (Reads == 0 && GetTickCount64() - Start < 2000) Application->HandleMessage();
  getrusage(RUSAGE_SELF, &After);
  Writer.join();
  Application->RemoveWatch(Id);
  close(P[0]);
  close(P[1]);
  EXPECT_EQ(Reads, 1);
  // It slept: far less CPU time than the wall time it waited.
  auto Micros = [](const rusage& U) {
    // Adds seconds and microseconds of both times; for example 0 s + 1500 µs user and 0 s + 300 µs
    // system gives 1800.
    return (U.ru_utime.tv_sec + U.ru_stime.tv_sec) * 1000000L + U.ru_utime.tv_usec + U.ru_stime.tv_usec;
  };
  EXPECT_LT(Micros(After) - Micros(Before), 20000L);
}

TEST_F(LoopTest, ErrorsInHandlersGoToTheExceptionHandler) {
  Application->SetManualClock(true);
  std::vector<std::string> Errors;
  Application->OnException = [&](TObject*, const std::exception& E) { Errors.push_back(E.what()); };
  TTimer T(nullptr);
  T.SetInterval(5);
  T.OnTimer = [](TObject*) { throw Exception("tick failed"); };
  // With interval 5, advancing 10 reaches due times 5 and 10. Each throw is caught by the loop and
  // handed to OnException, so the second tick still runs after the first has failed.
  Application->AdvanceTime(10);
  EXPECT_EQ(Errors, (std::vector<std::string>{"tick failed", "tick failed"}));
}

TEST_F(LoopTest, UnhandledErrorIsShownInTheMessageBox) {
  std::vector<std::string> Shown;
  auto Old = SetMessageBoxHandler([&](const std::string& Text, bool IsError) {
    EXPECT_TRUE(IsError);
    Shown.push_back(Text);
  });
  TRecorder R(nullptr);
  // With OnException cleared, HandleException falls back to the message box as an error, and the
  // expected text shows that a full stop is added.
  Application->HandleException(&R, Exception("Disk full"));
  SetMessageBoxHandler(Old);
  EXPECT_EQ(Shown, (std::vector<std::string>{"Disk full."}));
}

TEST_F(LoopTest, HeadlessLoopWithNothingToWaitForSaysSo) {
  // The headless loop has no timer, watch or message here, so HandleMessage throws
  // EInvalidOperation instead of waiting.
  EXPECT_THROW(Application->HandleMessage(), EInvalidOperation);
}

TEST_F(LoopTest, StoppedClockJumpsToTheNextTimerInsteadOfSleeping) {
  Application->SetManualClock(true);
  int Ticks = 0;
  TTimer T(nullptr);
  T.SetInterval(5000);
  T.OnTimer = [&](TObject*) { ++Ticks; };
  // Under the manual clock, each HandleMessage moves TickCount straight to the next due time
  // instead of sleeping. Three 5000 ms ticks therefore move it by 15000, while wall time stays
  // under a second.
  uint64_t Before = Application->TickCount();
  uint64_t WallBefore = GetTickCount64();
  while (Ticks < 3) Application->HandleMessage();
  EXPECT_EQ(Application->TickCount() - Before, 15000u);
  EXPECT_LT(GetTickCount64() - WallBefore, 1000u);
}

TEST_F(LoopTest, InfoMessageGoesThroughTheReplaceableHandler) {
  std::string Got;
  // SetMessageBoxHandler returns the handler it replaces, and that handler is put back afterwards
  // so later code sees it again.
  auto Old = SetMessageBoxHandler([&](const std::string& Text, bool IsError) {
    EXPECT_FALSE(IsError);
    Got = Text;
  });
  ShowInfoMessage("Layer 2 is shared");
  SetMessageBoxHandler(Old);
  EXPECT_EQ(Got, "Layer 2 is shared");
}

} // namespace
} // namespace sumtrace
