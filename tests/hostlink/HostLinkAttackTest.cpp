// The host and the real program under attack by a hostile program of the same user
// that speaks the wire format directly: nested requests, floods of connections,
// stalled messages, hostile files in the endpoint directory and a host that stops.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/StrUtils.h"
#include "platform/os/Endpoint.h"
#include "tests/hostlink/HostLinkHarness.h"

namespace sumtrace {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::TProgram;
namespace fs = std::filesystem;

const char* const ClientClass = "ThisIsTheTutorixClientComponentWindowClass";

// The bound on the program's peak memory under attack. AddressSanitizer keeps freed
// memory in quarantine (256 MB by default), which the bound then leaves room for.
#if defined(__SANITIZE_ADDRESS__)
constexpr long PeakBoundKb = (300 + 256) * 1000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long PeakBoundKb = (300 + 256) * 1000;
#else
constexpr long PeakBoundKb = 300 * 1000;
#endif
#else
constexpr long PeakBoundKb = 300 * 1000;
#endif

// A number from /proc/PID/status ("VmHWM", "VmStk"), in kB; -1 when unknown.
long StatusKb(int Pid, const std::string& Field) {
  std::ifstream In("/proc/" + std::to_string(Pid) + "/status");
  std::string Line;
  while (std::getline(In, Line))
    if (Line.compare(0, Field.size() + 1, Field + ":") == 0) return std::atol(Line.c_str() + Field.size() + 1);
  return -1;
}

// The number in a line such as "legitimate answered in 12 ms" after Word.
long NumberAfter(const std::string& Line, const std::string& Word) {
  size_t At = Line.find(Word);
  return At == std::string::npos ? -1 : std::atol(Line.c_str() + At + Word.size());
}

class HostLinkAttack : public test::HostLinkHarness {
protected:
  // The real program on SDL2's offscreen driver, its error output with its output.
  std::unique_ptr<TProgram> StartProgram(const std::vector<std::string>& Args = {}) {
    std::vector<std::string> ShellArgs{"-c", "exec \"$0\" \"$@\" 2>&1", SUMTRACE_PROGRAM};
    ShellArgs.insert(ShellArgs.end(), Args.begin(), Args.end());
    TSpawnOptions O;
    O.SetEnvironment = {{"SDL_VIDEODRIVER", "offscreen"}};
    return std::make_unique<TProgram>("/bin/sh", ShellArgs, O);
  }
  // The program's hidden window, once it is published; 0 when it is not in time.
  static uint32_t AwaitProgramEndpoint(int TimeoutMs = 15000) {
    auto Until = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
      if (uint32_t H = FindEndpoint(ClientClass, "")) return H;
      if (Clock::now() > Until) return 0;
      std::this_thread::sleep_for(20ms);
    }
  }
  // Sends one harmless message (a reply nobody asked for) and says whether it was
  // handled: the program's message loop runs.
  static bool Answers(uint32_t Handle) {
    TEndpoint Self("HostLinkAttackTest", "");
    uint32_t Result = 0;
    return Self.SendCopyData(Handle, 4097, std::string(8, '\0'), Result, 10000) == ssDelivered;
  }
  std::unique_ptr<TProgram> StartPeer(const std::vector<std::string>& Args) {
    return std::make_unique<TProgram>(SUMTRACE_HOSTILE_PEER_PROGRAM, Args);
  }
  static std::string HandleOf(TProgram& Host) {
    for (const std::string& L : Host.Seen)
      if (L.rfind("ready handle=", 0) == 0) return L.substr(13, 8);
    return {};
  }
};

TEST_F(HostLinkAttack, NestedRequestsLeaveTheHostFlatAndAnswering) {
  auto Host = StartHost({"--suffix", "n", "--no-registry"});
  int HostPid = Host->Process->Pid();
  long StackBefore = StatusKb(HostPid, "VmStk");
  // The host reports every reply it could not deliver: its output is read on the
  // side, as a terminal would take it, so that the host never waits for its reader.
  std::atomic<bool> StopReading{false};
  std::atomic<int> Warnings{0};
  std::thread Reader([&] {
    std::string Line;
    while (!StopReading)
      if (Host->Process->ReadOutputLine(Line, 50) && Line.rfind("warning", 0) == 0) ++Warnings;
  });
  // 5,000 requests that name as their sender a socket that never accepts, then one
  // legitimate request.
  auto Peer = StartPeer({"nested", HandleOf(*Host), "5000"});
  std::string Sent, Legitimate, Answers;
  ASSERT_TRUE(Peer->Expect("sent", &Sent, 120000));
  EXPECT_EQ(Sent.rfind("sent 5000 in ", 0), 0u) << Sent;
  ASSERT_TRUE(Peer->Expect("legitimate", &Legitimate, 60000));
  long Ms = NumberAfter(Legitimate, "answered in ");
  EXPECT_GE(Ms, 0) << Legitimate;
  EXPECT_LT(Ms, 1000) << Legitimate;
  ASSERT_TRUE(Peer->Expect("answers", &Answers, 10000));
  long StackAfter = StatusKb(HostPid, "VmStk");
  EXPECT_LE(StackAfter, StackBefore + 16) << "stack " << StackBefore << " kB before, " << StackAfter << " kB after";
  RecordProperty("LegitimateAnsweredMs", static_cast<int>(Ms));
  RecordProperty("HostStackKbAfter", static_cast<int>(StackAfter));
  std::printf("5000 nested requests: %s; %s; host stack %ld kB before, %ld kB after\n", Legitimate.c_str(),
              Answers.c_str(), StackBefore, StackAfter);
  Peer->Process->CloseInput();
  EXPECT_EQ(Peer->ExitCode(), 0);
  StopReading = true;
  Reader.join();
  EXPECT_GT(Warnings, 0);
  // The host lives on and serves as before.
  Host->Send("clients");
  EXPECT_TRUE(Host->Expect("ok 0 clients", nullptr, 30000));
}

TEST_F(HostLinkAttack, FloodsOfConnectionsCostNoCompleteMessage) {
  // 300 connections at once, 5 of them with a good request among the silent rest,
  // three rounds: against the host (the reply must come too) and the program.
  for (bool AgainstHost : {true, false}) {
    SCOPED_TRACE(AgainstHost ? "host" : "program");
    std::unique_ptr<TProgram> Target = AgainstHost ? StartHost({"--suffix", "f", "--no-registry"}) : StartProgram();
    std::string Handle = AgainstHost ? HandleOf(*Target) : LowerCase(IntToHex(AwaitProgramEndpoint(), 8));
    ASSERT_NE(Handle, "00000000");
    auto Peer = StartPeer({"flood", Handle, "300", "5", "3", AgainstHost ? "1" : "0"});
    for (int Round = 1; Round <= 3; ++Round) {
      std::string Line;
      ASSERT_TRUE(Peer->Expect("round", &Line, 90000));
      EXPECT_EQ(Line.rfind("round " + std::to_string(Round) + " answered 5 of 5 in ", 0), 0u) << Line;
      std::printf("flood against the %s: %s\n", AgainstHost ? "host" : "program", Line.c_str());
    }
    EXPECT_EQ(Peer->ExitCode(), 0) << Peer->Transcript();
  }
}

TEST_F(HostLinkAttack, StalledConnectionsAndALargeMessageStayWithinMemory) {
  auto Program = StartProgram();
  uint32_t Handle = AwaitProgramEndpoint();
  ASSERT_NE(Handle, 0u);
  int Pid = Program->Process->Pid();
  // 64 connections announce 64 MiB and stop after 16 MiB; then one complete message
  // of 64 MiB comes.
  auto Peer = StartPeer({"stall", LowerCase(IntToHex(Handle, 8)), "64", std::to_string(16u << 20),
                         std::to_string(MaxCopyDataSize), "5000"});
  std::string Stalled, Big;
  ASSERT_TRUE(Peer->Expect("stalled", &Stalled, 60000));
  ASSERT_TRUE(Peer->Expect("big", &Big, 120000));
  EXPECT_EQ(Big.rfind("big answered in ", 0), 0u) << Big;
  long PeakKb = StatusKb(Pid, "VmHWM");
  EXPECT_GT(PeakKb, 0);
  EXPECT_LT(PeakKb, PeakBoundKb) << "peak resident memory " << PeakKb << " kB";
  RecordProperty("PeakRssKb", static_cast<int>(PeakKb));
  std::printf("%s; %s; program peak RSS %ld kB\n", Stalled.c_str(), Big.c_str(), PeakKb);
  Peer->Process->CloseInput();
  EXPECT_EQ(Peer->ExitCode(), 0);
  EXPECT_TRUE(Answers(Handle));
}

TEST_F(HostLinkAttack, AnOversizedParameterListIsDroppedWithALine) {
  auto Program = StartProgram();
  uint32_t Handle = AwaitProgramEndpoint();
  ASSERT_NE(Handle, 0u);
  TEndpoint Self("HostLinkAttackTest", "");
  uint32_t Result = 0;
  ASSERT_EQ(Self.SendCopyData(Handle, 4101, std::string(8, '\0') + std::string(16u << 20, '\n'), Result, 30000),
            ssDelivered);
  std::string Line;
  ASSERT_TRUE(Program->Expect("sumtrace: dropped", &Line));
  EXPECT_EQ(Line, "sumtrace: dropped a parameter list of 16777216 bytes from window " +
                      LowerCase(IntToHex(Self.Handle(), 8)) + " (at most 1048576 are taken)");
  EXPECT_LT(StatusKb(Program->Process->Pid(), "VmHWM"), 200 * 1000);
}

TEST_F(HostLinkAttack, TheProgramStartsWhateverLiesInTheEndpointDirectory) {
  const std::string Dir = Env.RuntimeDir + "/sumtrace";
  // Lies beside a socket that listens, so that the search for the host reads it.
  auto Listening = [&](const std::string& Name) {
    int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Addr{};
    Addr.sun_family = AF_UNIX;
    std::strcpy(Addr.sun_path, (Dir + "/" + Name + ".sock").c_str());
    EXPECT_EQ(::bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
    EXPECT_EQ(::listen(Fd, 8), 0);
    return Fd;
  };
  struct TCase {
    const char* What;
    std::function<int()> Prepare;  // returns a descriptor to close afterwards, or -1
    bool Published;
  } Cases[] = {
      {"a FIFO as .id",
       [&] {
         int Fd = Listening("0000f1f0");
         ::mkfifo((Dir + "/0000f1f0.id").c_str(), 0600);
         return Fd;
       },
       true},
      {"a link to /dev/zero as .id",
       [&] {
         int Fd = Listening("00000de0");
         fs::create_symlink("/dev/zero", Dir + "/00000de0.id");
         return Fd;
       },
       true},
      {"endpoints of ended programs",
       [&] {
         ::close(Listening("00000dea"));  // bound, nobody listens any more
         std::ofstream(Dir + "/00000dea.id") << "SomeOtherClass\nAnything\n";
         std::ofstream(Dir + "/00000deb.id") << "YetAnotherClass\n\n";  // and no socket at all
         return -1;
       },
       true},
      {"a missing runtime directory",
       [&] {
         ::setenv("XDG_RUNTIME_DIR", (Env.Root + "/missing").c_str(), 1);
         return -1;
       },
       false},
      {"a directory of another user",
       [&] {
         if (::geteuid() != 0) return -2;
         EXPECT_EQ(::chown(Dir.c_str(), 65534, 65534), 0);
         return -1;
       },
       false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    fs::permissions(Dir, fs::perms::owner_all);
    int Keep = C.Prepare();
    if (Keep == -2) continue;  // needs root to act as another user
    auto Program = StartProgram();
    if (C.Published) {
      uint32_t Handle = AwaitProgramEndpoint();
      EXPECT_NE(Handle, 0u) << Program->Transcript();
      EXPECT_TRUE(Answers(Handle));
      EXPECT_FALSE(fs::exists(Dir + "/00000dea.sock"));
      EXPECT_FALSE(fs::exists(Dir + "/00000dea.id"));
      EXPECT_FALSE(fs::exists(Dir + "/00000deb.id"));
    } else {
      std::string Warning;
      ASSERT_TRUE(Program->Expect("sumtrace: warning: ", &Warning));
      EXPECT_NE(Warning.find("running without the host link and without the single-instance rule"),
                std::string::npos);
      EXPECT_TRUE(Program->Next(1500).empty()) << "one line only";
    }
    // Still running, and it ends in order when asked to.
    int Code = 0;
    EXPECT_FALSE(Program->Process->WaitFor(0, Code)) << "ended with " << Code;
    Program->Process->Terminate();
    EXPECT_EQ(Program->ExitCode(), 0);
    if (Keep >= 0) ::close(Keep);
    ::setenv("XDG_RUNTIME_DIR", Env.RuntimeDir.c_str(), 1);
    if (::geteuid() == 0) (void)!::chown(Dir.c_str(), 0, 0);
  }
}

TEST_F(HostLinkAttack, ExitWithAStoppedHostTakesAtMostThreeSeconds) {
  auto Host = StartHost({"--suffix", "x", "--no-registry"});
  for (bool Stopped : {false, true}) {
    SCOPED_TRACE(Stopped ? "stopped host" : "running host");
    auto Program = StartProgram({"/serverhandle=x"});
    uint32_t Handle = AwaitProgramEndpoint();
    ASSERT_NE(Handle, 0u);
    if (Stopped) ::kill(Host->Process->Pid(), SIGSTOP);
    auto Start = Clock::now();
    Program->Process->Terminate();
    EXPECT_EQ(Program->ExitCode(10000), 0);
    auto Took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start).count();
    if (Stopped) {
      ::kill(Host->Process->Pid(), SIGCONT);
      EXPECT_GE(Took, 1500) << "the goodbye was tried";
      EXPECT_LE(Took, 3000);
      RecordProperty("ExitWithStoppedHostMs", static_cast<int>(Took));
      std::printf("exit with a stopped host: %ld ms\n", static_cast<long>(Took));
    } else {
      // The program knows the host: it says goodbye on its way out.
      EXPECT_TRUE(Host->Expect("unregistered " + LowerCase(IntToHex(Handle, 8))));
      EXPECT_LT(Took, 1500);
    }
  }
}

} // namespace
} // namespace sumtrace
