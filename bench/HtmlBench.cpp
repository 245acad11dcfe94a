// Layout of HTML documents: a 2 KB page of a heading, paragraphs with bold, italic
// and links, a list and a small table, and a 1 MB page of the same repeated. The
// documents are built through the same calls the parser makes (without reading HTML
// text) and laid out with fonts measured from their real glyphs. BM_HtmlLayout
// builds and lays out a fresh document each time; BM_HtmlRelayout lays the same
// document out again at another width; BM_HtmlParse parses the HTML text of the same
// pages and lays the result out (and BM_HtmlParse/10m shows that time and memory
// grow linearly with the page).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "htmlview/parse/HtmlParser.h"
#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace {

using namespace sumtrace;
using test::THtmlDocBuilder;

const char* const Paragraphs[] = {
    "When a noisy spectrum is measured again and again and the measurements are added up, the signal "
    "grows with the number of spectra while the noise grows only with its square root. ",
    "The ratio of signal to noise therefore improves with the square root of the number of accumulated "
    "spectra: four times as many spectra halve the relative noise, a hundred spectra reduce it tenfold. ",
    "Press the button to add one spectrum at a time, or start the animation to watch the noise fade "
    "while the bands of the sample stand out more and more clearly against the baseline. ",
    "The lower chart shows the measured ratio against the number of spectra, together with the grey "
    "reference curve that grows as the square root of that number. ",
    "Each step of the explanation below the charts tells what to look for; the about box names the "
    "program, its version and where to learn more about the method. ",
    "Noise that is truly random does not add up the way the signal does, which is the whole point of "
    "accumulating: what repeats grows, what does not repeat averages out. ",
};

// One 2 KB page's worth of content; Html receives the page as it would be written.
void AddPage(THtmlDocBuilder& B, int& LinkNo, std::string& Html) {
  auto Text = [&](const std::string& T) {
    B.Text(T);
    Html += T;
  };
  B.OpenBlock("h2");
  Html += "<h2>";
  Text("Accumulating spectra");
  Html += "</h2>\n";
  B.CloseBlock();
  for (const char* P : Paragraphs) {
    B.OpenBlock("p");
    Html += "<p>";
    Text(P);
    B.Inline("b");
    Html += "<b>";
    Text("Note:");
    Html += "</b>";
    B.EndInline();
    Text(" ");
    B.Inline("i");
    Html += "<i>";
    Text("see");
    Html += "</i>";
    B.EndInline();
    Text(" ");
    const std::string Url = "page" + std::to_string(++LinkNo) + ".htm";
    B.StartLink(Url);
    Html += "<a href=\"" + Url + "\">";
    Text("the explanation");
    Html += "</a>";
    B.EndLink();
    Text(" for details.");
    Html += "</p>\n";
    B.CloseBlock();
  }
  B.OpenBlock("ul");
  Html += "<ul>\n";
  for (int I = 1; I <= 6; ++I) {
    TListItemAttrs A;
    A.Kind = lkUnordered;
    A.Number = I;
    B.OpenItem(A);
    Html += "<li>";
    Text("Step " + std::to_string(I) + ": add spectra and watch the ratio grow.");
    Html += "\n";
    B.CloseBlock();
  }
  B.CloseBlock();
  Html += "</ul>\n";
  TTableAttrs T;
  T.Border = 1;
  B.OpenTable(T);
  Html += "<table border=1>\n";
  for (int R = 0; R < 3; ++R) {
    B.Row();
    Html += "<tr>";
    for (int C = 0; C < 3; ++C) {
      B.OpenCell();
      Html += "<td>";
      Text(R == 0 ? "Spectra" : std::to_string((R * 3 + C) * 37));
      Html += "</td>";
      B.CloseCell();
    }
    Html += "</tr>\n";
  }
  B.CloseTable();
  Html += "</table>\n";
}

std::unique_ptr<TSectionList> BuildPage(int Pages, size_t* HtmlBytes = nullptr, std::string* HtmlText = nullptr) {
  auto Doc = std::make_unique<TSectionList>();
  THtmlDocBuilder B(*Doc);
  B.Body();
  int LinkNo = 0;
  std::string Html;
  for (int I = 0; I < Pages; ++I) AddPage(B, LinkNo, Html);
  B.Finish();
  if (HtmlBytes) *HtmlBytes = Html.size();
  if (HtmlText) *HtmlText = std::move(Html);
  return Doc;
}

constexpr int PagesFor1M = 512;   // 512 x 2 KB

void BM_HtmlLayout(benchmark::State& State, int Pages) {
  TBitmap Bmp(16, 16);
  size_t Bytes = 0;
  for (auto _ : State) {
    auto Doc = BuildPage(Pages, &Bytes);
    int SW = 0;
    benchmark::DoNotOptimize(Doc->DoLogic(Bmp.Canvas(), 0, 800, 600, SW));
  }
  State.counters["html_bytes"] = static_cast<double>(Bytes);
}
BENCHMARK_CAPTURE(BM_HtmlLayout, 2k, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HtmlLayout, 1m, PagesFor1M)->Unit(benchmark::kMillisecond);

void BM_HtmlRelayout(benchmark::State& State, int Pages) {
  TBitmap Bmp(16, 16);
  auto Doc = BuildPage(Pages);
  int SW = 0, Width = 800;
  Doc->DoLogic(Bmp.Canvas(), 0, Width, 600, SW);
  for (auto _ : State) {
    Width = Width == 800 ? 640 : 800;
    benchmark::DoNotOptimize(Doc->DoLogic(Bmp.Canvas(), 0, Width, 600, SW));
  }
}
BENCHMARK_CAPTURE(BM_HtmlRelayout, 2k, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HtmlRelayout, 1m, PagesFor1M)->Unit(benchmark::kMillisecond);

void BM_HtmlParse(benchmark::State& State, int Pages) {
  TBitmap Bmp(16, 16);
  std::string Html;
  BuildPage(Pages, nullptr, &Html);
  const THtmlParseHandlers None;
  for (auto _ : State) {
    TSectionList Doc;
    Doc.Styles().Initialize(test::TestStyleDefaults());
    ParseHtmlText(Html, Doc, None);
    int SW = 0;
    benchmark::DoNotOptimize(Doc.DoLogic(Bmp.Canvas(), 0, 800, 600, SW));
  }
  State.counters["html_bytes"] = static_cast<double>(Html.size());
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Html.size()));
}
BENCHMARK_CAPTURE(BM_HtmlParse, 2k, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HtmlParse, 1m, PagesFor1M)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HtmlParse, 10m, 10 * PagesFor1M)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
