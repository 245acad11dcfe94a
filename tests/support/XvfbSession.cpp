/*
 * Starts helper programs with posix_spawnp and drives an Xvfb display for tests. Spawn copies this
 * process's environment with given overrides and redirects the child's output; RunProgram and
 * WaitForExit collect its status. TXvfbSession starts Xvfb with -displayfd 3 on a pipe and reads
 * the display number it writes. It sets FDisplay only after xdotool can reach that display. Its
 * other methods run xdotool or xwd against that display, passing answers through a scratch file
 * that is read back.
 */
#include "tests/support/XvfbSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/XwdImage.h"

extern char** environ;

namespace sumtrace::test {

// Splits PATH on ':' and skips empty entries; an unset PATH finds nothing.
bool OnPath(const std::string& Program) {
  const char* Path = std::getenv("PATH");
  std::stringstream S(Path ? Path : "");
  std::string Dir;
  while (std::getline(S, Dir, ':'))
    if (!Dir.empty() && access((Dir + "/" + Program).c_str(), X_OK) == 0) return true;
  return false;
}

std::string ReadTextFile(const std::string& Name) {
  std::ifstream F(Name);
  std::stringstream S;
  S << F.rdbuf();
  return S.str();
}

pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv,
            const std::string& OutputFile, int PassFd, const std::string& ErrorFile) {
  std::vector<std::string> Env;
  for (char** E = environ; *E; ++E) Env.push_back(*E);
  for (const std::string& X : ExtraEnv) {
    // The key keeps its '=', so DISPLAY=:1 replaces an inherited DISPLAY entry but leaves one such
    // as DISPLAYX alone.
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
  // Output not asked for goes to /dev/null, so the child never writes into the test's own output.
  if (!OutputFile.empty())
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!ErrorFile.empty())
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, ErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Only the child gets PassFd as descriptor 3, where Xvfb's -displayfd 3 writes.
  if (PassFd >= 0) posix_spawn_file_actions_adddup2(&Actions, PassFd, 3);
  pid_t Pid = -1;
  if (posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data()) != 0) Pid = -1;
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

int RunProgram(const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv,
               const std::string& OutputFile, const std::string& ErrorFile) {
  pid_t P = Spawn(Args, ExtraEnv, OutputFile, -1, ErrorFile);
  if (P < 0) return -1;
  int Status = 0;
  waitpid(P, &Status, 0);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

int WaitForExit(pid_t Pid, int Ms) {
  int Status = 0;
  // WaitFor polls with WNOHANG every 20 ms. With Ms 0, as TChildGuard uses, it checks once and
  // then kills a child that is still running.
  if (!WaitFor([&] { return waitpid(Pid, &Status, WNOHANG) == Pid; }, Ms)) {
    kill(Pid, SIGKILL);
    waitpid(Pid, &Status, 0);
    return -1;
  }
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::string TXvfbSession::MissingTool() {
  for (const char* Tool : {"Xvfb", "xdotool", "xwd"})
    if (!OnPath(Tool)) return Tool;
  return {};
}

TXvfbSession::TXvfbSession(const std::string& ScreenSize, int Number) {
  // Xvfb writes the display number to descriptor 3 once it listens for clients.
  int DisplayPipe[2];
  if (pipe(DisplayPipe) != 0) {
    FProblem = "no pipe for the display number";
    return;
  }
  std::vector<std::string> Command = {"Xvfb"};
  if (Number >= 0) Command.push_back(":" + std::to_string(Number));
  for (const char* A : {"-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0"}) Command.push_back(A);
  Command.push_back(ScreenSize);
  FPid = Spawn(Command, {}, "", DisplayPipe[1]);
  // The parent drops its copy of the write end, so read sees end of file if Xvfb exits without
  // writing.
  close(DisplayPipe[1]);
  std::string Written;
  pollfd P{DisplayPipe[0], POLLIN, 0};
  // Reads one byte at a time until a newline, end of file, an error, or 10 seconds without data;
  // skipped when the spawn failed.
  while (FPid > 0 && poll(&P, 1, 10000) > 0) {
    char C;
    if (read(DisplayPipe[0], &C, 1) != 1 || C == '\n') break;
    Written += C;
  }
  close(DisplayPipe[0]);
  if (FPid <= 0) {
    FProblem = "Xvfb could not be started";
    return;
  }
  if (Written.empty()) {
    FProblem = "Xvfb named no display";
    return;
  }
  // The display is handed out only when a client gets through to it.
  const std::string Display = ":" + Written;
  // Retries xdotool getdisplaygeometry on the new display every 20 ms for up to 10 seconds.
  if (!WaitFor([&] { return RunProgram({"xdotool", "getdisplaygeometry"}, {"DISPLAY=" + Display}) == 0; }, 10000)) {
    FProblem = "the display " + Display + " accepted no client";
    return;
  }
  // Set only here, so Started stays false after any earlier return; FPid may still be live then,
  // and the destructor ends it.
  FDisplay = Display;
}

TXvfbSession::~TXvfbSession() {
  // SIGTERM, then a wait, so the server is reaped even when the display never started.
  if (FPid > 0) {
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }
}

bool TXvfbSession::XDoTool(const std::vector<std::string>& Args) const {
  std::vector<std::string> Command = {"xdotool"};
  Command.insert(Command.end(), Args.begin(), Args.end());
  return RunProgram(Command, {DisplayEnv()}) == 0;
}

std::vector<std::string> TXvfbSession::VisibleWindows(const std::string& Pattern,
                                                      const std::string& ScratchFile) const {
  std::vector<std::string> Ids;
  if (RunProgram({"xdotool", "search", "--onlyvisible", "--name", Pattern}, {DisplayEnv()}, ScratchFile) != 0)
    return Ids;
  std::istringstream S(ReadTextFile(ScratchFile));
  for (std::string Id; S >> Id;) Ids.push_back(Id);
  return Ids;
}

std::string TXvfbSession::WaitForWindow(const std::string& Pattern, const std::string& ScratchFile, int Ms) const {
  std::string Window;
  WaitFor([&] {
    const std::vector<std::string> Ids = VisibleWindows(Pattern, ScratchFile);
    // Takes the first id of the first non-empty answer; stays empty when Ms pass without one.
    if (!Ids.empty()) Window = Ids.front();
    return !Window.empty();
  }, Ms);
  return Window;
}

std::map<std::string, int> TXvfbSession::WindowGeometry(const std::string& Window,
                                                        const std::string& ScratchFile) const {
  std::map<std::string, int> G;
  if (RunProgram({"xdotool", "getwindowgeometry", "--shell", Window}, {DisplayEnv()}, ScratchFile) != 0) return G;
  std::istringstream Lines(ReadTextFile(ScratchFile));
  for (std::string L; std::getline(Lines, L);)
    if (size_t Eq = L.find('='); Eq != std::string::npos) G[L.substr(0, Eq)] = std::atoi(L.c_str() + Eq + 1);
  return G;
}

bool TXvfbSession::Screenshot(const std::string& XwdFile, TBitmap& Out) const {
  // xwd gets the display as an argument rather than through DISPLAY, and writes the dump of the
  // root window to XwdFile for ReadXwd.
  if (RunProgram({"xwd", "-root", "-silent", "-display", FDisplay}, {}, XwdFile) != 0) return false;
  return ReadXwd(XwdFile, Out);
}

} // namespace sumtrace::test
