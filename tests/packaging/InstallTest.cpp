// Sumtrace installed like a desktop program: what `cmake --install` puts where, that
// the desktop's own tools accept the menu entry, the AppStream data and the manual
// pages, that the icons are the window's icon drawn at every size, that the installed
// program finds its data wherever it is started from, and the Debian package.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "app/app.h"
#include "hostlink/hostlink.h"
#include "platform/platform.h"
#include "tests/platform/os/ScratchEnvironment.h"
#include "tests/support/PngImage.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

namespace fs = std::filesystem;

const std::string AppId = SUMTRACE_APP_ID;
const int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::string IconFile(int Size) {
  const std::string S = std::to_string(Size);
  return "share/icons/hicolor/" + S + "x" + S + "/apps/" + AppId + ".png";
}

// Every file of the install tree, relative to the prefix.
std::vector<std::string> InstalledFiles() {
  std::vector<std::string> Files = {
      "bin/sumtrace",
      "bin/sumtrace-host",
      "share/sumtrace/sumtrace.itl",
      "share/sumtrace/sumtrace.de.itl",
      "share/sumtrace/lesson-guide.html",
      "share/sumtrace/lesson-guide.de.html",
      "share/sumtrace/signal-averaging.html",
      "share/sumtrace/signal-averaging.de.html",
      "share/applications/" + AppId + ".desktop",
      "share/metainfo/" + AppId + ".metainfo.xml",
      "share/man/man1/sumtrace.1",
      "share/man/man1/sumtrace-host.1",
      "share/doc/sumtrace/copyright",
  };
  for (int Size : IconSizes) Files.push_back(IconFile(Size));
  return Files;
}

// A program run to its end: its exit status, output and errors.
struct TRun {
  int Status = -1;
  std::string Output, Errors;
};

class Installed : public ::testing::Test {
protected:
  void SetUp() override {
    Dest = Env.Root + "/dest";
    Prefix = Dest + "/usr";
    const TRun R = Run({CMAKE_COMMAND, "--install", SUMTRACE_BUILD_DIR, "--prefix", "/usr"}, {"DESTDIR=" + Dest});
    ASSERT_EQ(R.Status, 0) << R.Output << R.Errors;
  }

  // Each run has an endpoint folder of its own.
  TRun Run(const std::vector<std::string>& Command, std::vector<std::string> ExtraEnv = {}) {
    const std::string Out = Env.Root + "/run.out", Err = Env.Root + "/run.err";
    const std::string Runtime = Env.Root + "/run-" + std::to_string(++Runs);
    fs::create_directories(Runtime);
    fs::permissions(Runtime, fs::perms::owner_all);
    ExtraEnv.push_back("XDG_RUNTIME_DIR=" + Runtime);
    TRun R;
    R.Status = RunProgram(Command, ExtraEnv, Out, Err);
    R.Output = ReadTextFile(Out);
    R.Errors = ReadTextFile(Err);
    return R;
  }

  // Runs the installed program with its working directory in a folder of its own,
  // so that nothing is found through the working directory.
  TRun RunElsewhere(const std::vector<std::string>& Command, const std::vector<std::string>& ExtraEnv = {}) {
    const std::string Elsewhere = Env.Root + "/elsewhere";
    fs::create_directories(Elsewhere);
    const fs::path Old = fs::current_path();
    fs::current_path(Elsewhere);
    TRun R = Run(Command, ExtraEnv);
    fs::current_path(Old);
    return R;
  }

  // Skips the test when a checking tool is missing (scripts/setup.sh installs them).
  bool Missing(const std::string& Tool) {
    if (OnPath(Tool)) return false;
    std::printf("%s is not installed: check skipped (scripts/setup.sh installs it)\n", Tool.c_str());
    return true;
  }

  TScratchEnvironment Env;
  std::string Dest, Prefix;
  int Runs = 0;
};

TEST_F(Installed, EveryFileIsInItsPlace) {
  for (const std::string& F : InstalledFiles()) {
    SCOPED_TRACE(F);
    EXPECT_TRUE(fs::is_regular_file(Prefix + "/" + F));
  }
  for (const char* Program : {"bin/sumtrace", "bin/sumtrace-host"})
    EXPECT_EQ(access((Prefix + "/" + Program).c_str(), X_OK), 0) << Program;
}

TEST_F(Installed, MenuEntryAndAppStreamDataPassTheirValidators) {
  if (Missing("desktop-file-validate") || Missing("appstreamcli")) GTEST_SKIP();
  const std::string Desktop = Prefix + "/share/applications/" + AppId + ".desktop";
  const std::string Metainfo = Prefix + "/share/metainfo/" + AppId + ".metainfo.xml";

  TRun R = Run({"desktop-file-validate", Desktop});
  EXPECT_EQ(R.Status, 0) << R.Output << R.Errors;
  EXPECT_EQ(R.Output.find("error:"), std::string::npos) << R.Output;

  // The installed data, and the same with a screenshot address, which the build
  // leaves out until one is given.
  for (const std::string& File : {Metainfo, std::string(SUMTRACE_METAINFO_WITH_SCREENSHOT)}) {
    R = Run({"appstreamcli", "validate", "--no-net", File});
    EXPECT_EQ(R.Status, 0) << File << "\n" << R.Output << R.Errors;
  }

  // One id names the menu entry, its icon and the AppStream data.
  const std::string Entry = ReadTextFile(Desktop), Data = ReadTextFile(Metainfo);
  EXPECT_NE(Entry.find("\nIcon=" + AppId + "\n"), std::string::npos) << Entry;
  EXPECT_NE(Entry.find("\nExec=sumtrace\n"), std::string::npos) << Entry;
  EXPECT_NE(Data.find("<id>" + AppId + "</id>"), std::string::npos);
  EXPECT_NE(Data.find("<launchable type=\"desktop-id\">" + AppId + ".desktop</launchable>"), std::string::npos);
  EXPECT_NE(Data.find("<release version=\"1.1\""), std::string::npos);
  EXPECT_NE(Data.find("<project_license>MIT</project_license>"), std::string::npos);
}

TEST_F(Installed, IconsAreTheWindowIconDrawnAtEachSize) {
  for (int Size : IconSizes) {
    SCOPED_TRACE("icon of " + std::to_string(Size) + " pixels");
    TBitmap Icon;
    ASSERT_TRUE(ReadPngFile(Prefix + "/" + IconFile(Size), Icon));
    ASSERT_EQ(Icon.Width(), Size);
    ASSERT_EQ(Icon.Height(), Size);
    const std::unique_ptr<TBitmap> Drawn = MakeWindowIcon(Size);
    int Differ = 0;
    for (int Y = 0; Y < Size; ++Y)
      for (int X = 0; X < Size; ++X)
        Differ += TBitmap::PixelToColor(Icon.ScanLine(Y)[X]) != TBitmap::PixelToColor(Drawn->ScanLine(Y)[X]);
    EXPECT_EQ(Differ, 0);
  }
  // The 32-pixel one is the window's own icon.
  const std::unique_ptr<TBitmap> Window = MakeWindowIcon(), At32 = MakeWindowIcon(32);
  for (int Y = 0; Y < AppIconSize; ++Y)
    for (int X = 0; X < AppIconSize; ++X) ASSERT_EQ(Window->ScanLine(Y)[X], At32->ScanLine(Y)[X]);
}

// The options a program's --help lists ("--snapshot", "--no-registry" ...).
std::set<std::string> OptionsIn(const std::string& Text) {
  std::set<std::string> Options;
  static const std::regex Option("--[a-z][a-z-]*");
  for (auto I = std::sregex_iterator(Text.begin(), Text.end(), Option); I != std::sregex_iterator(); ++I)
    Options.insert(I->str());
  return Options;
}

TEST_F(Installed, ManualPagesRenderWithoutWarningsAndDescribeEveryOption) {
  if (Missing("man")) GTEST_SKIP();
  for (const char* Program : {"sumtrace", "sumtrace-host"}) {
    SCOPED_TRACE(Program);
    const TRun Page = Run({"man", "--warnings", "-l", Prefix + "/share/man/man1/" + Program + ".1"},
                          {"LC_ALL=C.UTF-8", "MANWIDTH=80"});
    EXPECT_EQ(Page.Status, 0);
    EXPECT_EQ(Page.Errors, "");
    EXPECT_NE(Page.Output.find("NAME"), std::string::npos);

    const TRun Help = Run({Prefix + "/bin/" + Program, "--help"});
    ASSERT_EQ(Help.Status, 0) << Help.Errors;
    const std::set<std::string> Options = OptionsIn(Help.Output);
    EXPECT_GE(Options.size(), 2u) << Help.Output;
    for (const std::string& O : Options) EXPECT_NE(Page.Output.find(O), std::string::npos) << O << " is not described";
  }
}

// A part of a snapshot of the window (empty when it cannot be read).
std::vector<uint32_t> PartOf(const std::string& PngFile, TRect Part) {
  TBitmap Shot;
  if (!ReadPngFile(PngFile, Shot) || Shot.Width() != 484 || Shot.Height() != 592) return {};
  std::vector<uint32_t> Pixels;
  for (int Y = Part.Top; Y < Part.Bottom; ++Y)
    for (int X = Part.Left; X < Part.Right; ++X) Pixels.push_back(TBitmap::PixelToColor(Shot.ScanLine(Y)[X]));
  return Pixels;
}

// The button bar at the top of the window, whose captions come from the translation.
std::vector<uint32_t> ButtonBar(const std::string& PngFile) { return PartOf(PngFile, Rect(0, 0, 484, 41)); }

// The explanation pane at the bottom of the window.
const TRect PaneRect = Rect(0, 503, 484, 592);

// The pane of step 1 as the window shows it with the translation file ItlFile.
std::vector<uint32_t> PageOfStepOne(const std::string& ItlFile) {
  TForm1* Form = nullptr;
  Application->CreateForm(&Form);
  TFileStream Itl(ItlFile, fmOpenRead);
  Form->CliDemon->Dictionary->LoadFromStream(Itl);
  // Without its about box, showing the window only starts the experiment at step 1.
  Form->Show();
  Application->PaintAll();
  std::vector<uint32_t> Pixels;
  for (int Y = PaneRect.Top; Y < PaneRect.Bottom; ++Y)
    for (int X = PaneRect.Left; X < PaneRect.Right; ++X) Pixels.push_back(Form->BackBuffer()->Canvas()->Pixels(X, Y));
  delete Form;
  Application->ResetTerminated();
  return Pixels;
}

TEST_F(Installed, ProgramFindsItsDataWhereverItIsStarted) {
  const std::string Program = Prefix + "/bin/sumtrace";
  const std::string Elsewhere = Env.Root + "/elsewhere/";
  const std::vector<std::string> English = {"LC_ALL=C"};
  const std::vector<std::string> German = {"LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"};

  // As installed, from a folder of its own: a snapshot written there by a relative
  // name, with the buttons as the program in the build folder shows them.
  TRun R = RunElsewhere({Program, "--snapshot", "installed.png"}, English);
  ASSERT_EQ(R.Status, 0) << R.Errors;
  const std::vector<uint32_t> Installed = ButtonBar(Elsewhere + "installed.png");
  ASSERT_FALSE(Installed.empty());
  R = Run({SUMTRACE_PROGRAM, "--snapshot", Elsewhere + "build.png"}, English);
  ASSERT_EQ(R.Status, 0) << R.Errors;
  EXPECT_EQ(Installed, ButtonBar(Elsewhere + "build.png"));

  // A German user gets the German translation, installed beside the English one,
  // with the same captions as the program in the build folder shows them.
  R = RunElsewhere({Program, "--snapshot", "german.png"}, German);
  ASSERT_EQ(R.Status, 0) << R.Errors;
  const std::vector<uint32_t> InstalledGerman = ButtonBar(Elsewhere + "german.png");
  ASSERT_FALSE(InstalledGerman.empty());
  EXPECT_NE(InstalledGerman, Installed) << "the German translation file was not read";
  R = Run({SUMTRACE_PROGRAM, "--snapshot", Elsewhere + "build-german.png"}, German);
  ASSERT_EQ(R.Status, 0) << R.Errors;
  EXPECT_EQ(InstalledGerman, ButtonBar(Elsewhere + "build-german.png"));
  // The explanation pane shows the German page of step 1, which differs from the
  // English one.
  const std::vector<uint32_t> GermanPage = PartOf(Elsewhere + "german.png", PaneRect);
  EXPECT_TRUE(GermanPage == PageOfStepOne(Prefix + "/share/sumtrace/sumtrace.de.itl"))
      << "the pane does not show the German page of step 1";
  EXPECT_TRUE(GermanPage != PartOf(Elsewhere + "installed.png", PaneRect));
  EXPECT_TRUE(PartOf(Elsewhere + "installed.png", PaneRect) == PageOfStepOne(Prefix + "/share/sumtrace/sumtrace.itl"))
      << "the pane does not show the English page of step 1";
}

TEST(DebianPackage, HoldsTheProgramAndItsFilesAndPassesLintian) {
  TScratchEnvironment Env;
  const std::string Out = Env.Root + "/run.out", Err = Env.Root + "/run.err";
  auto Run = [&](const std::vector<std::string>& Command) {
    TRun R;
    R.Status = RunProgram(Command, {}, Out, Err);
    R.Output = ReadTextFile(Out);
    R.Errors = ReadTextFile(Err);
    return R;
  };
  if (!OnPath("dpkg-deb") || !OnPath("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev is not installed";

  const std::string Folder = Env.Root + "/package";
  TRun R = Run({CPACK_COMMAND, "-G", "DEB", "-B", Folder, "--config", std::string(SUMTRACE_BUILD_DIR) + "/CPackConfig.cmake"});
  ASSERT_EQ(R.Status, 0) << R.Output << R.Errors;
  std::string Deb;
  for (const auto& E : fs::directory_iterator(Folder))
    if (E.path().extension() == ".deb") Deb = E.path().string();
  ASSERT_FALSE(Deb.empty()) << R.Output;

  // Every file of the install tree under /usr, the manual pages compressed, and the
  // changelog Debian asks for.
  R = Run({"dpkg-deb", "--contents", Deb});
  ASSERT_EQ(R.Status, 0) << R.Errors;
  std::vector<std::string> Expected = InstalledFiles();
  for (std::string& F : Expected)
    if (F.rfind("share/man/", 0) == 0) F += ".gz";
  Expected.push_back("share/doc/sumtrace/changelog.gz");
  for (const std::string& F : Expected) EXPECT_NE(R.Output.find(" ./usr/" + F + "\n"), std::string::npos) << F;

  auto Field = [&](const char* Name) {
    const TRun F = Run({"dpkg-deb", "--field", Deb, Name});
    return F.Output;
  };
  EXPECT_EQ(Field("Package"), "sumtrace\n");
  EXPECT_EQ(Field("Version"), "1.1\n");
  EXPECT_EQ(Field("Section"), "education\n");
  // The libraries come from dpkg-shlibdeps.
  const std::string Depends = Field("Depends");
  for (const char* Library : {"libc6", "libsdl2-2.0-0", "libfreetype6", "libfontconfig1", "libstdc++6"})
    EXPECT_NE(Depends.find(Library), std::string::npos) << Depends;
  const std::string Description = Field("Description");
  EXPECT_GT(std::count(Description.begin(), Description.end(), '\n'), 5) << "a summary and a long description";

  // The packed program runs.
  const std::string Unpacked = Env.Root + "/unpacked";
  ASSERT_EQ(Run({"dpkg-deb", "-x", Deb, Unpacked}).Status, 0);
  R = Run({Unpacked + "/usr/bin/sumtrace", "--version"});
  EXPECT_EQ(R.Output, "Sumtrace 1.1\n") << R.Errors;

  if (!OnPath("lintian")) {
    std::printf("lintian is not installed: the package's check is skipped\n");
    return;
  }
  // lintian fails on errors; what it warns about is shown.
  R = Run({"lintian", "--info", Deb});
  EXPECT_EQ(R.Status, 0) << R.Errors;
  std::printf("lintian:\n%s", R.Output.c_str());
  std::istringstream Lines(R.Output);
  for (std::string Line; std::getline(Lines, Line);) EXPECT_NE(Line.rfind("E: ", 0), 0u) << Line;
}

} // namespace
} // namespace sumtrace::test
