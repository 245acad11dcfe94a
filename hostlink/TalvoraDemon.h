#pragma once
// The host link: the lesson's side of the link to the host e-learning application.
//
// TkdbDemonClient, placed on the main window, finds the host's server window,
// registers with it when UseTalvoraServer is set, loads the translation dictionary
// (from the host, or from the translation file beside the program) and translates
// its owner form, keeps the program to a single running instance (a second start
// hands its command line to the first through the host and ends), and receives the
// host's messages through a hidden window of its own: quit requests, new command-line
// parameters, replies to its own requests and anything else, which it passes on.
//
// Requests are synchronous: a request is sent and, while the host handles it, the
// host's reply (message 4097 with the request's time stamp) arrives at the hidden
// window. Waiting for the host is bounded by ReplyTimeout: a host that does not
// answer in time makes the request fail with ETutorix. Messages sent while the
// program ends (the goodbye, a second instance handing over its parameters) wait at
// most ExitReplyTimeout. While a send waits, the windows stay painted.
//
// The host link is optional: when the user's endpoint directory cannot be used (it
// belongs to someone else, cannot be made or written), one warning line goes to
// standard error and the program runs without the host link and without the
// single-instance rule.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostlink/Polyglot2000.h"
#include "hostlink/TutorixMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Strings.h"

namespace sumtrace {

class TEndpoint;
class TNamedLock;

// How long messages sent while the program ends may wait for their receiver (ms).
constexpr int ExitReplyTimeout = 2000;
// The largest parameter list another program may hand over (bytes of text); a
// larger one is dropped with a line on standard error.
constexpr size_t MaxParamsSize = 1u << 20;

using TGotAMessageEvent = std::function<void(TObject* Sender, TTutorixMessageStream* Msg)>;
using TOnQuitMsgReceived = std::function<void(TObject* Sender, bool ServerDown, bool& AllowQuit)>;

class TkdbCustomDemon : public TComponent {
  SUMTRACE_CLASS(TkdbCustomDemon)
  explicit TkdbCustomDemon(TComponent* AOwner);
  ~TkdbCustomDemon() override;

  // The host's server window, looked up once at creation (handle 0: none).
  std::unique_ptr<TEntity> ServerEntity;
  // Every received message that is not a quit, a reply or new parameters; the
  // message stands at the start of its payload and is freed after the handler.
  TGotAMessageEvent OnGotAMessage;
  // A quit message; AllowQuit is true on entry, false keeps the lesson running.
  TOnQuitMsgReceived OnQuitMsgReceived;
  // Replies received and not yet collected by the request they answer.
  std::vector<std::unique_ptr<TTutorixMessageStream>> PendingReplies;
  // The command-line parameters, index 0 the program path; replaced when another
  // instance or the host hands over new ones.
  TStringList Params;
  // After new parameters were handed over.
  TNotifyEvent OnParamsChange;
  // This lesson: its hidden window, its single-instance lock, program path and title.
  std::unique_ptr<TEntity> SelfEntity;
  // The flag carried by the last quit message.
  bool ServerDown = false;
  std::unique_ptr<TPolyglot2000> Dictionary;

  // Published settings.
  bool AutoTranslate() const { return FAutoTranslate; }
  void SetAutoTranslate(bool Value) { FAutoTranslate = Value; }
  // The dictionary's flag: write a complete translation file at the end.
  bool AutoCreateItlFile() const { return Dictionary->AutoCreateItlFile; }
  void SetAutoCreateItlFile(bool Value) { Dictionary->AutoCreateItlFile = Value; }
  bool MultiStart() const { return FMultiStart; }
  void SetMultiStart(bool Value) { FMultiStart = Value; }
  bool UseTalvoraServer() const { return FUseTalvoraServer; }
  void SetUseTalvoraServer(bool Value) { FUseTalvoraServer = Value; }

  // How long a send may wait for the receiver (milliseconds).
  int ReplyTimeout() const { return FReplyTimeout; }
  void SetReplyTimeout(int Value) { FReplyTimeout = Value < 1 ? 1 : Value; }

  // The number of parameters after the program path, and one of them: 0 gives the
  // program's full path; anything outside 0..ParamCount raises ETutorix.
  int ParamCount() const;
  std::string ParamStr(int Index) const;

  // Sends Msg to Entity and waits until it has been handled; the reply that arrived
  // meanwhile (if any) goes into Reply. Returns whether a reply came. Nothing is
  // sent to handle 0 or once the own hidden window is gone. Raises ETutorix when
  // the receiver does not answer within ReplyTimeout.
  bool Send(TEntity* Entity, TTutorixMessageStream* Msg, TTutorixMessageStream* Reply);

  // Dispatches a received message by number (quit, reply, parameters, others).
  virtual void HandleMessage(std::unique_ptr<TTutorixMessageStream>& Msg);
  virtual std::string GetWindowClassName() = 0;
  virtual std::string GetWindowCaption() = 0;
  // The requests; the caller owns what they return.
  virtual TEntity* FindClientByTitle(const std::string& Title) = 0;
  virtual TEntity* FindClientByHandle(uint32_t Handle) = 0;
  virtual int32_t ExecuteProgram(const std::string& Program, const std::string& Parameters, int32_t Option,
                                 bool Wait) = 0;
  virtual TMemoryStream* GetFile(const std::string& Name) = 0;
  virtual std::string ResolveFileName(const std::string& Name) = 0;
  virtual std::string RequestString(const std::string& Text) = 0;
  virtual std::string GetVariable(const std::string& Name) = 0;

  // The hidden window's handle (0 before it exists, after it is gone, or when the
  // endpoint directory could not be used).
  uint32_t WindowHandle() const;
  // Whether the host link runs: false when the endpoint directory could not be used.
  bool LinkAvailable() const { return !FLinkOff; }
  // Handles one copy-data block arriving at the hidden window. A block shorter than
  // a time stamp and a malformed message are dropped.
  uint32_t ReceiveCopyData(TCopyData& Block);

protected:
  // Creates and registers the hidden window; called by the concrete class once its
  // window class name is known. Raises ETutorix when the platform refuses.
  void CreateHiddenWindow();
  void DestroyHiddenWindow();
  // A request to the host with its reply; false when no reply came.
  bool Request(TTutorixMessageStream& Msg, TTutorixMessageStream& Reply);
  // Ends the component at the next safe point after a permitted quit message.
  void QuitRequested();
  // From now on sends wait at most ExitReplyTimeout: the program is ending.
  void BeginEnding() { FEnding = true; }
  // Switches the host link off with one warning line on standard error.
  void LinkOff(const std::string& Reason);

  std::unique_ptr<TNamedLock> FLock;

private:
  void WindowReadable();
  TTimeStamp NextTimeStamp();

  bool FAutoTranslate = true;
  bool FMultiStart = false;
  bool FUseTalvoraServer = true;
  int FReplyTimeout = 30000;
  std::unique_ptr<TEndpoint> FEndpoint;
  int FWatchId = 0;
  int FSendDepth = 0;
  bool FQuitPending = false;
  bool FLinkOff = false;
  bool FEnding = false;
  int FQuitTimer = 0;
  int64_t FLastStamp = 0;
};

class TkdbDemonClient : public TkdbCustomDemon {
  SUMTRACE_CLASS(TkdbDemonClient)
  explicit TkdbDemonClient(TComponent* AOwner);
  ~TkdbDemonClient() override;

  // Connects, loads the dictionary, translates the owner and keeps the program to
  // one instance (a second instance ends here).
  void Loaded() override;

  std::string GetWindowClassName() override;
  std::string GetWindowCaption() override;
  TEntity* FindClientByTitle(const std::string& Title) override;
  TEntity* FindClientByHandle(uint32_t Handle) override;
  int32_t ExecuteProgram(const std::string& Program, const std::string& Parameters, int32_t Option,
                         bool Wait) override;
  TMemoryStream* GetFile(const std::string& Name) override;
  std::string ResolveFileName(const std::string& Name) override;
  std::string RequestString(const std::string& Text) override;
  std::string GetVariable(const std::string& Name) override;

  // Ends the program at once, before its main window is shown (a second instance).
  // Replaceable so that tests can watch it instead.
  std::function<void()> OnEndProcess;
  // Whether this instance, ending because another one runs, handed its parameters
  // over to that one (which then comes to the front).
  bool ToldFirstInstance() const { return FToldFirstInstance; }

private:
  std::unique_ptr<TTutorixMessageStream> StringRequest(uint32_t MsgId, const std::string& Text);
  void SendRecord(uint32_t MsgId);

  bool FToldFirstInstance = false;
};

// The suffix of the host's server window: the registry value, unless it is empty or
// "00000000", else the last "/serverhandle=" parameter (lower-cased). Params holds
// the command line, index 0 the program.
std::string FindServerSuffix(const std::vector<std::string>& CommandLine);

} // namespace sumtrace
