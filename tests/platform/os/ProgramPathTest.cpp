// Finding the files a program ships with: beside it in the build folder, or in the
// data folder of the prefix it is installed in.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"

namespace sumtrace {
namespace {

namespace fs = std::filesystem;

class ProgramData : public ::testing::Test {
protected:
  void SetUp() override {
    char Template[] = "/tmp/sumtrace-datafile-XXXXXX";
    ASSERT_NE(::mkdtemp(Template), nullptr);
    Root = fs::canonical(Template);
    fs::create_directories(Root / "usr/bin");
    fs::create_directories(Root / "usr/share/sumtrace");
    Program = (Root / "usr/bin/lesson").string();
    Touch(Program);
  }
  void TearDown() override { fs::remove_all(Root); }
  static void Touch(const fs::path& P) { std::ofstream(P) << "x"; }
  std::string Path(const char* Relative) const { return (Root / Relative).string(); }

  fs::path Root;
  std::string Program;
};

TEST_F(ProgramData, BesideTheProgramComesFirstThenTheInstalledDataFolder) {
  // Nowhere: the name beside the program, which then fails to open as before.
  EXPECT_EQ(ProgramDataFileFor(Program, "lesson.itl"), Path("usr/bin/lesson.itl"));

  Touch(Root / "usr/share/sumtrace/lesson.itl");
  EXPECT_EQ(ProgramDataFileFor(Program, "lesson.itl"), Path("usr/share/sumtrace/lesson.itl"));

  Touch(Root / "usr/bin/lesson.itl");
  EXPECT_EQ(ProgramDataFileFor(Program, "lesson.itl"), Path("usr/bin/lesson.itl"));

  // A folder of that name is not the file.
  fs::create_directories(Root / "usr/bin/guide.html");
  Touch(Root / "usr/share/sumtrace/guide.html");
  EXPECT_EQ(ProgramDataFileFor(Program, "guide.html"), Path("usr/share/sumtrace/guide.html"));
}

TEST_F(ProgramData, AProgramStartedThroughALinkLooksWhereItReallyIs) {
  // As with /usr/local/bin/lesson linking to /opt/lesson/usr/bin/lesson.
  fs::create_directories(Root / "elsewhere/bin");
  fs::create_symlink(Program, Root / "elsewhere/bin/lesson");
  Touch(Root / "usr/share/sumtrace/lesson.itl");
  EXPECT_EQ(ProgramDataFileFor(Path("elsewhere/bin/lesson"), "lesson.itl"), Path("usr/share/sumtrace/lesson.itl"));
}

TEST(ProgramDataFile, SearchesFromTheRunningProgram) {
  const std::string Beside = (fs::path(ProgramPath()).parent_path() / "no-such-data-file.txt").string();
  EXPECT_EQ(ProgramDataFile("no-such-data-file.txt"), Beside);
}

} // namespace
} // namespace sumtrace
