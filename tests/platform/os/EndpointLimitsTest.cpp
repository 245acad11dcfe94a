// Endpoints under pressure from other programs: nested handling, receivers that do
// not read, floods of connections and messages that never finish.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/Endpoint.h"
#include "tests/platform/os/EndpointTestSupport.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::AwaitAnswer;
using test::Frame;
using test::Header;
using test::RawConnect;
using test::SendAll;
using test::TPeer;
using test::TSilentListener;

class EndpointLimitsTest : public ::testing::Test {
protected:
  // Connections to B that each carry one complete message, written before B looks.
  std::vector<int> Preload(const TEndpoint& B, int Count, uint32_t Sender = 0x1111) {
    std::vector<int> Fds;
    for (int I = 0; I < Count; ++I) {
      int Fd = RawConnect(B.Handle());
      EXPECT_TRUE(SendAll(Fd, Frame(Sender, 5000, std::to_string(I))));
      Fds.push_back(Fd);
    }
    return Fds;
  }
  static void ExpectAnswered(const std::vector<int>& Fds, uint32_t Expected) {
    for (int Fd : Fds) {
      uint32_t Result = 0;
      EXPECT_EQ(AwaitAnswer(Fd, 5000, &Result), 4);
      EXPECT_EQ(Result, Expected);
      ::close(Fd);
    }
  }
  test::TScratchEnvironment Env;
};

TEST_F(EndpointLimitsTest, HandlingNestsOnlySoDeepAndQueuedMessagesFollowInOrder) {
  // Every message makes B send to a peer that takes a while to answer; messages that
  // arrive meanwhile nest inside that wait, two deep at most.
  TPeer Slow("Peer", "Slow");
  Slow.Endpoint.OnReceive = [](TCopyData&) {
    std::this_thread::sleep_for(50ms);
    return 1u;
  };
  Slow.Start();
  TEndpoint B("Peer", "B");
  B.MaxHandlingDepth = 2;
  std::vector<std::string> Log;
  B.OnReceive = [&](TCopyData& M) {
    Log.push_back("start " + M.Data);
    uint32_t R = 0;
    EXPECT_EQ(B.SendCopyData(Slow.Endpoint.Handle(), 1, "x", R, 5000), ssDelivered);
    Log.push_back("end " + M.Data);
    return 7u;
  };
  std::vector<int> Senders = Preload(B, 5);
  B.ProcessIncoming();
  EXPECT_EQ(Log, (std::vector<std::string>{"start 0", "start 1", "end 1", "end 0", "start 2", "start 3", "end 3",
                                           "end 2", "start 4", "end 4"}));
  EXPECT_EQ(B.DeepestHandling(), 2);
  EXPECT_EQ(B.QueuedFrames(), 0u);
  ExpectAnswered(Senders, 7);
}

TEST_F(EndpointLimitsTest, TheAnswerAWaitingSendNeedsIsHandledEvenAtTheLimit) {
  // The peer answers B's request by sending a message back before it acknowledges,
  // as a host does. B is at its nesting limit with other messages queued: the
  // answer still goes in first.
  TEndpoint B("Peer", "B");
  TPeer Host("Peer", "Host");
  Host.Endpoint.OnReceive = [&](TCopyData& M) {
    uint32_t R = 0;
    EXPECT_EQ(Host.Endpoint.SendCopyData(M.Sender, 4097, "reply to " + M.Data, R, 5000), ssDelivered);
    return 1u;
  };
  Host.Start();
  B.MaxHandlingDepth = 1;
  std::vector<std::string> Log;
  B.OnReceive = [&](TCopyData& M) {
    Log.push_back(M.Data + " at depth " + std::to_string(B.HandlingDepth()));
    if (M.MsgId == 5000 && M.Data == "0") {
      uint32_t R = 0;
      EXPECT_EQ(B.SendCopyData(Host.Endpoint.Handle(), 4105, "question", R, 5000), ssDelivered);
      Log.push_back("asked");
    }
    return 3u;
  };
  std::vector<int> Senders = Preload(B, 3);
  B.ProcessIncoming();
  EXPECT_EQ(Log, (std::vector<std::string>{"0 at depth 1", "reply to question at depth 2", "asked",
                                           "1 at depth 1", "2 at depth 1"}));
  ExpectAnswered(Senders, 3);
}

TEST_F(EndpointLimitsTest, MessagesStillQueuedWhenASendReturnsWakeTheLoop) {
  // While B waits, another program's message and the answer arrive together: the
  // answer is taken first, and the message, already read, must still wake B's loop.
  TEndpoint B("Peer", "B");
  std::atomic<bool> Received{false};
  TPeer P("Peer", "P");
  P.Endpoint.OnReceive = [&](TCopyData&) {
    Received = true;
    int Fd = RawConnect(B.Handle());
    SendAll(Fd, Frame(0x4444, 5000, "meanwhile"));
    std::thread([Fd] {
      AwaitAnswer(Fd, 5000);
      ::close(Fd);
    }).detach();
    return 1u;
  };
  P.Start();
  bool Slept = false;
  B.WaitingInterval = 0ms;
  B.OnWaiting = [&] {
    if (Received && !Slept) {
      Slept = true;
      std::this_thread::sleep_for(100ms);  // both arrive while B looks elsewhere
    }
  };
  std::vector<std::string> Log;
  B.OnReceive = [&](TCopyData& M) {
    Log.push_back(M.Data);
    return 0u;
  };
  uint32_t Result = 0;
  ASSERT_EQ(B.SendCopyData(P.Endpoint.Handle(), 1, "x", Result, 5000), ssDelivered);
  if (!Log.empty()) GTEST_SKIP() << "the message came before the answer this time";
  pollfd Wake{B.WaitHandle(), POLLIN, 0};
  EXPECT_EQ(::poll(&Wake, 1, 1000), 1);
  B.ProcessIncoming();
  EXPECT_EQ(Log, std::vector<std::string>{"meanwhile"});
}

TEST_F(EndpointLimitsTest, AReceiverThatDoesNotReadIsNotWaitedForTwice) {
  TEndpoint A("Peer", "A");
  TSilentListener Silent(0x5151e47);
  uint32_t Result = 0;
  EXPECT_EQ(A.SendCopyData(Silent.Handle, 1, "first", Result, 200), ssTimeout);
  // It has not read the first: the next fails at once.
  auto Start = Clock::now();
  EXPECT_EQ(A.SendCopyData(Silent.Handle, 2, "second", Result, 5000), ssNotReading);
  EXPECT_LT(Clock::now() - Start, 100ms);
  // Once it has read the first it is tried again (and waited for, as it answers not).
  Silent.AcceptAndRead();
  EXPECT_EQ(A.SendCopyData(Silent.Handle, 3, "third", Result, 200), ssTimeout);

  // A handler nested in a wait on a receiver that has not read yet gets a short
  // wait of its own, not another full one.
  TSilentListener Other(0x07e4);
  A.ReadWithin = 100ms;
  TSendStatus Inner = ssDelivered;
  Clock::duration InnerTook{};
  A.OnReceive = [&](TCopyData&) {
    auto T = Clock::now();
    Inner = A.SendCopyData(Other.Handle, 2, "again", Result, 5000);
    InnerTook = Clock::now() - T;
    return 0u;
  };
  std::thread Poke([&] {
    std::this_thread::sleep_for(20ms);
    int Fd = RawConnect(A.Handle());
    SendAll(Fd, Frame(0x2222, 5000, "poke"));
    AwaitAnswer(Fd, 5000);
    ::close(Fd);
  });
  EXPECT_EQ(A.SendCopyData(Other.Handle, 1, "first", Result, 600), ssTimeout);
  Poke.join();
  EXPECT_EQ(Inner, ssNotReading);
  EXPECT_LT(InnerTook, 400ms);
}

TEST_F(EndpointLimitsTest, AFloodOfConnectionsNeverCostsACompleteMessage) {
  // More connections than B reads at once, most of them silent, the rest carrying
  // complete messages among them: B stops accepting at its limit, closes the silent
  // ones after a while and answers every message.
  TPeer B("Peer", "B");
  B.Endpoint.MaxPendingConnections = 4;
  B.Endpoint.HeaderWithin = 300ms;
  B.Endpoint.SilentWhenCrowded = 100ms;
  std::atomic<int> Handled{0};
  B.Endpoint.OnReceive = [&](TCopyData&) {
    ++Handled;
    return 9u;
  };
  std::vector<int> Silent, Good;
  for (int I = 0; I < 30; ++I) {
    int Fd = RawConnect(B.Endpoint.Handle());
    ASSERT_GE(Fd, 0);
    if (I % 6 == 5) {
      ASSERT_TRUE(SendAll(Fd, Frame(0x3333, 5000, "good")));
      Good.push_back(Fd);
    } else {
      Silent.push_back(Fd);
    }
  }
  // One that starts a header and stops is closed as well.
  int Partial = RawConnect(B.Endpoint.Handle());
  ASSERT_TRUE(SendAll(Partial, Header(10, 1, 2).substr(0, 5)));
  B.Start();
  ExpectAnswered(Good, 9);
  EXPECT_EQ(Handled, 5);
  for (int Fd : Silent) {
    EXPECT_EQ(AwaitAnswer(Fd, 5000), 0) << "closed without an answer";
    ::close(Fd);
  }
  EXPECT_EQ(AwaitAnswer(Partial, 5000), 0);
  ::close(Partial);
}

TEST_F(EndpointLimitsTest, BufferedBytesStayWithinTheBudget) {
  TEndpoint B("Peer", "B");
  B.ReadBudget = 1u << 20;
  B.SmallMessage = 4096;
  B.StaleAfter = 500ms;
  std::vector<std::string> Got;
  B.OnReceive = [&](TCopyData& M) {
    Got.push_back(std::to_string(M.Data.size()));
    return 5u;
  };
  // Four connections announce 8 MiB and stop after 512 KiB each.
  std::vector<int> Stalled;
  for (int I = 0; I < 4; ++I) {
    int Fd = RawConnect(B.Handle());
    ASSERT_TRUE(SendAll(Fd, Header(8u << 20, 1, 2)));
    ::fcntl(Fd, F_SETFL, O_NONBLOCK);
    std::string Part(512u << 10, 'x');
    size_t Done = 0;
    for (int Round = 0; Round < 200 && Done < Part.size(); ++Round) {
      ssize_t W = ::send(Fd, Part.data() + Done, Part.size() - Done, MSG_NOSIGNAL);
      if (W > 0) Done += static_cast<size_t>(W);
      B.ProcessIncoming();
      EXPECT_LE(B.BufferedBytes(), B.ReadBudget);
    }
    Stalled.push_back(Fd);
  }
  B.ProcessIncoming();
  EXPECT_LE(B.BufferedBytes(), B.ReadBudget);
  EXPECT_GT(B.BufferedBytes(), B.ReadBudget / 2);
  // A small message is read and handled all the same.
  int Small = RawConnect(B.Handle());
  ASSERT_TRUE(SendAll(Small, Frame(3, 5000, std::string(1000, 's'))));
  for (int I = 0; I < 100 && Got.empty(); ++I) B.WaitForIncoming(10);
  EXPECT_EQ(Got, std::vector<std::string>{"1000"});
  ExpectAnswered({Small}, 5);
  // The stalled ones are dropped after a while and their bytes freed; then a message
  // as large as the budget allows arrives whole.
  for (int I = 0; I < 200 && B.ConnectionCount() > 0; ++I) B.WaitForIncoming(10);
  EXPECT_EQ(B.ConnectionCount(), 0u);
  EXPECT_EQ(B.BufferedBytes(), 0u);
  for (int Fd : Stalled) ::close(Fd);
  std::thread Writer([&] {
    int Fd = RawConnect(B.Handle());
    SendAll(Fd, Frame(3, 5000, std::string(B.ReadBudget, 'L')));
    AwaitAnswer(Fd, 5000);
    ::close(Fd);
  });
  for (int I = 0; I < 500 && Got.size() < 2; ++I) B.WaitForIncoming(10);
  Writer.join();
  EXPECT_EQ(Got.back(), std::to_string(B.ReadBudget));
}

} // namespace
} // namespace sumtrace
