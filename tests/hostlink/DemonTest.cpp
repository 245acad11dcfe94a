// The host link inside this test program, against hosts that misbehave.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "hostlink/hostlink.h"
#include "platform/core/StrUtils.h"
#include "platform/os/Endpoint.h"
#include "platform/os/ProgramPath.h"
#include "platform/os/Registry.h"
#include "platform/os/HeadlessWindowSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {
namespace {

using namespace std::chrono_literals;

// A host of the test's own making, served by a thread; Answer decides what it does
// with each message (by default it acknowledges and says nothing).
class TFakeHost {
public:
  using TAnswer = std::function<void(TEndpoint& Self, TTutorixMessageStream& Request)>;
  // The endpoint's class and title are the server's with "t" appended, the same suffix SetUp
  // writes to the registry; the test PublishedSettingsAndWhatCreationSetsUp shows a demon created
  // afterwards takes this endpoint as its server.
  explicit TFakeHost(TAnswer AAnswer)
      : Endpoint(std::string(TutorixServerWindowClass) + "t", std::string(TutorixServerWindowTitle) + "t"),
        Answer(std::move(AAnswer)) {
    // Received counts every block, even one that fails to decode, and the block is always
    // acknowledged with 0. It is atomic because the serving thread increments it while the test
    // thread reads it.
    Endpoint.OnReceive = [this](TCopyData& Block) {
      ++Received;
      // With a null Answer, as in Host(nullptr), messages are counted and acknowledged but never
      // replied to; the tests of silent hosts rely on this.
      auto M = TTutorixMessageStream::DecodeBlock(nullptr, Block);
      if (M && Answer) Answer(Endpoint, *M);
      return 0u;
    };
    // Polling with a 10 ms wait lets the loop notice Stop soon after it is set. While Answer
    // blocks, the loop cannot check Stop, so tests whose Answer waits on Release set Release
    // before Host goes out of scope.
    Thread = std::thread([this] {
      while (!Stop) Endpoint.WaitForIncoming(10);
    });
  }
  // Stop must be set before join, or join would wait forever on the polling loop.
  ~TFakeHost() {
    Stop = true;
    Thread.join();
  }
  // Sends Payload back as the reply to Request.
  static void Reply(TEndpoint& Self, const TTutorixMessageStream& Request, const std::string& Payload) {
    // The reply copies the request's TimeStamp; the demon pairs replies with requests by that
    // stamp. It goes to the requesting entity's handle with a 5000 ms limit, and Result is
    // ignored.
    TTutorixMessageStream R(nullptr, TX_REPLY);
    R.TimeStamp = Request.TimeStamp;
    // Payload is written as raw bytes, so callers pass data that is already encoded, such as a
    // serialised string or a deliberately truncated record.
    R.WriteBuffer(Payload.data(), static_cast<int64_t>(Payload.size()));
    uint32_t Result;
    Self.SendCopyData(Request.Entity->Handle, TX_REPLY, R.EncodeBlock(), Result, 5000);
  }
  TEndpoint Endpoint;
  TAnswer Answer;
  std::atomic<int> Received{0};
  std::atomic<bool> Stop{false};
  // Members start in declaration order, so Endpoint, Answer, Received and Stop are all ready
  // before Thread begins running.
  std::thread Thread;
};

class DemonTest : public ::testing::Test {
protected:
  // The key is opened with creation allowed. Env, a member, already exists when this runs.
  void SetUp() override {
    TRegistry Reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(Reg.OpenKey(TutorixRegistryKey, true));
    Reg.WriteString(TutorixRegistryValue, "t");
    Owner = std::make_unique<TComponent>(nullptr);
  }
  // Owner's reset destroys every demon that NewDemon made and that a test did not delete.
  // ResetTerminated clears the terminated state a permitted quit leaves on the Application.
  void TearDown() override {
    Owner.reset();
    Application->ResetTerminated();
  }
  // The demon belongs to Owner, so tests need not delete it. MultiStart, which is off by default,
  // is turned on here.
  TkdbDemonClient* NewDemon() {
    auto* D = new TkdbDemonClient(Owner.get());
    D->SetMultiStart(true);
    return D;
  }
  // Being a member, Env outlives each test body; the endpoint-directory test points
  // XDG_RUNTIME_DIR back at its RuntimeDir.
  test::TScratchEnvironment Env;
  std::unique_ptr<TComponent> Owner;
};

TEST_F(DemonTest, PublishedSettingsAndWhatCreationSetsUp) {
  std::vector<std::string> Names;
  // The expected list also fixes the order in which the properties are published.
  for (const TPropInfo* P : TkdbDemonClient::StaticClass().AllProperties()) Names.push_back(P->Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"Name", "Tag", "AutoTranslate", "AutoCreateItlFile", "MultiStart",
                                             "UseTalvoraServer", "OnGotAMessage", "OnQuitMsgReceived",
                                             "OnParamsChange"}));
  // The host must exist before the demon is constructed, because construction already looks it up.
  TFakeHost Host(nullptr);
  TkdbDemonClient D(nullptr);
  EXPECT_TRUE(D.AutoTranslate());
  EXPECT_FALSE(D.AutoCreateItlFile());
  EXPECT_FALSE(D.MultiStart());
  EXPECT_TRUE(D.UseTalvoraServer());
  EXPECT_FALSE(D.ServerDown);
  D.SetAutoCreateItlFile(true);
  EXPECT_TRUE(D.Dictionary->AutoCreateItlFile);
  D.SetAutoCreateItlFile(false);
  EXPECT_EQ(D.GetWindowClassName(), "ThisIsTheTutorixClientComponentWindowClass");
  EXPECT_EQ(D.GetWindowCaption(), "");
  EXPECT_EQ(D.ServerEntity->Handle, Host.Endpoint.Handle());
  EXPECT_NE(D.SelfEntity->Handle, 0u);
  EXPECT_EQ(D.SelfEntity->Handle, D.WindowHandle());
  EXPECT_TRUE(D.SelfEntity->IsAlive());
  // An all-lowercase class name still finds the demon's window.
  EXPECT_EQ(FindEndpoint("thisisthetutorixclientcomponentwindowclass", ""), D.WindowHandle());
  EXPECT_EQ(D.SelfEntity->ExeName(), ProgramPath());
  EXPECT_EQ(D.SelfEntity->Title(), "hostlink_tests");  // no application title: the program's name
  // The mutex name is the title with "TX_" in front.
  EXPECT_EQ(D.SelfEntity->MutexName(), "TX_hostlink_tests");
  EXPECT_EQ(D.ParamStr(0), ProgramPath());
  EXPECT_EQ(D.Params[0], ProgramPath());
}

TEST_F(DemonTest, AHostThatNeverAnswersMakesRequestsFailInBoundedTime) {
  std::atomic<bool> Release{false};
  // This Answer holds the serving thread until Release is set, so no reply can come back.
  TFakeHost Host([&](TEndpoint&, TTutorixMessageStream&) {
    while (!Release) std::this_thread::sleep_for(1ms);
  });
  TkdbDemonClient* D = NewDemon();
  D->SetReplyTimeout(300);
  auto Start = std::chrono::steady_clock::now();
  try {
    D->ResolveFileName("x");
    ADD_FAILURE() << "no error";
  } catch (const ETutorix& E) {
    EXPECT_NE(E.Message().find("did not answer message 4104 within 300 ms"), std::string::npos) << E.Message();
  }
  // Five seconds is far above the 300 ms timeout; it only proves the wait is bounded.
  EXPECT_LT(std::chrono::steady_clock::now() - Start, 5s);
  // Release lets the blocked Answer return, so Host's destructor can join its thread.
  Release = true;
}

TEST_F(DemonTest, AHostThatTakesRequestsButNeverRepliesGivesClearErrors) {
  TFakeHost Host(nullptr);
  TkdbDemonClient* D = NewDemon();
  // The two lookups report "nobody" as nullptr instead of throwing.
  EXPECT_EQ(D->FindClientByTitle("anyone"), nullptr);  // no reply: nobody found
  EXPECT_EQ(D->FindClientByHandle(5), nullptr);
  for (auto Request : std::vector<std::function<void()>>{
           [&] { D->ResolveFileName("a"); }, [&] { D->RequestString("b"); }, [&] { D->GetVariable("c"); },
           [&] { delete D->GetFile("d"); }, [&] { D->ExecuteProgram("e", "", 0, false); }}) {
    try {
      Request();
      ADD_FAILURE() << "no error";
    } catch (const ETutorix& E) {
      // Only the shared prefix is checked, since each of the five requests has its own number
      // after "410".
      EXPECT_EQ(E.Message().rfind("The Tutor/Ix server sent no reply to request 410", 0), 0u) << E.Message();
    }
  }
  // Two lookups plus five requests make seven messages received.
  EXPECT_EQ(Host.Received, 7);
}

TEST_F(DemonTest, RepliesThatEndEarlyAreRefused) {
  struct TCase {
    const char* What;
    std::string Reply;
    std::function<void(TkdbDemonClient*)> Request;
  } Cases[] = {
      {"string longer than the reply", std::string("\x10\0\0\0abc", 7), [](auto* D) { D->ResolveFileName("x"); }},
      {"string length cut short", std::string("\x01\0", 2), [](auto* D) { D->RequestString("x"); }},
      {"entity record cut short", std::string("\x01\0\0\0\x02\0\0\0\x09\0\0\0ab", 14),
       [](auto* D) { delete D->FindClientByTitle("x"); }},
      {"process id cut short", std::string("\x01", 1), [](auto* D) { D->ExecuteProgram("p", "", 0, false); }},
      {"empty get-file reply", std::string(), [](auto* D) { delete D->GetFile("x"); }},
  };
  // Each case gets a fresh host whose Answer sends that case's fixed bytes back as the reply.
  for (const TCase& C : Cases) {
    TFakeHost Host([&](TEndpoint& Self, TTutorixMessageStream& R) { TFakeHost::Reply(Self, R, C.Reply); });
    TkdbDemonClient* D = NewDemon();
    EXPECT_THROW(C.Request(D), ETutorix) << C.What;
    // D is deleted while this case's Host is still serving.
    delete D;
  }
}

TEST_F(DemonTest, RepliesPairWithTheirRequestsByTimeStamp) {
  TFakeHost Host([](TEndpoint& Self, TTutorixMessageStream& R) {
    // Answer with a stray reply first (an old stamp), then the right one.
    TTutorixMessageStream Stray(nullptr, TX_REPLY);
    // Stamp {1, 1} belongs to no request sent by the demon, so the demon must keep waiting for the
    // reply carrying its own stamp.
    Stray.TimeStamp = {1, 1};
    WriteTxString(Stray, "stray");
    uint32_t Result;
    Self.SendCopyData(R.Entity->Handle, TX_REPLY, Stray.EncodeBlock(), Result, 5000);
    // The request's string is read back and echoed with "answer to " in front, so every answer is
    // tied to its own request.
    std::string Text = ReadTxString(R);
    TMemoryStream Payload;
    WriteTxString(Payload, "answer to " + Text);
    TFakeHost::Reply(Self, R, Payload.DataString());
  });
  TkdbDemonClient* D = NewDemon();
  // Every one of the 100 requests also draws one stray reply, which fills the store of uncollected
  // replies.
  for (int I = 0; I < 100; ++I) EXPECT_EQ(D->RequestString(std::to_string(I)), "answer to " + std::to_string(I));
  // Uncollected replies are kept, but not without end: at most 64 wait at a time,
  // and the last request took its own.
  EXPECT_EQ(D->PendingReplies.size(), 63u);

  // Every message gets its own stamp, even within one millisecond.
  TTutorixMessageStream M(D, 5000);
  // Nobody only gives Send a target; the loop checks the stamps Send assigns.
  TEntity Nobody(D);
  TTimeStamp Last{};
  // A thousand sends in a tight loop share milliseconds, yet each stamp must be strictly greater,
  // comparing Date first and then Time.
  for (int I = 0; I < 1000; ++I) {
    D->Send(&Nobody, &M, nullptr);
    EXPECT_TRUE(M.TimeStamp.Date > Last.Date || (M.TimeStamp.Date == Last.Date && M.TimeStamp.Time > Last.Time));
    Last = M.TimeStamp;
  }
}

TEST_F(DemonTest, IncomingMessagesAreDispatchedByNumber) {
  TkdbDemonClient* D = NewDemon();
  D->SetUseTalvoraServer(false);
  std::vector<std::string> Log;
  // Handlers see D as sender and the stream rewound to position 0.
  D->OnGotAMessage = [&](TObject* Sender, TTutorixMessageStream* M) {
    EXPECT_EQ(Sender, D);
    EXPECT_EQ(M->Position(), 0);
    Log.push_back("got " + std::to_string(M->MsgId) + " from " + std::to_string(M->Entity->Handle) + ": " +
                  M->DataString());
  };
  D->OnParamsChange = [&](TObject*) { Log.push_back("params " + std::to_string(D->ParamCount())); };
  // AllowQuit arrives true; setting it false refuses the quit, which leaves the component in
  // place.
  D->OnQuitMsgReceived = [&](TObject*, bool ServerDown, bool& AllowQuit) {
    EXPECT_TRUE(AllowQuit);
    AllowQuit = false;
    Log.push_back(std::string("quit ") + (ServerDown ? "1" : "0"));
  };
  // Every valid block begins with these eight bytes, which the demon reads as the time stamp.
  const std::string Stamp("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  struct TCase {
    uint32_t MsgId;
    std::string Block;
    std::string Logged;
  } Cases[] = {
      {5000, "short", ""},                     // shorter than a time stamp: dropped
      {5000, Stamp + "hello", "got 5000 from 42: hello"},
      {TX_QUIT, Stamp, ""},                    // no flag byte: dropped
      {TX_QUIT, Stamp + "\x01", "quit 1"},
      {TX_QUIT, Stamp + std::string(1, '\0'), "quit 0"},
      {TX_PARAMS, Stamp + "/bin/lesson\r\nx\r\ny\r\n", "params 2"},
      {TX_PARAMS, Stamp, "params 0"},
      {TX_REPLY, Stamp + "r", ""},
      {TX_REGISTER, Stamp, "got 4098 from 42: "},
  };
  // Every case comes from handle 42, which is why the logged lines say "from 42". TX_PARAMS with
  // three lines yields ParamCount 2, and the TX_REPLY case is stored instead of being logged.
  for (const TCase& C : Cases) {
    Log.clear();
    TCopyData Block{42, C.MsgId, C.Block};
    D->ReceiveCopyData(Block);
    EXPECT_EQ(Log, C.Logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Logged})
        << C.MsgId << " " << C.Block.size();
  }
  // The refused "quit 1" case did not set ServerDown.
  EXPECT_FALSE(D->ServerDown);
  EXPECT_EQ(D->PendingReplies.size(), 1u);
  // Bytes 01..08 become two 32-bit words, each read lowest byte first.
  EXPECT_EQ(D->PendingReplies[0]->TimeStamp, (TTimeStamp{0x04030201, 0x08070605}));
  EXPECT_EQ(Owner->ComponentCount(), 1);  // refused quits leave it in place
  // An event handler's error goes to the application, not back to the sender.
  D->OnGotAMessage = [](TObject*, TTutorixMessageStream*) { throw Exception("handler failed"); };
  std::string Shown;
  // The handler is removed again afterwards so it cannot catch errors in later tests.
  Application->OnException = [&](TObject*, const std::exception& E) { Shown = E.what(); };
  TCopyData Block{42, 5001, Stamp};
  // The failing handler still gives the sender a result of 0.
  EXPECT_EQ(D->ReceiveCopyData(Block), 0u);
  EXPECT_EQ(Shown, "handler failed");
  Application->OnException = nullptr;
}

TEST_F(DemonTest, APermittedQuitEndsTheComponentAndTheApplication) {
  TkdbDemonClient* D = NewDemon();
  D->SetUseTalvoraServer(false);
  uint32_t Window = D->WindowHandle();
  // The block has a zero stamp followed by flag byte 1, so this quit reports the server as down.
  TCopyData Quit{1, TX_QUIT, std::string(8, '\0') + "\x01"};
  D->ReceiveCopyData(Quit);
  EXPECT_TRUE(D->ServerDown);
  EXPECT_EQ(Owner->ComponentCount(), 1);  // not while the message is being handled
  // Each pass clears the terminated flag before pumping; up to 200 passes give the deferred
  // teardown time to run.
  for (int I = 0; I < 200 && Owner->ComponentCount() > 0; ++I) {
    Application->ResetTerminated();
    Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(Owner->ComponentCount(), 0);
  EXPECT_TRUE(Application->Terminated());
  // The endpoint is gone along with the component.
  EXPECT_FALSE(EndpointAlive(Window));
}

TEST_F(DemonTest, WithoutATimerTheNextMessageEndsAPermittedQuit) {
  TkdbDemonClient* D = NewDemon();
  D->SetUseTalvoraServer(false);
  uint32_t Window = D->WindowHandle();
  // Refuse every further timer: one that never fires fills the last place.
  int MaxTimers = Application->MaxTimers();
  // The timer is far too long to fire during the test; with the cap set to the current count, the
  // demon's next SetTimer is refused.
  int Blocker = Application->SetTimer(1000000, [] {});
  Application->SetMaxTimers(Application->TimerCount());
  TCopyData Quit{1, TX_QUIT, std::string(8, '\0') + "\x01"};
  D->ReceiveCopyData(Quit);
  EXPECT_EQ(Owner->ComponentCount(), 1);
  // Another program's message wakes the hidden window, which then ends.
  std::thread Peer([Window] {
    TEndpoint Other("Peer", "");
    uint32_t Result;
    Other.SendCopyData(Window, 5000, std::string(8, '\0'), Result, 5000);
  });
  for (int I = 0; I < 500 && Owner->ComponentCount() > 0; ++I) {
    Application->ResetTerminated();
    Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
  Peer.join();
  EXPECT_EQ(Owner->ComponentCount(), 0);
  // The blocker timer and the old cap are restored for later tests.
  Application->KillTimer(Blocker);
  Application->SetMaxTimers(MaxTimers);
}

TEST_F(DemonTest, LoadingWithoutTheHostItMustUseFails) {
  TkdbDemonClient* D = NewDemon();
  // A zero handle means the demon has no server.
  D->ServerEntity->Handle = 0;
  try {
    D->Loaded();
    ADD_FAILURE() << "no error";
  } catch (const ETutorix& E) {
    EXPECT_EQ(E.Message(), "Tutor/Ix server application is not running");
  }
  // With handle 0 nothing is sent, so the lookup finds nobody at once instead of waiting for a
  // reply.
  EXPECT_EQ(D->FindClientByTitle("x"), nullptr);  // nothing is sent to handle 0
  EXPECT_THROW(D->ResolveFileName("x"), ETutorix);
}

// XDG_RUNTIME_DIR is changed before the demon is created, since creation is where the endpoint
// would be published.
TEST_F(DemonTest, WithoutAUsableEndpointDirectoryTheProgramRunsWithoutTheLink) {
  // The runtime directory named does not exist: nothing can be published.
  ::setenv("XDG_RUNTIME_DIR", (Env.Root + "/missing").c_str(), 1);
  testing::internal::CaptureStderr();
  auto* D = new TkdbDemonClient(Owner.get());
  D->SetUseTalvoraServer(false);
  D->Loaded();  // no single-instance lock either, and no error
  std::string Said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(D->LinkAvailable());
  EXPECT_EQ(D->WindowHandle(), 0u);
  EXPECT_EQ(D->SelfEntity->Handle, 0u);
  EXPECT_EQ(D->ServerEntity->Handle, 0u);
  EXPECT_EQ(D->SelfEntity->MutexHandle, 0u);
  // Exactly one line of warning is written to stderr.
  EXPECT_EQ(std::count(Said.begin(), Said.end(), '\n'), 1) << Said;
  EXPECT_NE(Said.find("hostlink_tests: warning: Cannot create the directory"), std::string::npos) << Said;
  EXPECT_NE(Said.find("without the host link and without the single-instance rule"), std::string::npos) << Said;
  // A lesson that must use the host says why it cannot.
  auto* Registered = new TkdbDemonClient(Owner.get());
  testing::internal::CaptureStderr();
  EXPECT_THROW(Registered->Loaded(), ETutorix);
  // Its stderr output is captured only to keep it out of the test log.
  testing::internal::GetCapturedStderr();
  ::setenv("XDG_RUNTIME_DIR", Env.RuntimeDir.c_str(), 1);
}

TEST_F(DemonTest, TheGoodbyeToAHostThatDoesNotAnswerIsShort) {
  std::atomic<bool> Release{false};
  TFakeHost Host([&](TEndpoint&, TTutorixMessageStream&) {
    while (!Release) std::this_thread::sleep_for(1ms);
  });
  TkdbDemonClient* D = NewDemon();
  // The ordinary reply timeout of 30 s is not used for the goodbye.
  EXPECT_EQ(D->ReplyTimeout(), 30000);
  auto Start = std::chrono::steady_clock::now();
  delete D;  // sends the unregister message and gives up after ExitReplyTimeout
  auto Took = std::chrono::steady_clock::now() - Start;
  Release = true;
  // The deletion must take about ExitReplyTimeout: no more than 50 ms less, and less than 500 ms
  // more.
  EXPECT_GE(Took, std::chrono::milliseconds(ExitReplyTimeout - 50));
  EXPECT_LT(Took, std::chrono::milliseconds(ExitReplyTimeout + 500));
}

TEST_F(DemonTest, WindowsStayPaintedWhileARequestWaitsAndInputWaitsItsTurn) {
  // Each message holds the host for 400 ms, longer than the 300 ms timeout set below, so the
  // request fails.
  TFakeHost Host([](TEndpoint&, TTutorixMessageStream&) { std::this_thread::sleep_for(400ms); });
  auto* Form = new TForm(Owner.get());
  Form->SetClientWidth(120);
  Form->SetClientHeight(80);
  Form->Show();
  Application->ProcessMessages();
  THeadlessWindow* Window = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  ASSERT_TRUE(Window);
  TCanvas* Screen = const_cast<TBitmap&>(Window->Screen()).Canvas();
  // The colour the form itself painted is saved for comparison.
  const TColor Painted = Screen->Pixels(5, 5);
  // The desktop loses the window's contents and asks for them, and a click comes,
  // while the request waits for the host.
  Screen->Brush()->SetColor(clRed);
  // The screen is painted red to stand in for lost window contents.
  Screen->FillRect(Rect(0, 0, 120, 80));
  std::vector<std::string> Log;
  Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("click"); };
  TInputEvent Expose;
  Expose.Kind = ikExpose;
  Expose.Window = Form->NativeWindow()->Id();
  TInputEvent Click = Expose;
  Click.Kind = ikMouseDown;
  Click.X = Click.Y = 20;
  // The expose is posted before the click; both are queued before the request starts waiting.
  Application->HeadlessSystem()->PostEvent(Expose);
  Application->HeadlessSystem()->PostEvent(Click);

  TkdbDemonClient* D = NewDemon();
  D->SetReplyTimeout(300);
  EXPECT_THROW(D->ResolveFileName("x"), ETutorix);
  // The expose was served inside the wait, repainting the red-filled screen.
  EXPECT_EQ(Screen->Pixels(5, 5), Painted) << "the window got its picture back during the wait";
  EXPECT_TRUE(Log.empty()) << "no handler runs inside the wait";
  // The held-back click is delivered only by the next ProcessMessages call.
  Application->ProcessMessages();
  EXPECT_EQ(Log, std::vector<std::string>{"click"});
}

TEST_F(DemonTest, OversizedParameterListsAreDroppedWithALine) {
  TkdbDemonClient* D = NewDemon();
  D->SetUseTalvoraServer(false);
  int Changes = 0;
  D->OnParamsChange = [&](TObject*) { ++Changes; };
  const std::string Stamp(8, '\0');
  // A list of exactly MaxParamsSize bytes is still accepted.
  TCopyData AtLimit{42, TX_PARAMS, Stamp + std::string(MaxParamsSize, '\n')};
  D->ReceiveCopyData(AtLimit);
  EXPECT_EQ(Changes, 1);
  testing::internal::CaptureStderr();
  // One byte over the limit, 1048577 bytes in all, is dropped without calling OnParamsChange, and
  // a single line naming the sender 42 in hex as 0000002a is written.
  TCopyData Over{42, TX_PARAMS, Stamp + std::string(MaxParamsSize + 1, '\n')};
  D->ReceiveCopyData(Over);
  std::string Said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Said, "hostlink_tests: dropped a parameter list of 1048577 bytes from window 0000002a (at most "
                  "1048576 are taken)\n");
}

} // namespace
} // namespace sumtrace
