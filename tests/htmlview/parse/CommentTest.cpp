/*
 * Checks where THtmlScanner ends comments and declarations, what it raises for a comment left
 * open, and how server-side includes written as <!--#command ...--> reach OnInclude. As the
 * expected strings show, ScanAll prints each symbol in order, with text quoted and tags by name.
 * The text a handler puts in its buffer is scanned in place of the include comment.
 */
#include <gtest/gtest.h>

#include "htmlview/parse/HtmlScanner.h"
#include "platform/core/Strings.h"
#include "tests/htmlview/parse/ScanTestUtil.h"

namespace sumtrace {
namespace {

// A comment ends at "--" followed only by white space and '>'. "-- y" keeps it open, and "<!-->"
// does not close it because the opening dashes do not count, so "b" is skipped up to the next
// "-->".
TEST(HtmlComments, WhereACommentEnds) {
  struct TCase {
    const char* What;
    std::string Html;
    std::string Expected;
  } Cases[] = {
      {"a plain comment", "a<!-- note -->b", "'ab'"},
      {"an empty comment", "a<!---->b", "'ab'"},
      {"more dashes before >", "a<!-- x ----->b", "'ab'"},
      {"spaces and line ends before >", "a<!-- x -- \r\n >b", "'ab'"},
      {"-- followed by other text goes on", "a<!-- x -- y -- z -->b", "'ab'"},
      {"> without -- goes on", "a<!-- x > y -->b", "'ab'"},
      {"-- then spaces then -->", "a<!-- x -- -->b", "'ab'"},
      {"<!--> does not end at once", "a<!-->b-->c", "'ac'"},
      {"a document type", "<!DOCTYPE html PUBLIC \"x\">\r\n<html>", "' ' HTML"},
      {"<! with one dash", "a<!-x->b", "'ab'"},
      {"tags inside comments are skipped", "<!-- <b>no</b> --><i>", "I"},
      {"between tags", "<b><!-- c --></b>", "B /B"},
      {"a comment right after a <", "x<<!-- c -->b>", "'x' '<b>'"},
      {"<! at the end of the text", "a<!", "'a'"},
      {"a declaration that never ends", "a<!doctype", "'a'"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ScanAll(C.Html), C.Expected) << C.What;
}

// The text before the comment is delivered first. The EParseError comes only from the Next call
// that reaches the comment, and an unclosed include never calls OnInclude.
TEST(HtmlComments, AnUnclosedCommentRaisesAfterTheTextBeforeIt) {
  for (const std::string Html : {"<p>Text before <!-- never closed -- x >", "<p>Text before <!--", "<p>Text before <!--#include"}) {
    THtmlScanner S;
    S.OnInclude = [](const std::string&, TStrings*, std::string&) { FAIL() << "an unclosed include runs nothing"; };
    S.Open(Html);
    ASSERT_EQ(S.Next(), syP);
    ASSERT_EQ(S.Next(), syText);
    EXPECT_EQ(S.Token().S(), "Text before ");
    try {
      S.Next();
      ADD_FAILURE() << "no error for " << Html;
    } catch (const EParseError& E) {
      EXPECT_EQ(E.Message(), "Open Comment at End of HTML File");
    }
  }
}

// With nothing before the comment, the very first Next throws.
TEST(HtmlComments, AnUnclosedCommentAtTheStartRaisesAtOnce) {
  THtmlScanner S;
  S.Open("<!-- x");
  EXPECT_THROW(S.Next(), EParseError);
}

struct TIncludeCall {
  std::string Command;
  std::vector<std::string> Params;
};

TEST(HtmlComments, ServerSideIncludesReadTheHandlersBuffer) {
  std::vector<TIncludeCall> Calls;
  THtmlScanner S;
  // The handler gets the command and its parameters as "name=value" lines with the quotes removed.
  // Setting Buffer puts its text into the stream; leaving it empty adds nothing.
  S.OnInclude = [&](const std::string& Command, TStrings* Params, std::string& Buffer) {
    Calls.push_back({Command, Params->Lines()});
    if (Command == "include") Buffer = "<b>in\r\ncluded</b><!--#include file=\"again\" -->!";
  };
  const std::string Html =
      "a <!--#include file=\"part.html\" Virtual=/x/y.html -->b "
      "<!--#echo var=DATE_LOCAL-->c<!--#Flag_2 -->d";
  S.Open(Html);
  std::string Out;
  std::vector<int> Indexes;
  while (S.Next() != syEof) {
    Out += DescribeSymbol(S) + " ";
    Indexes.push_back(S.SymbolIndex());
  }
  // The included text comes in place of the comment; an include inside it is an
  // ordinary comment; the bare value stops before the comment's end.
  EXPECT_EQ(Out, "'a ' B 'in cluded' /B '!b cd' ");
  ASSERT_EQ(Calls.size(), 3u);
  EXPECT_EQ(Calls[0].Command, "include");
  EXPECT_EQ(Calls[0].Params, (std::vector<std::string>{"file=part.html", "Virtual=/x/y.html"}));
  EXPECT_EQ(Calls[1].Command, "echo");
  EXPECT_EQ(Calls[1].Params, (std::vector<std::string>{"var=DATE_LOCAL"}));
  // The command keeps its case and may hold digits and '_'; with no parameters the list is empty.
  EXPECT_EQ(Calls[2].Command, "Flag_2");
  EXPECT_TRUE(Calls[2].Params.empty());
  // Included characters carry the position right after the including comment.
  const int After = static_cast<int>(Html.find("b <!--#echo"));
  EXPECT_EQ(Indexes[1], After);
  EXPECT_EQ(Indexes[2], After);
}

// With OnInclude unset, an include is skipped like any other comment.
TEST(HtmlComments, WithoutAHandlerIncludesAreComments) {
  EXPECT_EQ(ScanAll("a<!--#include file=\"x\" -->b"), "'ab'");
}

// An open comment or a bare "<!" at the end of an included buffer ends with the buffer and raises
// nothing, and the page after the include is scanned as usual.
TEST(HtmlComments, AnIncludedBufferCannotSwallowThePage) {
  THtmlScanner S;
  S.OnInclude = [](const std::string&, TStrings*, std::string& Buffer) { Buffer = "in <!-- open to the end"; };
  EXPECT_EQ(ScanAll("<!--#include file=x -->page <b>text</b>", &S), "'in page ' B 'text' /B");
  S.OnInclude = [](const std::string&, TStrings*, std::string& Buffer) { Buffer = "<i>x<!"; };
  EXPECT_EQ(ScanAll("<!--#x-->y", &S), "I 'xy'");
}

} // namespace
} // namespace sumtrace
