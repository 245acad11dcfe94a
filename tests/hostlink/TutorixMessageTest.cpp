#include <gtest/gtest.h>

#include "hostlink/TutorixMessage.h"

namespace sumtrace {
namespace {

std::string Bytes(std::initializer_list<int> B) {
  std::string S;
  for (int V : B) S += static_cast<char>(V);
  return S;
}

TEST(TimeStamp, DaysCountFromTheFirstOfJanuaryOfYearOne) {
  struct TCase {
    int Y, M, D;
    int32_t Days;
  } Cases[] = {
      {1, 1, 1, 1},          {1, 12, 31, 365},      {2, 1, 1, 366},
      {1899, 12, 30, 693594},  // the day the classic date-time count starts from
      {2000, 2, 29, 730179}, {2000, 3, 1, 730180}, {1900, 3, 1, 693655},
  };
  for (const TCase& C : Cases) EXPECT_EQ(DateToDays(C.Y, C.M, C.D), C.Days) << C.Y << "-" << C.M << "-" << C.D;
  TTimeStamp Now = CurrentTimeStamp();
  EXPECT_GE(Now.Time, 0);
  EXPECT_LT(Now.Time, 86400000);
  EXPECT_GT(Now.Date, DateToDays(2020, 1, 1));
}

TEST(MessageStream, StringsAndNumbersUseTheWireLayout) {
  TTutorixMessageStream M(nullptr, TX_REQUESTSTRING);
  M.WriteString("abc");
  M.WriteString("");
  WriteInt32(M, -2);
  WriteByte(M, 7);
  EXPECT_EQ(M.DataString(), Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 7}));
  M.SetPosition(0);
  EXPECT_EQ(M.ReadString(), "abc");
  EXPECT_EQ(M.ReadString(), "");
  EXPECT_EQ(ReadInt32(M), -2);
  EXPECT_EQ(ReadByte(M), 7);
  EXPECT_THROW(ReadByte(M), ETutorix);
}

TEST(MessageStream, HostileLengthsFailCleanly) {
  struct TCase {
    const char* What;
    std::string Payload;
    bool Fails;
    std::string Value;
  } Cases[] = {
      {"negative length reads as empty", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), false, ""},
      {"zero length", Bytes({0, 0, 0, 0, 'x'}), false, ""},
      {"length past the end", Bytes({5, 0, 0, 0, 'a', 'b'}), true, ""},
      {"huge length", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), true, ""},
      {"length cut short", Bytes({1, 0}), true, ""},
      {"exact", Bytes({2, 0, 0, 0, 'o', 'k'}), false, "ok"},
  };
  for (const TCase& C : Cases) {
    TStringStream S(C.Payload);
    if (C.Fails) {
      EXPECT_THROW(ReadTxString(S), ETutorix) << C.What;
    } else {
      EXPECT_EQ(ReadTxString(S), C.Value) << C.What;
    }
  }
}

TEST(Entity, RecordRoundTripAndLockName) {
  TEntity E(nullptr);
  E.Handle = 0x01020304;
  E.MutexHandle = 9;
  E.SetExeName("/opt/lessons\\odd/sumtrace");
  E.SetTitle("Sumtrace");
  TMemoryStream S;
  E.WriteTo(S);
  EXPECT_EQ(S.DataString().substr(0, 12), Bytes({4, 3, 2, 1, 9, 0, 0, 0, 25, 0, 0, 0}));
  S.SetPosition(0);
  TEntity R(nullptr);
  R.ReadFrom(S);
  EXPECT_EQ(R.Handle, E.Handle);
  EXPECT_EQ(R.MutexHandle, 9u);
  EXPECT_EQ(R.ExeName(), "/opt/lessons\\odd/sumtrace");
  EXPECT_EQ(R.Title(), "Sumtrace");
  EXPECT_EQ(R.MutexName(), "TX_sumtrace");
  TEntity Windowsy(nullptr);
  Windowsy.SetExeName("dir\\Sumtrace.exe");
  EXPECT_EQ(Windowsy.MutexName(), "TX_dir_Sumtrace.exe");
  // A record cut short is refused.
  TStringStream Short(S.DataString().substr(0, 15));
  EXPECT_THROW(R.ReadFrom(Short), ETutorix);
}

TEST(MessageStream, BlocksCarryTheTimeStampBeforeThePayload) {
  TTutorixMessageStream M(nullptr, TX_GETVARIABLE);
  M.TimeStamp = {0x11223344, 0x00055667};
  M.WriteString("v");
  std::string Block = M.EncodeBlock();
  EXPECT_EQ(Block, Bytes({0x44, 0x33, 0x22, 0x11, 0x67, 0x56, 0x05, 0, 1, 0, 0, 0, 'v'}));

  TCopyData In{0xABCD, TX_GETVARIABLE, Block};
  auto R = TTutorixMessageStream::DecodeBlock(nullptr, In);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->TimeStamp, M.TimeStamp);
  EXPECT_EQ(R->MsgId, TX_GETVARIABLE);
  EXPECT_EQ(R->Entity->Handle, 0xABCDu);
  EXPECT_EQ(R->Position(), 0);
  EXPECT_EQ(R->ReadString(), "v");

  for (size_t Len = 0; Len < 8; ++Len) {
    TCopyData Short{1, TX_REPLY, Block.substr(0, Len)};
    EXPECT_FALSE(TTutorixMessageStream::DecodeBlock(nullptr, Short)) << Len;
  }
  TCopyData JustStamp{1, TX_REPLY, Block.substr(0, 8)};
  auto Empty = TTutorixMessageStream::DecodeBlock(nullptr, JustStamp);
  ASSERT_TRUE(Empty);
  EXPECT_EQ(Empty->Size(), 0);

  TTutorixMessageStream Copy(nullptr);
  Copy.AssignReply(R.get());
  EXPECT_EQ(Copy.TimeStamp, M.TimeStamp);
  EXPECT_EQ(Copy.MsgId, TX_GETVARIABLE);
  EXPECT_EQ(Copy.Entity->Handle, 0xABCDu);
  EXPECT_EQ(Copy.DataString(), R->DataString());
  EXPECT_EQ(Copy.Position(), 0);
}

} // namespace
} // namespace sumtrace
