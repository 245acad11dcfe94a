#pragma once
// Inter-process endpoints: the program's stand-in for hidden windows that receive
// copy-data messages from other programs of the same user.
//
// An endpoint is a Unix stream socket "<handle>.sock" in the user's private
// directory (EndpointDirectory), its handle a non-zero 32-bit number written as 8
// lower-case hex digits, with "<handle>.id" beside it holding two lines: the class
// name and the title. Finding a "window" by class and title reads the .id files and
// keeps those whose socket accepts a connection.
//
// One message is one connection: the sender writes a 12-byte header of three
// little-endian 32-bit numbers (the length n of the data, the sender's handle, the
// message id) and then the n data bytes; the receiver handles the message and
// answers with one little-endian 32-bit result, which ends the send. While a sender
// waits for that result it keeps handling messages that arrive at its own endpoint,
// so a peer can answer a request by sending a message back before it acknowledges.
//
// Messages are delivered on the thread that calls ProcessIncoming: a message loop
// watches WaitHandle() and calls ProcessIncoming when it becomes readable.
//
// Other programs cannot make an endpoint fail, hang or grow without bound:
// - Handling nests only so deep. A handler that sends waits inside the handling, and
//   messages that arrive meanwhile are handled inside that wait; beyond
//   MaxHandlingDepth nested handlers, complete messages wait in an ordered queue and
//   are handled as soon as the nesting unwinds. Messages from the receiver a send is
//   waiting for go first and may take one level more, so the answer it waits for is
//   never held up by others.
// - Waits on a receiver that does not listen are not stacked. A receiver that let a
//   send of ours time out without reading it gets nothing more (ssNotReading at once)
//   until it has read that message; one that has yet to read the message of a send
//   still waiting further out must read the next within ReadWithin, or it counts as
//   not reading.
// - A message that has arrived in full is never dropped. At MaxPendingConnections
//   connections being read (or MaxQueuedFrames queued messages) the endpoint stops
//   accepting and the system's queue of the listening socket holds the rest; a
//   connection that has not delivered its header within HeaderWithin (one that sent
//   nothing at all: SilentWhenCrowded, while others wait), or whose message makes no
//   progress for StaleAfter, is closed. Beyond ReadBudget bytes held in unfinished
//   and queued messages, reading of large messages pauses until bytes are freed.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/EndpointDirectory.h"

namespace sumtrace {

// The largest data block a message may carry; larger frames are dropped.
constexpr uint32_t MaxCopyDataSize = 64u << 20;

struct TCopyData {
  uint32_t Sender = 0;   // the sending endpoint's handle, as the sender wrote it
  uint32_t MsgId = 0;
  std::string Data;
};

enum TSendStatus : uint8_t {
  ssDelivered,   // the receiver handled the message; Result holds its answer
  ssNoReceiver,  // no endpoint with that handle (or handle 0)
  ssRefused,     // the endpoint belongs to another user
  ssTimeout,     // no answer within the time allowed
  ssBroken,      // the receiver closed the connection without answering
  ssNotReading   // the receiver does not read what we send it (an earlier message is still unread)
};

class TEndpoint {
public:
  // Called for every complete message; the return value is the result sent back.
  using TReceiveEvent = std::function<uint32_t(TCopyData& Message)>;

  // Creates and publishes the endpoint, after removing what endpoints of ended
  // programs left in the directory; raises EOSError when it cannot.
  TEndpoint(const std::string& ClassName, const std::string& Title);
  ~TEndpoint();
  TEndpoint(const TEndpoint&) = delete;
  TEndpoint& operator=(const TEndpoint&) = delete;

  uint32_t Handle() const { return FHandle; }
  const std::string& ClassName() const { return FClassName; }
  const std::string& Title() const { return FTitle; }

  // A descriptor that is readable whenever ProcessIncoming has work to do (also
  // when queued messages may be handled or a connection's time is up).
  int WaitHandle() const { return FEpoll; }
  // Accepts connections and reads what has arrived, without blocking, and hands
  // complete messages to OnReceive as far as the nesting allows (a bounded number
  // per call; WaitHandle stays readable while more may be handled). May be called
  // again from inside OnReceive.
  void ProcessIncoming();
  // Waits up to TimeoutMs for activity and processes it; false when nothing came.
  bool WaitForIncoming(int TimeoutMs);

  // Sends one message to the endpoint To and waits (at most TimeoutMs) for its
  // result, handling incoming messages meanwhile.
  TSendStatus SendCopyData(uint32_t To, uint32_t MsgId, std::string_view Data, uint32_t& Result,
                           int TimeoutMs);

  TReceiveEvent OnReceive;
  // Called every WaitingInterval while a send waits, so that the program can keep
  // its windows alive; it must not use the endpoint.
  std::function<void()> OnWaiting;
  std::chrono::milliseconds WaitingInterval{50};

  // A connection must deliver its complete header within this time; while others
  // wait for a place, one that has sent nothing at all gives way after
  // SilentWhenCrowded.
  std::chrono::milliseconds HeaderWithin{3000};
  std::chrono::milliseconds SilentWhenCrowded{1000};
  // A message under way that makes no progress for this long is dropped, and so is
  // one still paused for the budget this long after its first pause.
  std::chrono::milliseconds StaleAfter{10000};
  // At most this many connections are read at once; further ones wait in the
  // system's queue until one is done.
  size_t MaxPendingConnections = 64;
  // At most this many complete messages wait to be handled before accepting stops.
  size_t MaxQueuedFrames = 192;
  // Bytes of unfinished and queued messages held at most (no smaller than the
  // largest message expected); messages of up to SmallMessage bytes are read all the
  // same, so that answers keep flowing.
  size_t ReadBudget = size_t(128) << 20;
  size_t SmallMessage = 64u << 10;
  // Handlers nested at most (one more for the receiver a send is waiting for).
  int MaxHandlingDepth = 8;
  // How soon a receiver must read a message while an earlier one of ours to it is
  // still unread.
  std::chrono::milliseconds ReadWithin{250};

  // What the endpoint holds now, and the deepest nesting of handlers it reached.
  size_t ConnectionCount() const { return FConnections.size(); }
  size_t QueuedFrames() const { return FQueue.size(); }
  size_t BufferedBytes() const { return FBuffered; }
  int HandlingDepth() const { return FDepth; }
  int DeepestHandling() const { return FDeepest; }

private:
  using Clock = std::chrono::steady_clock;

  // A connection whose message is still arriving.
  struct TConnection {
    int Fd = -1;
    uint8_t Header[12] = {};
    size_t HeaderGot = 0;
    uint32_t Length = 0;
    uint32_t Sender = 0;
    uint32_t MsgId = 0;
    std::string Data;
    Clock::time_point Opened;
    Clock::time_point LastProgress;
    bool Paused = false;  // taken off the watch list for the budget
    Clock::time_point PausedSince;  // the first time it was

  };
  // A complete message waiting to be handled; its connection waits for the result.
  struct TFrame {
    int Fd = -1;
    TCopyData Message;
  };
  // A send of ours under way (innermost last), or a receiver that let one of our
  // sends time out without reading it, with that connection.
  struct TSendTo {
    uint32_t To = 0;
    int Fd = -1;
  };

  void Pump();
  void AcceptAll();
  void ReadFrom(uint64_t Id);
  void Drop(uint64_t Id, bool Resume = true);
  void DropExpired();
  // Whether every place for connections is taken while more wait to be accepted.
  bool Crowded() const;
  // When a connection's time is up.
  Clock::time_point DueTime(const TConnection& Conn, bool IsCrowded) const;
  void Pause(TConnection& Conn);
  void ResumePaused();
  void UpdateListening();
  void ArmTimer(bool ForQueue = false);
  bool MayHandle(const TFrame& Frame) const;
  bool HandleNext();
  void Handle(TFrame Frame);
  bool EarlierSendUnread(uint32_t To) const;
  bool KnownSilent(uint32_t To);
  void RememberSilent(uint32_t To, int Fd);
  void CallOnWaiting();
  short WaitRound(int Fd, short Events, Clock::time_point Deadline);
  TSendStatus SendAndWait(uint32_t To, uint32_t MsgId, std::string_view Data, uint32_t& Result, int TimeoutMs);

  uint32_t FHandle = 0;
  std::string FClassName;
  std::string FTitle;
  std::string FDir;
  std::string FSocketPath;
  std::string FIdPath;
  int FListener = -1;
  int FEpoll = -1;
  int FTimer = -1;
  bool FListening = false;
  Clock::time_point FTimerArmedFor = Clock::time_point::max();
  uint64_t FNextId = 2;  // 0 is the listener, 1 the timer
  std::map<uint64_t, TConnection> FConnections;
  std::deque<TFrame> FQueue;
  size_t FBuffered = 0;
  int FDepth = 0;
  int FDeepest = 0;
  std::vector<TSendTo> FSending;
  std::vector<TSendTo> FSilent;
  Clock::time_point FNextWaiting;
};

} // namespace sumtrace
