// The user's pictures folder as the desktop names it, and the fallbacks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace::test {
namespace {

TEST(UserFolders, PicturesFolderIsTheDesktopsWhenItExistsElseHome) {
  TScratchEnvironment Env;
  const std::string Home = Env.Root + "/home";
  std::filesystem::create_directories(Home + "/.config");
  TEnvSetting H("HOME", Home + "/");
  TEnvSetting C("XDG_CONFIG_HOME", Home + "/.config");
  auto Name = [&](const std::string& Line) { std::ofstream(Home + "/.config/user-dirs.dirs") << Line << "\n"; };

  Name("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
  EXPECT_EQ(HomeFolder(), Home);   // without the trailing slash
  const bool HaveHelper = std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0;
  if (HaveHelper) {
    // Named but not there: the home folder.
    EXPECT_EQ(UserPicturesFolder(), Home);
    std::filesystem::create_directory(Home + "/Bilder");
    EXPECT_EQ(UserPicturesFolder(), Home + "/Bilder");
  }
  // Without the desktop's helper the home folder serves.
  {
    TEnvSetting P("PATH", Env.Root + "/nothing-here");
    EXPECT_EQ(UserPicturesFolder(), Home);
  }
}

} // namespace
} // namespace sumtrace::test
