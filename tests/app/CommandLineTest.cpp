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
    {{"--snapshot", "d.png", "--about", "--step", "2"}, smError, "", 1, 0, "without --step and --spectra"},
};

TEST(CommandLine, OptionsAndTheirValues) {
  for (const TParseCase& C : ParseCases) {
    std::string Line;
    for (const std::string& A : C.Args) Line += A + " ";
    SCOPED_TRACE(Line);
    const TCommandLine R = ParseCommandLine(C.Args);
    EXPECT_EQ(R.Mode, C.Mode);
    if (C.Mode == smError) {
      EXPECT_NE(R.Error.find(C.ErrorPart), std::string::npos) << R.Error;
      EXPECT_EQ(R.Error.find('\n'), std::string::npos);
      continue;
    }
    EXPECT_EQ(R.SnapshotFile, C.File);
    EXPECT_EQ(R.Step, C.Step);
    EXPECT_EQ(R.Spectra, C.Spectra);
    EXPECT_EQ(R.About, C.About);
  }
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
