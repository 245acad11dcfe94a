#pragma once
// The links of the lesson. The pages that ship with the program (the guide to the
// lesson, the page on signal averaging) are named relative to the program's data
// folder ("lesson-guide.html"), because where that folder lies is known only when
// the program runs: beside the program in the build folder, under share/sumtrace
// when installed. Opening such a link opens the file:// address of the page where it
// lies; every other link (a web address, a name the program does not ship) goes to
// the desktop as it is written.

#include <functional>
#include <string>

namespace sumtrace {

// The full name of a file the program ships with, or "" when it has none of that
// name.
std::string ShippedDataFile(const std::string& Name);

// "file://" and Path with every byte other than letters, digits, "-._~" and "/"
// written as %XX.
std::string FileUrl(const std::string& Path);

// The address to open for Link: for the name of a shipped page (with or without a
// "#anchor") the file:// address of that page, else Link unchanged. FindDataFile
// finds the shipped files (ShippedDataFile, or a stand-in in tests).
using TDataFileFinder = std::function<std::string(const std::string& Name)>;
std::string LessonLinkTarget(const std::string& Link, const TDataFileFinder& FindDataFile = ShippedDataFile);

// Hands the address of Link (LessonLinkTarget) to the desktop's opener. Returns
// whether the opener could be started.
bool OpenLessonLink(const std::string& Link);

} // namespace sumtrace
