// Sumtrace on a real X display (Xvfb) through the SDL2 window system.
//
// The first test starts the real program, opens a link of the about box shown at
// start (a stand-in for the desktop's opener, first on PATH, writes down what it was
// asked to open) and closes the box with OK, clicks Next, Add Spectrum, Next and
// Animation with xdotool, and reads the count display from screenshots until the
// animation has reached 999; then it goes on to step 4 and clicks the link of the
// explanation pane. Each step's page is checked in the pane against the program's
// own snapshot of that step. It also takes the program's peak memory from
// /usr/bin/time. The second runs this test program again as the program under test
// to time every tick of a 999-spectrum animation on the display. Both are skipped
// when Xvfb, xdotool or xwd is missing.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "MainWindowFixture.h"
#include "tests/support/PngImage.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

using TClock = std::chrono::steady_clock;

// A sanitized build is several times slower and bigger: its figures are printed, not
// held to the program's limits.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

double MsSince(TClock::time_point T0) {
  return std::chrono::duration<double, std::milli>(TClock::now() - T0).count();
}

// The pixels of a control's place in a picture of the client area.
std::vector<uint32_t> Region(const TBitmap& Picture, int OX, int OY, const TControl* C) {
  std::vector<uint32_t> R;
  for (int Y = 0; Y < C->Height(); ++Y)
    for (int X = 0; X < C->Width(); ++X) R.push_back(Picture.ScanLine(OY + C->Top() + Y)[OX + C->Left() + X]);
  return R;
}

// What the count display shows with a given number of spectra, drawn headless.
class TReferenceDisplays {
public:
  TReferenceDisplays() { Application->CreateForm(&FForm); FForm->Show(); }
  ~TReferenceDisplays() {
    delete FForm;
    Application->ResetTerminated();
  }
  std::vector<uint32_t> Count(int Step, int Spectra) {
    FForm->ResetDemo();
    DriveExperiment(*FForm, Step, Spectra);
    Application->PaintAll();
    return Region(*FForm->BackBuffer(), 0, 0, FForm->RLabNumSpec);
  }
  // A control of the window at a step, as drawn with or without the keyboard focus.
  std::vector<uint32_t> Control(int Step, TWinControl* C, bool Focused) {
    FForm->ResetDemo();
    DriveExperiment(*FForm, Step, 1);
    FForm->SetActiveControl(Focused ? C : nullptr);
    Application->PaintAll();
    std::vector<uint32_t> R = Region(*FForm->BackBuffer(), 0, 0, C);
    FForm->SetActiveControl(nullptr);
    return R;
  }
  TForm1* Form() { return FForm; }

private:
  TForm1* FForm = nullptr;
};

TEST(XvfbProgram, RealProgramTakesClicksAndAnimatesTo999) {
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  TScratchEnvironment Env;
  TXvfbSession Xvfb("800x700x24");
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  TReferenceDisplays Reference;
  const TControl* Display = Reference.Form()->RLabNumSpec;
  const std::vector<uint32_t> One = Reference.Count(1, 1), Two = Reference.Count(2, 2),
                              Full = Reference.Count(3, 999);
  const TControl* Pane = Reference.Form()->HTMLView;

  const std::string Out = SUMTRACE_TEST_OUTPUT_DIR;
  const std::string TimeFile = Out + "/xvfb-sumtrace-time.txt";
  std::vector<std::string> Command = {SUMTRACE_PROGRAM};
  const bool Timed = access("/usr/bin/time", X_OK) == 0;
  if (Timed) Command.insert(Command.begin(), {"/usr/bin/time", "-v", "-o", TimeFile});
  const std::string ErrorFile = Out + "/xvfb-sumtrace-errors.txt";
  // The desktop's opener: a stand-in that writes down its argument.
  const std::string Bin = Env.Root + "/bin", Opened = Env.Root + "/opened.txt";
  std::filesystem::create_directories(Bin);
  std::ofstream(Bin + "/xdg-open") << "#!/bin/sh\necho \"$1\" > " << Opened << ".part && mv " << Opened << ".part "
                                   << Opened << "\n";
  std::filesystem::permissions(Bin + "/xdg-open", std::filesystem::perms::owner_all);
  const char* Path = std::getenv("PATH");

  // The explanation pane of each step as the program draws it, from its snapshots
  // (each run with an endpoint folder of its own), and where the link of step 4 is:
  // the middle one of its blue pixels.
  std::vector<std::vector<uint32_t>> Pages(5);
  TPoint PaneLink{-1, -1};
  for (int Step = 1; Step <= 4; ++Step) {
    const std::string Runtime = Env.Root + "/run-snapshot-" + std::to_string(Step);
    std::filesystem::create_directories(Runtime);
    std::filesystem::permissions(Runtime, std::filesystem::perms::owner_all);
    const std::string Png = Out + "/xvfb-sumtrace-reference-step" + std::to_string(Step) + ".png";
    ASSERT_EQ(RunProgram({SUMTRACE_PROGRAM, "--snapshot", Png, "--step", std::to_string(Step)},
                         {"LC_ALL=C", "XDG_RUNTIME_DIR=" + Runtime}, "", ErrorFile),
              0)
        << ReadTextFile(ErrorFile);
    TBitmap Shot;
    ASSERT_TRUE(ReadPngFile(Png, Shot));
    Pages[Step] = Region(Shot, 0, 0, Pane);
    if (Step != 4) continue;
    std::vector<TPoint> Blue;
    for (int Y = Pane->Top(); Y < Pane->Top() + Pane->Height(); ++Y)
      for (int X = 0; X < Pane->Width(); ++X)
        if (TBitmap::PixelToColor(Shot.ScanLine(Y)[X]) == clBlue) Blue.push_back(Point(X, Y));
    ASSERT_GT(Blue.size(), 10u) << "no link on the page of step 4";
    PaneLink = Blue[Blue.size() / 2];
  }
  pid_t Program = Spawn(Command,
                        {Xvfb.DisplayEnv(), "SDL_VIDEODRIVER=x11", "LC_ALL=C",
                         "PATH=" + Bin + ":" + (Path ? Path : "/usr/bin:/bin")},
                        "", -1, ErrorFile);
  ASSERT_GT(Program, 0);
  TChildGuard EndProgram{Program};

  // A window found by its title, and where its client area is.
  auto ClientArea = [&](const std::string& Title, int& X, int& Y, int& Width, int& Height) {
    const std::string Window = Xvfb.WaitForWindow(Title, Env.Root + "/windows.txt", 15000);
    if (Window.empty()) return false;
    std::map<std::string, int> G = Xvfb.WindowGeometry(Window, Out + "/xvfb-sumtrace-geometry.txt");
    if (G.empty()) return false;
    X = G["X"], Y = G["Y"], Width = G["WIDTH"], Height = G["HEIGHT"];
    return true;
  };
  int OX = 0, OY = 0, Width = 0, Height = 0;
  ASSERT_TRUE(ClientArea(MainWindowTitle, OX, OY, Width, Height))
      << "the window did not come up; the program said: " << ReadTextFile(ErrorFile);
  EXPECT_EQ(Width, 484);
  EXPECT_EQ(Height, 592);
  auto Click = [&](int X, int Y) {
    EXPECT_TRUE(Xvfb.XDoTool({"mousemove", std::to_string(X), std::to_string(Y), "click", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  };

  // The about box is up at start. Its simulations link opens the page on signal
  // averaging beside the program, as a file:// address; OK closes the box.
  int AX = 0, AY = 0;
  ASSERT_TRUE(ClientArea("^About$", AX, AY, Width, Height)) << "no about box at start";
  EXPECT_EQ(Width, 543);
  EXPECT_EQ(Height, 332);
  Click(AX + 8 + 152 + 40, AY + 224 + 36 + 8);
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(Opened); }, 10000)) << "the desktop was not asked";
  const std::string Page = std::filesystem::canonical(SUMTRACE_PROGRAM).parent_path().string() + "/signal-averaging.html";
  EXPECT_EQ(ReadTextFile(Opened), "file://" + Page + "\n");
  Click(AX + 424 + 56, AY + 296 + 16);
  EXPECT_TRUE(WaitFor([&] { return Xvfb.VisibleWindows("^About$", Env.Root + "/windows.txt").empty(); }, 5000))
      << "OK did not close the about box";

  auto Shot = [&](const std::string& Name, TBitmap& B) {
    EXPECT_TRUE(Xvfb.Screenshot(Out + "/" + Name + ".xwd", B));
  };
  auto CountShown = [&](const TBitmap& B) { return Region(B, OX, OY, Display); };
  auto ClickAt = [&](int X, int Y) { Click(OX + X, OY + Y); };

  // Step 1: one spectrum.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  TBitmap First;
  Shot("xvfb-sumtrace-step1", First);
  First.SaveToPng(Out + "/xvfb-sumtrace-step1.png");
  EXPECT_TRUE(CountShown(First) == One) << "the count display does not show 1";
  auto PageShown = [&](const TBitmap& B) { return Region(B, OX, OY, Pane); };
  EXPECT_TRUE(PageShown(First) == Pages[1]) << "the pane does not show the page of step 1";

  // Next, then Add Spectrum: the count display changes to 2.
  ClickAt(108 + 48, 5 + 14);
  ClickAt(344 + 64, 400 + 14);
  TBitmap Second;
  Shot("xvfb-sumtrace-step2", Second);
  EXPECT_TRUE(CountShown(Second) == Two) << "Add Spectrum did not change the count display to 2";
  EXPECT_TRUE(PageShown(Second) == Pages[2]) << "the pane does not show the page of step 2";

  // Next, then Animation: the count runs up to 999 and stops there.
  ClickAt(108 + 48, 5 + 14);
  const TClock::time_point Start = TClock::now();
  ClickAt(344 + 64, 432 + 14);
  TBitmap Last;
  bool Reached = false;
  while (!Reached && MsSince(Start) < 40000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot("xvfb-sumtrace-animation", Last);
    Reached = CountShown(Last) == Full;
  }
  const double Seconds = MsSince(Start) / 1000;
  Last.SaveToPng(Out + "/xvfb-sumtrace-999.png");
  EXPECT_TRUE(Reached) << "the animation did not reach 999";
  EXPECT_TRUE(PageShown(Last) == Pages[3]) << "the pane does not show the page of step 3";
  std::printf("real program: 999 spectra on the display after %.1f s (read from screenshots every 0.5 s)\n",
              Seconds);

  // Next to step 4, whose page links to the page on signal averaging: a click on the
  // link has the desktop open that page beside the program.
  ClickAt(108 + 48, 5 + 14);
  TBitmap Fourth;
  Shot("xvfb-sumtrace-step4", Fourth);
  Fourth.SaveToPng(Out + "/xvfb-sumtrace-step4.png");
  EXPECT_TRUE(PageShown(Fourth) == Pages[4]) << "the pane does not show the page of step 4";
  std::filesystem::remove(Opened);
  ClickAt(PaneLink.X, PaneLink.Y);
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(Opened); }, 10000))
      << "the desktop was not asked to open the pane's link";
  EXPECT_EQ(ReadTextFile(Opened), "file://" + Page + "\n");

  // Exit ends the program in order.
  ClickAt(8 + 48, 5 + 14);
  EXPECT_EQ(WaitForExit(Program, 10000), 0) << "Exit did not end the program";
  EndProgram.Pid = -1;
  if (Timed) {
    const std::string Report = ReadTextFile(TimeFile);
    const size_t At = Report.find("Maximum resident set size (kbytes):");
    ASSERT_NE(At, std::string::npos) << Report;
    const long Kb = std::atol(Report.c_str() + At + 36);
    std::printf("real program: peak memory %.1f MB RSS\n", Kb / 1024.0);
    if (!Sanitized) {
      EXPECT_LT(Kb, 60L * 1024);
    }
  }
}

// One whole lesson by keyboard alone, on the real program: the steps with Right and
// N, spectra with Space and +, the animation with A and Escape, Restart with R,
// Reset with Ctrl+R, a button reached with Tab and pressed with Return (showing its
// dotted frame), keys of hidden buttons doing nothing, the about box closed with
// Return at start and after F1, and Ctrl+Q to end.
TEST(XvfbKeyboard, WholeLessonByKeyboardAlone) {
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  TScratchEnvironment Env;
  TXvfbSession Xvfb("800x700x24");
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  TReferenceDisplays Reference;
  TForm1* R = Reference.Form();
  const std::vector<uint32_t> One = Reference.Count(1, 1), Two = Reference.Count(2, 2),
                              Three = Reference.Count(2, 3);
  const std::vector<uint32_t> AddFocused = Reference.Control(4, R->SBSingleSteps, true),
                              AddPlain = Reference.Control(4, R->SBSingleSteps, false);
  ASSERT_NE(AddFocused, AddPlain);

  const std::string Out = SUMTRACE_TEST_OUTPUT_DIR;
  const std::string ErrorFile = Out + "/xvfb-keyboard-errors.txt";
  pid_t Program = Spawn({SUMTRACE_PROGRAM, "--seed", "5"}, {Xvfb.DisplayEnv(), "SDL_VIDEODRIVER=x11"}, "", -1,
                        ErrorFile);
  ASSERT_GT(Program, 0);
  TChildGuard EndProgram{Program};
  const std::string Window = Xvfb.WaitForWindow(MainWindowTitle, Env.Root + "/windows.txt", 15000);
  ASSERT_FALSE(Window.empty()) << "the window did not come up; the program said: " << ReadTextFile(ErrorFile);
  std::map<std::string, int> G = Xvfb.WindowGeometry(Window, Out + "/xvfb-keyboard-geometry.txt");
  ASSERT_FALSE(G.empty());
  const int OX = G["X"], OY = G["Y"];
  auto Key = [&](const std::string& Name) {
    EXPECT_TRUE(Xvfb.XDoTool({"key", Name})) << Name;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  };
  // The about box that is up at start (and the one F1 brings) closes with Return,
  // its OK button having the focus.
  auto AboutBoxClosesWithReturn = [&] {
    const std::string About = Xvfb.WaitForWindow("^About$", Env.Root + "/windows.txt", 15000);
    if (About.empty()) return false;
    if (!Xvfb.XDoTool({"windowfocus", "--sync", About})) return false;
    Key("Return");
    return WaitFor([&] { return Xvfb.VisibleWindows("^About$", Env.Root + "/windows.txt").empty(); }, 5000);
  };
  ASSERT_TRUE(AboutBoxClosesWithReturn()) << "the about box at start did not close with Return";
  // The keyboard goes to the window; the pointer rests on a caption, where it
  // starts nothing.
  ASSERT_TRUE(Xvfb.XDoTool({"mousemove", std::to_string(OX + 400), std::to_string(OY + 278)}));
  ASSERT_TRUE(Xvfb.XDoTool({"windowfocus", "--sync", Window}));
  int Shots = 0;
  auto Shot = [&](TBitmap& B) { EXPECT_TRUE(Xvfb.Screenshot(Out + "/xvfb-keyboard.xwd", B)); ++Shots; };
  auto Showing = [&](const TControl* C) {
    TBitmap B;
    Shot(B);
    return Region(B, OX, OY, C);
  };
  // The screen comes to show Expected at C within a few seconds.
  auto Shows = [&](const TControl* C, const std::vector<uint32_t>& Expected) {
    for (int I = 0; I < 25; ++I) {
      if (Showing(C) == Expected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
  };
  const TControl* Count = R->RLabNumSpec;

  EXPECT_TRUE(Shows(Count, One)) << "step 1 does not show one spectrum";
  Key("space");   // Add Spectrum is hidden in step 1
  Key("plus");
  EXPECT_TRUE(Showing(Count) == One) << "a key added a spectrum in step 1";
  Key("Right");
  Key("space");
  EXPECT_TRUE(Shows(Count, Two)) << "Right then Space did not add a spectrum in step 2";
  Key("plus");
  EXPECT_TRUE(Shows(Count, Three)) << "+ did not add a spectrum";

  // Step 3: A starts the animation, Escape stops it.
  Key("n");
  Key("a");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Key("Escape");
  const std::vector<uint32_t> Stopped = Showing(Count);
  EXPECT_FALSE(Stopped == Three) << "the animation added nothing";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(Showing(Count) == Stopped) << "Escape did not stop the animation";

  // Step 4 restarts with one spectrum; Tab passes over the disabled Next to Add
  // Spectrum, which shows its frame and answers Return.
  Key("n");
  EXPECT_TRUE(Shows(Count, One)) << "step 4 did not restart";
  for (int I = 0; I < 4; ++I) Key("Tab");
  EXPECT_TRUE(Shows(R->SBSingleSteps, AddFocused)) << "four Tabs did not bring the focus to Add Spectrum";
  Key("Return");
  EXPECT_TRUE(Shows(Count, Two)) << "Return did not press the focused Add Spectrum";
  Key("r");
  EXPECT_TRUE(Shows(Count, One)) << "R did not restart";

  // Ctrl+R: back to step 1, where Add Spectrum is hidden and gives up the focus, so
  // Space adds nothing; Next and Space then add in step 2.
  Key("Return");
  EXPECT_TRUE(Shows(Count, Two));
  Key("ctrl+r");
  EXPECT_TRUE(Shows(Count, One)) << "Ctrl+R did not reset";
  Key("space");
  EXPECT_TRUE(Showing(Count) == One) << "Space added a spectrum in step 1";
  Key("n");
  Key("space");
  EXPECT_TRUE(Shows(Count, Two)) << "after the reset, N and Space did not add a spectrum";
  EXPECT_TRUE(Showing(R->SBSingleSteps) == AddPlain) << "Add Spectrum kept a focus frame";

  // F1 shows the about box; Return closes it, and the window has the keys again.
  Key("F1");
  EXPECT_TRUE(AboutBoxClosesWithReturn()) << "F1 did not bring an about box that Return closes";
  ASSERT_TRUE(Xvfb.XDoTool({"windowfocus", "--sync", Window}));
  Key("ctrl+q");
  EXPECT_EQ(WaitForExit(Program, 10000), 0) << "Ctrl+Q did not end the program; it said: " << ReadTextFile(ErrorFile);
  EndProgram.Pid = -1;
  std::printf("a whole lesson by keyboard on the display, read from %d screenshots\n", Shots);
}

// The program under test when the test below starts this binary again: the main
// window on the display, animated from step 3 to 999 spectra, every tick timed.
TEST(XvfbAnimationChild, AnimatesOnTheDisplay) {
  const char* Report = std::getenv("SUMTRACE_APP_XVFB_REPORT");
  if (!Report) GTEST_SKIP() << "runs only when started by XvfbAnimation";
  Application->Initialize(wskSdl);
  ASSERT_FALSE(Application->Headless());
  TForm1* Form = nullptr;
  Application->CreateForm(&Form);
  Form->Show();
  Application->ProcessMessages();
  Form->SBNextClick(Form->SBNext);
  Form->SBNextClick(Form->SBNext);

  std::vector<double> Starts, Costs;
  const TClock::time_point T0 = TClock::now();
  TNotifyEvent Tick = Form->Timer1->OnTimer;
  Form->Timer1->OnTimer = [&](TObject* Sender) {
    const double Begin = MsSince(T0);
    Tick(Sender);
    Starts.push_back(Begin);
    Costs.push_back(MsSince(T0) - Begin);
    if (Form->NumSpectra() >= TAccumulationExperiment::MaxSpectra) Form->Close();
  };
  Form->ClickControl(Form->SBAnimation);
  Application->Run();

  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  std::ofstream R(Report);
  R << "ticks " << Starts.size() << "\n";
  if (Starts.size() > 1) {
    double MaxGap = 0, MaxCost = 0, SumCost = 0;
    int Late = 0;
    for (size_t I = 1; I < Starts.size(); ++I) {
      const double Gap = Starts[I] - Starts[I - 1];
      MaxGap = std::max(MaxGap, Gap);
      Late += Gap > 12;
    }
    for (double C : Costs) {
      MaxCost = std::max(MaxCost, C);
      SumCost += C;
    }
    R << "span " << Starts.back() - Starts.front() << "\nmaxgap " << MaxGap << "\nlate " << Late << "\nmeancost "
      << SumCost / Costs.size() << "\nmaxcost " << MaxCost << "\nrss " << U.ru_maxrss << "\n";
  }
  R << "count " << Form->NumSpectra() << "\n";
  delete Form;
}

TEST(XvfbAnimation, TicksOf999SpectraOnTheDisplay) {
  if (std::getenv("SUMTRACE_APP_XVFB_REPORT")) GTEST_SKIP() << "this is the program under test";
  if (std::string Missing = TXvfbSession::MissingTool(); !Missing.empty())
    GTEST_SKIP() << Missing << " is not installed (scripts/setup.sh installs it)";
  TScratchEnvironment Env;
  TXvfbSession Xvfb("800x700x24");
  ASSERT_TRUE(Xvfb.Started()) << Xvfb.Problem();
  const std::string Out = SUMTRACE_TEST_OUTPUT_DIR;
  const std::string ReportFile = Out + "/xvfb-animation-report.txt";
  std::remove(ReportFile.c_str());
  char Self[4096];
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  ASSERT_GT(N, 0);
  Self[N] = 0;
  pid_t Child = Spawn({Self, "--gtest_filter=XvfbAnimationChild.*"},
                      {Xvfb.DisplayEnv(), "SDL_VIDEODRIVER=x11", "SUMTRACE_APP_XVFB_REPORT=" + ReportFile},
                      Out + "/xvfb-animation-child.txt");
  ASSERT_GT(Child, 0);
  EXPECT_EQ(WaitForExit(Child, 60000), 0) << ReadTextFile(Out + "/xvfb-animation-child.txt");

  std::map<std::string, double> R;
  std::istringstream S(ReadTextFile(ReportFile));
  for (std::string Key; S >> Key;) S >> R[Key];
  EXPECT_EQ(R["count"], 999);
  EXPECT_EQ(R["ticks"], 998);
  std::printf("animation on the display: %.0f ticks over %.0f ms (%.2f ms apart on average), longest gap %.1f ms, "
              "%.0f ticks more than 2 ms late; tick handler %.2f ms on average, %.2f ms at most; peak RSS of the "
              "test program %.1f MB\n",
              R["ticks"], R["span"], R["span"] / std::max(1.0, R["ticks"] - 1), R["maxgap"], R["late"],
              R["meancost"], R["maxcost"], R["rss"] / 1024);
  // The animation keeps its pace: 10 ms per spectrum with little slack.
  if (!Sanitized) {
    EXPECT_LT(R["span"], 997 * 10 * 1.2);
  }
}

} // namespace
} // namespace sumtrace::test
