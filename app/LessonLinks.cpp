#include "app/LessonLinks.h"

#include "platform/core/Stream.h"
#include "platform/os/ProgramPath.h"
#include "platform/os/Shell.h"

namespace sumtrace {

namespace {

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Whether Link begins with a URL scheme ("https:", "mailto:", "file:"). A single
// letter before the colon is not taken for one.
bool HasScheme(const std::string& Link) {
  if (Link.empty() || !IsLetter(Link[0])) return false;
  for (size_t I = 1; I < Link.size(); ++I) {
    const char C = Link[I];
    if (C == ':') return I >= 2;
    if (!IsLetter(C) && !IsDigit(C) && C != '+' && C != '-' && C != '.') return false;
  }
  return false;
}

} // namespace

std::string ShippedDataFile(const std::string& Name) {
  const std::string File = ProgramDataFile(Name);
  return FileExists(File) ? File : std::string();
}

std::string FileUrl(const std::string& Path) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Url = "file://";
  for (char C : Path) {
    if (IsLetter(C) || IsDigit(C) || C == '-' || C == '.' || C == '_' || C == '~' || C == '/') {
      Url += C;
    } else {
      const auto B = static_cast<unsigned char>(C);
      Url += '%';
      Url += Hex[B >> 4];
      Url += Hex[B & 15];
    }
  }
  return Url;
}

std::string LessonLinkTarget(const std::string& Link, const TDataFileFinder& FindDataFile) {
  if (HasScheme(Link)) return Link;
  const size_t Hash = Link.find('#');
  const std::string Name = Link.substr(0, Hash);
  // Only a plain file name can name a page of the data folder.
  if (Name.empty() || Name.find('/') != std::string::npos || Name == "." || Name == "..") return Link;
  const std::string File = FindDataFile(Name);
  if (File.empty()) return Link;
  return FileUrl(File) + (Hash == std::string::npos ? std::string() : Link.substr(Hash));
}

bool OpenLessonLink(const std::string& Link) { return ShellOpen(LessonLinkTarget(Link)); }

} // namespace sumtrace
