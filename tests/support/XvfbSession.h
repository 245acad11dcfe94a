#pragma once
// Helpers for tests that run programs on a virtual X display (Xvfb): starting
// programs with extra environment entries, waiting for a condition, starting and
// ending the display, and taking screenshots of it.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace sumtrace::test {

// Whether Program is found on PATH.
bool OnPath(const std::string& Program);

// The whole file (empty when it cannot be read).
std::string ReadTextFile(const std::string& Name);

// Starts a program (searched on PATH) with extra "NAME=value" environment entries;
// its standard output goes to OutputFile and its errors to ErrorFile (each
// nowhere when not given), and PassFd (when given) becomes its descriptor 3.
// Returns its pid, or -1.
pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv,
            const std::string& OutputFile = "", int PassFd = -1, const std::string& ErrorFile = "");

// Runs a program to its end; returns its exit status, or -1 when it did not start
// or was ended by a signal.
int RunProgram(const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv,
               const std::string& OutputFile = "", const std::string& ErrorFile = "");

// Waits for a child for at most Ms; returns its exit status, or -1 when it was
// still running (it is then killed) or ended by a signal.
int WaitForExit(pid_t Pid, int Ms);

// Asks Cond every 20 ms until it holds or Ms have passed.
template <class F>
bool WaitFor(F Cond, int Ms) {
  for (int I = 0; I < Ms / 20; ++I) {
    if (Cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return Cond();
}

// Ends a child program, if it still runs, when the scope is left.
struct TChildGuard {
  pid_t Pid = -1;
  ~TChildGuard() {
    if (Pid > 0) WaitForExit(Pid, 0);
  }
};

// A virtual X display for the life of the object, handed out only once it accepts
// clients. The server claims a free display number itself (Number -1: it takes the
// first whose socket it can bind, so servers starting at the same moment never
// share one) or takes the one given. It never resets: an X server that resets when
// its last client leaves drops the clients that are connecting at that moment, so a
// program starting while a test's xdotool or xwd disconnects would be refused.
class TXvfbSession {
public:
  explicit TXvfbSession(const std::string& ScreenSize = "800x600x24", int Number = -1);
  ~TXvfbSession();
  TXvfbSession(const TXvfbSession&) = delete;
  TXvfbSession& operator=(const TXvfbSession&) = delete;

  // The tools these tests need: Xvfb, xdotool and xwd. Empty when all are there,
  // else the first one missing.
  static std::string MissingTool();

  bool Started() const { return !FDisplay.empty(); }
  // Why the display could not be had (empty once it started).
  const std::string& Problem() const { return FProblem; }
  // ":N".
  const std::string& Display() const { return FDisplay; }
  // "DISPLAY=:N", for Spawn's environment.
  std::string DisplayEnv() const { return "DISPLAY=" + FDisplay; }
  // Runs xdotool with these arguments on the display; true when it succeeded.
  bool XDoTool(const std::vector<std::string>& Args) const;
  // The ids of the visible windows whose title matches Pattern (a regular
  // expression); xdotool's answer goes to ScratchFile on the way.
  std::vector<std::string> VisibleWindows(const std::string& Pattern, const std::string& ScratchFile) const;
  // The first visible window whose title matches Pattern, waited for up to Ms
  // milliseconds; empty when none came.
  std::string WaitForWindow(const std::string& Pattern, const std::string& ScratchFile, int Ms) const;
  // Where a window stands and how large it is, as xdotool names it ("X", "Y",
  // "WIDTH", "HEIGHT"); empty when it cannot be asked. The answer goes to ScratchFile
  // on the way.
  std::map<std::string, int> WindowGeometry(const std::string& Window, const std::string& ScratchFile) const;
  // A screenshot of the whole screen; the X window dump goes to XwdFile on the way.
  bool Screenshot(const std::string& XwdFile, TBitmap& Out) const;

private:
  pid_t FPid = -1;
  std::string FDisplay;
  std::string FProblem;
};

} // namespace sumtrace::test
