#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "htmlview/parse/HtmlScanner.h"

// The scanner's fuzz target, linked into this test program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace sumtrace {
namespace {

int RunFuzzTarget(const std::string& Input) {
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Input.data()), Input.size());
}

TEST(HtmlScanRegressions, InputsThatOnceFailedAreScannedSafely) {
  const std::filesystem::path Dir = std::filesystem::path(SUMTRACE_SOURCE_DIR) / "fuzz/regressions/html_scan";
  int Files = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Dir)) {
    std::ifstream In(Entry.path(), std::ios::binary);
    const std::string Input((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(Entry.path().filename().string());
    EXPECT_EQ(RunFuzzTarget(Input), 0);
    ++Files;
  }
  EXPECT_GT(Files, 0) << "the regression inputs are missing";
}

TEST(HtmlScanRegressions, RandomBytesAndPageLikeNoiseAreScannedSafely) {
  // Random input mixed from HTML pieces and raw bytes, with every option of the fuzz
  // target; the target traps on any broken rule.
  const char* Pieces[] = {"<", ">", "</", "<!--", "-->", "--", "<!", "&", "&#", "&#x", ";", "&amp", "&nbsp;",
                          "\"", "'", "=", " ", "\r\n", "\r", "\n", "\t", "<p", "<pre>", "</pre>", "<textarea>",
                          "</textarea", "<script>", "</script>", "<style>", "</style>", "<!--#include file=",
                          "<h", "<meta>", "\x1B$B", "\x1B(B", "id=", "12", "%", "a", "Z"};
  std::mt19937 Rng(4711);
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Input(1, static_cast<char>(Rng()));
    const size_t Parts = Rng() % 200;
    for (size_t I = 0; I < Parts; ++I) {
      if (Rng() % 4 == 0)
        Input += static_cast<char>(Rng());
      else
        Input += Pieces[Rng() % std::size(Pieces)];
    }
    ASSERT_EQ(RunFuzzTarget(Input), 0);
  }
}

TEST(HtmlScanRegressions, AnEnormousPageIsScannedInBoundedMemory) {
  // A 16 MB tag with one unclosed quoted value, then a long run of text: the attribute
  // text grows with the input, the token never beyond its limit.
  std::string Html = "<a title=\"" + std::string(16 << 20, 'x');
  THtmlScanner S;
  S.Open(Html + "\">" + std::string(1 << 20, 'y'));
  ASSERT_EQ(S.Next(), syA);
  EXPECT_EQ(S.Attributes().Find(atTitle)->Text.size(), size_t{16} << 20);
  int Tokens = 0;
  while (S.Next() == syText) {
    ASSERT_LE(S.Token().Leng(), THtmlScanner::MaxTokenLength);
    ++Tokens;
  }
  EXPECT_EQ(Tokens, (1 << 20) / THtmlScanner::MaxTokenLength + 1);
}

} // namespace
} // namespace sumtrace
