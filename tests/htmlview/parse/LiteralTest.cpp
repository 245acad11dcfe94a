/*
 * Checks the scanner's modes for content read as written: NextTextAreaSymbol for TEXTAREA,
 * ReadScript and ReadStyleSheet for SCRIPT and STYLE, and NextPlainSymbol for plain text. After
 * the opening tag the caller uses the matching call, and Next goes on scanning ordinary markup
 * once the end tag has been passed.
 */
#include <gtest/gtest.h>

#include "htmlview/parse/HtmlScanner.h"
#include "tests/htmlview/parse/ScanTestUtil.h"

namespace sumtrace {
namespace {

TEST(HtmlLiteralContent, TextAreaIsReadAsWrittenUpToItsEndTag) {
  THtmlScanner S;
  S.Open("<textarea rows=3>  <b>bold</b> &lt;x&gt;\r\n\r\nline <!-- c --></TEXTAREA\n>after");
  ASSERT_EQ(S.Next(), syTextArea);
  EXPECT_EQ(S.Attributes().Find(atRows)->Value, 3);
  std::string Out;
  // Inside a textarea, tags and comments stay as text, entities are decoded and each line end is a
  // separate EOL symbol. The end tag may have a line end before its '>'.
  while (S.NextTextAreaSymbol() != syTextAreaEnd) {
    ASSERT_NE(S.Sy(), syEof);
    Out += DescribeSymbol(S) + " ";
  }
  EXPECT_EQ(Out, "'  <b>bold</b> <x>' EOL EOL 'line <!-- c -->' ");
  ASSERT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S(), "after");
}

TEST(HtmlLiteralContent, TextAreaEndsOnlyAtItsOwnEndTag) {
  THtmlScanner S;
  S.Open("<textarea>a</textareax>b");
  S.Next();
  // "</textareax>" does not end the textarea, so everything to the end of the input is one text
  // token, followed by syEof.
  EXPECT_EQ(S.NextTextAreaSymbol(), syText);
  EXPECT_EQ(S.Token().S(), "a</textareax>b");
  EXPECT_EQ(S.NextTextAreaSymbol(), syEof);
}

TEST(HtmlLiteralContent, ScriptTextRunsToItsEndTag) {
  THtmlScanner S;
  S.Open("<script language=\"JavaScript\"><!--\r\nif (a < b && c) x = '</b>';\r\n// --></SCRIPT >rest");
  ASSERT_EQ(S.Next(), syScript);
  // ReadScript returns the text up to the end tag, with each line end, CR LF included, turned into
  // a single '\r'. The following Next then gives syScriptEnd.
  EXPECT_EQ(S.ReadScript(), "<!--\rif (a < b && c) x = '</b>';\r// -->");
  EXPECT_EQ(S.Next(), syScriptEnd);
  EXPECT_EQ(S.Next(), syText);
  EXPECT_EQ(S.Token().S(), "rest");
}

TEST(HtmlLiteralContent, ScriptEndTagMustEndTheName) {
  THtmlScanner S;
  S.Open("<script>a</scripts>b</script>");
  S.Next();
  EXPECT_EQ(S.ReadScript(), "a</scripts>b");
  EXPECT_EQ(S.Next(), syScriptEnd);
  EXPECT_EQ(S.Next(), syEof);

  // A script that never ends returns all the remaining text, and the following Next gives syEof
  // rather than syScriptEnd.
  S.Open("<script>never ended");
  S.Next();
  EXPECT_EQ(S.ReadScript(), "never ended");
  EXPECT_EQ(S.Next(), syEof);
}

TEST(HtmlLiteralContent, StyleSheetTextStartsRightAfterTheTag) {
  THtmlScanner S;
  S.Open("<style type=\"text/css\"><!--\nP { color: red }\nA:hover { color: #f00 }\n--></style><p>x");
  ASSERT_EQ(S.Next(), syStyle);
  EXPECT_EQ(S.ReadStyleSheet(), "<!--\rP { color: red }\rA:hover { color: #f00 }\r-->");
  EXPECT_EQ(S.Next(), syStyleEnd);
  EXPECT_EQ(S.Next(), syP);
}

TEST(HtmlLiteralContent, PlainTextComesInLinesOfAtMost200) {
  THtmlScanner S;
  const std::string Long(450, 'z');
  S.Open("<b>a&amp;b</b>\r\n\tx\x01y\n" + Long);
  std::string Out;
  while (S.NextPlainSymbol() != syEof) Out += DescribeSymbol(S) + " ";
  // Plain mode keeps tags and entities as written and turns a tab into a space. It reports the
  // control byte 1 as its own symbol and splits the 450-character line into parts of 200, 200 and
  // 50.
  EXPECT_EQ(Out, "'<b>a&amp;b</b>' EOL ' x' #1 'y' EOL '" + std::string(200, 'z') + "' '" + std::string(200, 'z') +
                     "' '" + std::string(50, 'z') + "' ");
}

} // namespace
} // namespace sumtrace
