/*
 * Checks how the HTML scanner turns page text into tokens. A < that starts no tag stays text, runs
 * of white space and comments collapse to one space, and control characters become symbols of
 * their own. Text tokens are cut at 100 characters, with a source index for each character. Other
 * tests drive THtmlScanner directly through Open, Next, Peek and SetPreformatted to check where
 * each symbol starts, line ends in preformatted text, Peek's one-symbol lookahead, and progress
 * reports.
 */
#include <gtest/gtest.h>

#include "htmlview/parse/HtmlScanner.h"
#include "tests/htmlview/parse/ScanTestUtil.h"

namespace sumtrace {
namespace {

// In the last case, a character reference that yields no character adds nothing, so no empty text
// token appears between P and B.
TEST(HtmlScannerText, SymbolSequences) {
  struct TCase {
    const char* What;
    std::string Html;
    std::string Expected;
  } Cases[] = {
      {"plain text", "Hello", "'Hello'"},
      {"tags around text", "<b>bold</b> plain", "B 'bold' /B ' plain'"},
      {"a < followed by a space stays text", "a < b", "'a ' '< b'"},
      {"a < followed by a digit stays text", "1<2", "'1' '<2'"},
      {"a < at the very end", "x<", "'x' '<'"},
      {"a < before a tag", "<<b>", "'<' B"},
      {"lower and mixed case names", "<Table><tD></TABLE>", "TABLE TD /TABLE"},
      {"end tag with no name", "a</>b", "'a' ? 'b'"},
      {"a tag cut off by the end", "x<font size=2", "'x' FONT"},
      {"a run of spaces and line ends is one space", "a \r\n\t  b\n\nc", "'a b c'"},
      {"comments between spaces collapse too", "a <!-- x --> \r\n <!-- y -->b", "'a b'"},
      {"a comment inside a word joins it", "Hel<!-- x -->lo", "'Hello'"},
      {"a leading run becomes one space", "<p>\n   text", "P ' text'"},
      {"control characters are symbols of their own", "a\x01" "b\x1A" "c", "'a' #1 'b' #26 'c'"},
      {"the internal markers cannot come from the page", "x\x04y\x05z\x08", "'x' #4 'y' #5 'z' #8"},
      {"bytes above 127 are text", "caf\xE9 \x80", "'caf\xE9 \x80'"},
      {"a reference that gives nothing leaves no token", "<p>&#4;<b>x&#0;", "P B 'x'"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ScanAll(C.Html), C.Expected) << C.What;
}

// Source indexes for "ab  c&amp;d": a 0, b 1, the space run 2, c 4, the entity 5 to 9, d 10, and
// the x run from 11. The first token is 6 characters plus 94 x's, so the second token starts at 11
// + 94 = 105, and the last holds the remaining 56 x's.
TEST(HtmlScannerText, TokensHoldAtMostAHundredCharactersWithTheirSourceIndexes) {
  std::string Long(250, 'x');
  THtmlScanner S;
  S.Open("ab  c&amp;d" + Long);
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S().size(), 100u);
  EXPECT_EQ(S.Token().S().substr(0, 7), "ab c&dx");
  // "ab", the run of two spaces, "c", the entity, "d": each at the index of its
  // first character in the source.
  const std::vector<int> Indexes(S.Token().I().begin(), S.Token().I().begin() + 7);
  EXPECT_EQ(Indexes, (std::vector<int>{0, 1, 2, 4, 5, 10, 11}));
  ASSERT_EQ(S.Token().I().size(), S.Token().S().size());
  EXPECT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().Leng(), 100);
  EXPECT_EQ(S.Token().I().front(), 105);
  EXPECT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().Leng(), 250 - 94 - 100);
  EXPECT_EQ(S.Next(), syEof);
}

// The collapsed space takes the 100th place, and the rest of the run is used up by the same token,
// so the next token starts with b and not with a space.
TEST(HtmlScannerText, TokenEndsAfterAWholeRunOfSpaces) {
  // A run of white space is never split between two tokens.
  std::string Html = std::string(99, 'a') + "     b";
  EXPECT_EQ(ScanAll(Html), "'" + std::string(99, 'a') + " ' 'b'");
}

// The comment covers 2 to 11, the img tag 12 to 22, and the CR LF at 23 becomes one text symbol.
// At the end, both the symbol index and the position equal the source length, 28.
TEST(HtmlScannerText, SymbolIndexIsWhereTheSymbolStarts) {
  THtmlScanner S;
  S.Open("ab<!-- c --><img src=x>\r\n<p>");
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.SymbolIndex(), 0);
  ASSERT_EQ(S.Next(), syImg);
  EXPECT_EQ(S.SymbolIndex(), 12);
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.SymbolIndex(), 23);
  ASSERT_EQ(S.Next(), syP);
  EXPECT_EQ(S.SymbolIndex(), 25);
  EXPECT_EQ(S.Next(), syEof);
  EXPECT_EQ(S.SymbolIndex(), 28);
  EXPECT_EQ(S.Position(), 28);
}

// The scanner does not switch modes itself: the loop sets preformatting after PRE and clears it
// after /PRE. Each of CR LF, LF and a lone CR gives one EOL, entities are still decoded, and after
// /PRE the spaces collapse again.
TEST(HtmlScannerText, PreformattedTextKeepsSpacesAndReportsLineEnds) {
  THtmlScanner S;
  S.Open("<pre>  a  b\r\n\n  c &lt;<b>d</b>\r</pre> x  y");
  std::string Out;
  while (S.Next() != syEof) {
    if (S.Sy() == syPre) S.SetPreformatted(true);
    if (S.Sy() == syPreEnd) S.SetPreformatted(false);
    Out += DescribeSymbol(S) + " ";
  }
  EXPECT_EQ(Out, "PRE '  a  b' EOL EOL '  c <' B 'd' /B EOL /PRE ' x y' ");
}

// Peek scans one symbol ahead but leaves the current symbol, its heading level and its attributes
// in place. The end tag /H2 also reports level 2.
TEST(HtmlScannerText, PeekShowsTheNextSymbolWithoutLeavingTheCurrentOne) {
  THtmlScanner S;
  S.Open("<h2 align=center><center>Title</center></h2>");
  ASSERT_EQ(S.Next(), syH);
  EXPECT_EQ(S.Peek(), syCenter);
  EXPECT_EQ(S.Peek(), syCenter);   // peeking twice scans nothing more
  EXPECT_EQ(S.Sy(), syH);
  EXPECT_EQ(S.HeadingLevel(), 2);
  ASSERT_NE(S.Attributes().Find(atAlign), nullptr);
  EXPECT_EQ(S.Attributes().Find(atAlign)->Text, "center");
  EXPECT_EQ(S.Next(), syCenter);
  EXPECT_EQ(S.Attributes().Count(), 0);
  EXPECT_EQ(S.Peek(), syText);
  EXPECT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S(), "Title");
  EXPECT_EQ(S.Next(), syCenterEnd);
  EXPECT_EQ(S.Next(), syHEnd);
  EXPECT_EQ(S.HeadingLevel(), 2);
  EXPECT_EQ(S.Peek(), syEof);
  EXPECT_EQ(S.Next(), syEof);
}

// Each line is 34 characters, so 589 lines give 20026 characters, or 19437 when each CR LF counts
// as one. That yields 4 reports. The first must be at least 75 × 4096 / 20026, which is 15, and no
// report may exceed 75.
TEST(HtmlScannerText, ProgressIsReportedAboutEvery4096Characters) {
  std::string Html;
  int LineEnds = 0;
  for (; Html.size() < 20000; ++LineEnds) Html += "<p>Some text in a paragraph.</p>\r\n";
  std::vector<int> Reports;
  THtmlScanner S;
  S.SetProgress([&](int Percent) { Reports.push_back(Percent); }, 75);
  S.Open(Html);
  while (S.Next() != syEof) {
  }
  // Every 4096 characters read (a CR LF is one): 75 × position / length, rising.
  ASSERT_EQ(Reports.size(), (Html.size() - LineEnds) / 4096);
  for (size_t I = 0; I < Reports.size(); ++I) {
    const int64_t Read = int64_t{4096} * static_cast<int64_t>(I + 1);
    EXPECT_GE(Reports[I], 75 * Read / static_cast<int64_t>(Html.size())) << I;
    EXPECT_LE(Reports[I], 75);
    if (I > 0) {
      EXPECT_GT(Reports[I], Reports[I - 1]);
    }
  }
}

} // namespace
} // namespace sumtrace
