// The viewer in a real window on a virtual X display (Xvfb) through the SDL2 window
// system: the page shows, the mouse wheel scrolls it, and a click on a link reaches
// OnHotSpotClick. Skipped when Xvfb, xdotool or xwd is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/platform/os/ScratchEnvironment.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

std::string Output(const std::string& Name) { return std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/" + Name; }

// The page: a link at the top, then enough text to scroll.
std::string TestPage() {
  std::string Page = "<html><body><p><a href=\"next.htm\">Go to the next page</a></p>\n";
  for (int I = 1; I <= 40; ++I) Page += "<p>Paragraph " + std::to_string(I) + " of the page in the window.</p>\n";
  return Page + "</body></html>\n";
}

// The dark pixels of the window's client area in a screenshot.
int DarkPixels(const TBitmap& Shot, int OX, int OY) {
  int N = 0;
  for (int Y = 0; Y < 300; ++Y)
    for (int X = 0; X < 484; ++X) {
      const uint32_t P = Shot.ScanLine(OY + Y)[OX + X];
      N += ((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 200;
    }
  return N;
}

TEST(XvfbViewer, PageInAWindowScrollsByWheelAndReportsLinkClicks) {
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  TScratchEnvironment Env;
  TXvfbSession Xvfb("800x600x24");
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  const std::string Page = Env.Root + "/page.htm", Report = Env.Root + "/report.txt";
  std::ofstream(Page) << TestPage();
  const std::string Errors = Output("xvfb-viewer-errors.txt");
  TChildGuard Program{Spawn({SUMTRACE_VIEWER_WINDOW, Page, Report}, {Xvfb.DisplayEnv(), "SDL_VIDEODRIVER=x11"}, "",
                            -1, Errors)};
  ASSERT_GT(Program.Pid, 0);
  auto Reported = [&](const std::string& Line) {
    std::istringstream S(ReadTextFile(Report));
    for (std::string L; std::getline(S, L);)
      if (L == Line || L.rfind(Line, 0) == 0) return true;
    return false;
  };
  std::string Window;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::string> Ids = Xvfb.VisibleWindows("^Viewer test$", Env.Root + "/windows.txt");
    if (!Ids.empty()) Window = Ids.front();
    return !Window.empty() && Reported("link ");
  }, 15000)) << "the window did not come up; it said: " << ReadTextFile(Errors) << ReadTextFile(Report);
  int LinkX = 0, LinkY = 0;
  {
    std::istringstream S(ReadTextFile(Report));
    for (std::string Word; S >> Word;)
      if (Word == "link") S >> LinkX >> LinkY;
  }
  ASSERT_GT(LinkX, 0) << ReadTextFile(Report);

  std::map<std::string, int> G = Xvfb.WindowGeometry(Window, Env.Root + "/geometry.txt");
  ASSERT_FALSE(G.empty());
  const int OX = G["X"], OY = G["Y"];
  EXPECT_EQ(G["WIDTH"], 484);
  EXPECT_EQ(G["HEIGHT"], 300);

  // The page is on the screen.
  TBitmap Before;
  ASSERT_TRUE(WaitFor([&] { return Xvfb.Screenshot(Env.Root + "/before.xwd", Before) && DarkPixels(Before, OX, OY) > 500; },
                      5000))
      << "no text in the window";
  Before.SaveToPng(Output("xvfb-viewer-before.png"));

  // A click on the link.
  EXPECT_TRUE(Xvfb.XDoTool({"mousemove", std::to_string(OX + LinkX), std::to_string(OY + LinkY), "click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return Reported("click next.htm"); }, 5000)) << ReadTextFile(Report);

  // The wheel: one notch down scrolls three lines of 16 pixels; up goes back.
  EXPECT_TRUE(Xvfb.XDoTool({"mousemove", std::to_string(OX + 240), std::to_string(OY + 150), "click", "5"}));
  EXPECT_TRUE(WaitFor([&] { return Reported("pos 48"); }, 5000)) << ReadTextFile(Report);
  TBitmap After;
  ASSERT_TRUE(Xvfb.Screenshot(Env.Root + "/after.xwd", After));
  After.SaveToPng(Output("xvfb-viewer-scrolled.png"));
  int Changed = 0;
  for (int Y = 0; Y < 300; ++Y)
    for (int X = 0; X < 484; ++X) Changed += Before.ScanLine(OY + Y)[OX + X] != After.ScanLine(OY + Y)[OX + X];
  EXPECT_GT(Changed, 500) << "the window did not change when the page scrolled";
  EXPECT_TRUE(Xvfb.XDoTool({"click", "4"}));
  EXPECT_TRUE(WaitFor([&] { return Reported("pos 0"); }, 5000)) << ReadTextFile(Report);
}

} // namespace
} // namespace sumtrace::test
