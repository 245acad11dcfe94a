#include "platform/os/Shell.h"

#include <SDL.h>

namespace sumtrace {

namespace {
TShellOpenHandler& Handler() {
  static TShellOpenHandler H;
  return H;
}
} // namespace

bool ShellOpen(const std::string& Target) {
  if (Handler()) return Handler()(Target);
  if (Target.empty()) return false;
  // SDL starts the desktop's opener (xdg-open) directly with the target as its one
  // argument, so nothing in the text is ever interpreted by a shell.
  return SDL_OpenURL(Target.c_str()) == 0;
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler NewHandler) {
  TShellOpenHandler Old = std::move(Handler());
  Handler() = std::move(NewHandler);
  return Old;
}

} // namespace sumtrace
