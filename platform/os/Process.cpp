/*
 * Starts programs with posix_spawn and follows processes through pidfds. Spawn sets up pipes, file
 * actions, the environment and the signal attributes, then wraps the child in a TProcess; Open
 * wraps a pid that is already running. CollectExitCode is where an end gets recorded: for a child
 * it calls waitpid without blocking, and for any other process it reads the zombie's status from
 * /proc while the pidfd still names that process. HasEnded, both WaitFor forms, Reap and the
 * destructor all go through it, and they poll the pidfd between tries. The free helpers split
 * command lines, poll descriptors, read pipes and turn termination signals into a descriptor.
 */
#include "platform/os/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/core/Stream.h"
#include "platform/os/OSError.h"

extern char** environ;

namespace sumtrace {

namespace {

// Called through syscall(): the C library's own declarations of these are not usable
// from C++ in every version.
int PidfdOpen(int Pid) { return static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0)); }
// With signal 0 nothing is sent: the call succeeds only while the pidfd's process can still be
// signalled. CollectExitCode relies on this.
int PidfdSignal(int Fd, int Signal) { return static_cast<int>(::syscall(SYS_pidfd_send_signal, Fd, Signal, nullptr, 0)); }

// A process killed by SIGKILL (9) gives 128 + 9 = 137. A status that is neither an exit nor a
// signal gives 0.
int ExitCodeFromStatus(int Status) {
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
  return 0;
}

// The wait status the kernel keeps for a process that has ended but not yet been
// collected by its parent (field 52 of /proc/<pid>/stat); false when it is unreadable.
bool ReadZombieStatus(int Pid, int& Status) {
  std::string Stat;
  try {
    Stat = ReadFileToString("/proc/" + std::to_string(Pid) + "/stat");
  } catch (const Exception&) {
    return false;
  }
  // The command name in parentheses may contain blanks or ')', so fields are counted from the last
  // ')'.
  size_t Close = Stat.rfind(')');
  if (Close == std::string::npos) return false;
  std::istringstream In(Stat.substr(Close + 1));
  std::string Field;
  std::vector<std::string> Fields;  // Fields[0] is field 3 (the state)
  while (In >> Field) Fields.push_back(Field);
  // Fields[49] is field 49 + 3 = 52. A shorter line, or any state other than Z, means there is no
  // uncollected status.
  if (Fields.size() < 50 || Fields[0] != "Z") return false;
  Status = std::atoi(Fields[49].c_str());
  return true;
}

// Restarts poll when a signal interrupts it. Returns poll's result: above 0 when ready, 0 on
// timeout, below 0 on error.
int PollOne(int Fd, short Events, int TimeoutMs) {
  pollfd P{Fd, Events, 0};
  int R;
  do {
    R = ::poll(&P, 1, TimeoutMs);
  } while (R < 0 && errno == EINTR);
  return R;
}

} // namespace

std::unique_ptr<TProcess> TProcess::Spawn(const std::string& Program, const std::vector<std::string>& Args,
                                          const TSpawnOptions& Options) {
  // -1 marks ends that were never made, so CloseAll closes only what pipe2 opened.
  int InPipe[2] = {-1, -1}, OutPipe[2] = {-1, -1};
  auto CloseAll = [&] {
    for (int Fd : {InPipe[0], InPipe[1], OutPipe[0], OutPipe[1]})
      if (Fd >= 0) ::close(Fd);
  };
  // O_CLOEXEC keeps the pipe ends out of the child except those dup2'd onto descriptors 0 and 1,
  // because dup2 clears close-on-exec on its target.
  if ((Options.PipeInput && ::pipe2(InPipe, O_CLOEXEC) != 0) ||
      (Options.PipeOutput && ::pipe2(OutPipe, O_CLOEXEC) != 0)) {
    int Err = errno;
    CloseAll();
    throw EOSError("Cannot start \"" + Program + "\": " + SysErrorMessage(Err));
  }

  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // File actions run in the order they were added, so a pipe dup2 added later replaces the
  // /dev/null opened here on 0 or 1.
  if (Options.DiscardOutput) {
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
  }
  if (Options.PipeInput) posix_spawn_file_actions_adddup2(&Actions, InPipe[0], 0);
  if (Options.PipeOutput) posix_spawn_file_actions_adddup2(&Actions, OutPipe[1], 1);
  if (!Options.WorkingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&Actions, Options.WorkingDirectory.c_str());

  // The child's environment: ours with the requested changes.
  std::map<std::string, std::string> Env;
  for (char** E = environ; E && *E; ++E) {
    std::string Entry = *E;
    size_t Eq = Entry.find('=');
    if (Eq != std::string::npos) Env[Entry.substr(0, Eq)] = Entry.substr(Eq + 1);
  }
  // Removals come after settings, so a name in both lists ends up unset. Entries without '=' are
  // dropped, and the map orders the child's environment by name.
  for (const auto& [Name, Value] : Options.SetEnvironment) Env[Name] = Value;
  for (const auto& Name : Options.UnsetEnvironment) Env.erase(Name);
  std::vector<std::string> EnvStrings;
  for (const auto& [Name, Value] : Env) EnvStrings.push_back(Name + "=" + Value);
  std::vector<char*> EnvP;
  // EnvP and ArgV point into EnvStrings and ArgStrings, which must stay alive and unchanged until
  // the spawn call.
  for (auto& S : EnvStrings) EnvP.push_back(S.data());
  EnvP.push_back(nullptr);

  std::vector<std::string> ArgStrings{Program};
  ArgStrings.insert(ArgStrings.end(), Args.begin(), Args.end());
  std::vector<char*> ArgV;
  for (auto& S : ArgStrings) ArgV.push_back(S.data());
  ArgV.push_back(nullptr);

  // Children start with no blocked signals and the default handlers, whatever this
  // program has set up for itself.
  posix_spawnattr_t Attr;
  posix_spawnattr_init(&Attr);
  sigset_t Empty, Defaults;
  sigemptyset(&Empty);
  sigemptyset(&Defaults);
  for (int Sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&Defaults, Sig);
  posix_spawnattr_setsigmask(&Attr, &Empty);
  posix_spawnattr_setsigdefault(&Attr, &Defaults);
  // Without these flags, posix_spawn ignores the mask and the set of defaults given above.
  posix_spawnattr_setflags(&Attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t Pid = 0;
  // posix_spawn returns the error number instead of setting errno.
  int Err = Program.find('/') == std::string::npos
                ? posix_spawnp(&Pid, Program.c_str(), &Actions, &Attr, ArgV.data(), EnvP.data())
                : posix_spawn(&Pid, Program.c_str(), &Actions, &Attr, ArgV.data(), EnvP.data());
  // Both are released before the error check, so the failure path frees them too.
  posix_spawn_file_actions_destroy(&Actions);
  posix_spawnattr_destroy(&Attr);
  if (Err != 0) {
    CloseAll();
    throw EOSError("Cannot start \"" + Program + "\": " + SysErrorMessage(Err));
  }

  std::unique_ptr<TProcess> P(new TProcess);
  P->FPid = Pid;
  P->FIsChild = true;
  // When this fails, FPidFd stays -1. Terminate then falls back to kill, and WaitFor blocks in
  // waitpid.
  P->FPidFd = PidfdOpen(Pid);
  // The parent must close its copy of the pipe's write end. Otherwise reads would never see end of
  // output once the child exits.
  if (Options.PipeInput) {
    ::close(InPipe[0]);
    P->FInput = InPipe[1];
  }
  if (Options.PipeOutput) {
    ::close(OutPipe[1]);
    P->FOutput = OutPipe[0];
    ::fcntl(P->FOutput, F_SETFL, ::fcntl(P->FOutput, F_GETFL) | O_NONBLOCK);
  }
  return P;
}

std::unique_ptr<TProcess> TProcess::Open(int Pid) {
  if (Pid <= 0) return nullptr;
  int Fd = PidfdOpen(Pid);
  if (Fd < 0) return nullptr;
  std::unique_ptr<TProcess> P(new TProcess);
  P->FPid = Pid;
  P->FPidFd = Fd;
  // Our own child can be collected with waitpid; anyone else's only observed.
  siginfo_t Info{};
  // WNOWAIT leaves the process's state untouched. waitid succeeds only for our own child, so the
  // call serves as a child test that collects nothing.
  P->FIsChild = ::waitid(P_PID, static_cast<id_t>(Pid), &Info, WEXITED | WNOHANG | WNOWAIT) == 0;
  return P;
}

// Collects an already ended child without blocking; a child that is still running is not waited
// for.
TProcess::~TProcess() {
  if (FIsChild && !FEnded) CollectExitCode();
  if (FInput >= 0) ::close(FInput);
  if (FOutput >= 0) ::close(FOutput);
  if (FPidFd >= 0) ::close(FPidFd);
}

bool TProcess::CollectExitCode() {
  if (FEnded) return true;
  if (FIsChild) {
    int Status = 0;
    pid_t R;
    do {
      // R == 0 means the child is still running, so FEnded stays false.
      R = ::waitpid(FPid, &Status, WNOHANG);
    } while (R < 0 && errno == EINTR);
    if (R == FPid) {
      FEnded = true;
      FExitCode = ExitCodeFromStatus(Status);
    } else if (R < 0) {
      FEnded = true;  // collected elsewhere; the code is lost
      FExitCode = -1;
    }
    return FEnded;
  }
  // A pidfd turns readable (POLLIN) once its process has ended. Without one, a process that is not
  // our child can never be seen to end.
  if (FPidFd < 0 || PollOne(FPidFd, POLLIN, 0) <= 0) return false;
  int Status = 0;
  // The status is read before the signal-0 check. If the check fails, the pid may already belong
  // to another process, and the status read is not used.
  bool Read = ReadZombieStatus(FPid, Status);
  // The status is ours only if the pid still names that process (not yet collected).
  if (!Read || PidfdSignal(FPidFd, 0) != 0)
    throw EOSError("The exit code of process " + std::to_string(FPid) + " is not available");
  FEnded = true;
  FExitCode = ExitCodeFromStatus(Status);
  return true;
}

bool TProcess::HasEnded() { return CollectExitCode(); }

// A child without a pidfd is waited for in a blocking waitpid; any other process is waited for by
// polling its pidfd without a time limit, until CollectExitCode succeeds.
int TProcess::WaitFor() {
  while (!CollectExitCode()) {
    if (FIsChild && FPidFd < 0) {
      int Status = 0;
      if (::waitpid(FPid, &Status, 0) == FPid) {
        FEnded = true;
        FExitCode = ExitCodeFromStatus(Status);
      }
      continue;
    }
    PollOne(FPidFd, POLLIN, -1);
  }
  return FExitCode;
}

// Checks, waits once for up to TimeoutMs, then checks again. With TimeoutMs 0, or without a pidfd,
// nothing waits and it simply checks twice.
bool TProcess::WaitFor(int TimeoutMs, int& ExitCode) {
  if (!CollectExitCode()) {
    if (FPidFd >= 0) PollOne(FPidFd, POLLIN, TimeoutMs);
    if (!CollectExitCode()) return false;
  }
  ExitCode = FExitCode;
  return true;
}

// A signal through the pidfd reaches exactly this process even if its pid has been reused. Without
// a pidfd it goes by pid.
void TProcess::Terminate(bool Force) {
  if (FEnded) return;
  if (FPidFd >= 0)
    PidfdSignal(FPidFd, Force ? SIGKILL : SIGTERM);
  else
    ::kill(FPid, Force ? SIGKILL : SIGTERM);
}

void TProcess::Reap() {
  if (FIsChild) CollectExitCode();
}

// Loops over partial writes; on the blocking pipe, write waits while the child's pipe is full. On
// any error other than EINTR it returns false, possibly after writing part of Text.
bool TProcess::WriteInput(const std::string& Text) {
  if (FInput < 0) return false;
  size_t Done = 0;
  while (Done < Text.size()) {
    ssize_t W = ::write(FInput, Text.data() + Done, Text.size() - Done);
    if (W < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Done += static_cast<size_t>(W);
  }
  return true;
}

// Closing our end lets the child see the end of its input. Setting -1 makes later calls do
// nothing.
void TProcess::CloseInput() {
  if (FInput >= 0) ::close(FInput);
  FInput = -1;
}

// The time limit is measured on the monotonic clock from the call. Buffered lines come first; once
// the output has ended, the unterminated rest is returned once. For example, a buffer of "a\r\nb"
// gives "a" and keeps "b".
bool TProcess::ReadOutputLine(std::string& Line, int TimeoutMs) {
  if (FOutput < 0) return false;
  struct timespec Start {};
  ::clock_gettime(CLOCK_MONOTONIC, &Start);
  for (;;) {
    size_t Eol = FOutputBuffer.find('\n');
    if (Eol != std::string::npos) {
      Line = FOutputBuffer.substr(0, Eol);
      if (!Line.empty() && Line.back() == '\r') Line.pop_back();
      FOutputBuffer.erase(0, Eol + 1);
      return true;
    }
    if (FOutputEnded) {
      if (FOutputBuffer.empty()) return false;
      Line = FOutputBuffer;
      FOutputBuffer.clear();
      return true;
    }
    struct timespec Now {};
    ::clock_gettime(CLOCK_MONOTONIC, &Now);
    long Elapsed = (Now.tv_sec - Start.tv_sec) * 1000 + (Now.tv_nsec - Start.tv_nsec) / 1000000;
    // -1 makes poll wait without limit. With TimeoutMs 500 and 120 ms elapsed, Left is 380.
    long Left = TimeoutMs < 0 ? -1 : TimeoutMs - Elapsed;
    if (TimeoutMs >= 0 && Left <= 0) return false;
    // On a timeout or an error the loop runs again, and the time check above returns false once
    // time is up.
    if (PollOne(FOutput, POLLIN, static_cast<int>(Left)) <= 0) continue;
    // ReadAvailable returns false at end of input and on errors; both end the output for good.
    if (!ReadAvailable(FOutput, FOutputBuffer)) FOutputEnded = true;
  }
}

// A backslash run followed by a quote is halved: three backslashes then a quote give one backslash
// and a literal quote, while two give one backslash and toggle quoting.
std::vector<std::string> SplitCommandLine(const std::string& Line) {
  std::vector<std::string> Args;
  std::string Current;
  bool InArg = false, Quoted = false;
  for (size_t I = 0; I < Line.size(); ++I) {
    char C = Line[I];
    if (C == '\\') {
      size_t N = 0;
      while (I < Line.size() && Line[I] == '\\') {
        ++N;
        ++I;
      }
      if (I < Line.size() && Line[I] == '"') {
        Current.append(N / 2, '\\');
        if (N % 2 == 1) {
          Current += '"';
        } else {
          Quoted = !Quoted;
        }
      } else {
        Current.append(N, '\\');
        --I;
      }
      InArg = true;
    } else if (C == '"') {
      Quoted = !Quoted;
      // Setting InArg on a quote means that "" yields an empty argument.
      InArg = true;
    } else if ((C == ' ' || C == '\t' || C == '\n' || C == '\r') && !Quoted) {
      if (InArg) Args.push_back(Current);
      Current.clear();
      InArg = false;
    } else {
      Current += C;
      InArg = true;
    }
  }
  if (InArg) Args.push_back(Current);
  return Args;
}

// /proc/self/cmdline separates arguments with NUL and ends with one. "prog\0-x\0" gives ["prog",
// "-x"]: there is no trailing empty argument, but an empty argument in the middle stays as "".
std::vector<std::string> ProgramArguments() {
  std::string Raw;
  try {
    Raw = ReadFileToString("/proc/self/cmdline");
  } catch (const Exception&) {
    return {};
  }
  std::vector<std::string> Args;
  size_t Start = 0;
  while (Start < Raw.size()) {
    size_t End = Raw.find('\0', Start);
    if (End == std::string::npos) End = Raw.size();
    Args.push_back(Raw.substr(Start, End - Start));
    Start = End + 1;
  }
  return Args;
}

// The returned indices refer to Fds. POLLHUP and POLLERR count as readable, so a closed pipe is
// reported and the next read sees its end or error. Errors and timeouts both give an empty result.
std::vector<size_t> WaitReadable(const std::vector<int>& Fds, int TimeoutMs) {
  std::vector<pollfd> P;
  for (int Fd : Fds) P.push_back({Fd, POLLIN, 0});
  int R;
  do {
    R = ::poll(P.data(), P.size(), TimeoutMs);
  } while (R < 0 && errno == EINTR);
  std::vector<size_t> Ready;
  if (R <= 0) return Ready;
  for (size_t I = 0; I < P.size(); ++I)
    if (P[I].revents & (POLLIN | POLLHUP | POLLERR)) Ready.push_back(I);
  return Ready;
}

bool ReadAvailable(int Fd, std::string& Buffer) {
  // One read only: Fd may be a blocking descriptor that poll reported readable.
  char Buf[65536];
  for (;;) {
    ssize_t N = ::read(Fd, Buf, sizeof Buf);
    if (N > 0) {
      Buffer.append(Buf, static_cast<size_t>(N));
      return true;
    }
    // 0 bytes means end of input. EAGAIN means nothing is there yet, so the input has not ended;
    // any other error counts as ended.
    if (N == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// The signals must be blocked before signalfd is made; otherwise their default action would end
// the program instead of making the descriptor readable. Spawn resets the mask for children.
int TerminationSignalHandle() {
  sigset_t Set;
  sigemptyset(&Set);
  sigaddset(&Set, SIGINT);
  sigaddset(&Set, SIGTERM);
  sigaddset(&Set, SIGHUP);
  if (::sigprocmask(SIG_BLOCK, &Set, nullptr) != 0)
    throw EOSError("Cannot watch for termination: " + SysErrorMessage(errno));
  // SFD_NONBLOCK, so reading the descriptor after a poll cannot block.
  int Fd = ::signalfd(-1, &Set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (Fd < 0) throw EOSError("Cannot watch for termination: " + SysErrorMessage(errno));
  return Fd;
}

// nanosleep writes the time left back into T, so an interrupted sleep resumes with the rest only.
// For example, 1500 ms becomes {1 s, 500000000 ns}.
void SleepMilliseconds(int Ms) {
  struct timespec T {Ms / 1000, (Ms % 1000) * 1000000L};
  while (::nanosleep(&T, &T) != 0 && errno == EINTR) {
  }
}

} // namespace sumtrace
