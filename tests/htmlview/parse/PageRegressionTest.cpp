/*
 * Runs the HTML page's fuzz target over the kept regression inputs, the seed pages and 400 random
 * mixes of tag pieces and raw bytes. An input passes when the target returns 0 without crashing.
 * Each folder must hold at least one file, so an empty or misplaced folder fails instead of
 * passing with nothing run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// The page's fuzz target (parse, layout, drawing and queries), linked into this
// test program under another name.
extern "C" int HtmlPageFuzzOneInput(const uint8_t* Data, size_t Size);

namespace sumtrace {
namespace {

int RunPage(const std::string& Input) {
  return HtmlPageFuzzOneInput(reinterpret_cast<const uint8_t*>(Input.data()), Input.size());
}

int RunFolder(const char* Folder) {
  int Files = 0;
  // Inputs are found under SUMTRACE_SOURCE_DIR, so they are read from the source tree wherever the
  // test runs. Only the folder's own entries are visited, not its subfolders.
  for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(SUMTRACE_SOURCE_DIR) / Folder)) {
    std::ifstream In(Entry.path(), std::ios::binary);
    // The whole file is read in binary mode, so bytes such as CR and zero reach the target
    // unchanged.
    const std::string Input((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // The trace names the file in any failure raised while that file runs.
    SCOPED_TRACE(Entry.path().filename().string());
    EXPECT_EQ(RunPage(Input), 0);
    ++Files;
  }
  return Files;
}

TEST(HtmlPageRegressions, InputsThatOnceFailedAreShownSafely) {
  EXPECT_GT(RunFolder("fuzz/regressions/html_page"), 0) << "the regression inputs are missing";
}

TEST(HtmlPageRegressions, TheSeedPagesAreShownSafely) {
  EXPECT_GT(RunFolder("fuzz/seeds/html_page"), 0) << "the seed pages are missing";
}

TEST(HtmlPageRegressions, RandomTagSoupIsShownSafely) {
  // Pieces of every construct the parser knows, mixed at random with raw bytes.
  const char* Pieces[] = {"<p>", "</p>", "<b>", "</b>", "<i>", "</i>", "<a href=x>", "</a>", "<a name=n>", "<ul>",
                          "</ul>", "<ol type=a>", "<li>", "</li>", "<dl>", "<dd>", "<dt>", "<table border=1>",
                          "</table>", "<tr>", "</tr>", "<td colspan=2>", "<td rowspan=3>", "</td>", "<th>",
                          "<caption>", "</caption>", "<div>", "</div>", "<center>", "</center>", "<pre>", "</pre>",
                          "<form>", "</form>", "<input type=radio>", "<select><option>o", "</select>",
                          "<textarea>", "</textarea>", "<img src=x align=left>", "<br clear=all>", "<hr>",
                          "<font size=+3>", "</font>", "<basefont size=7>", "<sub>", "<sup>", "<map name=m>",
                          "<area href=a>", "</map>", "<nobr>", "<wbr>", "</nobr>", "<h1>", "</h1>", "<style>",
                          "p{margin:0}", "</style>", "<script>", "</script>", "<body bgcolor=red>", "<title>",
                          "&amp;", "&#8364;", "&nbsp;", "text ", "\n", "<!--", "-->", "<blockquote>", "<page>"};
  // The fixed seed makes every run build the same 400 inputs, so a failure can be reproduced.
  std::mt19937 Rng(2026);
  for (int Round = 0; Round < 400; ++Round) {
    // Each input starts with one random byte and has 0 to 119 parts, about one in six of them a
    // raw byte.
    std::string Input(1, static_cast<char>(Rng()));
    const size_t Parts = Rng() % 120;
    for (size_t I = 0; I < Parts; ++I) {
      if (Rng() % 6 == 0)
        Input += static_cast<char>(Rng());
      else
        Input += Pieces[Rng() % std::size(Pieces)];
    }
    // ASSERT stops at the first failing round instead of reporting every later one.
    ASSERT_EQ(RunPage(Input), 0);
  }
}

} // namespace
} // namespace sumtrace
