#pragma once
// Where the running program is.

#include <string>

namespace sumtrace {

// The full path of the running program's file ("" when it cannot be found out).
std::string ProgramPath();

} // namespace sumtrace
