#pragma once
// The desktop shell: opening a web address or a document with the program the user
// has chosen for it.

#include <functional>
#include <string>

namespace sumtrace {

// Hands Target to the desktop's opener (no shell command line is ever built);
// returns whether the desktop accepted it.
bool ShellOpen(const std::string& Target);

// Replaces what ShellOpen does (tests record the targets instead of starting a
// browser); an empty handler restores the desktop's opener. Returns the previous one.
using TShellOpenHandler = std::function<bool(const std::string& Target)>;
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler Handler);

} // namespace sumtrace
