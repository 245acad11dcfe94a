// The demo form on a real X display (Xvfb) through the SDL2 window system: the
// test starts Xvfb, runs itself again as the program under test, clicks a button
// with xdotool and checks a screenshot. Skipped when Xvfb or xdotool is missing.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "../ui/TestForms.h"
#include "XwdImage.h"

extern char** environ;

namespace sumtrace::test {
namespace {

bool OnPath(const std::string& Program) {
  const char* Path = std::getenv("PATH");
  std::stringstream S(Path ? Path : "");
  std::string Dir;
  while (std::getline(S, Dir, ':'))
    if (!Dir.empty() && access((Dir + "/" + Program).c_str(), X_OK) == 0) return true;
  return false;
}

// Starts a program with extra environment entries; returns its pid (or -1).
pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv,
            const std::string& OutputFile = "") {
  std::vector<std::string> Env;
  for (char** E = environ; *E; ++E) Env.push_back(*E);
  for (const std::string& X : ExtraEnv) {
    std::string Key = X.substr(0, X.find('=') + 1);
    std::erase_if(Env, [&](const std::string& E) { return E.rfind(Key, 0) == 0; });
    Env.push_back(X);
  }
  std::vector<char*> Argv, Envp;
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  for (std::string& E : Env) Envp.push_back(E.data());
  Envp.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  if (!OutputFile.empty())
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t Pid = -1;
  if (posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data()) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

int RunProgram(const std::vector<std::string>& Args, const std::vector<std::string>& Env, const std::string& Out = "") {
  pid_t P = Spawn(Args, Env, Out);
  if (P < 0) return -1;
  int Status = 0;
  waitpid(P, &Status, 0);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string ReadFile(const std::string& Name) {
  std::ifstream F(Name);
  std::stringstream S;
  S << F.rdbuf();
  return S.str();
}

template <class F>
bool WaitFor(F Cond, int Ms) {
  for (int I = 0; I < Ms / 20; ++I) {
    if (Cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return Cond();
}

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
    TTimer* Closer = new TTimer(Form);
    Closer->SetInterval(1500);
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
  for (const char* Tool : {"Xvfb", "xdotool", "xwd"})
    if (!OnPath(Tool)) GTEST_SKIP() << Tool << " is not installed (scripts/setup.sh installs it)";

  // A free display number.
  int Display = -1;
  for (int N = 91; N < 120 && Display < 0; ++N) {
    struct stat St{};
    if (stat(("/tmp/.X11-unix/X" + std::to_string(N)).c_str(), &St) != 0 &&
        stat(("/tmp/.X" + std::to_string(N) + "-lock").c_str(), &St) != 0)
      Display = N;
  }
  ASSERT_GE(Display, 0) << "no free X display number";
  std::string Dpy = ":" + std::to_string(Display);
  pid_t Xvfb = Spawn({"Xvfb", Dpy, "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {});
  ASSERT_GT(Xvfb, 0);
  struct Cleanup {
    pid_t Pid;
    ~Cleanup() {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  } KillXvfb{Xvfb};
  ASSERT_TRUE(WaitFor([&] { return access(("/tmp/.X11-unix/X" + std::to_string(Display)).c_str(), F_OK) == 0; },
                      5000))
      << "Xvfb did not start";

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

  int OX = 0, OY = 0, BX = 0, BY = 0;
  bool Ready = WaitFor([&] {
    std::istringstream S(ReadFile(ReportFile));
    std::string Word;
    bool HaveO = false, HaveB = false;
    while (S >> Word) {
      if (Word == "origin") HaveO = bool(S >> OX >> OY);
      else if (Word == "button") HaveB = bool(S >> BX >> BY);
    }
    return HaveO && HaveB;
  }, 10000);
  if (!Ready) {
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
    FAIL() << "the form did not come up: " << ReadFile(Out + "/xvfb-child.txt");
  }
  // Let it sit idle for a while (its CPU time is measured meanwhile), then click.
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  EXPECT_EQ(RunProgram({"xdotool", "mousemove", std::to_string(OX + BX), std::to_string(OY + BY), "click", "1"},
                {"DISPLAY=" + Dpy}),
            0);
  EXPECT_TRUE(WaitFor([&] { return ReadFile(ReportFile).find("go\n") != std::string::npos; }, 5000))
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

  int Status = 0;
  bool Exited = WaitFor([&] { return waitpid(Child, &Status, WNOHANG) == Child; }, 10000);
  if (!Exited) {
    kill(Child, SIGKILL);
    waitpid(Child, &Status, 0);
  }
  EXPECT_TRUE(Exited) << "the program did not close";
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << ReadFile(Out + "/xvfb-child.txt");
  std::string Report = ReadFile(ReportFile);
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
