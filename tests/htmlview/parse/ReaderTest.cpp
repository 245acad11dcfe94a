#include <gtest/gtest.h>

#include "htmlview/parse/HtmlReader.h"
#include "htmlview/parse/HtmlScanner.h"
#include "htmlview/parse/JapaneseText.h"

namespace sumtrace {
namespace {

// Every character the reader gives for Text, with "|" standing for CR, and the
// source index of each.
std::pair<std::string, std::vector<int>> ReadAll(const std::string& Text) {
  THtmlReader R;
  R.Open(Text);
  std::string Chars;
  std::vector<int> Indexes;
  for (R.ReadCh(); !R.AtEnd(); R.ReadCh()) {
    Chars += R.Ch() == THtmlReader::CR ? '|' : static_cast<char>(R.Ch());
    Indexes.push_back(R.ChIndex());
  }
  EXPECT_EQ(R.Ch(), THtmlReader::EofChar);
  EXPECT_EQ(R.ChIndex(), static_cast<int>(Text.size()));
  return {Chars, Indexes};
}

TEST(HtmlReader, LineEndsBecomeOneCrAndTabsSpaces) {
  struct TCase {
    std::string Text;
    std::string Chars;
    std::vector<int> Indexes;
  } Cases[] = {
      {"a\r\nb", "a|b", {0, 1, 3}},
      {"a\n\rb", "a|b", {0, 1, 3}},
      {"a\rb", "a|b", {0, 1, 2}},
      {"a\nb", "a|b", {0, 1, 2}},
      {"a\r\n\r\nb", "a||b", {0, 1, 3, 5}},
      {"a\n\r\nb", "a||b", {0, 1, 3, 4}},
      {"a\r\r\nb", "a||b", {0, 1, 2, 4}},
      {"\tx\t", " x ", {0, 1, 2}},
      {"\r\n", "|", {0}},
      {"", "", {}},
      {std::string("a\x1A" "b", 3), "a\x1A" "b", {0, 1, 2}},
  };
  for (const TCase& C : Cases) {
    const auto [Chars, Indexes] = ReadAll(C.Text);
    EXPECT_EQ(Chars, C.Chars) << C.Text;
    EXPECT_EQ(Indexes, C.Indexes) << C.Text;
  }
}

TEST(HtmlReader, KeepsTheUpperCaseFormBesideEachCharacter) {
  THtmlReader R;
  R.Open("aZ\xE9{");
  std::string Upper, Written;
  for (R.ReadCh(); !R.AtEnd(); R.ReadCh()) {
    Upper += static_cast<char>(R.UCh());
    Written += static_cast<char>(R.Ch());
  }
  EXPECT_EQ(Upper, "AZ\xE9{");
  EXPECT_EQ(Written, "aZ\xE9{");
}

TEST(HtmlReader, AnIncludedBufferIsReadInPlaceAndReturnsToThePage) {
  THtmlReader R;
  R.Open("ab");
  R.ReadCh();
  R.Include("XY\r\n");
  R.Include("nested includes are refused");
  std::string Chars;
  std::vector<int> Indexes;
  for (R.ReadCh(); !R.AtEnd(); R.ReadCh()) {
    Chars += static_cast<char>(R.Ch());
    Indexes.push_back(R.ChIndex());
  }
  EXPECT_EQ(Chars, "XY\rb");
  EXPECT_EQ(Indexes, (std::vector<int>{1, 1, 1, 1}));
}

TEST(HtmlJapaneseText, JisIsConvertedToShiftJisBeforeScanning) {
  // "日本語のテキスト" in 7-bit JIS between ASCII text.
  const std::string Jis = "<p>a\x1B$BF|K\\8l$N%F%-%9%H\x1B(Bz\x1B$@$N\x1B(J.";
  const std::string ShiftJis = "\x93\xFA\x96{\x8C\xEA\x82\xCC\x83" "e\x83L\x83X\x83g";
  EXPECT_TRUE(HasJisEscapes(Jis));
  EXPECT_EQ(JisToShiftJis(Jis), "<p>a" + ShiftJis + "z\x82\xCC.");
  THtmlScanner S;
  S.Open(Jis);
  EXPECT_TRUE(S.ConvertedFromJis());
  ASSERT_EQ(S.Next(), syP);
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S(), "a" + ShiftJis + "z\x82\xCC.");

  S.Open("plain text \x1B(B only");
  EXPECT_FALSE(S.ConvertedFromJis());
}

TEST(HtmlJapaneseText, BrokenJisKeepsItsBytes) {
  // A pair cut by the end, bytes outside the double-byte range, an unknown escape.
  EXPECT_EQ(JisToShiftJis("\x1B$B\x0A\x21"), "\x0A\x21");
  EXPECT_EQ(JisToShiftJis("\x1B$B\x80\x80\x1B(B\x1B(Xa"), "\x80\x80\x1B(Xa");
  EXPECT_EQ(JisToShiftJis("\x1B$"), "\x1B$");
}

TEST(HtmlJapaneseText, EucJpRestOfTheTextIsConvertedFromWhereReadingHasGot) {
  const std::string Euc = "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8";
  const std::string ShiftJis = "\x93\xFA\x96{\x8C\xEA\x82\xCC\x83" "e\x83L\x83X\x83g";
  std::string Text = "\xC6\xFC<meta charset=euc-jp>" + Euc + " \xA0\x8E\xB1!\xFF";
  const std::string Original = Text;
  THtmlScanner S;
  S.Open(Text);
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S(), "\xC6\xFC");   // read before the META: stays
  ASSERT_EQ(S.Next(), syMeta);
  S.ConvertRestFromEucJp();
  S.ConvertRestFromEucJp();   // once only
  ASSERT_EQ(S.Next(), syText);
  // Bytes up to 160 stay; a lone byte above 160 at the end stays too.
  EXPECT_EQ(S.Token().S(), ShiftJis + " \xA0\x8E\xB1!\xFF");
  EXPECT_EQ(Text, Original);   // the caller's text is not touched
}

TEST(HtmlJapaneseText, EucJpPairsBecomeShiftJisInPlace) {
  // HIRAGANA A: EUC-JP A4 A2, Shift-JIS 82 A0; KANJI "one": EUC-JP B0 EC, Shift-JIS
  // 88 EA; plain bytes stay, and so does a lone byte above 160 at the end.
  std::string Text = "a\xA4\xA2" "b\xB0\xEC" "z\xA4";
  EucJpToShiftJis(Text.data(), Text.data() + Text.size());
  EXPECT_EQ(Text, "a\x82\xA0" "b\x88\xEA" "z\xA4");
}

} // namespace
} // namespace sumtrace
