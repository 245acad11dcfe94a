#include "platform/os/NamedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/StrUtils.h"
#include "platform/os/EndpointDirectory.h"
#include "platform/os/OSError.h"

namespace sumtrace {

namespace {

int OpenLockFile(const std::string& Name) {
  std::string File = NamedLockFileName(Name);
  // Whatever another program put under that name (a link, a FIFO) is not opened
  // through or waited on: only a regular file carries a lock.
  int Fd = ::open(File.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (Fd < 0) throw EOSError("Cannot create the lock \"" + Name + "\": " + SysErrorMessage(errno));
  struct stat St {};
  if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
    ::close(Fd);
    throw EOSError("Cannot create the lock \"" + Name + "\": \"" + File + "\" is not a regular file");
  }
  return Fd;
}

bool TryLock(int Fd) {
  int R;
  do {
    R = ::flock(Fd, LOCK_EX | LOCK_NB);
  } while (R != 0 && errno == EINTR);
  return R == 0;
}

} // namespace

std::string NamedLockFileName(const std::string& Name) {
  std::string Encoded;
  for (unsigned char C : Name) {
    bool Plain = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                 C == '.' || C == '_' || C == '-';
    if (Plain && !(Encoded.empty() && C == '.'))
      Encoded += static_cast<char>(C);
    else
      Encoded += "%" + IntToHex(C, 2);
  }
  if (Encoded.size() > 200) {
    uint64_t Hash = 14695981039346656037ull;  // FNV-1a: stable from run to run
    for (unsigned char C : Name) Hash = (Hash ^ C) * 1099511628211ull;
    Encoded = Encoded.substr(0, 180) + "~" + IntToHex(Hash, 16);
  }
  return EndpointDirectory() + "/" + Encoded + ".lock";
}

std::unique_ptr<TNamedLock> TNamedLock::TryAcquire(const std::string& Name) {
  int Fd = OpenLockFile(Name);
  if (!TryLock(Fd)) {
    ::close(Fd);
    return nullptr;
  }
  return std::unique_ptr<TNamedLock>(new TNamedLock(Name, Fd));
}

bool TNamedLock::IsHeld(const std::string& Name) {
  int Fd = OpenLockFile(Name);
  bool Free = TryLock(Fd);
  ::close(Fd);  // closing our own descriptor releases a lock we just took
  return !Free;
}

TNamedLock::~TNamedLock() { ::close(FFd); }

} // namespace sumtrace
