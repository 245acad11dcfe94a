/*
 * Finds, checks and tidies the endpoints published in the user's private directory.
 * EndpointDirectory makes and checks the directory, and the other public functions start from it.
 * FindEndpoint lists the .id files, turns their names into handles with HandleOfName, reads each
 * with ReadEndpointId and probes its socket with ConnectEndpoint, removing both files when the
 * probe shows nobody listens. RemoveStaleEndpoints does the same tidying without matching names,
 * and EndpointAlive probes one handle. ConnectEndpoint uses lstat to make sure the path is this
 * user's own socket before connecting, because connect would follow a link.
 */
#include "platform/os/EndpointDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/StrUtils.h"
#include "platform/os/OSError.h"

namespace sumtrace {

namespace {

// The handle of a file name "<8 hex digits><Suffix>", or 0.
uint32_t HandleOfName(const std::string& Name, const char* Suffix) {
  size_t SuffixLength = std::strlen(Suffix);
  // A wrong length or suffix gives 0. With Suffix ".id", "0000001f.id" gives 31, while
  // "0000001F.id" or "1f.id" give 0. A name that parses to 0 cannot be told from handle 0, which
  // both callers skip.
  if (Name.size() != 8 + SuffixLength || Name.compare(8, SuffixLength, Suffix) != 0) return 0;
  uint32_t Value = 0;
  for (size_t I = 0; I < 8; ++I) {
    char C = Name[I];
    int Digit = C >= '0' && C <= '9' ? C - '0' : C >= 'a' && C <= 'f' ? C - 'a' + 10 : -1;
    if (Digit < 0) return 0;  // only the lower-case names endpoints are published under
    // Each digit adds four bits, so eight digits fill exactly 32 bits and cannot overflow.
    Value = Value << 4 | static_cast<uint32_t>(Digit);
  }
  return Value;
}

// The names of the entries of a directory (nothing when it cannot be read).
std::vector<std::string> DirectoryEntries(const std::string& Dir) {
  std::vector<std::string> Names;
  DIR* D = ::opendir(Dir.c_str());
  if (!D) return Names;
  while (dirent* E = ::readdir(D)) Names.emplace_back(E->d_name);
  ::closedir(D);
  return Names;
}

// These errors mean nobody listens at the path: refused, missing, or not this user's socket.
// EAGAIN, the full queue of a live endpoint, is not among them.
bool IsGone(int Err) { return Err == ECONNREFUSED || Err == ENOENT || Err == ENOTSOCK; }

void RemoveEndpointFiles(const std::string& Dir, uint32_t Handle) {
  std::string Base = Dir + "/" + EndpointHandleName(Handle);
  ::unlink((Base + ".id").c_str());
  ::unlink((Base + ".sock").c_str());
}

} // namespace

std::string EndpointDirectory() {
  const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string Dir = (Runtime && *Runtime) ? std::string(Runtime) + "/sumtrace"
                                          : "/tmp/sumtrace-" + std::to_string(::geteuid());
  // EEXIST is accepted because the directory may already exist. Its type, owner and mode are then
  // checked on the opened descriptor below.
  if (::mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST)
    throw EOSError("Cannot create the directory \"" + Dir + "\": " + SysErrorMessage(errno));
  // Everything is checked on the opened directory itself, never through a link: in
  // /tmp anyone may have made the name first.
  int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (Fd < 0) {
    int Err = errno;
    if (Err == ELOOP || Err == ENOTDIR) throw EOSError("The directory \"" + Dir + "\" is not a directory of this user");
    throw EOSError("Cannot use the directory \"" + Dir + "\": " + SysErrorMessage(Err));
  }
  struct stat St {};
  std::string Problem;
  if (::fstat(Fd, &St) != 0)
    Problem = "Cannot use the directory \"" + Dir + "\": " + SysErrorMessage(errno);
  else if (St.st_uid != ::geteuid())
    Problem = "The directory \"" + Dir + "\" does not belong to this user";
  else if ((St.st_mode & 0777) != 0700 && ::fchmod(Fd, 0700) != 0)
    Problem = "Cannot make the directory \"" + Dir + "\" private: " + SysErrorMessage(errno);
  ::close(Fd);
  // Each check stores Problem instead of throwing, so the descriptor is closed on every path
  // before the exception leaves.
  if (!Problem.empty()) throw EOSError(Problem);
  return Dir;
}

std::string EndpointHandleName(uint32_t Handle) { return LowerCase(IntToHex(Handle, 8)); }

std::string EndpointSocketPath(uint32_t Handle) {
  return EndpointDirectory() + "/" + EndpointHandleName(Handle) + ".sock";
}

bool ReadEndpointId(const std::string& Path, std::string& ClassName, std::string& Title) {
  int Fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) return false;
  struct stat St {};
  std::string Content;
  if (::fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && St.st_size <= static_cast<off_t>(MaxEndpointIdSize)) {
    // One byte more than allowed shows a file that grew meanwhile.
    char Buf[MaxEndpointIdSize + 1];
    size_t Got = 0;
    for (;;) {
      ssize_t R = ::read(Fd, Buf + Got, sizeof Buf - Got);
      if (R < 0 && errno == EINTR) continue;
      if (R <= 0) break;
      Got += static_cast<size_t>(R);
      if (Got == sizeof Buf) break;
    }
    // If the file grew past the limit between fstat and read, Content stays empty and the missing
    // newline below makes the function return false.
    if (Got <= MaxEndpointIdSize) Content.assign(Buf, Got);
  }
  ::close(Fd);
  size_t Eol = Content.find('\n');
  if (Eol == std::string::npos) return false;
  size_t Eol2 = Content.find('\n', Eol + 1);
  ClassName = Content.substr(0, Eol);
  // The title runs to the second newline or to the end of the file. "Cls\nMy Title" gives class
  // "Cls" and title "My Title"; "Cls" with no newline is rejected.
  Title = Content.substr(Eol + 1, Eol2 == std::string::npos ? std::string::npos : Eol2 - Eol - 1);
  return true;
}

int ConnectEndpoint(const std::string& Dir, uint32_t Handle, int& Err) {
  std::string Path = Dir + "/" + EndpointHandleName(Handle) + ".sock";
  sockaddr_un Addr{};
  Addr.sun_family = AF_UNIX;
  // sun_path must also hold the terminating zero, hence >=. The memcpy below copies that zero.
  if (Path.size() >= sizeof Addr.sun_path) {
    Err = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
  // connect() follows links: only a socket of this user in the directory itself is
  // an endpoint.
  struct stat St {};
  if (::lstat(Path.c_str(), &St) != 0) {
    Err = errno;
    return -1;
  }
  // ENOTSOCK stands for both cases, a file that is not a socket and another user's socket, so
  // callers treat either as gone.
  if (!S_ISSOCK(St.st_mode) || St.st_uid != ::geteuid()) {
    Err = ENOTSOCK;
    return -1;
  }
  int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (Fd < 0) {
    Err = errno;
    return -1;
  }
  int R;
  do {
    R = ::connect(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr);
  } while (R != 0 && errno == EINTR);
  if (R != 0) {
    Err = errno;
    ::close(Fd);
    return -1;
  }
  Err = 0;
  return Fd;
}

uint32_t FindEndpoint(const std::string& ClassName, const std::string& Title) {
  std::string Dir;
  try {
    Dir = EndpointDirectory();
  } catch (const EOSError&) {
    return 0;  // no directory, no windows to find
  }
  for (const std::string& Name : DirectoryEntries(Dir)) {
    uint32_t Handle = HandleOfName(Name, ".id");
    std::string Class, Caption;
    if (Handle == 0 || !ReadEndpointId(Dir + "/" + Name, Class, Caption)) continue;
    if (!SameText(Class, ClassName) || !SameText(Caption, Title)) continue;
    int Err = 0;
    int Fd = ConnectEndpoint(Dir, Handle, Err);
    if (Fd >= 0) {
      ::close(Fd);
      return Handle;
    }
    // EAGAIN means the listen queue is full, so the endpoint is alive but crowded and its handle
    // is returned.
    if (Err == EAGAIN) return Handle;  // alive, only busy
    // Any other error, such as ENAMETOOLONG, leaves the files in place and the search goes on with
    // the next entry.
    if (IsGone(Err)) RemoveEndpointFiles(Dir, Handle);
  }
  return 0;
}

bool EndpointAlive(uint32_t Handle) {
  if (Handle == 0) return false;
  std::string Dir;
  try {
    Dir = EndpointDirectory();
  } catch (const EOSError&) {
    return false;
  }
  int Err = 0;
  int Fd = ConnectEndpoint(Dir, Handle, Err);
  if (Fd >= 0) ::close(Fd);
  // The same rule as FindEndpoint: a full queue still counts as alive.
  return Fd >= 0 || Err == EAGAIN;
}

void RemoveStaleEndpoints(const std::string& Dir) {
  // An endpoint publishes its .id only once its socket listens, so an .id whose
  // socket refuses is left over; a socket without an .id may be one being made.
  for (const std::string& Name : DirectoryEntries(Dir)) {
    uint32_t Handle = HandleOfName(Name, ".id");
    if (Handle == 0) continue;
    int Err = 0;
    int Fd = ConnectEndpoint(Dir, Handle, Err);
    if (Fd >= 0)
      ::close(Fd);
    else if (IsGone(Err))
      RemoveEndpointFiles(Dir, Handle);
  }
}

} // namespace sumtrace
