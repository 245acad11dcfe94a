// The HTML viewer loading and painting pages, and scrolling them.
//
// BM_HtmlLoad/memo1 .. memo4: LoadHtmlText and the paint that follows for the
// program's four explanation pages (from its translation file), in a pane set up as
// the main window's (484 x 89, single frame, no bars, 8 point sans serif).
// BM_HtmlLoad/2k and BM_HtmlLoad/1m: the same for a 2 KB and a 1 MB page at 800 x 600.
// BM_HtmlScroll: one line of scrolling of the 1 MB page at 800 x 600 (the Down key and
// the paint it costs, the pixels moved and the uncovered strip painted);
// BM_HtmlScrollFullRepaint: the same move with the whole pane painted again, for
// comparison.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "hostlink/hostlink.h"
#include "htmlview/htmlview.h"
#include "platform/platform.h"

namespace sumtrace {
namespace {

// One 2 KB part of a page: a heading, paragraphs with bold, italic and links, a list
// and a small table.
std::string PagePart(int Part) {
  const std::string N = std::to_string(Part);
  std::string S = "<h2>Accumulating spectra, part " + N + "</h2>\n";
  for (int P = 1; P <= 4; ++P)
    S += "<p>When a noisy spectrum is measured again and again and the measurements are <b>added up</b>, the "
         "signal grows with the number of spectra while the noise grows only with its <i>square root</i>. See "
         "<a href=\"part" + N + "-" + std::to_string(P) + ".htm\">the explanation</a> for details.</p>\n";
  S += "<ul><li>Add one spectrum at a time.</li><li>Start the animation.</li><li>Watch the ratio grow.</li></ul>\n";
  S += "<table border=1 cellpadding=2><tr><th>Spectra</th><th>Ratio</th></tr><tr><td>1</td><td>1.5</td></tr>"
       "<tr><td>4</td><td>3.0</td></tr><tr><td>100</td><td>15</td></tr></table>\n";
  return S;
}

std::string MakePage(size_t Bytes) {
  std::string S = "<html><head><title>Spectra</title></head><body>\n";
  for (int Part = 1; S.size() < Bytes; ++Part) S += PagePart(Part);
  return S + "</body></html>\n";
}

std::string ExplanationPage(const std::string& Key) {
  TPolyglot2000 Dictionary("sumtrace");
  TFileStream File(std::string(SUMTRACE_SOURCE_DIR) + "/app/sumtrace.itl", fmOpenRead);
  Dictionary.LoadFromStream(File);
  return Dictionary.Translate(Key);
}

// A headless form holding one viewer.
struct TPane {
  TPane(int Width, int Height) {
    Application->Initialize(wskHeadless);
    Form = std::make_unique<TForm>(nullptr);
    Form->SetClientSize(Width, Height);
    Viewer = new THTMLViewer(Form.get());
    Viewer->SetBounds(0, 0, Width, Height);
    Viewer->SetParent(Form.get());
    Form->Show();
    Application->PaintAll();
  }
  // The main window's explanation pane.
  void LikeTheMainWindow() {
    Viewer->SetDefBackground(clInfoBk);
    Viewer->SetBorderStyle(htSingle);
    Viewer->SetDefFontName("Microsoft Sans Serif");
    Viewer->SetDefFontSize(8);
    Viewer->SetDefOverLinkColor(clRed);
    Viewer->SetNoSelect(true);
    Viewer->SetScrollBars(ssNone);
    Viewer->SethtOptions({htOverLinksActive, htPrintTableBackground, htPrintMonochromeBlack});
  }
  std::unique_ptr<TForm> Form;
  THTMLViewer* Viewer = nullptr;
};

void BM_HtmlLoad(benchmark::State& State, const std::string& Page, int Width, int Height, bool MainPane) {
  TPane Pane(Width, Height);
  if (MainPane) Pane.LikeTheMainWindow();
  for (auto _ : State) {
    Pane.Viewer->LoadHtmlText(Page);
    Application->PaintAll();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Page.size()));
  State.counters["height"] = Pane.Viewer->ScrollHeight();
}

void Memo(benchmark::State& State, const char* Key) { BM_HtmlLoad(State, ExplanationPage(Key), 484, 89, true); }

BENCHMARK_CAPTURE(Memo, memo1, "memo1")->Name("BM_HtmlLoad/memo1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Memo, memo2, "memo2")->Name("BM_HtmlLoad/memo2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Memo, memo3, "memo3")->Name("BM_HtmlLoad/memo3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Memo, memo4, "memo4")->Name("BM_HtmlLoad/memo4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HtmlLoad, 2k, MakePage(2048), 800, 600, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HtmlLoad, 1m, MakePage(1 << 20), 800, 600, false)->Unit(benchmark::kMillisecond);

// One line down per iteration; at the end of the page back to the top (not timed).
void Scroll(benchmark::State& State, bool MovePixels) {
  TPane Pane(800, 600);
  Pane.Viewer->LoadHtmlText(MakePage(1 << 20));
  Pane.Viewer->SetFocus();
  Application->PaintAll();
  const int Max = Pane.Viewer->ScrollHeight() - Pane.Viewer->PaintPanel()->Height();
  for (auto _ : State) {
    if (Pane.Viewer->VScrollBarPosition() >= Max) {
      State.PauseTiming();
      Pane.Viewer->ScrollToY(0);
      Application->PaintAll();
      State.ResumeTiming();
    }
    if (MovePixels) {
      uint16_t Key = VK_DOWN;
      Pane.Viewer->DispatchKeyDown(Key, {});
    } else {
      Pane.Viewer->ScrollToY(Pane.Viewer->VScrollBarPosition() + 16);
    }
    Application->PaintAll();
  }
}

void BM_HtmlScroll(benchmark::State& State) { Scroll(State, true); }
void BM_HtmlScrollFullRepaint(benchmark::State& State) { Scroll(State, false); }
BENCHMARK(BM_HtmlScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HtmlScrollFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sumtrace
