/*
 * Reads and writes the host link's wire format: little-endian 32-bit numbers, single bytes and
 * length-prefixed strings, with every read checked against the bytes left so a short message
 * raises ETutorix instead of reading past the end. TEntity is serialized field by field with these
 * helpers, and it fills in an unknown program path or title by asking the demon about its handle.
 * A message stream is turned into a copy-data block as an 8-byte time stamp followed by its whole
 * content, and DecodeBlock reverses this, leaving the stream at position 0 with the sender's
 * handle taken from the block.
 */
#include "hostlink/TutorixMessage.h"

#include "hostlink/TalvoraDemon.h"
#include "platform/core/StrUtils.h"
#include "platform/os/LocalTime.h"

namespace sumtrace {

const char* const TutorixClientWindowClass = "ThisIsTheTutorixClientComponentWindowClass";
const char* const TutorixServerWindowClass = "ThisIsTheTutorixServerComponentWindowClass";
const char* const TutorixServerWindowTitle = "ThisIsTheTutorixServerComponentWindow";
const char* const TutorixRegistryKey = "\\Software\\Quelt\\talvora\\demon";
const char* const TutorixRegistryValue = "ViewerHandle";

namespace {

void NeedBytes(TStream& S, int64_t Count) {
  // A negative count fails too, so a corrupt length can never be taken as "nothing needed".
  if (Count < 0 || S.Size() - S.Position() < Count) throw ETutorix("Message too short: it ends in the middle of a value");
}

} // namespace

int32_t DateToDays(int Year, int Month, int Day) {
  static const int Before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int Y = Year - 1;
  bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  // Day of the year: days before the month, plus the day, plus one past February in a leap year;
  // for 1 March 2000 that is 59 + 1 + 1 = 61.
  int DayOfYear = Before[(Month - 1) % 12] + Day + (Leap && Month > 2 ? 1 : 0);
  // Days in the whole years before Year with Gregorian leap days; DateToDays(2000, 3, 1) gives
  // 729635 + 499 - 19 + 4 + 61 = 730180, and DateToDays(1, 1, 1) gives 1.
  return 365 * Y + Y / 4 - Y / 100 + Y / 400 + DayOfYear;
}

TTimeStamp CurrentTimeStamp() {
  TLocalDateTime Now = LocalDateTimeNow();
  TTimeStamp T;
  // 13:05:07.250 gives ((13 * 60 + 5) * 60 + 7) * 1000 + 250 = 47107250.
  T.Time = ((Now.Hour * 60 + Now.Minute) * 60 + Now.Second) * 1000 + Now.Millisecond;
  T.Date = DateToDays(Now.Year, Now.Month, Now.Day);
  return T;
}

void WriteInt32(TStream& S, int32_t V) {
  uint8_t B[4];
  for (int I = 0; I < 4; ++I) B[I] = static_cast<uint8_t>(static_cast<uint32_t>(V) >> (8 * I));
  S.WriteBuffer(B, 4);
}

int32_t ReadInt32(TStream& S) {
  NeedBytes(S, 4);
  uint8_t B[4];
  S.ReadBuffer(B, 4);
  return static_cast<int32_t>(uint32_t(B[0]) | uint32_t(B[1]) << 8 | uint32_t(B[2]) << 16 | uint32_t(B[3]) << 24);
}

void WriteByte(TStream& S, uint8_t V) { S.WriteBuffer(&V, 1); }

uint8_t ReadByte(TStream& S) {
  NeedBytes(S, 1);
  uint8_t V = 0;
  S.ReadBuffer(&V, 1);
  return V;
}

void WriteTxString(TStream& S, const std::string& V) {
  WriteInt32(S, static_cast<int32_t>(V.size()));
  S.WriteBuffer(V.data(), static_cast<int64_t>(V.size()));
}

std::string ReadTxString(TStream& S) {
  int32_t Len = ReadInt32(S);
  // A zero or negative length reads as the empty string and consumes only the 4 length bytes.
  if (Len <= 0) return {};
  // Checked before the string is allocated, so a huge length cannot cause a huge allocation.
  NeedBytes(S, Len);
  std::string V(static_cast<size_t>(Len), '\0');
  S.ReadBuffer(V.data(), Len);
  return V;
}

void TEntity::AskHost() {
  // Without a demon or a handle there is nobody to ask; the fields stay empty, and each later
  // ExeName or Title call asks again.
  if (!Demon || Handle == 0) return;
  // The demon's answer is owned here and freed on return; only its names are kept, and only for
  // fields still empty.
  std::unique_ptr<TEntity> Found(Demon->FindClientByHandle(Handle));
  if (!Found) return;
  if (FExeName.empty()) FExeName = Found->FExeName;
  if (FTitle.empty()) FTitle = Found->FTitle;
}

std::string TEntity::ExeName() {
  if (FExeName.empty()) AskHost();
  return FExeName;
}

std::string TEntity::Title() {
  if (FTitle.empty()) AskHost();
  return FTitle;
}

bool TEntity::IsAlive() const { return EndpointAlive(Handle); }

std::string TEntity::MutexName() {
  std::string Name = "TX_" + ExtractFileName(ExeName());
  for (char& C : Name)
    if (C == '\\') C = '_';
  return Name;
}

// Demon is not copied; this entity keeps the demon it was created with.
void TEntity::AssignFrom(const TEntity& Other) {
  Handle = Other.Handle;
  MutexHandle = Other.MutexHandle;
  FExeName = Other.FExeName;
  FTitle = Other.FTitle;
}

void TEntity::WriteTo(TStream& S) {
  // The handles are written as signed 32-bit values and cast back in ReadFrom, which keeps their
  // bits; ReadFrom reads the fields in the same order.
  WriteInt32(S, static_cast<int32_t>(Handle));
  WriteInt32(S, static_cast<int32_t>(MutexHandle));
  WriteTxString(S, FExeName);
  WriteTxString(S, FTitle);
}

void TEntity::ReadFrom(TStream& S) {
  Handle = static_cast<uint32_t>(ReadInt32(S));
  MutexHandle = static_cast<uint32_t>(ReadInt32(S));
  FExeName = ReadTxString(S);
  FTitle = ReadTxString(S);
}

TTutorixMessageStream::TTutorixMessageStream(TkdbCustomDemon* ADemon, uint32_t AMsgId)
    : Entity(std::make_unique<TEntity>(ADemon)), Demon(ADemon), MsgId(AMsgId) {}

void TTutorixMessageStream::AssignReply(TTutorixMessageStream* From) {
  TimeStamp = From->TimeStamp;
  Entity->AssignFrom(*From->Entity);
  MsgId = From->MsgId;
  // The old content is dropped before the reply's is copied, and the position is reset so the
  // payload is read from its start.
  Clear();
  if (From->Size() > 0) WriteBuffer(From->Memory(), From->Size());
  SetPosition(0);
}

std::string TTutorixMessageStream::EncodeBlock() {
  TMemoryStream Block;
  WriteInt32(Block, TimeStamp.Time);
  WriteInt32(Block, TimeStamp.Date);
  // The whole content is copied, whatever the current position; MsgId is not part of the block.
  if (Size() > 0) Block.WriteBuffer(Memory(), Size());
  return Block.DataString();
}

std::unique_ptr<TTutorixMessageStream> TTutorixMessageStream::DecodeBlock(TkdbCustomDemon* ADemon,
                                                                          const TCopyData& Block) {
  // A block of exactly 8 bytes gives a message with an empty payload.
  if (Block.Data.size() < 8) return nullptr;
  auto M = std::make_unique<TTutorixMessageStream>(ADemon, Block.MsgId);
  TStringStream Head(Block.Data.substr(0, 8));
  M->TimeStamp.Time = ReadInt32(Head);
  M->TimeStamp.Date = ReadInt32(Head);
  if (Block.Data.size() > 8) M->WriteBuffer(Block.Data.data() + 8, static_cast<int64_t>(Block.Data.size() - 8));
  M->SetPosition(0);
  // Only the sender's handle is known here; its path and title are fetched from the host on first
  // use.
  M->Entity->Handle = Block.Sender;
  return M;
}

} // namespace sumtrace
