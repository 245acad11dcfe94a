#pragma once
// Processes: starting a program (never through a shell), opening a running process
// by its id, waiting for its end and reading its exit code, and pipes to a child's
// standard input and output.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sumtrace {

struct TSpawnOptions {
  // The child's standard input, output and error go to /dev/null.
  bool DiscardOutput = false;
  // A pipe to the child's standard input (WriteInput, CloseInput).
  bool PipeInput = false;
  // A pipe from the child's standard output (ReadOutputLine).
  bool PipeOutput = false;
  // Variables set (value given) or removed (no value) in the child's environment.
  std::vector<std::pair<std::string, std::string>> SetEnvironment;
  std::vector<std::string> UnsetEnvironment;
  // The child's working directory; empty keeps ours.
  std::string WorkingDirectory;
};

class TProcess {
public:
  // Starts Program (searched on PATH when it has no '/') with Args (not counting
  // the program itself). Raises EOSError when it cannot be started.
  static std::unique_ptr<TProcess> Spawn(const std::string& Program, const std::vector<std::string>& Args,
                                         const TSpawnOptions& Options = {});
  // Opens a running process of this user for waiting; nullptr when there is none.
  static std::unique_ptr<TProcess> Open(int Pid);

  ~TProcess();
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;

  int Pid() const { return FPid; }
  // A descriptor that becomes readable when the process has ended.
  int WaitHandle() const { return FPidFd; }
  bool HasEnded();
  // Waits without a time limit and returns the exit code (128 + the signal number
  // for a process ended by a signal). For a process that is not our child the code
  // is read while its parent has not yet collected it; raises EOSError when it is
  // gone by then.
  int WaitFor();
  // Waits at most TimeoutMs; false when the process is still running.
  bool WaitFor(int TimeoutMs, int& ExitCode);
  // Sends SIGTERM, or SIGKILL when Force.
  void Terminate(bool Force = false);

  // Collects an ended child so that it leaves no zombie; no effect otherwise.
  void Reap();

  bool WriteInput(const std::string& Text);
  void CloseInput();
  // The next line of the child's output without its line end; false when none
  // came within TimeoutMs or the output ended.
  bool ReadOutputLine(std::string& Line, int TimeoutMs);

private:
  TProcess() = default;
  bool CollectExitCode();

  int FPid = 0;
  int FPidFd = -1;
  bool FIsChild = false;
  bool FEnded = false;
  int FExitCode = 0;
  int FInput = -1;
  int FOutput = -1;
  std::string FOutputBuffer;
  bool FOutputEnded = false;
};

// Splits a command line into arguments: blanks separate, double quotes group, a
// backslash before a quote makes it literal (2n backslashes before a quote give n,
// 2n+1 give n and a literal quote); other backslashes are kept.
std::vector<std::string> SplitCommandLine(const std::string& Line);

// The running program's command line as it was started (argv: the program as it
// was named, then every argument).
std::vector<std::string> ProgramArguments();

// Waits up to TimeoutMs for any of Fds to become readable (or to close); returns the
// indices of those that are, empty on timeout.
std::vector<size_t> WaitReadable(const std::vector<int>& Fds, int TimeoutMs);

// Reads what is available on Fd without blocking and appends it to Buffer; false at
// end of input.
bool ReadAvailable(int Fd, std::string& Buffer);

// Blocks SIGINT, SIGTERM and SIGHUP for this program and returns a descriptor that
// becomes readable when one of them arrives, so that a program's own loop can end
// in order. Programs started later get the default signal handling back.
int TerminationSignalHandle();

// Sleeps for a while (tests and tools that poll).
void SleepMilliseconds(int Ms);

} // namespace sumtrace
