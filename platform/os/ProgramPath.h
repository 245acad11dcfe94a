#pragma once
// Where the running program is, and where the files it ships with are.

#include <string>

namespace sumtrace {

// The full path of the running program's file ("" when it cannot be found out).
std::string ProgramPath();

// A data file that ships with the program (FileName without a folder): beside the
// program, as in the build folder, or else in ../share/sumtrace/ relative to the
// program's real path, as where it is installed. When neither holds the file, the
// name beside the program is returned, so that opening it fails as it always did.
std::string ProgramDataFile(const std::string& FileName);

// The same search for the program file ProgramFile (whose links are followed first).
std::string ProgramDataFileFor(const std::string& ProgramFile, const std::string& FileName);

} // namespace sumtrace
