// The demo form on a real X display (Xvfb) through the SDL2 window system: the
// test starts Xvfb, runs itself again as the program under test, clicks a button
// with xdotool and checks a screenshot. Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "../ui/TestForms.h"
#include "tests/platform/os/ScratchEnvironment.h"
#include "tests/support/XvfbSession.h"
#include "tests/support/XwdImage.h"

namespace sumtrace::test {
namespace {

long CpuMicros() {
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return (U.ru_utime.tv_sec + U.ru_stime.tv_sec) * 1000000L + U.ru_utime.tv_usec + U.ru_stime.tv_usec;
}

// The program under test, when this binary is started again by the test below:
// shows the demo form on the display, reports where its client area is, measures
// its CPU time while idle, and closes a moment after its button was clicked.
TEST(XvfbChild, RunsTheDemoFormOnTheDisplay) {
  const char* Report = std::getenv("SUMTRACE_XVFB_REPORT");
  if (!Report) GTEST_SKIP() << "runs only when started by XvfbTest";
  std::string ReportFile = Report;
  auto Write = [&](const std::string& Line) {
    std::ofstream(ReportFile, std::ios::app) << Line << "\n";
  };
  Application->Initialize(wskSdl);
  ASSERT_FALSE(Application->Headless());
  TDemoForm* Form = nullptr;
  Application->CreateForm(&Form);
  long Cpu0 = 0;
  uint64_t Wall0 = 0;
  Form->OnShow = [&](TObject*) {};
  Form->SBGo->OnClick = [&](TObject*) {
    long Cpu = CpuMicros() - Cpu0;
    uint64_t Wall = GetTickCount64() - Wall0;
    Form->LblCount->SetCaption("clicked");
    Write("idle " + std::to_string(Cpu) + " " + std::to_string(Wall));
    Write("go");
  };
  // The menu's first item ends the run a moment later.
  Form->MIFirst->OnClick = [&](TObject*) {
    Write(Form->Menu->PopupComponent() == Form->LblCount ? "menu" : "menu?");
    TTimer* Closer = new TTimer(Form);
    Closer->SetInterval(300);
    Closer->OnTimer = [Form](TObject*) { Form->Close(); };
  };
  // A descriptor written by another thread while the loop sleeps in SDL.
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  int Watch = Application->AddWatch(Pipe[0], [&] {
    char C;
    if (read(Pipe[0], &C, 1) == 1) Write("watch");
  });
  std::thread Writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    char C = 'w';
    (void)!write(Pipe[1], &C, 1);
  });
  Form->Show();
  Application->ProcessMessages();
  TPoint O = Form->ClientOrigin();
  TPoint B = Form->SBGo->FormOffset();
  Write("origin " + std::to_string(O.X) + " " + std::to_string(O.Y));
  Write("button " + std::to_string(B.X + Form->SBGo->Width() / 2) + " " + std::to_string(B.Y + Form->SBGo->Height() / 2));
  TPoint L = Form->LblCount->FormOffset();
  Write("count " + std::to_string(L.X + 3) + " " + std::to_string(L.Y + 3));
  TPoint T = Form->LblTitle->FormOffset();
  Write("title " + std::to_string(T.X + 60) + " " + std::to_string(T.Y + 8));
  Cpu0 = CpuMicros();
  Wall0 = GetTickCount64();
  Application->Run();
  Writer.join();
  Application->RemoveWatch(Watch);
  close(Pipe[0]);
  close(Pipe[1]);
  Write("done");
  delete Form;
}

TEST(XvfbTest, DemoFormOnARealDisplayTakesAClick) {
  if (std::getenv("SUMTRACE_XVFB_REPORT")) GTEST_SKIP() << "this is the program under test";
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";

  // The program under test gets its own runtime directory and registry.
  TScratchEnvironment Scratch;
  TXvfbSession Xvfb;
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  std::string Dpy = Xvfb.Display();

  std::string Out = SUMTRACE_TEST_OUTPUT_DIR;
  std::string ReportFile = Out + "/xvfb-report.txt";
  unlink(ReportFile.c_str());
  char Self[4096];
  ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  ASSERT_GT(N, 0);
  Self[N] = 0;
  std::vector<std::string> Env = {"DISPLAY=" + Dpy, "SDL_VIDEODRIVER=x11", "SUMTRACE_XVFB_REPORT=" + ReportFile};
  pid_t Child = Spawn({Self, "--gtest_filter=XvfbChild.*"}, Env, Out + "/xvfb-child.txt");
  ASSERT_GT(Child, 0);

  int OX = 0, OY = 0, BX = 0, BY = 0, CX = 0, CY = 0, TX = 0, TY = 0;
  bool Ready = WaitFor([&] {
    std::istringstream S(ReadTextFile(ReportFile));
    std::string Word;
    bool HaveO = false, HaveB = false, HaveC = false, HaveT = false;
    while (S >> Word) {
      if (Word == "origin") HaveO = bool(S >> OX >> OY);
      else if (Word == "button") HaveB = bool(S >> BX >> BY);
      else if (Word == "count") HaveC = bool(S >> CX >> CY);
      else if (Word == "title") HaveT = bool(S >> TX >> TY);
    }
    return HaveO && HaveB && HaveC && HaveT;
  }, 10000);
  if (!Ready) {
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
    FAIL() << "the form did not come up: " << ReadTextFile(Out + "/xvfb-child.txt");
  }
  // Let it sit idle for a while (its CPU time is measured meanwhile), then click.
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(OX + BX), std::to_string(OY + BY), "click", "1"},
                {"DISPLAY=" + Dpy}),
            0);
  EXPECT_TRUE(WaitFor([&] { return ReadTextFile(ReportFile).find("go\n") != std::string::npos; }, 5000))
      << "the click did not reach the button";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::string Xwd = Out + "/xvfb-screen.xwd";
  EXPECT_EQ(RunProgram({"xwd", "-root", "-silent", "-display", Dpy}, {}, Xwd), 0);
  TBitmap Shot;
  ASSERT_TRUE(ReadXwd(Xwd, Shot)) << "cannot read the screenshot";
  Shot.SaveToPng(Out + "/xvfb-screen.png");
  auto At = [&](int X, int Y) { return TBitmap::PixelToColor(Shot.ScanLine(OY + Y)[OX + X]); };
  // The top panel's bevel, the button's frame and face, the bottom panel.
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(299, 40), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(8, 5), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(104, 33), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(At(12, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(0, 170), ColorToRGB(clBtnShadow));
  // The label changed by the click shows dark text where "0" was before.
  int Ink = 0;
  for (int Y = 70; Y < 86; ++Y)
    for (int X = 10; X < 60; ++X)
      if (At(X, Y) == clBlack) ++Ink;
  EXPECT_GT(Ink, 20);

  // Resting on the title shows its hint (a window of its own) below the pointer.
  int HX = OX + TX, HY = OY + TY;
  EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(HX), std::to_string(HY)}, {"DISPLAY=" + Dpy}), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  std::string HintXwd = Out + "/xvfb-hint.xwd";
  EXPECT_EQ(RunProgram({"xwd", "-root", "-silent", "-display", Dpy}, {}, HintXwd), 0);
  TBitmap HintShot;
  ASSERT_TRUE(ReadXwd(HintXwd, HintShot));
  HintShot.SaveToPng(Out + "/xvfb-hint.png");
  auto HintAt = [&](int X, int Y) { return TBitmap::PixelToColor(HintShot.ScanLine(HY + Y)[HX + X]); };
  EXPECT_EQ(HintAt(0, 20), ColorToRGB(clWindowFrame));
  EXPECT_EQ(HintAt(1, 21), ColorToRGB(clInfoBk));

  // The right button opens the popup menu (a window of its own) at the pointer;
  // a click on its first item runs the item.
  int MX = OX + CX, MY = OY + CY;
  EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(MX), std::to_string(MY), "click", "3"}, {"DISPLAY=" + Dpy}),
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::string MenuXwd = Out + "/xvfb-menu.xwd";
  EXPECT_EQ(RunProgram({"xwd", "-root", "-silent", "-display", Dpy}, {}, MenuXwd), 0);
  TBitmap MenuShot;
  ASSERT_TRUE(ReadXwd(MenuXwd, MenuShot));
  MenuShot.SaveToPng(Out + "/xvfb-menu.png");
  auto MenuAt = [&](int X, int Y) { return TBitmap::PixelToColor(MenuShot.ScanLine(MY + Y)[MX + X]); };
  EXPECT_EQ(MenuAt(0, 0), ColorToRGB(cl3DLight));        // the menu's outer frame
  EXPECT_EQ(MenuAt(1, 1), ColorToRGB(clBtnHighlight));   // and its inner frame
  EXPECT_EQ(MenuAt(4, 4), ColorToRGB(clMenu));
  EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(MX + 30), std::to_string(MY + 12), "click", "1"},
                       {"DISPLAY=" + Dpy}),
            0);
  EXPECT_TRUE(WaitFor([&] { return ReadTextFile(ReportFile).find("menu\n") != std::string::npos; }, 5000))
      << "the menu item was not chosen";

  int Status = 0;
  bool Exited = WaitFor([&] { return waitpid(Child, &Status, WNOHANG) == Child; }, 10000);
  if (!Exited) {
    kill(Child, SIGKILL);
    waitpid(Child, &Status, 0);
  }
  EXPECT_TRUE(Exited) << "the program did not close";
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << ReadTextFile(Out + "/xvfb-child.txt");
  std::string Report = ReadTextFile(ReportFile);
  EXPECT_NE(Report.find("done"), std::string::npos);
  EXPECT_NE(Report.find("watch"), std::string::npos) << "the watched descriptor did not wake the loop";
  // An idle window costs (next to) no CPU: the loop sleeps until something is due.
  long IdleCpu = 0, IdleWall = 0;
  std::istringstream S(Report.substr(Report.find("idle ")));
  std::string Word;
  S >> Word >> IdleCpu >> IdleWall;
  std::printf("idle: %.1f ms CPU over %ld ms\n", IdleCpu / 1000.0, IdleWall);
  EXPECT_GT(IdleWall, 1500);
  EXPECT_LT(IdleCpu, 50000L) << "the idle loop used " << IdleCpu << " us of CPU in " << IdleWall << " ms";
}

} // namespace
} // namespace sumtrace::test
