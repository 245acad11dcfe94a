// Clock, shell and the choice and records of the window systems.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace sumtrace {
namespace {

TEST(Clock, TickCountRunsForwardInMilliseconds) {
  uint64_t A = GetTickCount64();
  SleepMs(20);
  uint64_t B = GetTickCount64();
  EXPECT_GE(B - A, 19u);
  EXPECT_LT(B - A, 2000u);
  EXPECT_EQ(static_cast<uint32_t>(B) - GetTickCount() <= 5u || GetTickCount() - static_cast<uint32_t>(B) <= 5u, true);
}

TEST(Clock, NowIsADayNumberWithTheTimeOfDay) {
  double N = Now();
  EXPECT_GT(N, 45000.0);   // after 2023
  EXPECT_LT(N, 80000.0);
  time_t T = time(nullptr);
  tm Local{};
  localtime_r(&T, &Local);
  double Frac = (Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec) / 86400.0;
  EXPECT_NEAR(N - static_cast<int>(N), Frac, 3.0 / 86400);
}

TEST(Shell, OpenGoesThroughTheReplaceableHandler) {
  std::vector<std::string> Opened;
  auto Old = SetShellOpenHandler([&](const std::string& T) {
    Opened.push_back(T);
    return T.rfind("https://", 0) == 0;
  });
  EXPECT_TRUE(ShellOpen("https://example.org/a b"));
  EXPECT_FALSE(ShellOpen("HomePageURL"));
  SetShellOpenHandler(Old);
  EXPECT_EQ(Opened, (std::vector<std::string>{"https://example.org/a b", "HomePageURL"}));
}

TEST(WindowSystems, EnvironmentChoosesHeadless) {
  setenv("SUMTRACE_HEADLESS", "1", 1);
  auto W = CreateWindowSystem(wskAuto);
  unsetenv("SUMTRACE_HEADLESS");
  EXPECT_TRUE(W->IsHeadless());
  EXPECT_STREQ(W->Name(), "headless");
}

TEST(WindowSystems, HeadlessWindowKeepsWhatWasPresented) {
  THeadlessWindowSystem S;
  TWindowParams P;
  P.Title = "t";
  P.Bounds = Bounds(10, 20, 4, 3);
  auto W = S.CreateNativeWindow(P);
  auto* H = S.FindWindow(W->Id());
  ASSERT_NE(H, nullptr);
  TBitmap B(4, 3);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(Rect(0, 0, 4, 3));
  W->Present(B, Rect(1, 1, 3, 2));
  EXPECT_EQ(TBitmap::PixelToColor(H->Screen().ScanLine(1)[1]), clRed);
  EXPECT_NE(TBitmap::PixelToColor(H->Screen().ScanLine(0)[0]), clRed);
  EXPECT_EQ(H->PresentCount(), 1);
  uint32_t Id = W->Id();
  W.reset();
  EXPECT_EQ(S.FindWindow(Id), nullptr);
}

TEST(WindowSystems, HeadlessEventsComeBackInOrder) {
  THeadlessWindowSystem S;
  TInputEvent E;
  EXPECT_FALSE(S.PollEvent(E));
  E.Kind = ikKeyDown;
  E.Key = 'A';
  S.PostEvent(E);
  E.Kind = ikKeyUp;
  S.PostEvent(E);
  TInputEvent Out;
  ASSERT_TRUE(S.PollEvent(Out));
  EXPECT_EQ(Out.Kind, ikKeyDown);
  ASSERT_TRUE(S.PollEvent(Out));
  EXPECT_EQ(Out.Kind, ikKeyUp);
}

TEST(Application, KnowsItsProgramPath) {
  EXPECT_NE(Application->ExeName().find("platform_tests"), std::string::npos);
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

} // namespace
} // namespace sumtrace
