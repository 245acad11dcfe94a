// The command line: what it accepts and refuses, and the real program's answers to
// --version, --help, bad options and the snapshot mode.

#include <unistd.h>

#include <cstdio>

#include "MainWindowFixture.h"
#include "tests/support/PngImage.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

struct TParseCase {
  std::vector<std::string> Args;
  TStartMode Mode;
  std::string File;
  int Step, Spectra;
  std::string ErrorPart;   // for smError: a piece of the message
  bool About = false;
};

const TParseCase ParseCases[] = {
    {{}, smWindow, "", 1, 0, ""},
    // Parameters that are not options belong to the host link.
    {{"/serverhandle=AB12", "lesson"}, smWindow, "", 1, 0, ""},
    {{"--snapshot", "a.png"}, smSnapshot, "a.png", 1, 0, ""},
    {{"--snapshot=b.png", "--step=4", "--spectra=36"}, smSnapshot, "b.png", 4, 36, ""},
    {{"--step", "3", "--spectra", "999", "--snapshot", "c.png", "/x"}, smSnapshot, "c.png", 3, 999, ""},
    {{"--help", "--bogus-after-help"}, smError, "", 1, 0, "--bogus-after-help"},
    {{"--snapshot", "a.png", "--help"}, smHelp, "a.png", 1, 0, ""},
    {{"--version"}, smVersion, "", 1, 0, ""},
    {{"--bogus"}, smError, "", 1, 0, "unknown option --bogus"},
    {{"--help=yes"}, smError, "", 1, 0, "unknown option --help"},
    {{"--snapshot"}, smError, "", 1, 0, "--snapshot needs"},
    {{"--snapshot="}, smError, "", 1, 0, "--snapshot needs"},
    {{"--snapshot", "a.png", "--step", "5"}, smError, "", 1, 0, "--step needs a step from 1 to 4"},
    {{"--snapshot", "a.png", "--step", "0"}, smError, "", 1, 0, "--step needs"},
    {{"--snapshot", "a.png", "--step", "2x"}, smError, "", 1, 0, "--step needs"},
    {{"--snapshot", "a.png", "--step"}, smError, "", 1, 0, "--step needs"},
    {{"--snapshot", "a.png", "--spectra", "1000"}, smError, "", 1, 0, "--spectra needs a number from 1 to 999"},
    {{"--snapshot", "a.png", "--spectra", "-3"}, smError, "", 1, 0, "--spectra needs"},
    {{"--spectra", "5"}, smError, "", 1, 0, "go with --snapshot"},
    {{"--step", "2"}, smError, "", 1, 0, "go with --snapshot"},
    {{"--snapshot", "d.png", "--about"}, smSnapshot, "d.png", 1, 0, "", true},
    {{"--about", "--snapshot=d.png"}, smSnapshot, "d.png", 1, 0, "", true},
    {{"--about"}, smError, "", 1, 0, "go with --snapshot"},
    {{"--about=yes", "--snapshot", "d.png"}, smError, "", 1, 0, "unknown option --about"},
    {{"--snapshot", "d.png", "--about", "--step", "2"}, smError, "", 1, 0, "without --step, --spectra and --csv"},
    {{"--snapshot", "d.png", "--about", "--csv", "d.csv"}, smError, "", 1, 0, "without --step, --spectra and --csv"},
};

// The arguments as one line, for the trace of a failing case.
std::string ArgsLine(const std::vector<std::string>& Args) {
  std::string Line;
  for (const std::string& A : Args) Line += A + " ";
  return Line;
}

// Checks the mode of a parsed command line and, for an error, that its message is
// one line naming ErrorPart; true when the case goes on to check the values.
bool ModeAndErrorAsExpected(const TCommandLine& R, TStartMode Mode, const std::string& ErrorPart) {
  EXPECT_EQ(R.Mode, Mode);
  if (Mode != smError) return true;
  EXPECT_NE(R.Error.find(ErrorPart), std::string::npos) << R.Error;
  EXPECT_EQ(R.Error.find('\n'), std::string::npos);
  return false;
}

TEST(CommandLine, OptionsAndTheirValues) {
  for (const TParseCase& C : ParseCases) {
    SCOPED_TRACE(ArgsLine(C.Args));
    const TCommandLine R = ParseCommandLine(C.Args);
    if (!ModeAndErrorAsExpected(R, C.Mode, C.ErrorPart)) continue;
    EXPECT_EQ(R.SnapshotFile, C.File);
    EXPECT_EQ(R.Step, C.Step);
    EXPECT_EQ(R.Spectra, C.Spectra);
    EXPECT_EQ(R.About, C.About);
  }
}

// The options that shape a run: the projector scale, the seed and the CSV file.
struct TRunOptionCase {
  std::vector<std::string> Args;
  TStartMode Mode;
  int Scale;
  std::optional<uint64_t> Seed;
  std::string Csv;
  std::string ErrorPart;
};

const TRunOptionCase RunOptionCases[] = {
    {{"--scale", "3"}, smWindow, 3, std::nullopt, "", ""},
    {{"--scale=4", "--seed=0"}, smWindow, 4, 0, "", ""},
    {{"--seed", "18446744073709551615"}, smWindow, 0, UINT64_MAX, "", ""},
    {{"--snapshot", "a.png", "--scale", "2", "--seed", "42", "--csv", "d.csv"}, smSnapshot, 2, 42, "d.csv", ""},
    {{"--scale", "0"}, smError, 0, std::nullopt, "", "--scale needs a whole number from 1 to 4"},
    {{"--scale", "5"}, smError, 0, std::nullopt, "", "--scale needs"},
    {{"--scale"}, smError, 0, std::nullopt, "", "--scale needs"},
    {{"--seed", "-1"}, smError, 0, std::nullopt, "", "--seed needs a whole number from 0 to 18446744073709551615"},
    {{"--seed", "18446744073709551616"}, smError, 0, std::nullopt, "", "--seed needs"},
    {{"--seed", "12ab"}, smError, 0, std::nullopt, "", "--seed needs"},
    {{"--seed="}, smError, 0, std::nullopt, "", "--seed needs"},
    {{"--snapshot", "a.png", "--csv"}, smError, 0, std::nullopt, "", "--csv needs the name"},
    {{"--csv", "d.csv"}, smError, 0, std::nullopt, "", "go with --snapshot"},
};

TEST(CommandLine, ScaleSeedAndCsv) {
  for (const TRunOptionCase& C : RunOptionCases) {
    SCOPED_TRACE(ArgsLine(C.Args));
    const TCommandLine R = ParseCommandLine(C.Args);
    if (!ModeAndErrorAsExpected(R, C.Mode, C.ErrorPart)) continue;
    EXPECT_EQ(R.Scale, C.Scale);
    EXPECT_EQ(R.Seed, C.Seed);
    EXPECT_EQ(R.CsvFile, C.Csv);
  }
}

// Without --scale the desktop decides: a dense one gets the largest scale at which
// the window and its frame fit, an ordinary one 1.
TEST_F(MainWindow, ScaleIsAskedForOrFitsADenseDesktop) {
  auto* System = dynamic_cast<THeadlessWindowSystem*>(Application->WindowSystem());
  ASSERT_NE(System, nullptr);
  const TSize Screen = System->ScreenSize();
  struct TCase {
    int Dpi, Width, Height, Asked, Scale;
  };
  for (const TCase& C : {TCase{96, 3840, 2160, 0, 1}, TCase{144, 3840, 2160, 0, 1}, TCase{192, 3840, 2160, 0, 3},
                         TCase{192, 2560, 1440, 0, 2}, TCase{288, 1920, 1080, 0, 1}, TCase{96, 1920, 1080, 4, 4},
                         TCase{192, 3840, 2160, 1, 1}}) {
    SCOPED_TRACE(std::to_string(C.Dpi) + " dpi, " + std::to_string(C.Width) + " x " + std::to_string(C.Height));
    System->SetScreenDpi(C.Dpi);
    System->SetScreenSize({C.Width, C.Height});
    EXPECT_EQ(MainWindowScale(*Form, C.Asked), C.Scale);
  }
  System->SetScreenDpi(96);
  System->SetScreenSize(Screen);
}

// Driving the window as the snapshot mode does: Next to the step, then Add Spectrum.
struct TDriveCase {
  int Step, Spectra;
  int Count;
  const char *NumText, *RatioText;
};
const TDriveCase DriveCases[] = {
    {1, 0, 1, "1", "1.5"},
    {2, 9, 9, "9", "4.5"},
    {3, 25, 25, "25", "7.5"},
    {4, 36, 36, "36", "9.0"},
    {4, 1, 1, "1", "1.5"},
};

TEST_F(MainWindow, SnapshotDrivingGoesToTheStepAndAddsSpectra) {
  for (const TDriveCase& C : DriveCases) {
    SCOPED_TRACE("step " + std::to_string(C.Step) + ", " + std::to_string(C.Spectra) + " spectra");
    Form->ResetDemo();
    DriveExperiment(*Form, C.Step, C.Spectra);
    EXPECT_EQ(Form->CurrentStep(), C.Step);
    EXPECT_EQ(Form->NumSpectra(), C.Count);
    EXPECT_EQ(Form->RLabNumSpec->Text(), C.NumText);
    EXPECT_EQ(Form->RLabSigNoise->Text(), C.RatioText);
  }
  // No more than the experiment allows.
  Form->ResetDemo();
  DriveExperiment(*Form, 3, 999);
  EXPECT_EQ(Form->NumSpectra(), 999);
  EXPECT_FALSE(Form->SBSingleSteps->Enabled());
}

class Program : public ::testing::Test {
protected:
  std::string Out(const std::string& Name) { return std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/" + Name; }
  // Runs the program (in English unless Env says otherwise); its output and errors
  // are read back.
  int Run(const std::vector<std::string>& Args, const std::vector<std::string>& Locale = {"LC_ALL=C"}) {
    std::vector<std::string> Command = {SUMTRACE_PROGRAM};
    Command.insert(Command.end(), Args.begin(), Args.end());
    const std::string O = Out("program-" + Tag + ".out"), E = Out("program-" + Tag + ".err");
    std::vector<std::string> Environment = {"SUMTRACE_HEADLESS=1"};
    Environment.insert(Environment.end(), Locale.begin(), Locale.end());
    const int Code = RunProgram(Command, Environment, O, E);
    Output = ReadTextFile(O);
    Errors = ReadTextFile(E);
    return Code;
  }
  TScratchEnvironment Env;
  std::string Tag = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string Output, Errors;
};

TEST_F(Program, VersionAndHelp) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(Output, "Sumtrace 1.1\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(Output.find("--snapshot FILE.png"), std::string::npos);
  EXPECT_NE(Output.find("--step K"), std::string::npos);
  EXPECT_NE(Output.find("--spectra N"), std::string::npos);
  EXPECT_NE(Output.find("--scale N"), std::string::npos);
  EXPECT_NE(Output.find("--seed N"), std::string::npos);
  EXPECT_NE(Output.find("--csv FILE"), std::string::npos);
  // Every shortcut, as the window knows them.
  EXPECT_NE(Output.find(ShortcutLines(2, 12)), std::string::npos);
  EXPECT_NE(Output.find("--about"), std::string::npos);
  EXPECT_TRUE(Errors.empty()) << Errors;
}

TEST_F(Program, BadOptionsGetOneLineAndStatusTwo) {
  const std::string Png = Out("program-bad.png");
  const std::vector<std::vector<std::string>> Bad = {
      {"--bogus"},
      {"--snapshot"},
      {"--snapshot", Png, "--step", "9"},
      {"--snapshot", Png, "--spectra", "0"},
      {"--spectra", "5"},
  };
  for (const auto& Args : Bad) {
    std::remove(Png.c_str());
    SCOPED_TRACE(Args[0]);
    EXPECT_EQ(Run(Args), 2);
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.rfind("sumtrace: ", 0), 0u) << Errors;
    EXPECT_EQ(Errors.find('\n'), Errors.size() - 1) << Errors;
    EXPECT_TRUE(Output.empty());
    EXPECT_NE(access(Png.c_str(), F_OK), 0) << "nothing is written after a bad option";
  }
}

TEST_F(Program, SnapshotShowsTheWindowAfter36SpectraInStepFour) {
  const std::string Png = Out("program-step4-36.png");
  std::remove(Png.c_str());
  ASSERT_EQ(Run({"--snapshot", Png, "--step", "4", "--spectra", "36"}), 0) << Errors;
  TBitmap Shot;
  ASSERT_TRUE(ReadPngFile(Png, Shot));
  EXPECT_EQ(Shot.Width(), 484);
  EXPECT_EQ(Shot.Height(), 592);

  // The displays hold exactly what the window shows with "36" and "9.0".
  TForm1* Form = nullptr;
  Application->CreateForm(&Form);
  Form->Show();
  DriveExperiment(*Form, 4, 36);
  ASSERT_EQ(Form->RLabNumSpec->Text(), "36");
  ASSERT_EQ(Form->RLabSigNoise->Text(), "9.0");
  Application->PaintAll();
  for (TRasterLab* D : {Form->RLabNumSpec, Form->RLabSigNoise}) {
    int Differ = 0;
    for (int Y = D->Top(); Y < D->Top() + D->Height(); ++Y)
      for (int X = D->Left(); X < D->Left() + D->Width(); ++X)
        Differ += TBitmap::PixelToColor(Shot.ScanLine(Y)[X]) != Form->BackBuffer()->Canvas()->Pixels(X, Y);
    EXPECT_EQ(Differ, 0) << D->Name();
  }
  // Step 4: Next is disabled, Restart shown, the S/N chart bright with its red curve.
  auto ShotAt = [&](int X, int Y) { return TBitmap::PixelToColor(Shot.ScanLine(Y)[X]); };
  EXPECT_EQ(ShotAt(344, 464), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ShotAt(41, 293), clWhite);
  int Red = 0;
  for (int Y = 293; Y < 449; ++Y)
    for (int X = 41; X < 317; ++X) Red += ShotAt(X, Y) == clRed;
  EXPECT_GT(Red, 20);
  delete Form;
  Application->ResetTerminated();
}

TEST_F(Program, SnapshotsWithTheSameSeedAreTheSameFilesAndDifferentSeedsDiffer) {
  auto Snapshot = [&](const std::string& Name, const std::string& Seed, const std::string& Scale) {
    const std::string Png = Out(Name + ".png"), Csv = Out(Name + ".csv");
    std::remove(Png.c_str());
    std::remove(Csv.c_str());
    EXPECT_EQ(Run({"--snapshot", Png, "--csv", Csv, "--seed", Seed, "--scale", Scale, "--step", "4", "--spectra",
                   "20"}),
              0)
        << Errors;
    return std::make_pair(ReadTextFile(Png), ReadTextFile(Csv));
  };
  const auto A = Snapshot("seed-a", "7", "1"), B = Snapshot("seed-b", "7", "1"), C = Snapshot("seed-c", "8", "1");
  ASSERT_FALSE(A.first.empty());
  ASSERT_FALSE(A.second.empty());
  EXPECT_TRUE(A.first == B.first) << "the same seed wrote another picture";
  EXPECT_TRUE(A.second == B.second) << "the same seed wrote other data";
  EXPECT_FALSE(A.first == C.first) << "another seed wrote the same picture";
  EXPECT_FALSE(A.second == C.second) << "another seed wrote the same data";

  // The run repeats in this process too: the seed fixed before the window shows,
  // then the same steps, give the very same data.
  TForm1* Form = nullptr;
  Application->CreateForm(&Form);
  Form->Experiment().FixSeed(7);
  Form->Show();
  DriveExperiment(*Form, 4, 20);
  EXPECT_TRUE(ExperimentCsv(Form->Experiment()) == A.second);
  delete Form;
  Application->ResetTerminated();

  // At scale 2 the picture is the same one with every pixel a 2 x 2 block.
  const auto D = Snapshot("seed-a-scale2", "7", "2");
  TBitmap Small, Large;
  ASSERT_TRUE(ReadPngFile(Out("seed-a.png"), Small));
  ASSERT_TRUE(ReadPngFile(Out("seed-a-scale2.png"), Large));
  ASSERT_EQ(Large.Width(), 2 * 484);
  ASSERT_EQ(Large.Height(), 2 * 592);
  int Wrong = 0;
  for (int Y = 0; Y < Large.Height(); ++Y)
    for (int X = 0; X < Large.Width(); ++X) Wrong += Large.ScanLine(Y)[X] != Small.ScanLine(Y / 2)[X / 2];
  EXPECT_EQ(Wrong, 0);
  EXPECT_TRUE(D.second == A.second) << "the scale changed the data";
}

// The pixels of a picture file within a rectangle of it (empty when it cannot be read
// or is not Width x Height).
std::vector<uint32_t> PixelsOf(const std::string& File, int Width, int Height, TRect Part) {
  TBitmap Shot;
  if (!ReadPngFile(File, Shot) || Shot.Width() != Width || Shot.Height() != Height) return {};
  std::vector<uint32_t> Pixels;
  for (int Y = Part.Top; Y < Part.Bottom; ++Y)
    for (int X = Part.Left; X < Part.Right; ++X) Pixels.push_back(TBitmap::PixelToColor(Shot.ScanLine(Y)[X]));
  return Pixels;
}

TEST_F(Program, SnapshotOfTheAboutBoxAsItShowsAtStart) {
  const std::string Png = Out("program-about.png");
  std::remove(Png.c_str());
  ASSERT_EQ(Run({"--snapshot", Png, "--about"}), 0) << Errors;
  TBitmap Shot;
  ASSERT_TRUE(ReadPngFile(Png, Shot));
  ASSERT_EQ(Shot.Width(), 543);
  ASSERT_EQ(Shot.Height(), 332);
  auto At = [&](int X, int Y) { return TBitmap::PixelToColor(Shot.ScanLine(Y)[X]); };
  auto Count = [&](TRect R, TColor C) {
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) N += At(X, Y) == C;
    return N;
  };
  // The dialog's face, the name in maroon, the description in maroon, both links in
  // blue (the home-page link is shown), and the OK button's green tick.
  EXPECT_EQ(At(2, 2), ColorToRGB(clBtnFace));
  EXPECT_GT(Count(Rect(16, 22, 529, 56), clMaroon), 100);
  EXPECT_GT(Count(Rect(8, 152, 537, 217), clMaroon), 100);
  EXPECT_GT(Count(Rect(160, 236, 529, 252), clBlue), 50);
  EXPECT_GT(Count(Rect(160, 260, 529, 276), clBlue), 50);
  EXPECT_GT(Count(Rect(424, 296, 537, 329), RGB(0, 168, 0)), 10);

  // The German translation gives the same box with other texts.
  const std::string German = Out("program-about-de.png");
  ASSERT_EQ(Run({"--snapshot", German, "--about"}, {"LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}), 0) << Errors;
  const TRect Description = Rect(8, 152, 537, 217);
  EXPECT_NE(PixelsOf(German, 543, 332, Description), PixelsOf(Png, 543, 332, Description));
}

// The translation the program reads follows the user's language: LC_ALL, LC_MESSAGES
// and LANG, the first one set and not empty deciding; German has a file of its own,
// every other language reads the English one.
TEST_F(Program, TranslationFollowsTheUsersLanguage) {
  struct TCase {
    std::vector<std::string> Locale;
    bool German;
  };
  const TCase Cases[] = {
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, true},
      {{"LC_ALL=de_AT", "LC_MESSAGES=en_GB", "LANG=en_GB"}, true},
      {{"LC_ALL=", "LC_MESSAGES=de_CH.UTF-8", "LANG=C"}, true},
      {{"LC_ALL=C", "LC_MESSAGES=de_DE", "LANG=de_DE"}, false},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"}, false},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG="}, false},
  };
  // The button bar, whose captions come from the translation.
  const TRect Buttons = Rect(0, 0, 484, 41);
  std::vector<uint32_t> English, German;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Locale[0] + " " + C.Locale[1] + " " + C.Locale[2]);
    const std::string Png = Out("program-language.png");
    ASSERT_EQ(Run({"--snapshot", Png}, C.Locale), 0) << Errors;
    const std::vector<uint32_t> Bar = PixelsOf(Png, 484, 592, Buttons);
    ASSERT_FALSE(Bar.empty());
    std::vector<uint32_t>& Same = C.German ? German : English;
    if (Same.empty()) Same = Bar;
    EXPECT_TRUE(Bar == Same);
  }
  EXPECT_NE(English, German);
}

TEST_F(Program, SnapshotThatCannotBeWrittenFails) {
  EXPECT_EQ(Run({"--snapshot", Out("no-such-folder/shot.png")}), 1);
  EXPECT_EQ(Errors.rfind("sumtrace: ", 0), 0u) << Errors;
  EXPECT_EQ(Run({"--snapshot", Out("no-such-folder/about.png"), "--about"}), 1);
  EXPECT_EQ(Errors.rfind("sumtrace: ", 0), 0u) << Errors;
}

} // namespace
} // namespace sumtrace::test
