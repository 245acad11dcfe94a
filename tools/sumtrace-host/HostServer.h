#pragma once
// A host for the host link: it publishes the server window under the class and title
// lessons look for, answers every request a lesson can make, and sends quit and
// parameter messages to lessons on command.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/TutorixMessage.h"
#include "platform/os/Endpoint.h"
#include "platform/os/Process.h"

namespace sumtrace {

struct THostOptions {
  std::string Suffix = "1";
  // Files are served from here (get file, resolve file name, the home directory).
  std::string ServeDir = ".";
  // Publish the suffix in the local machine's registry (and withdraw it at the end).
  bool WriteRegistry = true;
  // Answers of "get variable" and "request string" by name (names ignore case).
  std::map<std::string, std::string> Variables;
  std::map<std::string, std::string> Strings;
  // How long a lesson may take to take a reply or a command's message.
  int SendTimeoutMs = 5000;
  // A program a lesson will wait for keeps its exit code this long after its end.
  int KeepExitCodeMs = 30000;
  // Report every request on the output.
  bool Verbose = false;
};

class THostServer {
public:
  using TPrintEvent = std::function<void(const std::string& Line)>;

  // Publishes the server window; raises on failure.
  THostServer(THostOptions Options, TPrintEvent Print);
  ~THostServer();
  THostServer(const THostServer&) = delete;
  THostServer& operator=(const THostServer&) = delete;

  uint32_t Handle() const { return FEndpoint.Handle(); }
  // Runs until "exit" comes on the command input or a termination signal arrives.
  // CommandFd may be -1 (no commands).
  void Run(int CommandFd, int SignalFd);
  // Carries out one command line; false for "exit".
  bool Command(const std::string& Line);

private:
  struct TChild {
    std::unique_ptr<TProcess> Process;
    bool KeepExitCode = false;
    bool Ended = false;
    std::chrono::steady_clock::time_point EndedAt;
  };

  uint32_t Receive(TCopyData& Block);
  void Answer(TTutorixMessageStream& Request);
  void SendReply(const TTutorixMessageStream& Request, TMemoryStream& Payload);
  bool SendMessage(uint32_t To, uint32_t MsgId, TMemoryStream& Payload, std::string& Why);
  TEntity* FindRegistered(uint32_t Handle);
  TEntity* FindRegisteredByTitle(const std::string& Title, uint32_t Except);
  uint32_t ResolveClient(const std::string& Word);
  // The served file a lesson names, or empty when it lies outside the served folder.
  std::string ServedPath(const std::string& Name) const;
  uint32_t Execute(const std::string& Program, const std::string& Parameters, bool Wait, int32_t Option);
  void CheckChildren();
  std::string Variable(const std::string& Name) const;
  void Print(const std::string& Line) { if (FPrint) FPrint(Line); }

  THostOptions FOptions;
  TPrintEvent FPrint;
  std::string FRoot;
  TEndpoint FEndpoint;
  std::vector<std::unique_ptr<TEntity>> FClients;
  std::vector<TChild> FChildren;
  bool FRegistryWritten = false;
};

} // namespace sumtrace
