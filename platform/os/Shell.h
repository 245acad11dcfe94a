#pragma once
// The desktop shell: opening a web address or a document with the program the user
// has chosen for it.

#include <functional>
#include <string>

namespace sumtrace {

// Hands Target to the desktop's opener, xdg-open, as its one argument (no shell
// command line is ever built) and returns without waiting for it. Returns whether
// the opener could be started; whether it then finds a program for the target is
// not known here. The opener runs with nothing on its standard input and its
// output discarded, so that a target it cannot open leaves no trace in the
// program's own output. A target that is empty or begins with '-' (which the
// opener would take for an option of its own) is refused.
bool ShellOpen(const std::string& Target);

// Replaces what ShellOpen does (tests record the targets instead of starting a
// browser); an empty handler restores the desktop's opener. Returns the previous one.
using TShellOpenHandler = std::function<bool(const std::string& Target)>;
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler Handler);

} // namespace sumtrace
