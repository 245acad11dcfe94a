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

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sumtrace {

// The largest data block a message may carry; larger frames are dropped.
constexpr uint32_t MaxCopyDataSize = 64u << 20;

// The user's private directory for endpoints and named locks:
// $XDG_RUNTIME_DIR/sumtrace, else /tmp/sumtrace-<uid>; created with mode 0700.
// Raises EOSError when it cannot be made or belongs to someone else.
std::string EndpointDirectory();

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
  ssBroken       // the receiver closed the connection without answering
};

class TEndpoint {
public:
  // Called for every complete message; the return value is the result sent back.
  using TReceiveEvent = std::function<uint32_t(TCopyData& Message)>;

  // Creates and publishes the endpoint; raises EOSError when it cannot.
  TEndpoint(const std::string& ClassName, const std::string& Title);
  ~TEndpoint();
  TEndpoint(const TEndpoint&) = delete;
  TEndpoint& operator=(const TEndpoint&) = delete;

  uint32_t Handle() const { return FHandle; }
  const std::string& ClassName() const { return FClassName; }
  const std::string& Title() const { return FTitle; }

  // A descriptor that is readable whenever ProcessIncoming has work to do.
  int WaitHandle() const { return FEpoll; }
  // Accepts connections and reads what has arrived, without blocking; hands every
  // complete message to OnReceive. May be called again from inside OnReceive.
  void ProcessIncoming();
  // Waits up to TimeoutMs for activity and processes it; false when nothing came.
  bool WaitForIncoming(int TimeoutMs);

  // Sends one message to the endpoint To and waits (at most TimeoutMs) for its
  // result, handling incoming messages meanwhile.
  TSendStatus SendCopyData(uint32_t To, uint32_t MsgId, std::string_view Data, uint32_t& Result,
                           int TimeoutMs);

  TReceiveEvent OnReceive;

  // A connection that makes no progress for this long is dropped.
  std::chrono::milliseconds StaleAfter{10000};
  // At most this many connections are read at once; the oldest goes first.
  size_t MaxPendingConnections = 64;

private:
  struct TConnection {
    int Fd = -1;
    uint8_t Header[12] = {};
    size_t HeaderGot = 0;
    uint32_t Length = 0;
    uint32_t Sender = 0;
    uint32_t MsgId = 0;
    std::string Data;
    std::chrono::steady_clock::time_point LastActivity;
  };

  void AcceptAll();
  void ReadFrom(uint64_t Id);
  void Drop(uint64_t Id);
  void DropStale();
  void Deliver(TConnection Conn);

  uint32_t FHandle = 0;
  std::string FClassName;
  std::string FTitle;
  std::string FSocketPath;
  std::string FIdPath;
  int FListener = -1;
  int FEpoll = -1;
  uint64_t FNextId = 1;
  std::map<uint64_t, TConnection> FConnections;
};

// The handle of a live endpoint whose class name and title equal these (ignoring
// case, as window look-ups do), or 0.
uint32_t FindEndpoint(const std::string& ClassName, const std::string& Title);
// Whether an endpoint with this handle exists and accepts connections.
bool EndpointAlive(uint32_t Handle);
// The socket file of a handle.
std::string EndpointSocketPath(uint32_t Handle);

} // namespace sumtrace
