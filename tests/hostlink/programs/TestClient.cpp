// A lesson for the host-link tests: a small window with the host link on it, run
// headless. The tests start it as a real program and talk to it line by line.
//
// Settings come from the environment (so that the command line stays the tests'):
//   SUMTRACE_TEST_DEMON   layout lines for the host link ("UseTalvoraServer = True")
//   SUMTRACE_TEST_TITLE   the application title
//   SUMTRACE_TEST_ALLOWQUIT=0   refuse quit messages
//   SUMTRACE_TEST_TIMEOUT  the host link's reply timeout in ms
//
// Output lines: "ready HANDLE CAPTION|CAPTION|...", "params N P1|P2|...",
// "quit SERVERDOWN", "message ID TEXT", answers to commands, "error MESSAGE".
// Commands: paramcount, paramstr N, variable NAME, resolve NAME, request TEXT,
// getfile NAME, findtitle TITLE, findhandle HEX, execute PROGRAM PARAMS WAIT OPTION,
// bench N, exit.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostlink/hostlink.h"
#include "platform/core/LayoutReader.h"
#include "platform/core/StrUtils.h"
#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "tests/hostlink/TestForm.h"

namespace sumtrace {
namespace {

void Say(const std::string& Line) {
  std::fputs((Line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string Env(const char* Name, const std::string& Default = "") {
  const char* V = std::getenv(Name);
  return V ? std::string(V) : Default;
}

std::string Hex(uint32_t V) { return LowerCase(IntToHex(V, 8)); }

std::string Describe(TEntity* E) {
  if (!E) return "none";
  std::string R = Hex(E->Handle) + " " + E->Title() + " " + E->ExeName();
  delete E;
  return R;
}

class TClient {
public:
  TClient() {
    Application->SetTitle(Env("SUMTRACE_TEST_TITLE", "Test Lesson"));
    Form = new TForm(Application);
    Form->Handlers().AddFunction("ParamsChanged", TNotifyEvent([this](TObject*) {
      std::string List;
      for (const std::string& P : Demon->Params.Lines()) List += (List.empty() ? "" : "|") + P;
      Say("params " + std::to_string(Demon->ParamCount()) + " " + List);
    }));
    Form->Handlers().AddFunction("QuitReceived", TOnQuitMsgReceived([](TObject*, bool ServerDown, bool& AllowQuit) {
      AllowQuit = Env("SUMTRACE_TEST_ALLOWQUIT", "1") != "0";
      Say(std::string("quit ") + (ServerDown ? "1" : "0") + (AllowQuit ? " allowed" : " refused"));
    }));
    Form->Handlers().AddFunction("GotAMessage", TGotAMessageEvent([](TObject*, TTutorixMessageStream* M) {
      Say("message " + std::to_string(M->MsgId) + " " + M->DataString());
    }));
    std::string Settings = Env("SUMTRACE_TEST_DEMON") + "\n" +
                           "OnParamsChange = ParamsChanged\nOnQuitMsgReceived = QuitReceived\n"
                           "OnGotAMessage = GotAMessage\n";
    ReadLayout(test::TestFormLayout(Settings), Form, "TestClient");
    Demon = dynamic_cast<TkdbDemonClient*>(Form->FindComponent("CliDemon"));
    if (!Env("SUMTRACE_TEST_TIMEOUT").empty()) Demon->SetReplyTimeout(std::atoi(Env("SUMTRACE_TEST_TIMEOUT").c_str()));
    std::string Captions = Form->Caption();
    for (const char* Name : {"Panel1", "SBReset", "Label1", "SBAddSpectrum"})
      Captions += "|" + static_cast<TControl*>(Form->FindComponent(Name))->Caption();
    Say("ready " + Hex(Demon->WindowHandle()) + " " + Captions);
  }

  void Command(const std::string& Line) {
    std::vector<std::string> W = SplitCommandLine(Line);
    if (W.empty()) return;
    const std::string& C = W[0];
    auto Arg = [&](size_t I) { return I < W.size() ? W[I] : std::string(); };
    if (!Demon) {
      Say("error the host link is gone");
    } else if (C == "paramcount") {
      Say("paramcount " + std::to_string(Demon->ParamCount()));
    } else if (C == "paramstr") {
      Say("paramstr " + Demon->ParamStr(static_cast<int>(StrToInt(Arg(1)))));
    } else if (C == "variable") {
      Say("variable " + Demon->GetVariable(Arg(1)));
    } else if (C == "resolve") {
      Say("resolve " + Demon->ResolveFileName(Arg(1)));
    } else if (C == "request") {
      Say("request " + Demon->RequestString(Arg(1)));
    } else if (C == "getfile") {
      std::unique_ptr<TMemoryStream> F(Demon->GetFile(Arg(1)));
      Say(F ? "getfile " + std::to_string(F->Size()) + " " + F->DataString() : std::string("getfile none"));
    } else if (C == "findtitle") {
      Say("found " + Describe(Demon->FindClientByTitle(Arg(1))));
    } else if (C == "findhandle") {
      Say("found " + Describe(Demon->FindClientByHandle(static_cast<uint32_t>(StrToInt("$" + Arg(1))))));
    } else if (C == "execute") {
      Say("execute " + std::to_string(Demon->ExecuteProgram(Arg(1), Arg(2), static_cast<int32_t>(StrToIntDef(Arg(4), 0)),
                                                            Arg(3) == "1")));
    } else if (C == "bench") {
      int N = static_cast<int>(StrToInt(Arg(1)));
      uint64_t Start = GetTickCount64();
      int Good = 0;
      for (int I = 0; I < N; ++I)
        if (Demon->RequestString("ping " + std::to_string(I)) == "ping " + std::to_string(I)) ++Good;
      Say("bench " + std::to_string(Good) + " of " + std::to_string(N) + " in " +
          std::to_string(GetTickCount64() - Start) + " ms");
    } else if (C == "exit") {
      delete Form;  // the host link goes with its form and ends the program
      Form = nullptr;
      Demon = nullptr;
    } else {
      Say("error unknown command " + C);
    }
  }

  TForm* Form = nullptr;
  TkdbDemonClient* Demon = nullptr;
};

} // namespace
} // namespace sumtrace

int main() {
  using namespace sumtrace;
  std::unique_ptr<TClient> Client;
  try {
    Client = std::make_unique<TClient>();
  } catch (const std::exception& E) {
    Say(std::string("error ") + E.what());
    return 3;
  }
  std::string Pending;
  Application->OnException = [](TObject*, const std::exception& E) { Say(std::string("error ") + E.what()); };
  int Watch = Application->AddWatch(0, [&] {
    if (!ReadAvailable(0, Pending)) {
      Application->Terminate();
      return;
    }
    size_t Eol;
    while ((Eol = Pending.find('\n')) != std::string::npos) {
      std::string Line = Pending.substr(0, Eol);
      Pending.erase(0, Eol + 1);
      try {
        Client->Command(Line);
      } catch (const std::exception& E) {
        Say(std::string("error ") + E.what());
      }
    }
  });
  while (Application->HandleMessage()) {
    // A permitted quit message deletes the host link; the form then no longer has it.
    if (Client->Demon && !Client->Form->FindComponent("CliDemon")) Client->Demon = nullptr;
  }
  Application->RemoveWatch(Watch);
  Say("terminated");
  return 0;
}
