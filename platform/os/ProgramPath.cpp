#include "platform/os/ProgramPath.h"

#include <limits.h>
#include <unistd.h>

namespace sumtrace {

std::string ProgramPath() {
  char Buf[PATH_MAX];
  ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
  if (N <= 0) return {};
  return std::string(Buf, static_cast<size_t>(N));
}

} // namespace sumtrace
