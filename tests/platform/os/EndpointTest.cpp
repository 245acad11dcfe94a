/*
 * Exercises the endpoint layer: a per-user private directory where each endpoint publishes a
 * socket and an .id file holding its class and title, look-up by class and title, and copy-data
 * sends that return a 32-bit result from the receiver's handler. The fixture builds a scratch
 * environment for each test, so EndpointDirectory resolves under its runtime directory. Receivers
 * that must answer while the test thread is blocked in a send are TPeer objects whose own thread
 * keeps calling WaitForIncoming. Raw connections and silent listeners supply bad frames or sockets
 * that no endpoint reads. Tests that act as another user need root, fork a child and read its
 * verdict from the exit code.
 */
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
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/os/Endpoint.h"
#include "platform/os/OSError.h"
#include "tests/platform/os/EndpointTestSupport.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {

// Lets gtest print a TSendStatus by name in failure messages; any value past ssNotReading prints
// "?" instead of indexing beyond the table.
void PrintTo(TSendStatus S, std::ostream* Os) {
  static const char* Names[] = {"ssDelivered", "ssNoReceiver", "ssRefused", "ssTimeout", "ssBroken",
                                "ssNotReading"};
  *Os << (S <= ssNotReading ? Names[S] : "?");
}

namespace {

using namespace std::chrono_literals;
using test::Header;
using test::RawConnect;
using test::TPeer;

// gtest builds a new fixture for each test, so Env is constructed again before every test body.
class EndpointTest : public ::testing::Test {
protected:
  test::TScratchEnvironment Env;
};

TEST_F(EndpointTest, DirectoryIsPrivateAndFilesFollowTheContract) {
  // Constructing the endpoint is what creates the directory and publishes its socket and .id file.
  TEndpoint E("SomeClass", "Some Title");
  std::string Dir = EndpointDirectory();
  EXPECT_EQ(Dir, Env.RuntimeDir + "/sumtrace");
  struct stat St {};
  ASSERT_EQ(::stat(Dir.c_str(), &St), 0);
  // Masking with 0777 drops the file-type bits, so only the owner may read, write or enter.
  EXPECT_EQ(St.st_mode & 0777, 0700u);
  char Name[16];
  // File names are the handle as eight lowercase hex digits, e.g. handle 0x1a2b gives "00001a2b".
  std::snprintf(Name, sizeof Name, "%08x", E.Handle());
  EXPECT_NE(E.Handle(), 0u);
  EXPECT_TRUE(std::filesystem::exists(Dir + "/" + Name + ".sock"));
  std::string Id = ReadFileToString(Dir + "/" + Name + ".id");
  // The .id file holds the class, then the title, each ended by a newline.
  EXPECT_EQ(Id, "SomeClass\nSome Title\n");
}

TEST_F(EndpointTest, OnlyAPrivateDirectoryOfThisUserIsUsed) {
  std::string Dir = Env.RuntimeDir + "/sumtrace";
  std::filesystem::create_directories(Dir);
  ::chmod(Dir.c_str(), 0755);
  EndpointDirectory();  // our own directory is made private again
  struct stat St {};
  ::stat(Dir.c_str(), &St);
  EXPECT_EQ(St.st_mode & 0777, 0700u);
  std::filesystem::remove(Dir);

  // A link or a file in its place is never used, and what a link points at stays as
  // it was.
  std::string Elsewhere = Env.Root + "/elsewhere";
  std::filesystem::create_directories(Elsewhere);
  ::chmod(Elsewhere.c_str(), 0755);
  std::filesystem::create_directory_symlink(Elsewhere, Dir);
  // The link itself is refused, and the check at the next assertion shows the chmod was not
  // applied through it.
  EXPECT_THROW(EndpointDirectory(), EOSError);
  ::stat(Elsewhere.c_str(), &St);
  EXPECT_EQ(St.st_mode & 0777, 0755u);
  std::filesystem::remove(Dir);
  WriteFileAtomically(Dir, "not a directory");
  EXPECT_THROW(EndpointDirectory(), EOSError);
  std::filesystem::remove(Dir);

  // Where the runtime directory itself is missing, there is none to be had.
  ::setenv("XDG_RUNTIME_DIR", (Env.Root + "/missing").c_str(), 1);
  EXPECT_THROW(EndpointDirectory(), EOSError);
  // With no directory, look-ups report "nothing found" rather than throwing, while creating an
  // endpoint throws.
  EXPECT_EQ(FindEndpoint("Any", "Thing"), 0u);
  EXPECT_FALSE(EndpointAlive(0x12345678));
  EXPECT_THROW(TEndpoint("Any", "Thing"), EOSError);
  ::setenv("XDG_RUNTIME_DIR", Env.RuntimeDir.c_str(), 1);

  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  std::filesystem::create_directories(Dir);
  // A directory in the right place owned by another user is refused.
  ASSERT_EQ(::chown(Dir.c_str(), 65534, 65534), 0);
  EXPECT_THROW(EndpointDirectory(), EOSError);
  // Ownership goes back to root before the fallback case runs.
  ASSERT_EQ(::chown(Dir.c_str(), 0, 0), 0);

  // Without XDG_RUNTIME_DIR, a directory another user made first at the fallback
  // path is refused: tried as user 65534 against a directory of root's.
  std::string Fallback = "/tmp/sumtrace-65534";
  if (std::filesystem::exists(Fallback)) GTEST_SKIP() << Fallback << " exists already";
  ASSERT_EQ(::mkdir(Fallback.c_str(), 0777), 0);
  pid_t Child = ::fork();
  if (Child == 0) {
    ::unsetenv("XDG_RUNTIME_DIR");
    // setgid comes first because after giving up root the process could no longer change its
    // group; exit 2 means the switch failed.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    try {
      EndpointDirectory();
      ::_exit(1);
    } catch (const EOSError&) {
      ::_exit(0);
    }
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  ::rmdir(Fallback.c_str());
  // Exit 0 means the child got EOSError; 1 means the directory was accepted.
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "1: the foreign directory was used";
}

TEST_F(EndpointTest, MessageRoundTripCarriesSenderIdDataAndResult) {
  TPeer B("Peer", "B");
  TCopyData Seen;
  // The value returned here is what the sender receives in Result.
  B.Endpoint.OnReceive = [&](TCopyData& M) {
    Seen = M;
    return 77u;
  };
  // B needs its own serving thread because SendCopyData blocks the test thread until the answer
  // comes.
  B.Start();
  TEndpoint A("Peer", "A");
  // The explicit length of 10 keeps the leading NUL byte and the trailing 0xff in the data.
  std::string Data("\x00\x01payload\xff", 10);
  uint32_t Result = 0;
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 4105, Data, Result, 5000), ssDelivered);
  EXPECT_EQ(Result, 77u);
  // Stopping joins B's thread before Seen is read, so the handler's write is complete and visible.
  B.Stop();
  EXPECT_EQ(Seen.Sender, A.Handle());
  EXPECT_EQ(Seen.MsgId, 4105u);
  EXPECT_EQ(Seen.Data, Data);

  // Empty and large blocks arrive whole.
  B.Start();
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 1, "", Result, 5000), ssDelivered);
  // 8 << 20 is 8,388,608 bytes; setting every 4093rd byte to the low byte of its index makes a
  // shifted or reordered chunk fail the compare.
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
  // A has no serving thread: it can only handle frames while inside its own SendCopyData.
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
  // The reply is logged before "send returned", so A handled it while still waiting for B's
  // result.
  EXPECT_EQ(Log, (std::vector<std::string>{"A got reply to question", "send returned"}));
  // Sending to oneself works too: the frame is handled while waiting for it.
  ASSERT_EQ(A.SendCopyData(A.Handle(), 9, "self", Result, 5000), ssDelivered);
  EXPECT_EQ(Log.back(), "A got self");
}

TEST_F(EndpointTest, FindByClassAndTitleIgnoresCaseAndSkipsDeadOnes) {
  auto Server = std::make_unique<TEndpoint>("ServerClassABC", "ServerWindowABC");
  TEndpoint Other("ServerClassABC", "Another");
  // Class and title match regardless of case.
  EXPECT_EQ(FindEndpoint("serverclassabc", "SERVERWINDOWabc"), Server->Handle());
  // A title that is only a prefix does not match.
  EXPECT_EQ(FindEndpoint("ServerClassABC", "ServerWindow"), 0u);
  EXPECT_TRUE(EndpointAlive(Server->Handle()));
  uint32_t Gone = Server->Handle();
  Server.reset();
  EXPECT_FALSE(EndpointAlive(Gone));
  // Handle 0 is never alive.
  EXPECT_FALSE(EndpointAlive(0));
  EXPECT_EQ(FindEndpoint("ServerClassABC", "ServerWindowABC"), 0u);

  // Files left by a program that crashed: a socket nobody listens on.
  std::string Dir = EndpointDirectory();
  std::string Stale = Dir + "/0badf00d";
  int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un Addr{};
  Addr.sun_family = AF_UNIX;
  std::strcpy(Addr.sun_path, (Stale + ".sock").c_str());
  // Bound but never listened on and then closed, so connecting to it fails as it would after a
  // crash.
  ASSERT_EQ(::bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
  ::close(Fd);
  WriteFileAtomically(Stale + ".id", "ServerClassABC\nServerWindowABC\n");
  EXPECT_EQ(FindEndpoint("ServerClassABC", "ServerWindowABC"), 0u);
  // The look-up deletes both files of an endpoint whose socket no longer accepts connections.
  EXPECT_FALSE(std::filesystem::exists(Stale + ".id"));
  EXPECT_FALSE(std::filesystem::exists(Stale + ".sock"));
}

TEST_F(EndpointTest, IdFilesAreReadOnlyWhenRegularAndSmall) {
  std::string Dir = EndpointDirectory();
  auto Id = [&](uint32_t Handle) { return Dir + "/" + EndpointHandleName(Handle) + ".id"; };
  // Each lies beside a socket that listens, so that a look-up has to read it.
  std::vector<std::unique_ptr<test::TSilentListener>> Sockets;
  // Each handle gets a listening socket so the look-up treats it as live and goes on to read its
  // .id.
  for (uint32_t H : {0x0000f1f0u, 0x00000dedu, 0x00000b19u, 0x0000aaaau, 0x00000001u})
    Sockets.push_back(std::make_unique<test::TSilentListener>(H));
  ASSERT_EQ(::mkfifo(Id(0xf1f0).c_str(), 0600), 0);  // would block a plain open
  std::filesystem::create_symlink("/dev/zero", Id(0xded));  // would never end
  // Two valid lines followed by MaxEndpointIdSize more bytes make the file larger than the limit.
  WriteFileAtomically(Id(0xb19), "Wanted\nTitle\n" + std::string(MaxEndpointIdSize, 'x'));
  WriteFileAtomically(Id(0xaaaa), "Wanted\nTitle\n");
  WriteFileAtomically(Id(1), "Wanted");  // no complete line

  struct TCase {
    uint32_t Handle;
    bool Read;
  } Cases[] = {{0xf1f0, false}, {0xded, false}, {0xb19, false}, {0xaaaa, true}, {1, false}};
  auto Start = std::chrono::steady_clock::now();
  for (const TCase& C : Cases) {
    std::string Class, Title;
    // Only the regular, small, complete file is read; every other kind must make ReadEndpointId
    // return false.
    EXPECT_EQ(ReadEndpointId(Id(C.Handle), Class, Title), C.Read) << EndpointHandleName(C.Handle);
    if (C.Read) {
      EXPECT_EQ(Class + "|" + Title, "Wanted|Title");
    }
  }
  // The rejected files are skipped, so the single valid one is found.
  EXPECT_EQ(FindEndpoint("wanted", "title"), 0xaaaau);
  // Finishing within 2 s shows that no read blocked on the FIFO or ran on endlessly from
  // /dev/zero.
  EXPECT_LT(std::chrono::steady_clock::now() - Start, 2s);
}

TEST_F(EndpointTest, StartRemovesWhatEndedProgramsLeftBehind) {
  std::string Dir = EndpointDirectory();
  auto Base = [&](uint32_t Handle) { return Dir + "/" + EndpointHandleName(Handle); };
  // A socket nobody listens on any more, of any class, and an .id without its socket.
  int Fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un Addr{};
  Addr.sun_family = AF_UNIX;
  std::strcpy(Addr.sun_path, (Base(0xdead) + ".sock").c_str());
  ASSERT_EQ(::bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
  ::close(Fd);
  WriteFileAtomically(Base(0xdead) + ".id", "Whatever\nclass it had\n");
  // An .id file with no socket beside it.
  WriteFileAtomically(Base(0xbeef) + ".id", "Another\n\n");
  // A live endpoint and a socket still being set up (no .id yet) stay.
  TEndpoint Live("Other", "Live");
  // A socket that listens but has no .id yet counts as still being set up, not as abandoned.
  test::TSilentListener InTheMaking(0xcafe);
  // Files not named after a handle, such as lock files, are left alone.
  WriteFileAtomically(Dir + "/TX_lesson.lock", "");

  // Creating a new endpoint is what runs the clean-up.
  TEndpoint Starting("New", "One");
  for (const char* Gone : {"0000dead.sock", "0000dead.id", "0000beef.id"})
    EXPECT_FALSE(std::filesystem::exists(Dir + "/" + Gone)) << Gone;
  EXPECT_TRUE(std::filesystem::exists(Base(Live.Handle()) + ".id"));
  EXPECT_TRUE(std::filesystem::exists(Base(0xcafe) + ".sock"));
  EXPECT_TRUE(std::filesystem::exists(Dir + "/TX_lesson.lock"));
}

TEST_F(EndpointTest, SendsThatCannotCompleteReportWhy) {
  TEndpoint A("Peer", "A");
  uint32_t Result = 5;
  EXPECT_EQ(A.SendCopyData(0, 1, "x", Result, 1000), ssNoReceiver);
  // The caller's Result is reset to 0 even when nothing was delivered.
  EXPECT_EQ(Result, 0u);
  EXPECT_EQ(A.SendCopyData(0x12345678, 1, "x", Result, 1000), ssNoReceiver);

  // A receiver that never answers: the sender gives up after its time limit.
  TPeer B("Peer", "Stuck");
  std::mutex M;
  std::condition_variable Cv;
  bool Release = false;
  // Blocks the serving thread until the test releases it, so no answer is ever sent within the
  // time limit.
  B.Endpoint.OnReceive = [&](TCopyData&) {
    std::unique_lock L(M);
    Cv.wait(L, [&] { return Release; });
    return 0u;
  };
  B.Start();
  auto Start = std::chrono::steady_clock::now();
  EXPECT_EQ(A.SendCopyData(B.Endpoint.Handle(), 1, "x", Result, 300), ssTimeout);
  auto Took = std::chrono::steady_clock::now() - Start;
  // The lower bound sits 10 ms under the 300 ms limit to allow for clock granularity.
  EXPECT_GE(Took, 290ms);
  EXPECT_LT(Took, 3s);
  {
    std::lock_guard L(M);
    // Releasing the handler lets B's thread return, so the join in TPeer's destructor can finish.
    Release = true;
  }
  Cv.notify_all();
}

TEST_F(EndpointTest, MalformedFramesAreDroppedAndLaterOnesStillArrive) {
  TPeer B("Peer", "B");
  // Connections that stop sending part-way through are dropped after this long.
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
  // In order: an empty connection, 7 of the 12 header bytes, a body 3 bytes long where 100 are
  // declared, and a declared size one byte over the limit.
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
    // A read of 0 or less means the endpoint closed the connection without sending a 4-byte
    // result.
    EXPECT_LE(::read(Fd, Answer, 4), 0) << C.What << ": no answer, just closed";
    ::close(Fd);
  }
  // A sender that stalls half-way is dropped after a while.
  int Stalled = RawConnect(H);
  // The full 12-byte header announces 10 data bytes that never come; the read returns only once
  // StaleAfter has passed and the endpoint drops it.
  ASSERT_EQ(::send(Stalled, Header(10, 1, 2).data(), 12, MSG_NOSIGNAL), 12);
  char Answer[4];
  EXPECT_LE(::read(Stalled, Answer, 4), 0);
  ::close(Stalled);
  EXPECT_EQ(Delivered, 0);

  TEndpoint A("Peer", "A");
  uint32_t Result = 0;
  // After all the dropped frames, a well-formed one is still handled.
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
    // 13 bytes is the 12-byte header plus one data byte; a short send counts as refused.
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
