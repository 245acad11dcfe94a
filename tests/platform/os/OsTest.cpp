// Clock, shell and the choice and records of the window systems.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/Process.h"
#include "platform/platform.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {
namespace {

TEST(Clock, TickCountRunsForwardInMilliseconds) {
  uint64_t A = GetTickCount64();
  SleepMs(20);
  uint64_t B = GetTickCount64();
  // 19 rather than 20 allows for millisecond rounding; the upper bound catches a clock running in
  // the wrong unit.
  EXPECT_GE(B - A, 19u);
  EXPECT_LT(B - A, 2000u);
  // The 32-bit count must lie within 5 ms of the low 32 bits of the 64-bit one; checking both
  // differences covers either order of the two reads.
  EXPECT_EQ(static_cast<uint32_t>(B) - GetTickCount() <= 5u || GetTickCount() - static_cast<uint32_t>(B) <= 5u, true);
}

TEST(Clock, NowIsADayNumberWithTheTimeOfDay) {
  double N = Now();
  EXPECT_GT(N, 45000.0);   // after 2023
  EXPECT_LT(N, 80000.0);
  time_t T = time(nullptr);
  tm Local{};
  localtime_r(&T, &Local);
  // Time of day as a fraction of a day, e.g. 18:00:00 gives 64800 / 86400 = 0.75.
  double Frac = (Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec) / 86400.0;
  // The fractional part of Now must match local time to within 3 seconds.
  EXPECT_NEAR(N - static_cast<int>(N), Frac, 3.0 / 86400);
}

TEST(Shell, OpenGoesThroughTheReplaceableHandler) {
  std::vector<std::string> Opened;
  // SetShellOpenHandler returns the handler it replaces so it can be put back; the handler's bool
  // becomes ShellOpen's result.
  auto Old = SetShellOpenHandler([&](const std::string& T) {
    Opened.push_back(T);
    return T.rfind("https://", 0) == 0;
  });
  EXPECT_TRUE(ShellOpen("https://example.org/a b"));
  EXPECT_FALSE(ShellOpen("HomePageURL"));
  SetShellOpenHandler(Old);
  EXPECT_EQ(Opened, (std::vector<std::string>{"https://example.org/a b", "HomePageURL"}));
}

// The desktop's opener, xdg-open, as found on PATH: a stand-in that writes down what
// it was given and where its output went, and makes noise that must go nowhere.
class DesktopOpener : public ::testing::Test {
protected:
  void SetUp() override {
    Bin = Env.Root + "/bin";
    Record = Env.Root + "/opened.txt";
    std::filesystem::create_directories(Bin);
    const std::string Script = Bin + "/xdg-open";
    // The script records its argument count, first argument and where its stdout and stderr point,
    // writing to .part and renaming so that Recorded never reads a half-written file; it then
    // prints an error and exits with 3.
    std::ofstream(Script) << "#!/bin/sh\n"
                             "out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\n"
                             "{ echo \"$#\"; echo \"$1\"; echo \"$out\"; echo \"$err\"; } > "
                          << Record << ".part\n"
                             "mv " << Record << ".part " << Record << "\n"
                             "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                             "exit 3\n";
    chmod(Script.c_str(), 0755);
    // PATH is saved so that TearDown can restore it after the test changes it.
    if (const char* P = std::getenv("PATH")) OldPath = P;
  }
  void TearDown() override { setenv("PATH", OldPath.c_str(), 1); }

  // The lines the stand-in wrote, once it has run.
  std::vector<std::string> Recorded() {
    // Polls for up to 500 × 10 ms = 5 s, since the opener runs apart from the call.
    for (int I = 0; I < 500 && !std::filesystem::exists(Record); ++I) SleepMilliseconds(10);
    std::ifstream In(Record);
    std::vector<std::string> Lines;
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    return Lines;
  }

  test::TScratchEnvironment Env;
  std::string Bin, Record, OldPath;
};

TEST_F(DesktopOpener, GetsTheTargetAsItsOneArgumentWithItsOutputDiscarded) {
  setenv("PATH", (Bin + ":" + OldPath).c_str(), 1);
  // A space, a semicolon and $(x) must all arrive unchanged in one argument, which a shell in
  // between would not allow.
  const std::string Target = "file:///usr/share/sumtrace/lesson-guide.html#a b;$(x)";
  // The opener was started; that it then failed to open the target is not known here.
  EXPECT_TRUE(ShellOpen(Target));
  // Both output streams pointing at /dev/null shows the script's error message went nowhere.
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"1", Target, "/dev/null", "/dev/null"}));
}

TEST_F(DesktopOpener, RefusesWhatTheOpenerWouldMisreadAndFailsWithoutOne) {
  setenv("PATH", (Bin + ":" + OldPath).c_str(), 1);
  EXPECT_FALSE(ShellOpen(""));
  // Targets starting with "-" would be read as options, so they are refused before anything is
  // started.
  EXPECT_FALSE(ShellOpen("--help"));
  EXPECT_FALSE(ShellOpen("-x"));
  // Gives a wrongly started opener time to write its record before the check.
  SleepMilliseconds(100);
  EXPECT_FALSE(std::filesystem::exists(Record)) << "the opener was started";
  // A desktop without an opener.
  setenv("PATH", (Env.Root + "/empty").c_str(), 1);
  EXPECT_FALSE(ShellOpen("file:///tmp/page.html"));
}

TEST(WindowSystems, EnvironmentChoosesHeadless) {
  setenv("SUMTRACE_HEADLESS", "1", 1);
  auto W = CreateWindowSystem(wskAuto);
  // Unset at once so later tests choose their window system unaffected.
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
  // Only the rectangle from (1,1) to (3,2) is copied, so pixel (1,1) turns red and (0,0) does not.
  W->Present(B, Rect(1, 1, 3, 2));
  EXPECT_EQ(TBitmap::PixelToColor(H->Screen().ScanLine(1)[1]), clRed);
  EXPECT_NE(TBitmap::PixelToColor(H->Screen().ScanLine(0)[0]), clRed);
  EXPECT_EQ(H->PresentCount(), 1);
  uint32_t Id = W->Id();
  W.reset();
  // Destroying the window removes it from the system's records.
  EXPECT_EQ(S.FindWindow(Id), nullptr);
}

TEST(WindowSystems, HeadlessEventsComeBackInOrder) {
  THeadlessWindowSystem S;
  TInputEvent E;
  // Polling an empty queue returns false.
  EXPECT_FALSE(S.PollEvent(E));
  E.Kind = ikKeyDown;
  E.Key = 'A';
  S.PostEvent(E);
  E.Kind = ikKeyUp;
  S.PostEvent(E);
  TInputEvent Out;
  // Events come back in the order they were posted.
  ASSERT_TRUE(S.PollEvent(Out));
  EXPECT_EQ(Out.Kind, ikKeyDown);
  ASSERT_TRUE(S.PollEvent(Out));
  EXPECT_EQ(Out.Kind, ikKeyUp);
}

TEST(Application, KnowsItsProgramPath) {
  // The program path contains the test binary's name.
  EXPECT_NE(Application->ExeName().find("platform_tests"), std::string::npos);
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

} // namespace
} // namespace sumtrace
