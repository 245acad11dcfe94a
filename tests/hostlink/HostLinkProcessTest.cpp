// The host link between real programs: a lesson (the test client) and sumtrace-host.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Stream.h"
#include "platform/core/StrUtils.h"
#include "platform/os/Registry.h"
#include "tests/hostlink/HostLinkHarness.h"

namespace sumtrace {
namespace {

using test::TProgram;
namespace fs = std::filesystem;

// Layout lines handed to each lesson in SUMTRACE_TEST_DEMON: with Registered the lesson insists on
// a host and ends with code 3 when none is found, with Standalone it runs on its own, and
// appending "MultiStart = True" lets several copies run at once.
const std::string Registered = "UseTalvoraServer = True\n";
const std::string Standalone = "UseTalvoraServer = False\n";

// The value must be in place before the lesson starts, as the lesson reads it at startup;
// ASSERT_TRUE here only leaves this helper, so the calling test goes on after a failure that is
// still recorded.
void WriteViewerHandle(const std::string& Value) {
  TRegistry Reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(Reg.OpenKey("\\Software\\Quelt\\talvora\\demon", true));
  Reg.WriteString("ViewerHandle", Value);
}

// The harness gives each test a fresh scratch environment, so registry values and endpoints never
// carry over between tests.
class HostLink : public test::HostLinkHarness {};

TEST_F(HostLink, ServerHandleParameterFindsTheHostAndLeavesTheParameters) {
  // With --no-registry the host publishes no registry value, so in these cases only the
  // /serverhandle parameter can lead the lesson to it.
  auto Host = StartHost({"--suffix", "ABC", "--no-registry"});
  struct TCase {
    const char* Param;
    bool Connects;
    const char* ParamCount;
  } Cases[] = {
      {"/serverhandle=ABC", true, "paramcount 1"},   // dropped from the parameters
      {"/ServerHandle=ABC", true, "paramcount 2"},   // found too, but kept
      {"/serverhandle=abc", true, "paramcount 1"},
      {"/serverhandle=XYZ", false, ""},
  };
  // The lower-case key is removed from the parameters (paramcount 1, only "first" left), the
  // mixed-case key still finds the host but stays as a parameter, and the value matches the suffix
  // whatever its case.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Param);
    auto Lesson = StartLesson(Registered, {"first", C.Param});
    // The first line is either "ready <8 hex digits> ..." or the error, so substr(6, 8) below is
    // the lesson's handle.
    std::string Line = Lesson->Next();
    if (!C.Connects) {
      EXPECT_EQ(Line, "error Tutor/Ix server application is not running");
      EXPECT_EQ(Lesson->ExitCode(), 3);
      continue;
    }
    ASSERT_EQ(Line.rfind("ready ", 0), 0u) << Line;
    EXPECT_TRUE(Host->Expect("registered " + Line.substr(6, 8) + " Test Lesson"));
    EXPECT_EQ(Lesson->Ask("paramcount"), C.ParamCount);
    EXPECT_EQ(Lesson->Ask("paramstr 1"), "paramstr first");
    // A clean exit unregisters from the host before the process ends, which the host reports as
    // "unregistered <handle>".
    Lesson->Send("exit");
    EXPECT_TRUE(Host->Expect("unregistered " + Line.substr(6, 8)));
    EXPECT_EQ(Lesson->ExitCode(), 0);
  }
}

// The registry value is consulted first: "00000000" and an empty string count as absent so the
// parameter decides, "ABC" connects with no parameter, and "zzz" overrides a good parameter and
// fails.
TEST_F(HostLink, RegistryValueNamesTheHostUnlessItIsZeros) {
  auto Host = StartHost({"--suffix", "abc", "--no-registry"});
  struct TCase {
    const char* Registry;
    const char* Param;
    bool Connects;
  } Cases[] = {
      {"00000000", "/serverhandle=abc", true},  // zeros count as absent
      {"", "/serverhandle=abc", true},
      {"ABC", "", true},                         // the registry value alone
      {"zzz", "/serverhandle=abc", false},       // the registry value wins
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Registry) + " " + C.Param);
    WriteViewerHandle(C.Registry);
    auto Lesson = StartLesson(Registered, {C.Param});
    std::string Line = Lesson->Next();
    if (C.Connects) {
      EXPECT_EQ(Line.rfind("ready ", 0), 0u) << Line;
      Lesson->Send("exit");
      EXPECT_EQ(Lesson->ExitCode(), 0);
    } else {
      // A lesson that failed to connect is not waited for here; the TProgram destructor terminates
      // it if it is still running.
      EXPECT_EQ(Line, "error Tutor/Ix server application is not running");
    }
  }
}

TEST_F(HostLink, ParamStrOutOfRangeRaisesWithTheIndex) {
  auto Lesson = StartLesson(Standalone + "MultiStart = True\n", {"a", "b"});
  ASSERT_TRUE(Lesson->Expect("ready"));
  // ParamStr(0) is the program's own path, so the valid indices run from 0 to the parameter count
  // (2 here); 3 and -1 are both rejected with the index in the message.
  EXPECT_EQ(Lesson->Ask("paramstr 0"), std::string("paramstr ") + SUMTRACE_TEST_CLIENT_PROGRAM);
  EXPECT_EQ(Lesson->Ask("paramstr 2"), "paramstr b");
  EXPECT_EQ(Lesson->Ask("paramstr 3"), "error Illegal \"ParamStr\" parameter: 3");
  EXPECT_EQ(Lesson->Ask("paramstr -1"), "error Illegal \"ParamStr\" parameter: -1");
  // Without a host, the home directory is the program's, with a separator at the end.
  std::string Home = Lesson->Ask("variable TalvoraHomeDir");
  EXPECT_EQ(Home, "variable " + ExtractFilePath(SUMTRACE_TEST_CLIENT_PROGRAM));
  EXPECT_EQ(Home.back(), '/');
  EXPECT_EQ(Lesson->Ask("variable TalvoraWorkArea"), Home);
  // Variable names are matched case for case, and an unknown name answers with an empty value
  // rather than an error.
  EXPECT_EQ(Lesson->Ask("variable talvorahomedir"), "variable ");  // names compare exactly
}

TEST_F(HostLink, SecondStartHandsItsParametersToTheFirstThroughTheHost) {
  // Started without --no-registry, so lessons given no /serverhandle parameter still reach this
  // host through its registry value.
  auto Host = StartHost({"--suffix", "7"});
  auto First = StartLesson(Registered, {"one"});
  ASSERT_TRUE(First->Expect("ready"));
  ASSERT_TRUE(Host->Expect("registered"));
  auto Second = StartLesson(Registered, {"two", "three"});
  EXPECT_EQ(Second->ExitCode(), 0);
  // The second start ends with code 0 without ever printing "ready"; the 100 ms read confirms no
  // late line follows.
  EXPECT_TRUE(Second->Seen.empty() && Second->Next(100).empty()) << "the second start never gets going";
  std::string Params;
  ASSERT_TRUE(First->Expect("params", &Params));
  // Parameters arrive as a count followed by ParamStr(0) and the rest joined with "|", e.g.
  // "params 2 <program>|two|three".
  EXPECT_EQ(Params, std::string("params 2 ") + SUMTRACE_TEST_CLIENT_PROGRAM + "|two|three");
  EXPECT_EQ(First->Ask("paramstr 2"), "paramstr three");
  // The second start said goodbye to the host; the first is still registered.
  EXPECT_TRUE(Host->Expect("unregistered"));
  // "client " is 7 characters plus 8 hex digits, so the first 15 characters identify the remaining
  // client.
  EXPECT_EQ(Host->Ask("clients").substr(0, 15), "client " + First->Seen[0].substr(6, 8));
}

// Without a host the single-instance rule still holds, but the second start has nobody to pass its
// parameters to and simply ends.
TEST_F(HostLink, SecondStartWithoutAHostEndsWithoutHandingAnythingOver) {
  auto First = StartLesson(Standalone, {"one"});
  ASSERT_TRUE(First->Expect("ready"));
  auto Second = StartLesson(Standalone, {"two"});
  EXPECT_EQ(Second->ExitCode(), 0);
  EXPECT_TRUE(Second->Next(100).empty());
  // The first is undisturbed: its next line answers the command, no "params" came.
  EXPECT_EQ(First->Ask("paramcount"), "paramcount 1");
  // With MultiStart a second instance runs beside the first.
  auto Third = StartLesson(Standalone + "MultiStart = True\n", {"three"});
  EXPECT_TRUE(Third->Expect("ready"));
}

// Three outcomes: server-down flag 0 and allowed, the lesson unregisters and ends; flag 1, it ends
// without saying goodbye; refused, it keeps running.
TEST_F(HostLink, QuitMessagesEndTheLessonUnlessRefused) {
  auto Host = StartHost({"--suffix", "q"});
  struct TCase {
    const char* ServerDown;
    bool Allow;
    bool Unregisters;
  } Cases[] = {{"0", true, true}, {"1", true, false}, {"0", false, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string("server down ") + C.ServerDown + (C.Allow ? " allowed" : " refused"));
    auto Lesson = StartLesson(Registered + "MultiStart = True\n", {},
                              SUMTRACE_TEST_CLIENT_PROGRAM, {{"SUMTRACE_TEST_ALLOWQUIT", C.Allow ? "1" : "0"}});
    std::string Ready;
    ASSERT_TRUE(Lesson->Expect("ready", &Ready));
    std::string Handle = Ready.substr(6, 8);
    ASSERT_TRUE(Host->Expect("registered " + Handle));
    Host->Send("quit " + Handle + " " + C.ServerDown);
    ASSERT_TRUE(Host->Expect("ok quit"));
    EXPECT_EQ(Lesson->Next(), std::string("quit ") + C.ServerDown + (C.Allow ? " allowed" : " refused"));
    if (!C.Allow) {
      EXPECT_EQ(Lesson->Ask("paramcount"), "paramcount 0");  // still running
      Lesson->Send("exit");
      EXPECT_EQ(Lesson->ExitCode(), 0);
      EXPECT_TRUE(Host->Expect("unregistered " + Handle));
      continue;
    }
    EXPECT_EQ(Lesson->Next(), "terminated");
    EXPECT_EQ(Lesson->ExitCode(), 0);
    // Whether the lesson said goodbye shows in the host's list of clients.
    std::string List = Host->Ask("clients");
    if (C.Unregisters) {
      EXPECT_EQ(List, "unregistered " + Handle);
      EXPECT_EQ(Host->Next(), "ok 0 clients");
    } else {
      EXPECT_EQ(List, "client " + Handle + " Test Lesson " + SUMTRACE_TEST_CLIENT_PROGRAM);
      EXPECT_EQ(Host->Next(), "ok 1 clients");
      // The lesson that ended without unregistering stays in this host's list, so the host is
      // replaced before the next case, which expects an empty list.
      Host->Ask("exit");
      // The old host withdraws its registry value as it ends: only then may the new
      // one publish the same suffix.
      EXPECT_EQ(Host->ExitCode(), 0);
      Host = StartHost({"--suffix", "q"});  // a fresh host forgets the departed lesson
    }
  }
}

TEST_F(HostLink, EveryRequestIsAnswered) {
  // The served directory and a file outside it let the cases check that getfile reaches only files
  // under Serve.
  std::string Serve = Env.Root + "/served";
  fs::create_directories(Serve + "/sub");
  WriteFileAtomically(Serve + "/sub/data.txt", "file content");
  WriteFileAtomically(Env.Root + "/secret.txt", "outside");
  auto Host = StartHost({"--suffix", "r", "--serve", Serve, "--var", "Colour=blue", "--string", "name=Sumtrace"});
  auto Lesson = StartLesson(Registered + "MultiStart = True\n", {});
  auto Other = StartLesson(Registered + "MultiStart = True\n", {}, SUMTRACE_TEST_CLIENT_PROGRAM,
                           {{"SUMTRACE_TEST_TITLE", "Other Lesson"}});
  std::string Ready, OtherReady;
  ASSERT_TRUE(Lesson->Expect("ready", &Ready));
  ASSERT_TRUE(Other->Expect("ready", &OtherReady));
  std::string OtherHandle = OtherReady.substr(6, 8);
  const std::string Program = SUMTRACE_TEST_CLIENT_PROGRAM;

  struct TCase {
    std::string Command;
    std::string Answer;
  } Cases[] = {
      {"variable TalvoraHomeDir", "variable " + Serve + "/"},
      {"variable Colour", "variable blue"},
      {"variable Unknown", "variable "},
      {"resolve /somewhere/else/lesson", "resolve " + Serve + "/lesson"},
      {"request NAME", "request Sumtrace"},
      {"request anything", "request anything"},
      {"getfile sub/data.txt", "getfile 12 file content"},
      {"getfile " + Serve + "/sub/data.txt", "getfile 12 file content"},
      {"getfile missing.txt", "getfile none"},
      {"getfile ../secret.txt", "getfile none"},
      {"getfile " + Env.Root + "/secret.txt", "getfile none"},
      {"findtitle \"Other Lesson\"", "found " + OtherHandle + " Other Lesson " + Program},
      {"findtitle \"Test Lesson\"", "found none"},  // never the asker itself
      {"findhandle " + OtherHandle, "found " + OtherHandle + " Other Lesson " + Program},
      {"findhandle 00000001", "found none"},
      {"execute /bin/sh \"-c \\\"exit 5\\\"\" 1 0", "execute 5"},
      {"execute /no/such/program \"\" 0 0", "error Could not execute \"/no/such/program.\""},
  };
  // Each command is answered by exactly one line, so Ask pairs every command with its answer in
  // order.
  for (const TCase& C : Cases) EXPECT_EQ(Lesson->Ask(C.Command), C.Answer) << C.Command;

  // Without waiting, the program's id comes back.
  std::string Started = Lesson->Ask("execute /bin/true \"\" 0 0");
  // substr(8) skips "execute "; without waiting the answer is the started process id, which must
  // be positive.
  EXPECT_GT(StrToIntDef(Started.substr(8), 0), 0) << Started;

  // A message of any other number reaches the lesson's OnGotAMessage.
  Host->Send("send " + OtherHandle + " 5000 hello");
  EXPECT_EQ(Other->Next(), "message 5000 hello");
}

// With MultiStart the lesson needs no single-instance check and goes straight to the bench
// command.
TEST_F(HostLink, TenThousandRequestsRoundTripWithoutLoss) {
  auto Host = StartHost({"--suffix", "b"});
  auto Lesson = StartLesson(Registered + "MultiStart = True\n", {});
  ASSERT_TRUE(Lesson->Expect("ready"));
  std::string Result = Lesson->Ask("bench 10000", 120000);
  ASSERT_EQ(Result.rfind("bench 10000 of 10000 in ", 0), 0u) << Result;
  // "bench 10000 of 10000 in " is 24 characters, so the number up to " ms" is the elapsed time;
  // max with 1 avoids dividing by zero, and e.g. 500 ms gives 20000 requests per second.
  long Ms = std::max(1L, static_cast<long>(StrToInt(Result.substr(24, Result.find(" ms") - 24))));
  RecordProperty("RequestsPerSecond", static_cast<int>(10000 * 1000 / Ms));
  std::printf("10000 requests in %ld ms: %ld requests per second\n", Ms, 10000 * 1000 / Ms);
}

TEST_F(HostLink, TranslationFileBesideTheProgramTranslatesTheWindow) {
  // The lesson under another name, with the German file beside it.
  std::string Dir = Env.Root + "/lesson";
  fs::create_directories(Dir);
  // The copy is named "lesson" so the translation file beside it, "lesson.itl", matches the
  // program's base name.
  fs::copy_file(SUMTRACE_TEST_CLIENT_PROGRAM, Dir + "/lesson");
  fs::copy_file(std::string(SUMTRACE_SOURCE_DIR) + "/app/sumtrace.de.itl", Dir + "/lesson.itl");
  auto Lesson = StartLesson(Standalone, {}, Dir + "/lesson");
  std::string Ready;
  ASSERT_TRUE(Lesson->Expect("ready", &Ready));
  // substr(15) skips "ready ", the 8-digit handle and a space, leaving the window captions joined
  // with "|".
  EXPECT_EQ(Ready.substr(15),
            "Akkumulation von Spektren|Beenden|Zum Anfang|S/R-Verh\xE4ltnis|Spektrum addieren");
  // Without a file the prefix simply goes.
  fs::remove(Dir + "/lesson.itl");
  Lesson->Send("exit");
  EXPECT_EQ(Lesson->ExitCode(), 0);
  // The same copy started again after the file is removed must show the untranslated English
  // captions.
  auto Bare = StartLesson(Standalone, {}, Dir + "/lesson");
  ASSERT_TRUE(Bare->Expect("ready", &Ready));
  EXPECT_EQ(Ready.substr(15), "Spectrum accumulation|Exit|Reset|Signal/Noise Ratio|Add Spectrum");
}

TEST_F(HostLink, DictionaryComesFromTheHostWhenRegistered) {
  std::string Serve = Env.Root + "/served";
  fs::create_directories(Serve);
  // Only the captions named in the served file change; every caption it does not name stays in
  // English.
  WriteFileAtomically(Serve + "/hostlink_test_client.itl", "[exit]=Quit now|$$[add spectrum]=More|$$");
  auto Host = StartHost({"--suffix", "d", "--serve", Serve});
  auto Lesson = StartLesson(Registered, {});
  std::string Ready;
  ASSERT_TRUE(Lesson->Expect("ready", &Ready));
  EXPECT_EQ(Ready.substr(15), "Spectrum accumulation|Quit now|Reset|Signal/Noise Ratio|More");
}

} // namespace
} // namespace sumtrace
