#include <gtest/gtest.h>

#include "tests/htmlview/parse/ParserTestUtil.h"

namespace sumtrace {
namespace {

using test::ParseStructure;

TEST(HtmlParserScratch, Print) {
  {
    TSectionList Doc;
    test::ParseInto(Doc, "a<br><br>b<pre>x\n\ny</pre>");
    std::printf("%s", Doc.LayoutDump().c_str());
  }
  const char* Pages[] = {
    "<p>Hello <b>bold</b> and <i>it</i>.</p><p align=center>Two",
    "<ul><li>one<li>two</ul>after",
    "<table border=1><tr><td>a<td>b</table>",
    "<b>x<i>y</b>z</i>w",
    "<pre>a  b\nc\n\nd</pre>e",
    "<select name=s><option>One<option selected value=2>Two</select>",
  };
  for (const char* P : Pages) std::printf("=== %s\n%s", P, ParseStructure(P, true).c_str());
}

} // namespace
} // namespace sumtrace
