/*
 * Checks the platform's string helpers, memory and file streams, string list and code-page
 * conversion against fixed expected values. Each test builds its own inputs and asserts results
 * directly. Only the file stream test touches disk: it writes under the test output directory and
 * expects repeated atomic writes to leave a single file holding the last content. String positions
 * count from one. Out-of-range or malformed input is expected either to clamp or to raise the
 * platform's conversion, read, open or list exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"

namespace sumtrace {
namespace {

TEST(StrUtils, PositionsCountFromOne) {
  EXPECT_EQ(Pos("b", "abcb"), 2);
  // The third argument is the 1-based start: searching from 3 skips the 'b' at 2 and finds the one
  // at 4.
  EXPECT_EQ(Pos("b", "abcb", 3), 4);
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  // A count running past the end is clamped, so from position 3 of "abc" only "c" remains; a start
  // beyond the length gives an empty result.
  EXPECT_EQ(Copy("abc", 3, 10), "c");
  EXPECT_EQ(Copy("abc", 4, 1), "");
  std::string S = "abcdef";
  // Delete(S, 2, 2) removes characters 2 and 3 ("bc"), and Insert then puts "XY" before position
  // 2.
  Delete(S, 2, 2);
  EXPECT_EQ(S, "adef");
  Insert("XY", S, 2);
  EXPECT_EQ(S, "aXYdef");
}

TEST(StrUtils, CaseMappingTouchesOnlyAsciiLetters) {
  // Bytes above 0x7F pass through unchanged, so case mapping does not depend on a code page.
  EXPECT_EQ(LowerCase("MEMO1 \xC4"), "memo1 \xC4");
  EXPECT_EQ(UpperCase("a\xE4z"), "A\xE4Z");
  EXPECT_TRUE(SameText("Arial", "ARIAL"));
}

TEST(StrUtils, Numbers) {
  EXPECT_EQ(StrToInt(" 42 "), 42);
  // A leading '$' marks hexadecimal; surrounding spaces are accepted, but trailing letters throw.
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("-12"), -12);
  EXPECT_THROW(StrToInt("12a"), EConvertError);
  EXPECT_EQ(StrToIntDef("", 5), 5);
  // The second argument is the minimum digit count, padded with zeros: 0xAB at 8 digits gets six
  // leading zeros.
  EXPECT_EQ(IntToHex(0xAB, 8), "000000AB");
  EXPECT_DOUBLE_EQ(static_cast<double>(StrToFloat("-0.2")), -0.2);
  EXPECT_THROW(StrToFloat("nan"), EConvertError);
}

TEST(StrUtils, FileNames) {
  EXPECT_EQ(ChangeFileExt("/usr/bin/sumtrace", ".itl"), "/usr/bin/sumtrace.itl");
  // Only an extension after the last path delimiter is replaced, so the dot in the directory "a.b"
  // is left alone.
  EXPECT_EQ(ChangeFileExt("/a.b/Sumtrace.exe", ".itl"), "/a.b/Sumtrace.itl");
  EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  // rfIgnoreCase lets "x" match the capital X too, and rfReplaceAll replaces both matches.
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", {rfReplaceAll, rfIgnoreCase}), "a-b-c");
  // With no flags only the first match is replaced.
  EXPECT_EQ(StringReplace("axbxc", "x", "-", {}), "a-bxc");
}

TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
  TMemoryStream M;
  M.Write("hello", 5);
  EXPECT_EQ(M.Size(), 5);
  // Seeking -2 from the end puts the position at 3, so a read of up to 8 bytes returns just the 2
  // left.
  M.Seek(-2, soEnd);
  char Buf[8] = {};
  EXPECT_EQ(M.Read(Buf, 8), 2);
  EXPECT_STREQ(Buf, "lo");
  EXPECT_EQ(M.Read(Buf, 8), 0);
  M.SetPosition(10);
  M.Write("!", 1);  // writing past the end grows the stream
  EXPECT_EQ(M.Size(), 11);
  // After the write the position equals the size, and ReadBuffer, which needs the full count,
  // throws instead of returning a short read.
  EXPECT_THROW(M.ReadBuffer(Buf, 1), EReadError);
}

TEST(Streams, FileStreamAndAtomicWrites) {
  std::string Dir = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/streams";
  std::filesystem::create_directories(Dir);
  std::string Name = Dir + "/data.bin";
  // The second write must replace the first; the directory count below relies on this directory
  // holding only data.bin.
  WriteFileAtomically(Name, "first");
  WriteFileAtomically(Name, "second");
  EXPECT_EQ(ReadFileToString(Name), "second");
  {
    // Scoped so the stream is destroyed before the directory is scanned.
    TFileStream F(Name, fmOpenRead);
    EXPECT_EQ(F.Size(), 6);
    F.Seek(3, soBeginning);
    char Buf[4] = {};
    EXPECT_EQ(F.Read(Buf, 3), 3);
    EXPECT_STREQ(Buf, "ond");
  }
  EXPECT_THROW(TFileStream(Dir + "/missing", fmOpenRead), EFOpenError);
  // No temporary file is left behind.
  int Files = 0;
  for (auto& E : std::filesystem::directory_iterator(Dir)) Files += E.is_regular_file();
  EXPECT_EQ(Files, 1);
}

TEST(StringList, TextSortingAndChangeEvents) {
  TStringList L;
  int Changes = 0;
  L.OnChange = [&](TObject*) { ++Changes; };
  // Both CRLF and bare LF break lines, giving three lines.
  L.SetText("b\r\na\nc");
  EXPECT_EQ(Changes, 1);  // one event for the whole text
  EXPECT_EQ(L.Count(), 3);
  L.SetSorted(true);
  // Text joins lines with LF and ends with one, whatever breaks the text was set with.
  EXPECT_EQ(L.Text(), "a\nb\nc\n");
  EXPECT_EQ(L.IndexOf("C"), 2);
  // On a sorted list Add returns the insertion index: "bb" sorts between "b" and "c", so it lands
  // at 2.
  EXPECT_EQ(L.Add("bb"), 2);
  EXPECT_THROW(L.Strings(9), EListError);
}

TEST(CodePages, PlatformTextConvertsToAndFromUnicode) {
  EXPECT_EQ(ToUtf8("\x80 \xE4"), "\xE2\x82\xAC \xC3\xA4");  // euro sign, a umlaut
  EXPECT_EQ(FromUtf8("\xC2\xB5"), "\xB5");                  // micro sign
  EXPECT_EQ(FromUtf8("\xE2\x98\x83"), "?");                 // a snowman has no place in 1252
  EXPECT_EQ(CodePointToCodePage(8364), "\x80");
  EXPECT_EQ(PlatformCharToCodePoint(0x80), 0x20ACu);
  EXPECT_EQ(PlatformCharToCodePoint(0xE4), 0xE4u);
}

TEST(CodePages, EveryFontCharacterSetHasAWorkingCodePage) {
  // Each listed font character set must map to a code page the converters support; the streamed
  // message names a failing set.
  for (int CharSet : {0, 1, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255})
    EXPECT_TRUE(CodePageSupported(CharSetToCodePage(CharSet))) << "character set " << CharSet;
  // The conversions also take an explicit code page; the tests above use the default.
  EXPECT_EQ(ToUtf8("\xC0", CharSetToCodePage(204)), "\xD0\x90");  // Cyrillic A in 1251
  EXPECT_EQ(FromUtf8("\xE3\x81\x82", 932), "\x82\xA0");            // Hiragana A in Shift-JIS
}

} // namespace
} // namespace sumtrace
