// htmlrender's fixed command line: the picture it writes, the layout dump, the timing
// line and its exit statuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/PngImage.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

class HtmlRenderTool : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/htmlrender-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir + "/pages");
  }
  std::string Write(const std::string& Name, const std::string& Text) {
    const std::string Path = Dir + "/" + Name;
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
  }
  // Runs htmlrender; its output and errors are kept.
  int Run(std::vector<std::string> Args) {
    Args.insert(Args.begin(), SUMTRACE_HTMLRENDER);
    const int Status = RunProgram(Args, {}, Dir + "/out.txt", Dir + "/err.txt");
    Out = ReadTextFile(Dir + "/out.txt");
    Err = ReadTextFile(Dir + "/err.txt");
    return Status;
  }
  std::string Dir, Out, Err;
};

TEST_F(HtmlRenderTool, WritesWhatTheViewerPaintsAtTheGivenSize) {
  const std::string Page = Write("pages/page.htm", "<p>Some text on a white page.</p>");
  ASSERT_EQ(Run({Page, "--png", Dir + "/default.png"}), 0) << Err;
  EXPECT_EQ(Err, "");
  TBitmap Picture;
  ASSERT_TRUE(ReadPngFile(Dir + "/default.png", Picture));
  EXPECT_EQ(Picture.Width(), 484);
  EXPECT_EQ(Picture.Height(), 600);
  // No frame: the corner is the page's white.
  EXPECT_EQ(Picture.ScanLine(0)[0] & 0xFFFFFF, 0xFFFFFFu);
  ASSERT_EQ(Run({"--width", "200", Page, "--height", "50", "--png", Dir + "/small.png"}), 0) << Err;
  ASSERT_TRUE(ReadPngFile(Dir + "/small.png", Picture));
  EXPECT_EQ(Picture.Width(), 200);
  EXPECT_EQ(Picture.Height(), 50);
}

TEST_F(HtmlRenderTool, DumpsTheLayoutAndTimesLoadAndPaint) {
  const std::string Page = Write("page.htm", "<p>Text</p>");
  ASSERT_EQ(Run({Page, "--dump"}), 0) << Err;
  EXPECT_EQ(Out.rfind("Document h=", 0), 0u) << Out;
  EXPECT_EQ(Err, "");
  ASSERT_EQ(Run({Page, "--repeat", "3"}), 0) << Err;
  EXPECT_EQ(Out, "");
  EXPECT_TRUE(std::regex_match(Err, std::regex("median_ns [0-9]+\n"))) << Err;
}

TEST_F(HtmlRenderTool, MissingFileAndBadOptions) {
  EXPECT_EQ(Run({Dir + "/nothing.htm"}), 1);
  EXPECT_EQ(Err, "htmlrender: Can't locate file: " + Dir + "/nothing.htm\n");
  const std::string Page = Write("page.htm", "<p>Text</p>");
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{}, {Page, "--colour"}, {Page, "--width"}, {Page, "--width", "0"},
        {Page, "--height", "tall"}, {Page, "--repeat", "-1"}, {Page, "--png"}, {Page, Page}}) {
    EXPECT_EQ(Run(Args), 2) << (Args.empty() ? "(nothing)" : Args.back());
    EXPECT_FALSE(Err.empty());
  }
}

} // namespace
} // namespace sumtrace::test
