#include "platform/os/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Exception.h"
#include "platform/os/Process.h"

namespace sumtrace {

namespace {

bool IsFolder(const std::string& Path) {
  std::error_code Ec;
  return !Path.empty() && std::filesystem::is_directory(Path, Ec);
}

// The path without doubled separators, "." parts or a trailing "/".
std::string WithoutTrailingSlash(const std::string& Given) {
  if (Given.empty()) return Given;
  std::string Path = std::filesystem::path(Given).lexically_normal().string();
  while (Path.size() > 1 && Path.back() == '/') Path.pop_back();
  return Path;
}

// The desktop's name for one of the user's folders, or "" when it cannot be asked.
// The helper only reads a small settings file; it gets two seconds.
std::string AskXdgUserDir(const std::string& Which) {
  try {
    TSpawnOptions O;
    O.PipeOutput = true;
    std::unique_ptr<TProcess> P = TProcess::Spawn("xdg-user-dir", {Which}, O);
    std::string Line;
    const bool Got = P->ReadOutputLine(Line, 2000);
    int Code = 0;
    if (!P->WaitFor(2000, Code)) {
      P->Terminate(true);
      P->WaitFor();
      return {};
    }
    return Got && Code == 0 ? Line : std::string();
  } catch (const Exception&) {
    return {};   // not installed
  }
}

} // namespace

std::string HomeFolder() {
  if (const char* H = std::getenv("HOME"); H && *H) return WithoutTrailingSlash(H);
  if (const passwd* Pw = getpwuid(getuid()); Pw && Pw->pw_dir && *Pw->pw_dir) return WithoutTrailingSlash(Pw->pw_dir);
  return "/";
}

std::string UserPicturesFolder() {
  const std::string Named = WithoutTrailingSlash(AskXdgUserDir("PICTURES"));
  if (IsFolder(Named)) return Named;
  return HomeFolder();
}

} // namespace sumtrace
