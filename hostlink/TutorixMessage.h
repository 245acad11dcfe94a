#pragma once
// The pieces of the host-link protocol: the error class, the time stamp that pairs a
// request with its reply, the entity record that describes a program of the link,
// and the message stream that carries a message's payload.
//
// On the wire a message is a copy-data block: the time stamp (milliseconds since
// midnight, then days since 1 January of year 1 counted from 1, both signed 32-bit
// little-endian) followed by the payload. A string in a payload is a signed 32-bit
// little-endian length and that many 8-bit characters. An entity record is the
// window handle, the lock handle (4 bytes each), the program path and the title.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Stream.h"
#include "platform/os/Endpoint.h"

namespace sumtrace {

class TkdbCustomDemon;

// Every error of the host link.
class ETutorix : public Exception {
public:
  using Exception::Exception;
};

// Message numbers.
constexpr uint32_t TX_QUIT = 4096;
constexpr uint32_t TX_REPLY = 4097;
constexpr uint32_t TX_REGISTER = 4098;
constexpr uint32_t TX_UNREGISTER = 4099;
constexpr uint32_t TX_FINDCLIENT = 4100;
constexpr uint32_t TX_PARAMS = 4101;
constexpr uint32_t TX_EXECUTE = 4102;
constexpr uint32_t TX_GETFILE = 4103;
constexpr uint32_t TX_RESOLVEFILENAME = 4104;
constexpr uint32_t TX_REQUESTSTRING = 4105;
constexpr uint32_t TX_GETVARIABLE = 4106;

// The hidden windows of the link: a lesson's, and the host's server window, whose
// class and title are followed by a suffix the host chooses.
extern const char* const TutorixClientWindowClass;
extern const char* const TutorixServerWindowClass;
extern const char* const TutorixServerWindowTitle;
// Where the host publishes its suffix: the local machine's key and value.
extern const char* const TutorixRegistryKey;
extern const char* const TutorixRegistryValue;

// The kinds of a find-client request.
constexpr uint8_t TX_FIND_BY_HANDLE = 1;
constexpr uint8_t TX_FIND_BY_TITLE = 2;

struct TTimeStamp {
  int32_t Time = 0;  // milliseconds since midnight
  int32_t Date = 0;  // days since 1 January of year 1, that day being 1
  bool operator==(const TTimeStamp&) const = default;
};

// The local date and time now.
TTimeStamp CurrentTimeStamp();
// The day number of a date (1 January of year 1 is day 1).
int32_t DateToDays(int Year, int Month, int Day);

// Little-endian numbers and length-prefixed strings on any stream. Reading past the
// end raises ETutorix (a string's length is checked against what is left before
// anything is allocated).
void WriteInt32(TStream& S, int32_t V);
int32_t ReadInt32(TStream& S);
void WriteByte(TStream& S, uint8_t V);
uint8_t ReadByte(TStream& S);
void WriteTxString(TStream& S, const std::string& V);
std::string ReadTxString(TStream& S);

// A program of the link: the host's server window or a lesson.
class TEntity : public TObject {
public:
  explicit TEntity(TkdbCustomDemon* ADemon) : Demon(ADemon) {}

  TkdbCustomDemon* Demon;
  uint32_t Handle = 0;
  uint32_t MutexHandle = 0;

  // The program path and the title; when unknown, the host is asked about this
  // entity's handle first and its answer kept.
  std::string ExeName();
  std::string Title();
  void SetExeName(const std::string& Value) { FExeName = Value; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // Whether the window (endpoint) still exists.
  bool IsAlive() const;
  // "TX_" and the program's file name without directory, "\" replaced by "_".
  std::string MutexName();

  // Copies every field as it stands (without asking the host).
  void AssignFrom(const TEntity& Other);

  void WriteTo(TStream& S);
  void ReadFrom(TStream& S);

private:
  void AskHost();
  std::string FExeName;
  std::string FTitle;
};

// A message: its number, time stamp and sender, and the payload as stream content.
class TTutorixMessageStream : public TMemoryStream {
public:
  explicit TTutorixMessageStream(TkdbCustomDemon* ADemon, uint32_t AMsgId = 0);

  TTimeStamp TimeStamp;
  std::unique_ptr<TEntity> Entity;  // the sender of a received message
  TkdbCustomDemon* Demon;
  uint32_t MsgId;

  void WriteString(const std::string& V) { WriteTxString(*this, V); }
  std::string ReadString() { return ReadTxString(*this); }
  // Sends this message to Entity through the demon, collecting the reply into Reply.
  void SendTo(TEntity* To, TTutorixMessageStream* Reply);
  // Takes over the time stamp, sender, number and content of a received reply.
  void AssignReply(TTutorixMessageStream* From);

  // The copy-data block: time stamp and the whole content.
  std::string EncodeBlock();
  // A received block as a message positioned at its payload; nullptr for a block
  // shorter than a time stamp.
  static std::unique_ptr<TTutorixMessageStream> DecodeBlock(TkdbCustomDemon* ADemon, const TCopyData& Block);
};

} // namespace sumtrace
