// What the learner takes away: the experiment's data as CSV and the window as a
// picture, and what happens when the file cannot be written.

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MainWindowFixture.h"
#include "tests/support/PngImage.h"
#include "tests/support/XvfbSession.h"

namespace sumtrace::test {
namespace {

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> L;
  std::istringstream S(Text);
  for (std::string Line; std::getline(S, Line);) L.push_back(Line);
  return L;
}

std::vector<double> Fields(const std::string& Line) {
  std::vector<double> F;
  std::istringstream S(Line);
  for (std::string Field; std::getline(S, Field, ',');) F.push_back(std::stod(Field));
  return F;
}

std::vector<std::string> FilesIn(const std::string& Folder) {
  std::vector<std::string> Names;
  for (const auto& E : std::filesystem::directory_iterator(Folder)) Names.push_back(E.path().filename().string());
  return Names;
}

class Export : public MainWindow {
protected:
  // Step 4 after the restart it makes, with Count spectra accumulated one by one.
  void Accumulate(int Count) {
    GoToStep(4);
    while (Form->NumSpectra() < Count) Click(Form->SBSingleSteps);
    ASSERT_EQ(Form->NumSpectra(), Count);
  }
};

TEST_F(Export, CsvHoldsTheWholeAverageAndEveryRatioSinceTheRestart) {
  Accumulate(36);
  const std::vector<std::string> L = Lines(ExperimentCsv(Form->Experiment()));
  // The spectrum: a header and every point of the grid, not the thinned drawing.
  ASSERT_EQ(L.size(), 1u + 4001u + 1u + 1u + 36u);
  EXPECT_EQ(L[0], "position,intensity");
  const TAccumulationExperiment& E = Form->Experiment();
  for (size_t I = 0; I < 4001; ++I) {
    const std::vector<double> F = Fields(L[1 + I]);
    ASSERT_EQ(F.size(), 2u) << L[1 + I];
    // Written exactly: they read back as the very same numbers.
    ASSERT_EQ(F[0], E.XValues[I]) << I;
    ASSERT_EQ(F[1], E.SumSpectrum[I] / 36) << I;
  }
  EXPECT_EQ(Fields(L[1])[0], 5);
  EXPECT_NEAR(Fields(L[4001])[0], -0.2, 1e-12);
  // A blank line, then the ratio for every count measured since the restart.
  EXPECT_EQ(L[4002], "");
  EXPECT_EQ(L[4003], "spectra,sn,sn_expected");
  for (int N = 1; N <= 36; ++N) {
    const std::vector<double> F = Fields(L[static_cast<size_t>(4003 + N)]);
    ASSERT_EQ(F.size(), 3u);
    EXPECT_EQ(F[0], N);
    EXPECT_DOUBLE_EQ(F[2], 1.5 * std::sqrt(N));
    // Calibrated counts hit the expected ratio.
    if (N == 1 || N == 9 || N == 25 || N == 36) {
      EXPECT_NEAR(F[1], F[2], 1e-12) << N;
    }
  }
  // The last ratio is the one the display shows.
  Click(Form->SBSingleSteps);
  const std::vector<std::string> M = Lines(ExperimentCsv(Form->Experiment()));
  ASSERT_EQ(M.size(), L.size() + 1);
  EXPECT_EQ(FormatFixed(1, 1, Fields(M.back())[1]), Form->RLabSigNoise->Text());
  // Reset starts the series again with the one spectrum it measures.
  Click(Form->SBReset);
  const std::vector<std::string> R = Lines(ExperimentCsv(Form->Experiment()));
  ASSERT_EQ(R.size(), 1u + 4001u + 1u + 1u + 1u);
  // 1.5 times the noise divided by the same noise need not be 1.5 to the last bit.
  const std::vector<double> Last = Fields(R.back());
  ASSERT_EQ(Last.size(), 3u) << R.back();
  EXPECT_EQ(Last[0], 1);
  EXPECT_NEAR(Last[1], 1.5, 1e-12);
  EXPECT_EQ(Last[2], 1.5);
}

TEST_F(Export, WindowPictureIsTheClientAreaAtTheScaleAskedFor) {
  const std::string Name = Env.Root + "/window.png";
  WriteWindowPicture(*Form, Name, 2);
  TBitmap Read;
  ASSERT_TRUE(ReadPngFile(Name, Read));
  ASSERT_EQ(Read.Width(), 2 * 484);
  ASSERT_EQ(Read.Height(), 2 * 592);
  const TBitmap& B = *Form->BackBuffer();
  int Wrong = 0;
  for (int Y = 0; Y < Read.Height(); ++Y)
    for (int X = 0; X < Read.Width(); ++X) Wrong += (Read.ScanLine(Y)[X] & 0xFFFFFF) != B.ScanLine(Y / 2)[X / 2];
  EXPECT_EQ(Wrong, 0);
  // Names carry the moment and never replace a file.
  TLocalDateTime When;
  When.Year = 2025;
  When.Month = 3;
  When.Day = 4;
  When.Hour = 5;
  When.Minute = 6;
  When.Second = 7;
  const std::string First = TimestampedFileName(Env.Root, "csv", When);
  EXPECT_EQ(First, Env.Root + "/sumtrace-2025-03-04-050607.csv");
  WriteExperimentCsv(Form->Experiment(), First);
  EXPECT_EQ(TimestampedFileName(Env.Root + "/", "csv", When), Env.Root + "/sumtrace-2025-03-04-050607-2.csv");
}

// Runs Write in a child process with a limit of its own and sends back the message
// of the error it raised ("" when it succeeded). A child running as the super-user
// first becomes an ordinary one, for whom a read-only folder is read-only.
std::string FailureInChild(const std::function<void()>& Write, bool LimitFileSize) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return "no pipe";
  const pid_t Pid = fork();
  if (Pid == 0) {
    close(Pipe[0]);
    std::string Message;
    bool Ready = true;
    if (geteuid() == 0)
      Ready = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
    if (LimitFileSize) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit Limit{4096, 4096};
      Ready = Ready && setrlimit(RLIMIT_FSIZE, &Limit) == 0;
    }
    if (!Ready) {
      Message = "could not set the child up";
    } else {
      try {
        Write();
      } catch (const std::exception& E) {
        Message = E.what();
      }
    }
    (void)!write(Pipe[1], Message.data(), Message.size());
    _exit(0);
  }
  close(Pipe[1]);
  std::string Message;
  char Buf[512];
  for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) > 0;) Message.append(Buf, static_cast<size_t>(N));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  return Message;
}

TEST_F(Export, AFailedWriteSaysWhyAndLeavesNothingBehind) {
  // Folders an ordinary user may enter (the scratch root is the test's own).
  chmod(Env.Root.c_str(), 0755);
  struct TCase {
    const char* Folder;
    mode_t Mode;
    bool LimitFileSize;
    const char* Reason;
  };
  for (const TCase& K : {TCase{"read-only", 0555, false, "Permission denied"},
                         TCase{"limited", 0777, true, "File too large"}}) {
    const std::string Folder = Env.Root + "/" + K.Folder;
    std::filesystem::create_directory(Folder);
    chmod(Folder.c_str(), K.Mode);
    for (const std::string Kind : {"csv", "png"}) {
      const std::string Name = Folder + "/data." + Kind;
      const std::string Message = FailureInChild(
          [&] {
            if (Kind == "csv") WriteExperimentCsv(Form->Experiment(), Name);
            else WriteWindowPicture(*Form, Name, 4);
          },
          K.LimitFileSize);
      EXPECT_NE(Message.find(Name), std::string::npos) << K.Folder << ": " << Message;
      EXPECT_NE(Message.find(K.Reason), std::string::npos) << K.Folder << ": " << Message;
      EXPECT_TRUE(FilesIn(Folder).empty()) << K.Folder << " keeps " << FilesIn(Folder).front();
    }
    chmod(Folder.c_str(), 0755);
  }
  // A folder that does not exist is named as well.
  try {
    WriteExperimentCsv(Form->Experiment(), Env.Root + "/missing/data.csv");
    ADD_FAILURE() << "no error";
  } catch (const EStreamError& E) {
    EXPECT_NE(std::string(E.what()).find("No such file or directory"), std::string::npos) << E.what();
  }
}

// Ctrl+S and Ctrl+E in the window: into the pictures folder the desktop names,
// under a name with the moment, and a message box says where or why not.
class ExportFromTheWindow : public Export {
protected:
  void SetUp() override {
    Export::SetUp();
    std::filesystem::create_directories(Home + "/.config");
    std::ofstream(Home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::filesystem::create_directory(Pictures);
    Previous = SetMessageBoxHandler([this](const std::string& Text, bool IsError) {
      Messages.push_back(Text);
      Errors.push_back(IsError);
    });
  }
  void TearDown() override {
    SetMessageBoxHandler(Previous);
    Export::TearDown();
  }
  // The one file the last key wrote, named as the message says.
  std::string WrittenFile(const std::string& Extension) {
    const std::vector<std::string> Names = FilesIn(Pictures);
    EXPECT_EQ(Names.size(), 1u);
    if (Names.size() != 1) return "";
    const std::string Name = Pictures + "/" + Names[0];
    EXPECT_EQ(Names[0].rfind("sumtrace-20", 0), 0u) << Names[0];
    EXPECT_EQ(Names[0].substr(Names[0].size() - Extension.size() - 1), "." + Extension);
    EXPECT_EQ(Messages.size(), 1u);
    if (!Messages.empty()) {
      EXPECT_EQ(Messages.back().substr(Messages.back().find('\n') + 1), Name);
    }
    EXPECT_EQ(Errors, std::vector<bool>{false});
    return Name;
  }
  std::string Home = Env.Root + "/home", Pictures = Home + "/Bilder";
  TEnvSetting SetHome{"HOME", Home};
  TEnvSetting SetConfig{"XDG_CONFIG_HOME", Home + "/.config"};
  std::vector<std::string> Messages;
  std::vector<bool> Errors;
  TMessageBoxHandler Previous;
};

TEST_F(ExportFromTheWindow, KeysSaveThePictureAndTheDataIntoThePicturesFolder) {
  if (!OnPath("xdg-user-dir")) GTEST_SKIP() << "xdg-user-dir is not installed (scripts/setup.sh installs it)";
  Accumulate(12);
  Form->SendKey('E', {ssCtrl});
  const std::string Csv = WrittenFile("csv");
  ASSERT_FALSE(Csv.empty());
  std::ifstream In(Csv, std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(Text == ExperimentCsv(Form->Experiment()));
  // The last ratio is the one the display shows.
  EXPECT_EQ(FormatFixed(1, 1, Fields(Lines(Text).back())[1]), Form->RLabSigNoise->Text());
  std::filesystem::remove(Csv);

  Messages.clear();
  Errors.clear();
  Form->SendKey('S', {ssCtrl});
  const std::string Png = WrittenFile("png");
  TBitmap Read;
  ASSERT_TRUE(ReadPngFile(Png, Read));
  EXPECT_EQ(Read.Width(), 484);
  EXPECT_EQ(Read.Height(), 592);
  EXPECT_EQ(Form->NumSpectra(), 12) << "saving changed the experiment";
}

TEST_F(ExportFromTheWindow, AKeyThatCannotWriteSaysWhyAndLeavesNothing) {
  if (!OnPath("xdg-user-dir")) GTEST_SKIP() << "xdg-user-dir is not installed (scripts/setup.sh installs it)";
  // A read-only pictures folder, which an ordinary user may enter.
  for (std::string P = Pictures; P.size() >= Env.Root.size(); P = P.substr(0, P.rfind('/'))) chmod(P.c_str(), 0755);
  chmod(Pictures.c_str(), 0555);
  for (const char Key : {'E', 'S'}) {
    SCOPED_TRACE(std::string("Ctrl+") + Key);
    // The child says what the message box would have said, as an error it raises.
    const std::string Message = FailureInChild(
        [&] {
          Form->SendKey(static_cast<uint16_t>(Key), {ssCtrl});
          if (Errors.size() == 1 && Errors[0]) throw Exception(Messages[0]);
          throw Exception("no error box, but: " + (Messages.empty() ? std::string("nothing") : Messages[0]));
        },
        false);
    EXPECT_EQ(Message.rfind("Could not save the ", 0), 0u) << Message;
    EXPECT_NE(Message.find(Pictures + "/sumtrace-"), std::string::npos) << Message;
    EXPECT_NE(Message.find("Permission denied"), std::string::npos) << Message;
    EXPECT_TRUE(FilesIn(Pictures).empty());
  }
  chmod(Pictures.c_str(), 0755);
}

} // namespace
} // namespace sumtrace::test
