// htmlrender: shows an HTML file in a viewer without a screen and writes what the
// viewer paints, the layout of the page, or how long loading and painting take.
//
//   htmlrender FILE [--width W] [--height H] [--png OUT] [--dump] [--repeat N]
//
// The viewer has its default properties except no frame and a white page, and is
// W x H pixels (484 x 600 unless given). Names in the page (pictures, style sheets)
// are taken relative to FILE's folder. --png writes the W x H pixels the viewer
// paints, --dump prints the layout dump, --repeat loads and paints N times and prints
// "median_ns T" on standard error: the median time of one load and paint in
// nanoseconds, without reading the file. A missing file ends with status 1, a bad
// command line with status 2.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "htmlview/htmlview.h"
#include "platform/platform.h"

namespace {

using namespace sumtrace;

constexpr const char* Usage = "usage: htmlrender FILE [--width W] [--height H] [--png OUT] [--dump] [--repeat N]";

struct TOptions {
  std::string File, Png;
  int Width = 484, Height = 600, Repeat = 0;
  bool Dump = false;
};

int BadCommandLine(const std::string& Problem) {
  std::fprintf(stderr, "htmlrender: %s\n%s\n", Problem.c_str(), Usage);
  return 2;
}

bool ReadCount(const char* Text, int Max, int& Value) {
  char* End = nullptr;
  const long V = std::strtol(Text, &End, 10);
  if (End == Text || *End != 0 || V < 1 || V > Max) return false;
  Value = static_cast<int>(V);
  return true;
}

// Reads the command line into O; returns 0 or the exit status of a bad command line.
int ParseCommandLine(int argc, char** argv, TOptions& O) {
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    auto Value = [&]() -> const char* { return I + 1 < argc ? argv[++I] : nullptr; };
    if (A == "--width" || A == "--height" || A == "--repeat") {
      const char* V = Value();
      int* Target = A == "--width" ? &O.Width : A == "--height" ? &O.Height : &O.Repeat;
      if (!V || !ReadCount(V, A == "--repeat" ? 1000000 : 16384, *Target))
        return BadCommandLine(A + " needs a positive whole number");
    } else if (A == "--png") {
      const char* V = Value();
      if (!V || !*V) return BadCommandLine("--png needs a file name");
      O.Png = V;
    } else if (A == "--dump") {
      O.Dump = true;
    } else if (A.size() > 1 && A[0] == '-') {
      return BadCommandLine("unknown option " + A);
    } else if (O.File.empty()) {
      O.File = A;
    } else {
      return BadCommandLine("one file only");
    }
  }
  if (O.File.empty()) return BadCommandLine("no file given");
  return 0;
}

void PaintViewer(THTMLViewer& Viewer, TBitmap& Picture) {
  Picture.SetSize(Viewer.Width(), Viewer.Height());
  Viewer.PaintTo(Picture.Canvas(), 0, 0);
}

// Loads Text and paints it Count times; the median time of one round.
long long MedianNs(THTMLViewer& Viewer, const std::string& Text, int Count) {
  using TClock = std::chrono::steady_clock;
  std::vector<long long> Times;
  TBitmap Picture;
  for (int I = 0; I < Count; ++I) {
    const TClock::time_point T0 = TClock::now();
    Viewer.LoadHtmlText(Text);
    PaintViewer(Viewer, Picture);
    Times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now() - T0).count());
  }
  std::nth_element(Times.begin(), Times.begin() + static_cast<long>(Times.size() / 2), Times.end());
  return Times[Times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  TOptions O;
  if (const int Status = ParseCommandLine(argc, argv, O)) return Status;
  try {
    Application->Initialize(wskHeadless);
    THTMLViewer Viewer(nullptr);
    Viewer.SetBorderStyle(htNone);
    Viewer.SetDefBackground(clWhite);
    Viewer.SetBounds(0, 0, O.Width, O.Height);
    Viewer.LoadHtmlFile(O.File);
    if (!O.Png.empty()) {
      TBitmap Picture;
      PaintViewer(Viewer, Picture);
      Picture.SaveToPng(O.Png);
    }
    if (O.Dump) std::fputs(Viewer.SectionList()->LayoutDump().c_str(), stdout);
    if (O.Repeat > 0) {
      std::ifstream In(O.File, std::ios::binary);
      std::ostringstream Text;
      Text << In.rdbuf();
      // The text is loaded without its file: relative names go to the file's folder.
      Viewer.SetBase(ExtractFilePath(Viewer.CurrentFile()));
      std::fprintf(stderr, "median_ns %lld\n", MedianNs(Viewer, Text.str(), O.Repeat));
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "htmlrender: %s\n", E.what());
    return 1;
  }
  return 0;
}
