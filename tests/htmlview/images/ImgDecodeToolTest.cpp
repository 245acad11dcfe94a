// The imgdecode tool's fixed interface: its output lines, its files, its timing line
// and its exit codes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/htmlview/images/ImageTestUtil.h"

namespace sumtrace::test {
namespace {

struct TRun {
  int Status = -1;
  std::string Out, Err;
};

// Runs the imgdecode binary through the shell with Args pasted in unquoted, so a path with spaces
// would split into several arguments. Standard output comes back through the pipe, while standard
// error goes to a temporary file named after this process id, which is read back and deleted.
TRun RunTool(const std::string& Args) {
  const std::string ErrFile = std::filesystem::temp_directory_path() / ("imgdecode-err-" + std::to_string(::getpid()));
  TRun R;
  FILE* P = ::popen((std::string(SUMTRACE_IMGDECODE) + " " + Args + " 2>" + ErrFile).c_str(), "r");
  char Buf[4096];
  // Reads until fread returns 0, so Out holds everything the tool printed, however many 4096-byte
  // reads that takes.
  for (size_t N; (N = std::fread(Buf, 1, sizeof Buf, P)) > 0;) R.Out.append(Buf, N);
  const int S = ::pclose(P);
  // A tool killed by a signal has no exit status, so Status stays -1, which no test below expects.
  R.Status = WIFEXITED(S) ? WEXITSTATUS(S) : -1;
  R.Err = ReadFileToString(ErrFile);
  std::filesystem::remove(ErrFile);
  return R;
}

TEST(ImgDecodeTool, PrintsSizeFramesDigestsAndDelays) {
  const std::string Gif = DataDir() + "gif/wuffs/animated-red-blue.gif";
  const TRun R = RunTool(Gif);
  EXPECT_EQ(R.Status, 0);
  // The first output line is width, height and frame count: this file has four frames.
  EXPECT_EQ(R.Out.substr(0, R.Out.find('\n')), "64 48 4");
  // Each frame line starts with a 32-digit MD5 of the frame and a space, which makes 33
  // characters. The five newlines are one header line plus four frame lines.
  EXPECT_EQ(R.Out.substr(R.Out.find('\n') + 1, 33), "e4d12eaf8c1cf1f3db9a62ae30ad00c5 ");
  EXPECT_EQ(std::count(R.Out.begin(), R.Out.end(), '\n'), 5);
  const TRun Png = RunTool(DataDir() + "pngsuite/basn2c08.png");
  // A still PNG gives one frame line whose delay is 0.
  EXPECT_EQ(Png.Out, "32 32 1\n512c3874e30061e623739e2f9adc4eba 0\n");
}

TEST(ImgDecodeTool, WritesRgbaAndPngAndTimes) {
  const std::string Dir = std::filesystem::temp_directory_path() / ("imgdecode-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Dir);
  const TRun R = RunTool(DataDir() + "pngsuite/tbrn2c08.png --rgba " + Dir + "/a.rgba --png " + Dir + "/a.png --repeat 3");
  EXPECT_EQ(R.Status, 0);
  const std::string Rgba = ReadFileToString(Dir + "/a.rgba");
  EXPECT_EQ(Rgba.size(), 32u * 32u * 4u);
  EXPECT_EQ(Md5Hex(Rgba), "e9d4f7b69eab246698c05ce77090ed63");
  // The PNG written reads back to the same pixels.
  const std::string Png = ReadFileToString(Dir + "/a.png");
  TPNGImage Back;
  Back.LoadFromData(Bytes(Png), Png.size());
  EXPECT_EQ(Back.Image().ToRgba(), Rgba);
  // rfind with position 0 only matches at the start, so this checks that standard error begins
  // with the timing line.
  EXPECT_EQ(R.Err.rfind("median_ns ", 0), 0u) << R.Err;
  std::filesystem::remove_all(Dir);
}

TEST(ImgDecodeTool, ErrorsAndBadOptions) {
  const std::string Bad = DataDir() + "pngsuite/xc1n0g08.png";
  const TRun R = RunTool(Bad);
  // Exit code 1 means the file could not be read or decoded, and 2 means the command line was
  // wrong.
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "imgdecode: " + Bad + ": " + png_messages::UnknownColorType + "\n");
  EXPECT_EQ(RunTool("/nonexistent/file.png").Status, 1);
  EXPECT_EQ(RunTool(Bad + " --frobnicate").Status, 2);
  EXPECT_EQ(RunTool(Bad + " --repeat").Status, 2);
  EXPECT_EQ(RunTool(Bad + " --repeat zero").Status, 2);
  EXPECT_EQ(RunTool("").Status, 2);
}

} // namespace
} // namespace sumtrace::test
