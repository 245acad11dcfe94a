// The projector scale on a real X display (Xvfb) through the SDL2 window system:
// the demo form shown twice as large, every pixel a 2 x 2 block on the screen, a
// click at the desktop's pixels reaching the button under it, and the usable area
// and density the display reports. Skipped when Xvfb, xdotool or xwd is missing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "../ui/TestForms.h"
#include "tests/platform/os/ScratchEnvironment.h"
#include "tests/support/PngImage.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

constexpr int TestScale = 2;

// The program under test, started again by the test below: the demo form at the
// scale, its picture written once shown, ended a moment after its button was
// clicked.
TEST(XvfbScaleChild, ShowsTheDemoFormEnlarged) {
  const char* Dir = std::getenv("SUMTRACE_XVFB_SCALE_DIR");
  if (!Dir) GTEST_SKIP() << "runs only when started by XvfbScale";
  const std::string Out = Dir;
  Application->Initialize(wskSdl);
  Application->WindowSystem()->SetScale(TestScale);
  TDemoForm* Form = nullptr;
  Application->CreateForm(&Form);
  Form->SBGo->OnClick = [&](TObject*) {
    std::ofstream(Out + "/clicked") << "go\n";
    TTimer* Closer = new TTimer(Form);
    Closer->SetInterval(300);
    Closer->OnTimer = [Form](TObject*) { Form->Close(); };
  };
  Form->Show();
  Application->ProcessMessages();
  Application->PaintAll();
  Form->BackBuffer()->SaveToPng(Out + "/window.png");
  const TRect U = Application->WindowSystem()->UsableArea();
  std::ofstream(Out + "/desktop") << Application->WindowSystem()->ScreenDpi() << " " << U.Width() << " " << U.Height()
                                  << "\n";
  const TPoint B = Form->SBGo->FormOffset();
  std::ofstream(Out + "/button") << B.X << " " << B.Y << " " << Form->SBGo->Width() << " " << Form->SBGo->Height()
                                 << "\n";
  Application->Run();
  delete Form;
}

TEST(XvfbScale, TheWindowIsShownEnlargedInBlocksAndTakesClicksWhereTheyAre) {
  if (std::getenv("SUMTRACE_XVFB_SCALE_DIR")) GTEST_SKIP() << "this is the program under test";
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  TScratchEnvironment Scratch;
  TXvfbSession Xvfb("1024x768x24");
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  const std::string Out = Scratch.Root;
  char Self[4096];
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  ASSERT_GT(N, 0);
  Self[N] = 0;
  const std::string Log = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/xvfb-scale-child.txt";
  pid_t Child = Spawn({Self, "--gtest_filter=XvfbScaleChild.*"},
                      {Xvfb.DisplayEnv(), "SDL_VIDEODRIVER=x11", "SUMTRACE_XVFB_SCALE_DIR=" + Out}, Log);
  ASSERT_GT(Child, 0);
  TChildGuard Guard{Child};

  // The window on the screen: its place and size in the desktop's pixels.
  std::string Window;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::string> Ids = Xvfb.VisibleWindows("^Demo form$", Out + "/windows.txt");
    if (!Ids.empty()) Window = Ids.front();
    return !Window.empty() && !ReadTextFile(Out + "/button").empty();
  }, 15000)) << "the form did not come up: " << ReadTextFile(Log);
  std::map<std::string, int> G = Xvfb.WindowGeometry(Window, Out + "/geometry");
  ASSERT_FALSE(G.empty());
  EXPECT_EQ(G["WIDTH"], 300 * TestScale);
  EXPECT_EQ(G["HEIGHT"], 200 * TestScale);
  const int OX = G["X"], OY = G["Y"];

  // Every pixel of the program's picture is a block on the screen.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  TBitmap Picture, Shot;
  ASSERT_TRUE(ReadPngFile(Out + "/window.png", Picture));
  ASSERT_TRUE(Xvfb.Screenshot(Out + "/screen.xwd", Shot));
  Shot.SaveToPng(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/xvfb-scale-screen.png");
  ASSERT_GE(Shot.Width(), OX + 300 * TestScale);
  ASSERT_GE(Shot.Height(), OY + 200 * TestScale);
  int Wrong = 0;
  for (int Y = 0; Y < 200 * TestScale; ++Y)
    for (int X = 0; X < 300 * TestScale; ++X)
      Wrong += (Shot.ScanLine(OY + Y)[OX + X] & 0xFFFFFF) != (Picture.ScanLine(Y / TestScale)[X / TestScale] & 0xFFFFFF);
  EXPECT_EQ(Wrong, 0) << "pixels of the screen that are not their block's colour";

  // A click on the desktop pixel at the button's last row and column of blocks.
  int BX = 0, BY = 0, BW = 0, BH = 0;
  std::istringstream(ReadTextFile(Out + "/button")) >> BX >> BY >> BW >> BH;
  const int CX = OX + (BX + BW - 1) * TestScale + 1, CY = OY + (BY + BH - 1) * TestScale + 1;
  EXPECT_TRUE(Xvfb.XDoTool({"mousemove", std::to_string(CX), std::to_string(CY), "click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return !ReadTextFile(Out + "/clicked").empty(); }, 5000))
      << "the click did not reach the button";
  EXPECT_EQ(WaitForExit(Child, 10000), 0) << ReadTextFile(Log);
  Guard.Pid = -1;
  // The area windows may use is the whole screen of a display without panels; a
  // virtual display names no density, which counts as an ordinary 96 dpi.
  int Dpi = 0, UW = 0, UH = 0;
  std::istringstream(ReadTextFile(Out + "/desktop")) >> Dpi >> UW >> UH;
  EXPECT_EQ(Dpi, 96);
  EXPECT_EQ(UW, 1024);
  EXPECT_EQ(UH, 768);
}

} // namespace
} // namespace sumtrace::test
