#include "platform/os/WindowSystem.h"

#include <cstdlib>
#include <cstring>

#include "platform/os/HeadlessWindowSystem.h"
#include "platform/os/SdlWindowSystem.h"

namespace sumtrace {

std::unique_ptr<TWindowSystem> CreateWindowSystem(TWindowSystemKind Kind) {
  if (Kind == wskAuto) {
    const char* H = std::getenv("SUMTRACE_HEADLESS");
    Kind = H && std::strcmp(H, "1") == 0 ? wskHeadless : wskSdl;
  }
  if (Kind == wskHeadless) return std::make_unique<THeadlessWindowSystem>();
  return std::make_unique<TSdlWindowSystem>();
}

} // namespace sumtrace
