// Layout of text: lines, margins, spaces, floats, justification, scripts.

#include <gtest/gtest.h>

#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace {
namespace {

using test::LayOut;
using test::THtmlDocBuilder;

TEST(HtmlLayout, Explore) {
  TSectionList Doc;
  THtmlDocBuilder B(Doc);
  B.Body();
  B.OpenBlock("p");
  B.Text("Hello  world, this is a   paragraph of text that wraps.");
  B.CloseBlock();
  B.OpenBlock("p");
  B.Text("Second.");
  B.CloseBlock();
  B.Finish();
  LayOut(Doc, 200);
  std::printf("%s", Doc.LayoutDump().c_str());
}

} // namespace
} // namespace sumtrace
