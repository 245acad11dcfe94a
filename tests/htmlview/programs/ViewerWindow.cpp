// A window holding an HTML viewer, for the end-to-end test on a virtual display.
//
//   htmlview_test_window PAGE REPORT
//
// Shows the HTML file PAGE in a viewer that fills a 484 x 300 window titled
// "Viewer test" and appends lines to the file REPORT: "link X Y" once the page is
// shown (the middle of the first link's first character, in the window's client
// coordinates), "pos N" whenever the view's vertical position changes, and
// "click URL" for every link click (which it handles, so the viewer follows none).
// It runs until its window is closed.

#include <cstdio>
#include <fstream>
#include <string>

#include "htmlview/htmlview.h"
#include "platform/platform.h"

using namespace sumtrace;

namespace {

class TViewerWindow : public TForm {
public:
  TViewerWindow(TComponent* AOwner, const std::string& Page, const std::string& Report)
      : TForm(AOwner), FReport(Report) {
    SetCaption("Viewer test");
    SetBorderStyle(bsSingle);
    SetClientSize(484, 300);
    Viewer = new THTMLViewer(this);
    Viewer->SetBounds(0, 0, 484, 300);
    Viewer->SetParent(this);
    Viewer->SetDefBackground(clWhite);
    Viewer->OnHotSpotClick = [this](TObject*, const std::string& Src, bool& Handled) {
      Handled = true;
      Write("click " + Src);
    };
    Viewer->LoadHtmlFile(Page);
    auto* Watch = new TTimer(this);
    Watch->SetInterval(20);
    Watch->OnTimer = [this](TObject*) {
      const int Pos = Viewer->VScrollBarPosition();
      if (Pos == FLastPos) return;
      FLastPos = Pos;
      Write("pos " + std::to_string(Pos));
    };
  }
  // Where the first link is, in client coordinates.
  bool FirstLink(TPoint& P) {
    TSectionList* Doc = Viewer->SectionList();
    if (Doc->LinkList().empty()) return false;
    const TFontObj* Run = Doc->LinkList().front();
    int X = 0, Y = 0;
    TCanvas Measure;
    if (!Run->Owner->CursorToXY(&Measure, Run->Owner->StartCurs + Run->Pos, X, Y)) return false;
    const TPoint O = Viewer->PaintPanel()->FormOffset();
    P = Point(O.X + X + 3, O.Y + Y - Viewer->VScrollBarPosition() + 6);
    return true;
  }
  void Write(const std::string& Line) { std::ofstream(FReport, std::ios::app) << Line << std::endl; }
  THTMLViewer* Viewer = nullptr;

private:
  std::string FReport;
  int FLastPos = -1;
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: htmlview_test_window PAGE REPORT\n", stderr);
    return 2;
  }
  try {
    Application->Initialize();
    auto* Window = new TViewerWindow(Application, argv[1], argv[2]);
    Application->SetMainForm(Window);
    Window->Show();
    Application->ProcessMessages();
    TPoint Link;
    if (Window->FirstLink(Link)) Window->Write("link " + std::to_string(Link.X) + " " + std::to_string(Link.Y));
    else Window->Write("no link");
    Application->Run();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "htmlview_test_window: %s\n", E.what());
    return 1;
  }
  return 0;
}
