#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/os/Endpoint.h"
#include "platform/os/OSError.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {

void PrintTo(TSendStatus S, std::ostream* Os) {
  static const char* Names[] = {"ssDelivered", "ssNoReceiver", "ssRefused", "ssTimeout", "ssBroken"};
  *Os << (S <= ssBroken ? Names[S] : "?");
}

namespace {

using namespace std::chrono_literals;

// An endpoint served by its own thread, standing in for another program.
class TPeer {
public:
  TPeer(const std::string& Class, const std::string& Title) : Endpoint(Class, Title) {}
  ~TPeer() { Stop(); }
  void Start() {
    FStop = false;
    FThread = std::thread([this] {
      while (!FStop) Endpoint.WaitForIncoming(10);
    });
  }
  void Stop() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
  }
  TEndpoint Endpoint;

private:
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

// A raw client that writes whatever bytes a test wants to a handle's socket.
int RawConnect(uint32_t Handle) {
  int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un Addr{};
  Addr.sun_family = AF_UNIX;
  std::string Path = EndpointSocketPath(Handle);
  std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
  if (::connect(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr) != 0) {
    ::close(Fd);
    return -1;
  }
  return Fd;
}

std::string Header(uint32_t Length, uint32_t Sender, uint32_t MsgId) {
  std::string H(12, '\0');
  for (int I = 0; I < 4; ++I) {
    H[I] = static_cast<char>(Length >> (8 * I));
    H[4 + I] = static_cast<char>(Sender >> (8 * I));
    H[8 + I] = static_cast<char>(MsgId >> (8 * I));
  }
  return H;
}

class EndpointTest : public ::testing::Test {
protected:
  test::TScratchEnvironment Env;
};

TEST_F(EndpointTest, DirectoryIsPrivateAndFilesFollowTheContract) {
  TEndpoint E("SomeClass", "Some Title");
  std::string Dir = EndpointDirectory();
  EXPECT_EQ(Dir, Env.RuntimeDir + "/sumtrace");
  struct stat St {};
  ASSERT_EQ(::stat(Dir.c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0700u);
  char Name[16];
  std::snprintf(Name, sizeof Name, "%08x", E.Handle());
  EXPECT_NE(E.Handle(), 0u);
  EXPECT_TRUE(std::filesystem::exists(Dir + "/" + Name + ".sock"));
  std::string Id = ReadFileToString(Dir + "/" + Name + ".id");
  EXPECT_EQ(Id, "SomeClass\nSome Title\n");
}

TEST_F(EndpointTest, DirectoryOfAnotherOwnerOrLooseModeIsHandled) {
  std::string Dir = Env.RuntimeDir + "/sumtrace";
  std::filesystem::create_directories(Dir);
  ::chmod(Dir.c_str(), 0755);
  EndpointDirectory();  // our own directory is made private again
  struct stat St {};
  ::stat(Dir.c_str(), &St);
  EXPECT_EQ(St.st_mode & 0777, 0700u);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(Dir.c_str(), 65534, 65534), 0);
    EXPECT_THROW(EndpointDirectory(), EOSError);
    ASSERT_EQ(::chown(Dir.c_str(), 0, 0), 0);
  }
}

TEST_F(EndpointTest, MessageRoundTripCarriesSenderIdDataAndResult) {
  TPeer B("Peer", "B");
  TCopyData Seen;
  B.Endpoint.OnReceive = [&](TCopyData& M) {
    Seen = M;
    return 77u;
  };
  B.Start();
  TEndpoint A("Peer", "A");
  std::string Data("\x00\x01payload\xff", 10);
  uint32_t Result = 0;
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 4105, Data, Result, 5000), ssDelivered);
  EXPECT_EQ(Result, 77u);
  B.Stop();
  EXPECT_EQ(Seen.Sender, A.Handle());
  EXPECT_EQ(Seen.MsgId, 4105u);
  EXPECT_EQ(Seen.Data, Data);

  // Empty and large blocks arrive whole.
  B.Start();
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 1, "", Result, 5000), ssDelivered);
  std::string Big(8 << 20, 'x');
  for (size_t I = 0; I < Big.size(); I += 4093) Big[I] = static_cast<char>(I);
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 2, Big, Result, 20000), ssDelivered);
  B.Stop();
  EXPECT_EQ(Seen.MsgId, 2u);
  EXPECT_TRUE(Seen.Data == Big);
}

TEST_F(EndpointTest, AnswerSentBackArrivesBeforeTheSendReturns) {
  TEndpoint A("Peer", "A");
  std::vector<std::string> Log;
  A.OnReceive = [&](TCopyData& M) {
    Log.push_back("A got " + M.Data);
    return 0u;
  };
  TPeer B("Peer", "B");
  B.Endpoint.OnReceive = [&](TCopyData& M) {
    uint32_t R = 0;
    // Answer the requester while its request is being handled.
    EXPECT_EQ(B.Endpoint.SendCopyData(M.Sender, 4097, "reply to " + M.Data, R, 5000), ssDelivered);
    return 1u;
  };
  B.Start();
  uint32_t Result = 0;
  ASSERT_EQ(A.SendCopyData(B.Endpoint.Handle(), 4104, "question", Result, 5000), ssDelivered);
  Log.push_back("send returned");
  EXPECT_EQ(Log, (std::vector<std::string>{"A got reply to question", "send returned"}));
  // Sending to oneself works too: the frame is handled while waiting for it.
  ASSERT_EQ(A.SendCopyData(A.Handle(), 9, "self", Result, 5000), ssDelivered);
  EXPECT_EQ(Log.back(), "A got self");
}

TEST_F(EndpointTest, FindByClassAndTitleIgnoresCaseAndSkipsDeadOnes) {
  auto Server = std::make_unique<TEndpoint>("ServerClassABC", "ServerWindowABC");
  TEndpoint Other("ServerClassABC", "Another");
  EXPECT_EQ(FindEndpoint("serverclassabc", "SERVERWINDOWabc"), Server->Handle());
  EXPECT_EQ(FindEndpoint("ServerClassABC", "ServerWindow"), 0u);
  EXPECT_TRUE(EndpointAlive(Server->Handle()));
  uint32_t Gone = Server->Handle();
  Server.reset();
  EXPECT_FALSE(EndpointAlive(Gone));
  EXPECT_FALSE(EndpointAlive(0));
  EXPECT_EQ(FindEndpoint("ServerClassABC", "ServerWindowABC"), 0u);

  // Files left by a program that crashed: a socket nobody listens on.
  std::string Dir = EndpointDirectory();
  std::string Stale = Dir + "/0badf00d";
  int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un Addr{};
  Addr.sun_family = AF_UNIX;
  std::strcpy(Addr.sun_path, (Stale + ".sock").c_str());
  ASSERT_EQ(::bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
  ::close(Fd);
  WriteFileAtomically(Stale + ".id", "ServerClassABC\nServerWindowABC\n");
  EXPECT_EQ(FindEndpoint("ServerClassABC", "ServerWindowABC"), 0u);
  EXPECT_FALSE(std::filesystem::exists(Stale + ".id"));
  EXPECT_FALSE(std::filesystem::exists(Stale + ".sock"));
}

TEST_F(EndpointTest, SendsThatCannotCompleteReportWhy) {
  TEndpoint A("Peer", "A");
  uint32_t Result = 5;
  EXPECT_EQ(A.SendCopyData(0, 1, "x", Result, 1000), ssNoReceiver);
  EXPECT_EQ(Result, 0u);
  EXPECT_EQ(A.SendCopyData(0x12345678, 1, "x", Result, 1000), ssNoReceiver);

  // A receiver that never answers: the sender gives up after its time limit.
  TPeer B("Peer", "Stuck");
  std::mutex M;
  std::condition_variable Cv;
  bool Release = false;
  B.Endpoint.OnReceive = [&](TCopyData&) {
    std::unique_lock L(M);
    Cv.wait(L, [&] { return Release; });
    return 0u;
  };
  B.Start();
  auto Start = std::chrono::steady_clock::now();
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 1, "x", Result, 300), ssTimeout);
  auto Took = std::chrono::steady_clock::now() - Start;
  EXPECT_GE(Took, 290ms);
  EXPECT_LT(Took, 3s);
  {
    std::lock_guard L(M);
    Release = true;
  }
  Cv.notify_all();
}

TEST_F(EndpointTest, MalformedFramesAreDroppedAndLaterOnesStillArrive) {
  TPeer B("Peer", "B");
  B.Endpoint.StaleAfter = 200ms;
  std::atomic<int> Delivered{0};
  B.Endpoint.OnReceive = [&](TCopyData&) {
    ++Delivered;
    return 1u;
  };
  B.Start();
  uint32_t H = B.Endpoint.Handle();
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  const TCase Cases[] = {
      {"nothing at all (a look-up probe)", ""},
      {"a header cut short", Header(4, 1, 2).substr(0, 7)},
      {"a block shorter than its header says", Header(100, 1, 2) + "abc"},
      {"a block over the size limit", Header(MaxCopyDataSize + 1, 1, 2) + "abc"},
  };
  for (const TCase& C : Cases) {
    int Fd = RawConnect(H);
    ASSERT_GE(Fd, 0) << C.What;
    ASSERT_EQ(::send(Fd, C.Bytes.data(), C.Bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(C.Bytes.size()));
    ::shutdown(Fd, SHUT_WR);
    char Answer[4];
    EXPECT_LE(::read(Fd, Answer, 4), 0) << C.What << ": no answer, just closed";
    ::close(Fd);
  }
  // A sender that stalls half-way is dropped after a while.
  int Stalled = RawConnect(H);
  ASSERT_EQ(::send(Stalled, Header(10, 1, 2).data(), 12, MSG_NOSIGNAL), 12);
  char Answer[4];
  EXPECT_LE(::read(Stalled, Answer, 4), 0);
  ::close(Stalled);
  EXPECT_EQ(Delivered, 0);

  TEndpoint A("Peer", "A");
  uint32_t Result = 0;
  EXPECT_EQ(A.SendCopyData(H, 3, "fine", Result, 5000), ssDelivered);
  EXPECT_EQ(Delivered, 1);
}

TEST_F(EndpointTest, FramesFromAnotherUserAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TPeer B("Peer", "B");
  std::atomic<int> Delivered{0};
  B.Endpoint.OnReceive = [&](TCopyData&) {
    ++Delivered;
    return 1u;
  };
  B.Start();
  // Open the way to the socket so that only the peer check stands in between.
  std::string Dir = EndpointDirectory();
  std::string Path = EndpointSocketPath(B.Endpoint.Handle());
  ::chmod(Env.Root.c_str(), 0755);
  ::chmod(Env.RuntimeDir.c_str(), 0755);
  ::chmod(Dir.c_str(), 0755);
  ::chmod(Path.c_str(), 0777);
  pid_t Child = ::fork();
  if (Child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Addr{};
    Addr.sun_family = AF_UNIX;
    std::strcpy(Addr.sun_path, Path.c_str());
    if (::connect(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr) != 0) ::_exit(3);
    std::string Frame = Header(1, 1, 2) + "x";
    if (::send(Fd, Frame.data(), Frame.size(), MSG_NOSIGNAL) != 13) ::_exit(0);  // cut off: refused
    char Answer[4];
    ::_exit(::read(Fd, Answer, 4) == 4 ? 1 : 0);
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  ::chmod(Dir.c_str(), 0700);
  EXPECT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "1: no answer expected; 3: could not connect at all";
  EXPECT_EQ(Delivered, 0);
}

} // namespace
} // namespace sumtrace
