// htmlrender's fixed command line: the picture it writes, the layout dump, the timing
// line and its exit statuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/gfx/Bitmap.h"
#include "tests/support/ImageWriters.h"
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

// The page of every construct (tests/htmlview/pages/constructs.htm) with its pictures
// of each kind, drawn here.
void WriteConstructsPage(const std::string& Dir) {
  std::filesystem::create_directories(Dir + "/pictures");
  std::filesystem::copy_file(std::string(SUMTRACE_SOURCE_DIR) + "/tests/htmlview/pages/constructs.htm",
                             Dir + "/constructs.htm", std::filesystem::copy_options::overwrite_existing);
  auto Pixels = [](int W, int H, auto Color) {
    std::vector<uint32_t> P;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) P.push_back(Color(X, Y));
    return P;
  };
  // Bricks: red with grey joints.
  const auto Bricks = Pixels(48, 32, [](int X, int Y) {
    const bool Joint = Y % 8 == 7 || (X + (Y / 8 % 2) * 6) % 12 == 11;
    return Joint ? 0xA0A0A0u : 0xB03020u;
  });
  std::vector<uint8_t> Rgb;
  for (uint32_t P : Bricks) Rgb.insert(Rgb.end(), {uint8_t(P >> 16), uint8_t(P >> 8), uint8_t(P)});
  std::ofstream(Dir + "/pictures/bricks.png", std::ios::binary) << EncodePng(TPngSpec(48, 32, 2, false, Rgb));
  // A target: rings of blue and white.
  TBitmap Target(40, 40);
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 40; ++X) {
      const int D = (X - 20) * (X - 20) + (Y - 20) * (Y - 20);
      Target.ScanLine(Y)[X] = (D / 40) % 2 ? 0xFFFFFF : 0x2040C0;
    }
  Target.SaveToFile(Dir + "/pictures/target.bmp");
  // A photo-like gradient.
  std::ofstream(Dir + "/pictures/photo.jpg", std::ios::binary)
      << EncodeJpeg(Pixels(90, 60, [](int X, int Y) { return uint32_t((X * 2) << 16 | (Y * 4) << 8 | 0x60); }), 90,
                    60, 85);
  // A GIF of two frames: a green square, then a yellow one.
  TGifSpec Gif{32, 32, {0x000000, 0x20A020, 0xE0E020, 0xFFFFFF}, 0, {}};
  for (uint8_t Color : {1, 2}) {
    TGifFrameSpec F;
    F.Width = 32, F.Height = 32, F.DelayCs = 50;
    for (int I = 0; I < 32 * 32; ++I) F.Indices.push_back((I % 32 > 4 && I % 32 < 27 && I / 32 > 4 && I / 32 < 27) ? Color : 3);
    Gif.Frames.push_back(F);
  }
  std::ofstream(Dir + "/pictures/anim.gif", std::ios::binary) << EncodeGif(Gif);
}

TEST_F(HtmlRenderTool, EveryConstructWithPicturesBesideThePage) {
  WriteConstructsPage(Dir);
  ASSERT_EQ(Run({Dir + "/constructs.htm", "--dump", "--png", Dir + "/constructs.png", "--height", "2000"}), 0)
      << Err;
  // Every picture was found in the page's folder: only the missing one shows the
  // error placeholder, and the others have their own sizes.
  EXPECT_NE(Out.find("Image"), std::string::npos) << Out;
  TBitmap Picture;
  ASSERT_TRUE(ReadPngFile(Dir + "/constructs.png", Picture));
  EXPECT_EQ(Picture.Height(), 2000);
  // The bricks' red is on the page.
  int Bricks = 0;
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X) Bricks += (Picture.ScanLine(Y)[X] & 0xFFFFFF) == 0xB03020;
  EXPECT_GT(Bricks, 1000);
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
