// Starting the real program on a virtual X display (Xvfb): a second start while the
// first instance holds the single-instance lock, and a display that drops the
// program's first connection the way an X server does while it resets. Skipped when
// Xvfb, xdotool or xwd is missing.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "MainWindowFixture.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

std::string OutputFile(const std::string& Name) { return std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/" + Name; }

TEST(XvfbStart, SecondStartSaysTheProgramRunsAlreadyAndEndsWithStatusZero) {
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  // Both instances share this runtime directory, where the lock lives.
  TScratchEnvironment Env;
  TXvfbSession Xvfb("800x700x24");
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  const std::vector<std::string> Display = {Xvfb.DisplayEnv(), "SDL_VIDEODRIVER=x11"};
  const std::string FirstErrors = OutputFile("xvfb-start-first-errors.txt");
  TChildGuard First{Spawn({SUMTRACE_PROGRAM}, Display, "", -1, FirstErrors)};
  ASSERT_GT(First.Pid, 0);
  const std::string Scratch = Env.Root + "/windows.txt";
  ASSERT_TRUE(WaitFor([&] { return !Xvfb.VisibleWindows(MainWindowTitle, Scratch).empty(); }, 15000))
      << "the first instance's window did not come up; it said: " << ReadTextFile(FirstErrors);

  // Without a host nobody can pass the second start's parameters on.
  const std::string Output = OutputFile("xvfb-start-second-output.txt");
  const std::string Errors = OutputFile("xvfb-start-second-errors.txt");
  TChildGuard Second{Spawn({SUMTRACE_PROGRAM, "/lesson=two"}, Display, Output, -1, Errors)};
  ASSERT_GT(Second.Pid, 0);
  EXPECT_EQ(WaitForExit(Second.Pid, 20000), 0) << ReadTextFile(Errors);
  Second.Pid = -1;
  EXPECT_EQ(ReadTextFile(Errors), "sumtrace: already running; the running window could not be told to come to the "
                                  "front\n");
  EXPECT_EQ(ReadTextFile(Output), "");
  // The first instance runs on with its one window; the second never showed one.
  EXPECT_EQ(waitpid(First.Pid, nullptr, WNOHANG), 0) << "the first instance ended";
  EXPECT_EQ(Xvfb.VisibleWindows(MainWindowTitle, Scratch).size(), 1u);
}

// Takes a display number nobody uses by listening where X clients connect first
// (the abstract socket "/tmp/.X11-unix/X<n>"); -1 when none could be had.
int ListenAsDisplay(int& Number) {
  const int Base = 400 + static_cast<int>(getpid() % 400);
  for (int I = 0; I < 400; ++I) {
    const int N = 400 + (Base - 400 + I) % 400;
    const std::string Name = "/tmp/.X11-unix/X" + std::to_string(N);
    sockaddr_un A{};
    A.sun_family = AF_UNIX;
    std::memcpy(A.sun_path + 1, Name.data(), Name.size());
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Fd < 0) return -1;
    const auto Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + Name.size());
    if (bind(Fd, reinterpret_cast<sockaddr*>(&A), Length) == 0 && listen(Fd, 4) == 0 &&
        access(Name.c_str(), F_OK) != 0) {
      Number = N;
      return Fd;
    }
    close(Fd);
  }
  return -1;
}

TEST(XvfbStart, ProgramTriesAgainWhenTheDisplayDropsItsFirstConnection) {
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  TScratchEnvironment Env;
  // A stand-in holds the display's place, takes the program's first connection and
  // drops it, as an X server does to the clients connecting while it resets.
  int Number = -1;
  const int StandIn = ListenAsDisplay(Number);
  ASSERT_GE(StandIn, 0) << "no free display number";
  const std::string Errors = OutputFile("xvfb-start-dropped-errors.txt");
  TChildGuard Program{Spawn({SUMTRACE_PROGRAM}, {"DISPLAY=:" + std::to_string(Number), "SDL_VIDEODRIVER=x11"}, "", -1,
                            Errors)};
  ASSERT_GT(Program.Pid, 0);
  pollfd P{StandIn, POLLIN, 0};
  const bool Tried = poll(&P, 1, 20000) == 1;
  if (Tried) close(accept(StandIn, nullptr, nullptr));
  close(StandIn);
  ASSERT_TRUE(Tried) << "the program did not connect to its display; it said: " << ReadTextFile(Errors);

  // The real display comes up under that number a moment later.
  TXvfbSession Xvfb("800x700x24", Number);
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  EXPECT_TRUE(WaitFor([&] { return !Xvfb.VisibleWindows(MainWindowTitle, Env.Root + "/windows.txt").empty(); },
                      15000))
      << "the program gave up on its display; it said: " << ReadTextFile(Errors);
}

} // namespace
} // namespace sumtrace::test
