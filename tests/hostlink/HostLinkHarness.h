#pragma once
// Runs the host and test lessons as real programs for the host-link tests: each
// test gets its own endpoint directory and registry, starts programs with pipes to
// their standard input and output, and reads their report lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/Process.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace::test {

class TProgram {
public:
  TProgram(const std::string& Path, const std::vector<std::string>& Args, const TSpawnOptions& Extra = {}) {
    TSpawnOptions O = Extra;
    O.PipeInput = true;
    O.PipeOutput = true;
    Process = TProcess::Spawn(Path, Args, O);
  }
  ~TProgram() {
    int Code = 0;
    if (!Process->WaitFor(0, Code)) {
      Process->Terminate(true);
      Process->WaitFor();
    }
  }
  // Reads lines until one starts with Prefix; false (with what came) on timeout or end.
  bool Expect(const std::string& Prefix, std::string* Line = nullptr, int TimeoutMs = 10000) {
    std::string L;
    while (Process->ReadOutputLine(L, TimeoutMs)) {
      Seen.push_back(L);
      if (L.compare(0, Prefix.size(), Prefix) == 0) {
        if (Line) *Line = L;
        return true;
      }
    }
    ADD_FAILURE() << "no line starting with \"" << Prefix << "\"; got:\n" << Transcript();
    return false;
  }
  // The next line (empty on timeout).
  std::string Next(int TimeoutMs = 10000) {
    std::string L;
    if (!Process->ReadOutputLine(L, TimeoutMs)) return {};
    Seen.push_back(L);
    return L;
  }
  // Sends one command line and returns the next report line.
  std::string Ask(const std::string& Command, int TimeoutMs = 10000) {
    Process->WriteInput(Command + "\n");
    return Next(TimeoutMs);
  }
  void Send(const std::string& Command) { Process->WriteInput(Command + "\n"); }
  // Waits for the end; -1 when it did not end in time.
  int ExitCode(int TimeoutMs = 10000) {
    int Code = -1;
    return Process->WaitFor(TimeoutMs, Code) ? Code : -1;
  }
  std::string Transcript() const {
    std::string T;
    for (const auto& L : Seen) T += "  " + L + "\n";
    return T;
  }

  std::unique_ptr<TProcess> Process;
  std::vector<std::string> Seen;
};

class HostLinkHarness : public ::testing::Test {
protected:
  // Starts the host and waits until its server window is up.
  std::unique_ptr<TProgram> StartHost(std::vector<std::string> Args = {}) {
    auto Host = std::make_unique<TProgram>(SUMTRACE_HOST_PROGRAM, Args);
    std::string Ready;
    EXPECT_TRUE(Host->Expect("ready", &Ready));
    return Host;
  }
  // Starts a lesson with host-link settings (layout lines) and parameters.
  std::unique_ptr<TProgram> StartLesson(const std::string& DemonSettings, const std::vector<std::string>& Params,
                                        const std::string& Program = SUMTRACE_TEST_CLIENT_PROGRAM,
                                        std::vector<std::pair<std::string, std::string>> MoreEnv = {}) {
    TSpawnOptions O;
    O.SetEnvironment = std::move(MoreEnv);
    O.SetEnvironment.push_back({"SUMTRACE_TEST_DEMON", DemonSettings});
    return std::make_unique<TProgram>(Program, Params, O);
  }

  TScratchEnvironment Env;
};

} // namespace sumtrace::test
