// The HTML scanner alone over a large page: every symbol of a 1 MB page of
// paragraphs, inline tags, links, entities, comments, tables, lists and
// preformatted text, read the way the parser's body loop reads it.

#include <benchmark/benchmark.h>

#include <string>

#include "htmlview/htmlview.h"

namespace sumtrace {
namespace {

// Builds a page of at least Size bytes: a fixed head, then numbered sections until the length
// reaches Size, so it overshoots by up to one section plus the closing tags.
std::string MakePage(size_t Size) {
  std::string Page =
      "<html><head><title>A large page</title>\r\n"
      "<style type=\"text/css\"><!-- p { margin: 0 } a:hover { color: red } --></style></head>\r\n"
      "<body bgcolor=\"#ffffff\" text=black link=\"#0000ff\">\r\n";
  // N goes into each section's id, link and comment, so no two sections are byte-identical.
  for (int N = 1; Page.size() < Size; ++N) {
    const std::string No = std::to_string(N);
    Page += "<h2 id=\"s" + No + "\">Section " + No + "</h2>\r\n"
            "<p class=\"note\" align=justify>Lorem ipsum dolor sit amet, &quot;consectetur&quot; adipiscing\r\n"
            "  elit &amp; sed do eiusmod tempor incididunt ut <b>labore</b> et <i>dolore</i> magna\r\n"
            "  aliqua. <a href=\"page" + No + ".html\" target=_blank>A link to page " + No + "</a>\r\n"
            "  &copy; 2024 &mdash; the end of the paragraph.</p>\r\n"
            "<!-- section " + No + " -->\r\n"
            "<table border=1 cellpadding=2 width=\"100%\"><tr><td>1</td><td align=right>2.5</td></tr>\r\n"
            "<tr><td colspan=2><font size=-1 color=\"#808080\">small print</font></td></tr></table>\r\n"
            "<ul><li>One<li>Two &lt; three<li>Three</ul>\r\n"
            "<pre>  x = 1;\r\n  y = x + 2;</pre>\r\n";
  }
  return Page + "</body></html>\r\n";
}

void BM_HtmlScan(benchmark::State& State, size_t Size) {
  const std::string Page = MakePage(Size);
  THtmlScanner Scanner;
  int64_t Symbols = 0;
  for (auto _ : State) {
    // Open restarts the same scanner on the page at each iteration, so the scanner object is
    // reused across passes.
    Scanner.Open(Page);
    for (TSymbol Sy = Scanner.Next(); Sy != syEof; Sy = Scanner.Next()) {
      ++Symbols;
      // The scanner enters and leaves preformatted mode only when told, as the parser's body loop
      // does; style content is read as a sheet, and text is touched so the read is kept.
      if (Sy == syPre) Scanner.SetPreformatted(true);
      else if (Sy == syPreEnd) Scanner.SetPreformatted(false);
      else if (Sy == syStyle) benchmark::DoNotOptimize(Scanner.ReadStyleSheet());
      else if (Sy == syText) benchmark::DoNotOptimize(Scanner.Token().S().data());
    }
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Page.size()));
  // Symbols accumulates over all iterations, so dividing by the iteration count gives the symbols
  // in one pass of the page.
  State.counters["symbols"] = benchmark::Counter(static_cast<double>(Symbols) / static_cast<double>(State.iterations()));
}
BENCHMARK_CAPTURE(BM_HtmlScan, 1m, size_t{1} << 20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sumtrace
