#include "hostlink/TalvoraDemon.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "hostlink/TranslationFile.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/StrUtils.h"
#include "platform/os/Endpoint.h"
#include "platform/os/NamedLock.h"
#include "platform/os/OSError.h"
#include "platform/os/Process.h"
#include "platform/os/ProgramPath.h"
#include "platform/ui/Application.h"
#include "widgets/TextHelpers.h"

namespace sumtrace {

namespace {

// Replies nobody collects (late ones, or ones sent unasked) are kept only this many.
constexpr size_t MaxPendingReplies = 64;
constexpr int64_t MsPerDay = 86400000;

std::string Hex(uint32_t V) { return LowerCase(IntToHex(V, 8)); }

// The application's title, or the program's name when it has none, as the classic
// platform gives it.
std::string ApplicationTitle() {
  if (!Application->Title().empty()) return Application->Title();
  std::string Name = ExtractFileName(Application->ExeName());
  size_t Dot = Name.rfind('.');
  return Dot == std::string::npos || Dot == 0 ? Name : Name.substr(0, Dot);
}

} // namespace

std::string FindServerSuffix(const std::vector<std::string>& CommandLine) {
  std::string Suffix = ReadRegistryString(HKEY_LOCAL_MACHINE, TutorixRegistryKey, TutorixRegistryValue);
  if (Suffix == "00000000" || Suffix.empty()) {
    Suffix.clear();
    const std::string Switch = "/serverhandle=";
    for (size_t I = 1; I < CommandLine.size(); ++I) {
      std::string P = LowerCase(CommandLine[I]);
      if (P.compare(0, Switch.size(), Switch) == 0) Suffix = P.substr(Switch.size());
    }
  }
  return Suffix;
}

void TTutorixMessageStream::SendTo(TEntity* To, TTutorixMessageStream* Reply) {
  if (!Demon) throw ETutorix("The message has no host link to send it");
  Demon->Send(To, this, Reply);
}

// ---------------------------------------------------------------- TkdbCustomDemon

const TClassInfo& TkdbCustomDemon::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TkdbCustomDemon>("TkdbCustomDemon", &TComponent::StaticClass())
      .Boolean("AutoTranslate", &TkdbCustomDemon::AutoTranslate, &TkdbCustomDemon::SetAutoTranslate, true)
      .Boolean("AutoCreateItlFile", &TkdbCustomDemon::AutoCreateItlFile, &TkdbCustomDemon::SetAutoCreateItlFile,
               false)
      .Boolean("MultiStart", &TkdbCustomDemon::MultiStart, &TkdbCustomDemon::SetMultiStart, false)
      .Boolean("UseTalvoraServer", &TkdbCustomDemon::UseTalvoraServer, &TkdbCustomDemon::SetUseTalvoraServer, true)
      .Event("OnGotAMessage", &TkdbCustomDemon::OnGotAMessage)
      .Event("OnQuitMsgReceived", &TkdbCustomDemon::OnQuitMsgReceived)
      .Event("OnParamsChange", &TkdbCustomDemon::OnParamsChange);
  return Info;
}

TkdbCustomDemon::TkdbCustomDemon(TComponent* AOwner)
    : TComponent(AOwner),
      ServerEntity(std::make_unique<TEntity>(this)),
      SelfEntity(std::make_unique<TEntity>(this)),
      Dictionary(std::make_unique<TPolyglot2000>("")) {
  std::vector<std::string> CommandLine = ProgramArguments();
  try {
    EndpointDirectory();
  } catch (const EOSError& E) {
    LinkOff(E.Message());
  }
  std::string Suffix = FindServerSuffix(CommandLine);
  if (!FLinkOff)
    ServerEntity->Handle = FindEndpoint(TutorixServerWindowClass + Suffix, TutorixServerWindowTitle + Suffix);
  // The parameters as the program got them, without the ones that name the host.
  Params.Add(Application->ExeName());
  for (size_t I = 1; I < CommandLine.size(); ++I)
    if (CommandLine[I].compare(0, 14, "/serverhandle=") != 0) Params.Add(CommandLine[I]);
}

TkdbCustomDemon::~TkdbCustomDemon() {
  if (FQuitTimer) Application->KillTimer(FQuitTimer);
  PendingReplies.clear();
  DestroyHiddenWindow();
  FLock.reset();
  if (Dictionary && Dictionary->AutoCreateItlFile) {
    // The translation file is written here rather than in the dictionary's
    // destructor, so that a failure reaches the application's error handling.
    Dictionary->AutoCreateItlFile = false;
    try {
      Dictionary->WriteItlFile();
    } catch (const std::exception& E) {
      Application->HandleException(this, E);
    }
  }
  Dictionary.reset();
  // The host link ends the program with itself.
  Application->Terminate();
}

void TkdbCustomDemon::CreateHiddenWindow() {
  SelfEntity->SetTitle(ApplicationTitle());
  SelfEntity->SetExeName(Application->ExeName());
  if (FLinkOff) return;
  try {
    FEndpoint = std::make_unique<TEndpoint>(GetWindowClassName(), GetWindowCaption());
  } catch (const EOSError& E) {
    // The program runs on without the link rather than not at all.
    LinkOff(E.Message());
    return;
  }
  FEndpoint->OnReceive = [this](TCopyData& Block) { return ReceiveCopyData(Block); };
  // The windows stay painted while a send of ours waits for another program.
  FEndpoint->OnWaiting = [] { Application->KeepWindowsPainted(); };
  FWatchId = Application->AddWatch(FEndpoint->WaitHandle(), [this] { WindowReadable(); });
  SelfEntity->Handle = FEndpoint->Handle();
}

void TkdbCustomDemon::LinkOff(const std::string& Reason) {
  if (FLinkOff) return;
  FLinkOff = true;
  std::fprintf(stderr, "%s: warning: %s; running without the host link and without the single-instance rule\n",
               ExtractFileName(Application->ExeName()).c_str(), Reason.c_str());
}

void TkdbCustomDemon::DestroyHiddenWindow() {
  if (!FEndpoint) return;
  Application->RemoveWatch(FWatchId);
  FWatchId = 0;
  FEndpoint.reset();
}

uint32_t TkdbCustomDemon::WindowHandle() const { return FEndpoint ? FEndpoint->Handle() : 0; }

void TkdbCustomDemon::WindowReadable() {
  if (FEndpoint) FEndpoint->ProcessIncoming();
  // The loop calls a copy of this watch's callback, so the component may end here.
  if (FQuitPending && FSendDepth == 0) delete this;
}

int TkdbCustomDemon::ParamCount() const { return std::max(Params.Count() - 1, 0); }

std::string TkdbCustomDemon::ParamStr(int Index) const {
  if (Index == 0) return Application->ExeName();
  if (Index < 0 || Index > ParamCount())
    throw ETutorix("Illegal \"ParamStr\" parameter: " + std::to_string(Index));
  return Params[Index];
}

TTimeStamp TkdbCustomDemon::NextTimeStamp() {
  // Replies are matched by time stamp, so no two messages of this link may share
  // one: within a millisecond the stamp moves on by one.
  TTimeStamp Now = CurrentTimeStamp();
  int64_t V = static_cast<int64_t>(Now.Date) * MsPerDay + Now.Time;
  if (V <= FLastStamp) V = FLastStamp + 1;
  FLastStamp = V;
  return {static_cast<int32_t>(V % MsPerDay), static_cast<int32_t>(V / MsPerDay)};
}

bool TkdbCustomDemon::Send(TEntity* Entity, TTutorixMessageStream* Msg, TTutorixMessageStream* Reply) {
  Msg->TimeStamp = NextTimeStamp();
  Msg->Demon = this;
  if (Reply) Reply->Demon = this;
  if (!FEndpoint) return false;
  uint32_t To = Entity ? Entity->Handle : 0;
  if (To != 0) {
    const int Timeout = FEnding ? std::min(FReplyTimeout, ExitReplyTimeout) : FReplyTimeout;
    uint32_t Result = 0;
    ++FSendDepth;
    TSendStatus Status;
    try {
      Status = FEndpoint->SendCopyData(To, Msg->MsgId, Msg->EncodeBlock(), Result, Timeout);
    } catch (...) {
      --FSendDepth;
      throw;
    }
    --FSendDepth;
    if (Status == ssTimeout)
      throw ETutorix("The program behind window " + Hex(To) + " did not answer message " +
                     std::to_string(Msg->MsgId) + " within " + std::to_string(Timeout) + " ms");
    if (Status == ssNotReading)
      throw ETutorix("The program behind window " + Hex(To) + " has not read an earlier message; message " +
                     std::to_string(Msg->MsgId) + " was not sent");
  }
  for (auto It = PendingReplies.begin(); It != PendingReplies.end(); ++It)
    if ((*It)->TimeStamp == Msg->TimeStamp) {
      std::unique_ptr<TTutorixMessageStream> Found = std::move(*It);
      PendingReplies.erase(It);
      if (Reply) Reply->AssignReply(Found.get());
      return true;
    }
  return false;
}

uint32_t TkdbCustomDemon::ReceiveCopyData(TCopyData& Block) {
  if (Block.MsgId == TX_PARAMS && Block.Data.size() > 8 + MaxParamsSize) {
    // Millions of empty lines would cost hundreds of megabytes as a list.
    std::fprintf(stderr, "%s: dropped a parameter list of %zu bytes from window %s (at most %zu are taken)\n",
                 ExtractFileName(Application->ExeName()).c_str(), Block.Data.size() - 8, Hex(Block.Sender).c_str(),
                 MaxParamsSize);
    return 0;
  }
  std::unique_ptr<TTutorixMessageStream> Msg = TTutorixMessageStream::DecodeBlock(this, Block);
  // The message holds its own copy: the block's bytes are not kept twice while it
  // is handled.
  std::string().swap(Block.Data);
  if (!Msg) return 0;
  try {
    HandleMessage(Msg);
  } catch (const ETutorix&) {
    // A message that ends before its values do is dropped.
  } catch (const std::exception& E) {
    // An event handler's error is the application's to show; it must not break
    // off a request of ours that happens to be waiting meanwhile.
    Application->HandleException(this, E);
  }
  return 0;
}

void TkdbCustomDemon::HandleMessage(std::unique_ptr<TTutorixMessageStream>& Msg) {
  switch (Msg->MsgId) {
    case TX_QUIT: {
      ServerDown = ReadByte(*Msg) != 0;
      bool AllowQuit = true;
      if (OnQuitMsgReceived) OnQuitMsgReceived(this, ServerDown, AllowQuit);
      if (AllowQuit) QuitRequested();
      break;
    }
    case TX_REPLY:
      if (PendingReplies.size() >= MaxPendingReplies) PendingReplies.erase(PendingReplies.begin());
      PendingReplies.push_back(std::move(Msg));
      break;
    case TX_PARAMS:
      Params.SetText(Msg->DataString());
      if (OnParamsChange) OnParamsChange(this);
      break;
    default:
      Msg->SetPosition(0);
      if (OnGotAMessage) OnGotAMessage(this, Msg.get());
      break;
  }
}

void TkdbCustomDemon::QuitRequested() {
  if (FQuitPending) return;
  FQuitPending = true;
  // The component ends itself once the message has been handled and no send of its
  // own is under way: from a timer of the message loop.
  try {
    FQuitTimer = Application->SetTimer(1, [this] {
      if (FSendDepth == 0) delete this;
    });
  } catch (const EOutOfResources&) {
    // No timer to be had: the next message at the hidden window ends it instead.
  }
}

bool TkdbCustomDemon::Request(TTutorixMessageStream& Msg, TTutorixMessageStream& Reply) {
  bool Got = Send(ServerEntity.get(), &Msg, &Reply);
  Reply.SetPosition(0);
  return Got;
}

// ---------------------------------------------------------------- TkdbDemonClient

const TClassInfo& TkdbDemonClient::StaticClass() {
  static const TClassInfo Info =
      TClassBuilder<TkdbDemonClient>("TkdbDemonClient", &TkdbCustomDemon::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TkdbDemonClient)

TkdbDemonClient::TkdbDemonClient(TComponent* AOwner) : TkdbCustomDemon(AOwner) {
  // The hidden window is made here, where the window class name is this class's.
  CreateHiddenWindow();
  OnEndProcess = [] {
    std::fflush(nullptr);
    std::_Exit(0);
  };
}

TkdbDemonClient::~TkdbDemonClient() {
  BeginEnding();
  if (!ServerDown) {
    try {
      SendRecord(TX_UNREGISTER);
    } catch (const Exception&) {
      // A host that does not listen any more needs no goodbye.
    }
  }
}

std::string TkdbDemonClient::GetWindowClassName() { return TutorixClientWindowClass; }

std::string TkdbDemonClient::GetWindowCaption() { return {}; }

void TkdbDemonClient::SendRecord(uint32_t MsgId) {
  TTutorixMessageStream M(this, MsgId);
  SelfEntity->WriteTo(M);
  Send(ServerEntity.get(), &M, nullptr);
}

void TkdbDemonClient::Loaded() {
  TkdbCustomDemon::Loaded();
  if (ComponentState().Contains(csDesigning)) return;

  // 1. Connect.
  if (UseTalvoraServer()) {
    if (ServerEntity->Handle == 0) throw ETutorix("Tutor/Ix server application is not running");
    SendRecord(TX_REGISTER);
  }

  // 2. The dictionary: from the host, or from the file beside the program.
  std::unique_ptr<TStream> Stream;
  if (UseTalvoraServer()) {
    std::string Name = ResolveFileName(ParamStr(0));
    Stream.reset(GetFile(ItlFileNameFor(Name)));
  } else {
    try {
      Stream = std::make_unique<TFileStream>(TranslationFileFor(ParamStr(0)), fmOpenRead);
    } catch (const EStreamError&) {
      // No translation file: the captions simply lose their prefix.
    }
  }
  if (Stream) Dictionary->LoadFromStream(*Stream);
  Stream.reset();

  // 3. Translate the owner form and everything on it.
  if (AutoTranslate()) Dictionary->TranslateComponent(Owner());

  // 4. One instance only: a second one hands its parameters to the first and ends.
  if (!MultiStart() && LinkAvailable()) {
    std::string LockName = SelfEntity->MutexName();
    bool Taken = false;
    try {
      FLock = TNamedLock::TryAcquire(LockName);
      Taken = FLock != nullptr;
    } catch (const EOSError& E) {
      // A lock that cannot be had (something else lies under its name) does not
      // keep the program from starting either.
      std::fprintf(stderr, "%s: warning: %s; running without the single-instance rule\n",
                   ExtractFileName(Application->ExeName()).c_str(), E.Message().c_str());
      Taken = true;
    }
    if (!Taken) {
      BeginEnding();
      try {
        std::unique_ptr<TEntity> First(FindClientByTitle(SelfEntity->Title()));
        if (First) {
          TTutorixMessageStream M(this, TX_PARAMS);
          std::string Text;
          for (const std::string& P : Params.Lines()) Text += P + "\r\n";
          M.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
          Send(First.get(), &M, nullptr);
          FToldFirstInstance = true;
        }
      } catch (const Exception&) {
        // The first instance could not be told; this one ends all the same.
      }
      if (UseTalvoraServer()) {
        try {
          SendRecord(TX_UNREGISTER);
        } catch (const Exception&) {
        }
      }
      DestroyHiddenWindow();
      if (OnEndProcess) OnEndProcess();
      return;
    }
    if (FLock) SelfEntity->MutexHandle = FLock->Handle();
  }
}

TEntity* TkdbDemonClient::FindClientByTitle(const std::string& Title) {
  TTutorixMessageStream M(this, TX_FINDCLIENT), Reply(this);
  WriteByte(M, TX_FIND_BY_TITLE);
  M.WriteString(Title);
  Request(M, Reply);
  if (Reply.Size() == 0) return nullptr;
  auto E = std::make_unique<TEntity>(this);
  E->ReadFrom(Reply);
  return E.release();
}

TEntity* TkdbDemonClient::FindClientByHandle(uint32_t Handle) {
  TTutorixMessageStream M(this, TX_FINDCLIENT), Reply(this);
  WriteByte(M, TX_FIND_BY_HANDLE);
  WriteInt32(M, static_cast<int32_t>(Handle));
  Request(M, Reply);
  if (Reply.Size() == 0) return nullptr;
  auto E = std::make_unique<TEntity>(this);
  E->ReadFrom(Reply);
  return E.release();
}

std::unique_ptr<TTutorixMessageStream> TkdbDemonClient::StringRequest(uint32_t MsgId, const std::string& Text) {
  TTutorixMessageStream M(this, MsgId);
  M.WriteString(Text);
  auto Reply = std::make_unique<TTutorixMessageStream>(this);
  // A host that takes a request but never answers it would otherwise leave the
  // caller reading an empty reply.
  if (!Request(M, *Reply))
    throw ETutorix("The Tutor/Ix server sent no reply to request " + std::to_string(MsgId));
  return Reply;
}

int32_t TkdbDemonClient::ExecuteProgram(const std::string& Program, const std::string& Parameters, int32_t Option,
                                        bool Wait) {
  TTutorixMessageStream M(this, TX_EXECUTE), Reply(this);
  M.WriteString(Program);
  M.WriteString(Parameters);
  WriteByte(M, Wait ? 1 : 0);
  WriteInt32(M, Option);
  const std::string Failed = "Could not execute \"" + Program + ".\"";
  if (!Request(M, Reply)) throw ETutorix("The Tutor/Ix server sent no reply to request " + std::to_string(TX_EXECUTE));
  int32_t Pid = ReadInt32(Reply);
  if (Pid == 0) throw ETutorix(Failed);
  if (!Wait) return Pid;
  std::unique_ptr<TProcess> Process = TProcess::Open(Pid);
  if (!Process) throw ETutorix(Failed);
  try {
    return Process->WaitFor();  // as long as it takes: the user asked to wait for it
  } catch (const EOSError&) {
    throw ETutorix(Failed);
  }
}

TMemoryStream* TkdbDemonClient::GetFile(const std::string& Name) {
  auto Reply = StringRequest(TX_GETFILE, Name);
  if (ReadByte(*Reply) == 0) return nullptr;
  auto File = std::make_unique<TMemoryStream>();
  int64_t Rest = Reply->Size() - Reply->Position();
  if (Rest > 0) File->WriteBuffer(Reply->Memory() + Reply->Position(), Rest);
  File->SetPosition(0);
  return File.release();
}

std::string TkdbDemonClient::ResolveFileName(const std::string& Name) {
  return StringRequest(TX_RESOLVEFILENAME, Name)->ReadString();
}

std::string TkdbDemonClient::RequestString(const std::string& Text) {
  return StringRequest(TX_REQUESTSTRING, Text)->ReadString();
}

std::string TkdbDemonClient::GetVariable(const std::string& Name) {
  if (UseTalvoraServer()) return StringRequest(TX_GETVARIABLE, Name)->ReadString();
  if (Name == "TalvoraWorkArea" || Name == "TalvoraHomeDir") {
    std::string Dir = ExtractFilePath(ParamStr(0));
    if (Dir.empty() || (Dir.back() != '\\' && Dir.back() != '/')) Dir += '/';
    return Dir;
  }
  return {};
}

} // namespace sumtrace
