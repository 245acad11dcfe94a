#include "platform/os/ProgramPath.h"

#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace sumtrace {

namespace fs = std::filesystem;

std::string ProgramPath() {
  char Buf[PATH_MAX];
  ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
  if (N <= 0) return {};
  return std::string(Buf, static_cast<size_t>(N));
}

std::string ProgramDataFileFor(const std::string& ProgramFile, const std::string& FileName) {
  std::error_code Ec;
  fs::path Program = fs::canonical(ProgramFile, Ec);
  if (Ec) Program = fs::path(ProgramFile);
  const fs::path Folder = Program.parent_path();

  // The build folder keeps the data beside the program; an installed program finds
  // it in the data folder of its installation prefix.
  const fs::path Beside = Folder / FileName;
  if (fs::is_regular_file(Beside, Ec) || Folder.empty()) return Beside.string();
  const fs::path Installed = (Folder / ".." / "share" / "sumtrace" / FileName).lexically_normal();
  if (fs::is_regular_file(Installed, Ec)) return Installed.string();
  return Beside.string();
}

std::string ProgramDataFile(const std::string& FileName) { return ProgramDataFileFor(ProgramPath(), FileName); }

} // namespace sumtrace
