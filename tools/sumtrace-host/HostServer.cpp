/*
 * Serves a folder and answers lesson clients over a copy-data endpoint, and also takes text
 * commands from a descriptor. Run is the single wait loop over the endpoint, an optional signal
 * descriptor, the command descriptor and each child still running. Incoming blocks go through
 * Receive to Answer, which updates FClients, spawns entries in FChildren, and replies through
 * SendReply with the request's time stamp. Command lines go to Command, which pushes messages to
 * clients through SendMessage. When asked, the constructor publishes the suffix in the registry,
 * and the destructor withdraws it.
 */
#include "tools/sumtrace-host/HostServer.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/StrUtils.h"
#include "platform/core/Strings.h"
#include "platform/os/Registry.h"

namespace sumtrace {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Eight zero-padded lower-case hex digits, for example 42 → "0000002a".
std::string Hex(uint32_t V) { return LowerCase(IntToHex(V, 8)); }

// A linear scan, so a key is matched whatever its case; the first match in map order wins.
const std::string* FindIgnoringCase(const std::map<std::string, std::string>& Map, const std::string& Key) {
  for (const auto& [K, V] : Map)
    if (SameText(K, Key)) return &V;
  return nullptr;
}

} // namespace

// The endpoint's class and title both end in the suffix, so several hosts can run side by side.
// The root is made absolute and canonical so that ServedPath can compare it by prefix.
THostServer::THostServer(THostOptions Options, TPrintEvent Print)
    : FOptions(std::move(Options)),
      FPrint(std::move(Print)),
      FRoot(fs::weakly_canonical(fs::absolute(FOptions.ServeDir)).string()),
      FEndpoint(TutorixServerWindowClass + FOptions.Suffix, TutorixServerWindowTitle + FOptions.Suffix) {
  while (FRoot.size() > 1 && FRoot.back() == '/') FRoot.pop_back();
  // Every block the endpoint takes is handed to Receive, whose return value is the block's result.
  FEndpoint.OnReceive = [this](TCopyData& Block) { return Receive(Block); };
  // A failure to write the registry is only reported, and the host still starts.
  if (FOptions.WriteRegistry) {
    try {
      TRegistry Reg(HKEY_LOCAL_MACHINE);
      if (Reg.OpenKey(TutorixRegistryKey, true)) {
        Reg.WriteString(TutorixRegistryValue, FOptions.Suffix);
        FRegistryWritten = true;
      }
    } catch (const Exception& E) {
      Print("warning the registry value could not be written (" + E.Message() +
            "); start lessons with /serverhandle=" + FOptions.Suffix);
    }
  }
  this->Print("ready handle=" + Hex(Handle()) + " suffix=" + FOptions.Suffix);
}

// Any registry error here is swallowed, so destruction never throws.
THostServer::~THostServer() {
  // Set only when the constructor published the suffix, so a host that never published removes
  // nothing.
  if (!FRegistryWritten) return;
  try {
    // Withdraw the suffix unless another host has published its own since.
    TRegistry Reg(HKEY_LOCAL_MACHINE);
    if (Reg.OpenKey(TutorixRegistryKey, false) && Reg.ReadString(TutorixRegistryValue) == FOptions.Suffix)
      Reg.DeleteValue(TutorixRegistryValue);
  } catch (const Exception&) {
  }
}

// Each round rebuilds the descriptor list: index 0 is the endpoint, then the signal descriptor
// (index 1 if present), then the command descriptor, then one entry per child that has not ended.
// With no signal descriptor, for example, CommandIndex is 1 and the first child sits at 2.
void THostServer::Run(int CommandFd, int SignalFd) {
  std::string Pending;
  // A negative CommandFd means there are no commands at all.
  bool CommandsOpen = CommandFd >= 0;
  for (;;) {
    std::vector<int> Fds{FEndpoint.WaitHandle()};
    if (SignalFd >= 0) Fds.push_back(SignalFd);
    size_t CommandIndex = Fds.size();
    if (CommandsOpen) Fds.push_back(CommandFd);
    std::vector<TChild*> Watched;
    for (TChild& C : FChildren)
      if (!C.Ended) {
        Watched.push_back(&C);
        Fds.push_back(C.Process->WaitHandle());
      }
    // Watched[k] belongs to Fds[ChildBase + k], which maps a ready index back to its child.
    size_t ChildBase = Fds.size() - Watched.size();
    std::vector<size_t> Ready = WaitReadable(Fds, 500);
    for (size_t I : Ready) {
      if (I == 0) {
        FEndpoint.ProcessIncoming();
      } else if (SignalFd >= 0 && I == 1) {
        Print("ok terminating");
        return;
      } else if (CommandsOpen && I == CommandIndex) {
        // Only complete lines are run. A partial line stays in Pending until its newline arrives.
        if (!ReadAvailable(CommandFd, Pending)) CommandsOpen = false;  // no more commands; keep serving
        size_t Eol;
        while ((Eol = Pending.find('\n')) != std::string::npos) {
          std::string Line = Pending.substr(0, Eol);
          Pending.erase(0, Eol + 1);
          // Command returns false only for exit or quit-host, which ends Run.
          if (!Command(Line)) return;
        }
      } else if (I >= ChildBase) {
        TChild* C = Watched[I - ChildBase];
        C->Ended = true;
        C->EndedAt = Clock::now();
      }
    }
    // Runs after every wait, so kept exit codes expire even when nothing happens.
    CheckChildren();
  }
}

void THostServer::CheckChildren() {
  // With KeepExitCodeMs 5000, for example, a waited-for program stays listed until 5 s after its
  // end was seen.
  auto Keep = std::chrono::milliseconds(FOptions.KeepExitCodeMs);
  for (auto It = FChildren.begin(); It != FChildren.end();) {
    // A program nobody waits for is collected at once; one a lesson waits for stays
    // uncollected for a while, so that the lesson can read its exit code.
    if (It->Ended && (!It->KeepExitCode || Clock::now() - It->EndedAt > Keep)) {
      It->Process->Reap();
      It = FChildren.erase(It);
    } else {
      ++It;
    }
  }
}

// Always returns 0. A block that does not decode, or a message that throws while it is answered,
// is only reported.
uint32_t THostServer::Receive(TCopyData& Block) {
  const size_t Size = Block.Data.size();
  auto Request = TTutorixMessageStream::DecodeBlock(nullptr, Block);
  std::string().swap(Block.Data);  // the request holds its own copy
  if (!Request) {
    Print("dropped a block of " + std::to_string(Size) + " bytes from " + Hex(Block.Sender));
    return 0;
  }
  if (FOptions.Verbose)
    Print("request " + std::to_string(Request->MsgId) + " from " + Hex(Block.Sender) + " (" +
          std::to_string(Request->Size()) + " bytes)");
  try {
    Answer(*Request);
  } catch (const ETutorix& E) {
    Print("dropped message " + std::to_string(Request->MsgId) + " from " + Hex(Block.Sender) + ": " + E.Message());
  }
  return 0;
}

void THostServer::Answer(TTutorixMessageStream& Request) {
  // The sender's handle, which is where the reply goes and which title searches exclude.
  const uint32_t From = Request.Entity->Handle;
  TMemoryStream Reply;
  switch (Request.MsgId) {
    // Registering a handle again replaces its earlier entry and moves it to the end. Register and
    // unregister get no reply.
    case TX_REGISTER: {
      auto E = std::make_unique<TEntity>(nullptr);
      E->ReadFrom(Request);
      FClients.erase(std::remove_if(FClients.begin(), FClients.end(),
                                    [&](const auto& C) { return C->Handle == E->Handle; }),
                     FClients.end());
      Print("registered " + Hex(E->Handle) + " " + E->Title());
      FClients.push_back(std::move(E));
      return;
    }
    case TX_UNREGISTER: {
      TEntity E(nullptr);
      E.ReadFrom(Request);
      FClients.erase(std::remove_if(FClients.begin(), FClients.end(),
                                    [&](const auto& C) { return C->Handle == E.Handle; }),
                     FClients.end());
      Print("unregistered " + Hex(E.Handle));
      return;
    }
    // An unknown kind or no match gives an empty reply.
    case TX_FINDCLIENT: {
      uint8_t Kind = ReadByte(Request);
      TEntity* Found = nullptr;
      if (Kind == TX_FIND_BY_HANDLE)
        Found = FindRegistered(static_cast<uint32_t>(ReadInt32(Request)));
      else if (Kind == TX_FIND_BY_TITLE)
        Found = FindRegisteredByTitle(Request.ReadString(), From);  // never the asker itself
      if (Found) Found->WriteTo(Reply);
      break;
    }
    case TX_EXECUTE: {
      std::string Program = Request.ReadString();
      std::string Parameters = Request.ReadString();
      bool Wait = ReadByte(Request) != 0;
      int32_t Option = ReadInt32(Request);
      WriteInt32(Reply, static_cast<int32_t>(Execute(Program, Parameters, Wait, Option)));
      break;
    }
    // A path outside the root, an unreadable file, or a file too large for one block all answer
    // byte 0 with no data. Otherwise the answer is byte 1 followed by the file's bytes.
    case TX_GETFILE: {
      std::string Path = ServedPath(Request.ReadString());
      std::string Data;
      bool Found = false;
      if (!Path.empty() && FileExists(Path)) {
        try {
          Data = ReadFileToString(Path);
          Found = Data.size() + 9 <= MaxCopyDataSize;
        } catch (const Exception&) {
        }
      }
      WriteByte(Reply, Found ? 1 : 0);
      if (Found) Reply.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
      break;
    }
    case TX_RESOLVEFILENAME:
      // A lesson's file is looked for by its name in the served folder.
      WriteTxString(Reply, FRoot + "/" + ExtractFileName(Request.ReadString()));
      break;
    // Text without a configured replacement comes back unchanged.
    case TX_REQUESTSTRING: {
      std::string Text = Request.ReadString();
      const std::string* Known = FindIgnoringCase(FOptions.Strings, Text);
      WriteTxString(Reply, Known ? *Known : Text);
      break;
    }
    case TX_GETVARIABLE:
      WriteTxString(Reply, Variable(Request.ReadString()));
      break;
    // Unknown messages are only reported and get no reply.
    default:
      Print("message " + std::to_string(Request.MsgId) + " from " + Hex(From) + " (" +
            std::to_string(Request.Size()) + " bytes)");
      return;
  }
  SendReply(Request, Reply);
}

// The payload is copied into a reply message addressed to the requester. A reply that is not
// delivered is only reported, never retried.
void THostServer::SendReply(const TTutorixMessageStream& Request, TMemoryStream& Payload) {
  TTutorixMessageStream Reply(nullptr, TX_REPLY);
  Reply.TimeStamp = Request.TimeStamp;  // pairs the reply with its request
  if (Payload.Size() > 0) Reply.WriteBuffer(Payload.Memory(), Payload.Size());
  uint32_t Result = 0;
  TSendStatus S = FEndpoint.SendCopyData(Request.Entity->Handle, TX_REPLY, Reply.EncodeBlock(), Result,
                                         FOptions.SendTimeoutMs);
  if (S != ssDelivered) Print("warning the reply to " + Hex(Request.Entity->Handle) + " was not taken");
}

// Returns true only when the message was delivered. Why is set only for the failure statuses
// listed below.
bool THostServer::SendMessage(uint32_t To, uint32_t MsgId, TMemoryStream& Payload, std::string& Why) {
  TTutorixMessageStream M(nullptr, MsgId);
  M.TimeStamp = CurrentTimeStamp();
  if (Payload.Size() > 0) M.WriteBuffer(Payload.Memory(), Payload.Size());
  uint32_t Result = 0;
  switch (FEndpoint.SendCopyData(To, MsgId, M.EncodeBlock(), Result, FOptions.SendTimeoutMs)) {
    case ssDelivered:
      return true;
    case ssNoReceiver:
      Why = "no such client";
      break;
    case ssRefused:
      Why = "the client belongs to another user";
      break;
    case ssTimeout:
      Why = "the client did not answer in time";
      break;
    case ssBroken:
      Why = "the client closed the connection";
      break;
    case ssNotReading:
      Why = "the client has not read an earlier message";
      break;
  }
  return false;
}

// Handle 0 never matches, since ResolveClient uses 0 for "no client".
TEntity* THostServer::FindRegistered(uint32_t Handle) {
  for (auto& C : FClients)
    if (C->Handle == Handle && Handle != 0) return C.get();
  return nullptr;
}

TEntity* THostServer::FindRegisteredByTitle(const std::string& Title, uint32_t Except) {
  // Clients that ended without saying goodbye are forgotten on the way.
  FClients.erase(std::remove_if(FClients.begin(), FClients.end(), [](const auto& C) { return !C->IsAlive(); }),
                 FClients.end());
  // Clients are kept in registration order, so the earliest matching title other than Except wins.
  for (auto& C : FClients)
    if (C->Handle != Except && SameText(C->Title(), Title)) return C.get();
  return nullptr;
}

// A word of exactly eight hex digits, with or without "0x", is taken as a handle even if no client
// has it; "0x0000002a" gives 42. Any other word is matched against titles whatever its case, and 0
// means nothing matched.
uint32_t THostServer::ResolveClient(const std::string& Word) {
  int64_t V = 0;
  std::string W = Word.rfind("0x", 0) == 0 ? Word.substr(2) : Word;
  if (W.size() == 8 && TryStrToInt("$" + W, V) && V != 0) return static_cast<uint32_t>(V);
  for (auto& C : FClients)
    if (SameText(C->Title(), Word)) return C->Handle;
  return 0;
}

// Relative names are taken from the root. An empty result means refused: an empty name, a path
// that cannot be resolved, or one outside the root. The root itself is refused too, because Full
// must be longer than FRoot.
std::string THostServer::ServedPath(const std::string& Name) const {
  if (Name.empty()) return {};
  fs::path P(Name);
  if (P.is_relative()) P = fs::path(FRoot) / P;
  std::error_code Ec;
  std::string Full = fs::weakly_canonical(P, Ec).string();
  if (Ec) return {};
  // Only what lies inside the served folder is handed out.
  if (Full.size() <= FRoot.size() || Full.compare(0, FRoot.size(), FRoot) != 0 ||
      (FRoot != "/" && Full[FRoot.size()] != '/'))
    return {};
  return Full;
}

// Returns the new process id, or 0 when the spawn throws. Children started with Wait keep their
// exit code for KeepExitCodeMs after they end.
uint32_t THostServer::Execute(const std::string& Program, const std::string& Parameters, bool Wait, int32_t Option) {
  // The option is the window state a lesson asks for: 0 (hidden) runs the program
  // without its standard input and output, any other value with the host's.
  TSpawnOptions O;
  O.DiscardOutput = Option == 0;
  try {
    auto P = TProcess::Spawn(Program, SplitCommandLine(Parameters), O);
    uint32_t Pid = static_cast<uint32_t>(P->Pid());
    Print("started " + std::to_string(Pid) + " " + Program + (Wait ? " (waited for)" : ""));
    TChild C;
    C.Process = std::move(P);
    C.KeepExitCode = Wait;
    FChildren.push_back(std::move(C));
    return Pid;
  } catch (const Exception& E) {
    Print("warning " + E.Message());
    return 0;
  }
}

std::string THostServer::Variable(const std::string& Name) const {
  if (const std::string* V = FindIgnoringCase(FOptions.Variables, Name)) return *V;
  // Always ends in a slash: "/srv/lessons" → "/srv/lessons/", and "/" stays "/".
  if (Name == "TalvoraHomeDir" || Name == "TalvoraWorkArea") return FRoot == "/" ? FRoot : FRoot + "/";
  return {};
}

// Returns true to keep serving. Every outcome prints a line starting "ok" or "error", except for
// empty lines.
bool THostServer::Command(const std::string& Line) {
  std::vector<std::string> Words = SplitCommandLine(Line);
  if (Words.empty()) return true;
  const std::string Verb = LowerCase(Words[0]);
  if (Verb == "exit" || Verb == "quit-host") {
    Print("ok exiting");
    return false;
  }
  if (Verb == "clients") {
    for (auto& C : FClients) Print("client " + Hex(C->Handle) + " " + C->Title() + " " + C->ExeName());
    Print("ok " + std::to_string(FClients.size()) + " clients");
    return true;
  }
  if ((Verb == "quit" || Verb == "params" || Verb == "send") && Words.size() >= 2) {
    uint32_t To = ResolveClient(Words[1]);
    if (To == 0) {
      Print("error no client " + Words[1]);
      return true;
    }
    TMemoryStream Payload;
    uint32_t MsgId = 0;
    if (Verb == "quit") {
      MsgId = TX_QUIT;
      // Byte 1 when a third word is given and is not "0"; otherwise byte 0.
      WriteByte(Payload, Words.size() >= 3 && Words[2] != "0" ? 1 : 0);
    } else if (Verb == "params") {
      // The lesson's program path stays the first line; the words follow.
      MsgId = TX_PARAMS;
      TEntity* Known = FindRegistered(To);
      // An unregistered target still gets an empty first line.
      std::string Text = (Known ? Known->ExeName() : std::string()) + "\r\n";
      for (size_t I = 2; I < Words.size(); ++I) Text += Words[I] + "\r\n";
      Payload.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
    } else {
      int64_t Id = 0;
      if (Words.size() < 3 || !TryStrToInt(Words[2], Id)) {
        Print("error usage: send CLIENT MSGID [TEXT]");
        return true;
      }
      MsgId = static_cast<uint32_t>(Id);
      // Only the fourth word is sent as text; any words after it are not included.
      std::string Text = Words.size() >= 4 ? Words[3] : std::string();
      Payload.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
    }
    std::string Why;
    if (SendMessage(To, MsgId, Payload, Why))
      Print("ok " + Verb + " " + Hex(To));
    else
      Print("error " + Verb + " " + Hex(To) + ": " + Why);
    return true;
  }
  Print("error unknown command: " + Line);
  return true;
}

} // namespace sumtrace
