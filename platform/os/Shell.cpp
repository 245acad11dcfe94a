#include "platform/os/Shell.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/os/Process.h"

namespace sumtrace {

namespace {

TShellOpenHandler& Handler() {
  static TShellOpenHandler H;
  return H;
}

// Openers that have been started and not yet collected. The program does not wait
// for them (an opener may stay until the browser it started ends); each one that
// has ended is collected at the next opening, so none lingers as a zombie for long.
std::vector<std::unique_ptr<TProcess>>& Openers() {
  static std::vector<std::unique_ptr<TProcess>> List;
  return List;
}

void CollectEndedOpeners() {
  auto& List = Openers();
  List.erase(std::remove_if(List.begin(), List.end(), [](const std::unique_ptr<TProcess>& P) { return P->HasEnded(); }),
             List.end());
}

} // namespace

bool ShellOpen(const std::string& Target) {
  if (Handler()) return Handler()(Target);
  CollectEndedOpeners();
  if (Target.empty() || Target[0] == '-') return false;
  TSpawnOptions Options;
  Options.DiscardOutput = true;
  try {
    Openers().push_back(TProcess::Spawn("xdg-open", {Target}, Options));
  } catch (const Exception&) {
    // No opener on this desktop: the target cannot be opened.
    return false;
  }
  return true;
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler NewHandler) {
  TShellOpenHandler Old = std::move(Handler());
  Handler() = std::move(NewHandler);
  return Old;
}

} // namespace sumtrace
