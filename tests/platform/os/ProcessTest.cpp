/*
 * Tests process control: spawning children and reading their exit codes, finding programs on the
 * PATH without a shell, piping input and output, and setting the environment and working
 * directory. It also covers waiting with a time limit, opening a process by id even when this
 * process is not its parent, and splitting a command line into arguments.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/StrUtils.h"
#include "platform/os/OSError.h"
#include "platform/os/Process.h"

namespace sumtrace {
namespace {

using Args = std::vector<std::string>;

TEST(Process, ExitCodesOfOwnChildren) {
  struct TCase {
    const char* Script;
    int Code;
  } Cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 128 + 9}};
  for (const TCase& C : Cases) {
    auto P = TProcess::Spawn("/bin/sh", {"-c", C.Script});
    EXPECT_GT(P->Pid(), 0);
    EXPECT_EQ(P->WaitFor(), C.Code) << C.Script;
    EXPECT_TRUE(P->HasEnded());
  }
}

TEST(Process, ProgramsAreFoundOnThePathAndNeverThroughAShell) {
  TSpawnOptions O;
  O.PipeOutput = true;
  // If a shell ran the command, "$HOME" would expand and "*" would glob. The single output line
  // shows each argument reaching echo unchanged.
  auto P = TProcess::Spawn("echo", {"a;b", "$HOME", "*"}, O);
  std::string Line;
  ASSERT_TRUE(P->ReadOutputLine(Line, 5000));
  EXPECT_EQ(Line, "a;b $HOME *");
  EXPECT_EQ(P->WaitFor(), 0);
  // Both an absolute path that does not exist and a bare name not found on the PATH fail inside
  // Spawn itself, as an EOSError.
  EXPECT_THROW(TProcess::Spawn("/no/such/program", {}), EOSError);
  EXPECT_THROW(TProcess::Spawn("no-such-program-anywhere", {}), EOSError);
}

TEST(Process, PipesEnvironmentAndWorkingDirectory) {
  TSpawnOptions O;
  O.PipeInput = true;
  O.PipeOutput = true;
  O.SetEnvironment = {{"SUMTRACE_PROBE", "hello"}};
  O.WorkingDirectory = "/";
  auto P = TProcess::Spawn("/bin/sh", {"-c", "read X; echo \"$X $SUMTRACE_PROBE $(pwd)\""}, O);
  ASSERT_TRUE(P->WriteInput("line\n"));
  // Closing the child's input gives it end of file instead of leaving it waiting for more.
  P->CloseInput();
  std::string Line;
  ASSERT_TRUE(P->ReadOutputLine(Line, 5000));
  EXPECT_EQ(Line, "line hello /");
  // ReadOutputLine returns false once the child's output has ended.
  EXPECT_FALSE(P->ReadOutputLine(Line, 5000));  // the output ended
  EXPECT_EQ(P->WaitFor(), 0);
}

TEST(Process, WaitingWithATimeLimit) {
  auto P = TProcess::Spawn("sleep", {"10"});
  int Code = -1;
  auto Start = std::chrono::steady_clock::now();
  // A 100 ms limit against a 10 s sleep must return false quickly, not after the sleep has
  // finished.
  EXPECT_FALSE(P->WaitFor(100, Code));
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
  P->Terminate(true);
  EXPECT_TRUE(P->WaitFor(5000, Code));
  // An exit code of 128 + 9 shows that Terminate(true) ended the child with signal 9.
  EXPECT_EQ(Code, 128 + 9);
}

TEST(Process, OpenedProcessOfAnotherParentGivesItsExitCode) {
  // The shell starts a grandchild and becomes "sleep", which never collects it: the
  // grandchild stays a zombie whose exit code we may read, as a program started by
  // the host is to the program that asked for it.
  TSpawnOptions O;
  O.PipeOutput = true;
  auto Parent = TProcess::Spawn("/bin/sh", {"-c", "(sleep 0.3; exit 7) & echo $!; exec sleep 3"}, O);
  std::string Line;
  ASSERT_TRUE(Parent->ReadOutputLine(Line, 5000));
  // The grandchild's id is the value of $! that the shell echoed.
  auto Grandchild = TProcess::Open(static_cast<int>(StrToInt(Line)));
  ASSERT_TRUE(Grandchild);
  EXPECT_FALSE(Grandchild->HasEnded());
  EXPECT_EQ(Grandchild->WaitFor(), 7);
  Parent->Terminate(true);
  Parent->WaitFor();

  // Open returns an empty result for id 0 and for an id the test expects no process to have.
  EXPECT_FALSE(TProcess::Open(0));
  EXPECT_FALSE(TProcess::Open(0x3FFFFFFF));
}

TEST(Process, OpenedOwnChildIsCollected) {
  auto Child = TProcess::Spawn("/bin/sh", {"-c", "exit 4"});
  auto Again = TProcess::Open(Child->Pid());
  ASSERT_TRUE(Again);
  EXPECT_EQ(Again->WaitFor(), 4);
}

TEST(CommandLine, SplitsLikeTheClassicRules) {
  struct TCase {
    const char* Line;
    Args Expected;
  } Cases[] = {
      {"", {}},
      {"  a  b\tc ", {"a", "b", "c"}},
      {"\"with space\" x", {"with space", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"C:\\dir\\file.txt", {"C:\\dir\\file.txt"}},
      {"a\\\"b", {"a\"b"}},
      {"\"a\\\\\" b", {"a\\", "b"}},
      {"a\\\\\\\"b", {"a\\\"b"}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(SplitCommandLine(C.Line), C.Expected) << C.Line;
}

} // namespace
} // namespace sumtrace
