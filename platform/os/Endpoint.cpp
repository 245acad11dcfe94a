#include "platform/os/Endpoint.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>

#include "platform/core/Stream.h"
#include "platform/core/StrUtils.h"
#include "platform/os/OSError.h"

namespace sumtrace {

namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor when it goes out of scope.
class TFdGuard {
public:
  explicit TFdGuard(int Fd) : FFd(Fd) {}
  ~TFdGuard() {
    if (FFd >= 0) ::close(FFd);
  }
  TFdGuard(const TFdGuard&) = delete;
  TFdGuard& operator=(const TFdGuard&) = delete;
  int Get() const { return FFd; }
  int Release() {
    int Fd = FFd;
    FFd = -1;
    return Fd;
  }

private:
  int FFd;
};

void PutU32(uint8_t* P, uint32_t V) {
  for (int I = 0; I < 4; ++I) P[I] = static_cast<uint8_t>(V >> (8 * I));
}

uint32_t GetU32(const uint8_t* P) {
  return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

bool FillAddress(const std::string& Path, sockaddr_un& Addr) {
  std::memset(&Addr, 0, sizeof Addr);
  Addr.sun_family = AF_UNIX;
  if (Path.size() >= sizeof Addr.sun_path) return false;
  std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
  return true;
}

bool PeerIsSameUser(int Fd) {
  ucred Cred{};
  socklen_t Len = sizeof Cred;
  if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &Cred, &Len) != 0) return false;
  return Cred.uid == ::geteuid();
}

// Starts a connection to a handle's socket. Returns the connected descriptor, or -1
// with Err set (EAGAIN: the receiver's queue is full, try again).
int ConnectTo(uint32_t Handle, int& Err) {
  sockaddr_un Addr;
  if (!FillAddress(EndpointSocketPath(Handle), Addr)) {
    Err = ENAMETOOLONG;
    return -1;
  }
  TFdGuard Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (Fd.Get() < 0) {
    Err = errno;
    return -1;
  }
  int R;
  do {
    R = ::connect(Fd.Get(), reinterpret_cast<sockaddr*>(&Addr), sizeof Addr);
  } while (R != 0 && errno == EINTR);
  if (R != 0) {
    Err = errno;
    return -1;
  }
  Err = 0;
  return Fd.Release();
}

int MillisecondsUntil(Clock::time_point Deadline) {
  auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(Left, 0, 1 << 30));
}

std::string HandleName(uint32_t Handle) { return LowerCase(IntToHex(Handle, 8)); }

} // namespace

std::string SysErrorMessage(int ErrorCode) { return std::strerror(ErrorCode); }

std::string EndpointDirectory() {
  const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string Dir = (Runtime && *Runtime) ? std::string(Runtime) + "/sumtrace"
                                          : "/tmp/sumtrace-" + std::to_string(::geteuid());
  if (::mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST)
    throw EOSError("Cannot create the directory \"" + Dir + "\": " + SysErrorMessage(errno));
  struct stat St {};
  if (::lstat(Dir.c_str(), &St) != 0)
    throw EOSError("Cannot use the directory \"" + Dir + "\": " + SysErrorMessage(errno));
  if (!S_ISDIR(St.st_mode) || St.st_uid != ::geteuid())
    throw EOSError("The directory \"" + Dir + "\" does not belong to this user");
  if ((St.st_mode & 077) != 0 && ::chmod(Dir.c_str(), 0700) != 0)
    throw EOSError("Cannot make the directory \"" + Dir + "\" private: " + SysErrorMessage(errno));
  return Dir;
}

std::string EndpointSocketPath(uint32_t Handle) {
  return EndpointDirectory() + "/" + HandleName(Handle) + ".sock";
}

TEndpoint::TEndpoint(const std::string& ClassName, const std::string& Title)
    : FClassName(ClassName), FTitle(Title) {
  std::string Dir = EndpointDirectory();
  TFdGuard Epoll(::epoll_create1(EPOLL_CLOEXEC));
  if (Epoll.Get() < 0) throw EOSError("Cannot create an endpoint: " + SysErrorMessage(errno));

  std::random_device Random;
  std::uniform_int_distribution<uint32_t> Pick(1, 0xFFFFFFFFu);
  for (int Attempt = 0; Attempt < 100 && FListener < 0; ++Attempt) {
    uint32_t Handle = Pick(Random);
    std::string Path = Dir + "/" + HandleName(Handle) + ".sock";
    sockaddr_un Addr;
    if (!FillAddress(Path, Addr)) throw EOSError("The endpoint path \"" + Path + "\" is too long");
    TFdGuard Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (Fd.Get() < 0) throw EOSError("Cannot create an endpoint: " + SysErrorMessage(errno));
    if (::bind(Fd.Get(), reinterpret_cast<sockaddr*>(&Addr), sizeof Addr) != 0) {
      if (errno == EADDRINUSE) continue;  // that handle is taken (or left over): try another
      throw EOSError("Cannot create an endpoint: " + SysErrorMessage(errno));
    }
    if (::listen(Fd.Get(), 128) != 0) {
      int Err = errno;
      ::unlink(Path.c_str());
      throw EOSError("Cannot create an endpoint: " + SysErrorMessage(Err));
    }
    FHandle = Handle;
    FSocketPath = Path;
    FListener = Fd.Release();
  }
  if (FListener < 0) throw EOSError("Cannot create an endpoint: no free handle");

  epoll_event Ev{};
  Ev.events = EPOLLIN;
  Ev.data.u64 = 0;
  ::epoll_ctl(Epoll.Get(), EPOLL_CTL_ADD, FListener, &Ev);
  FEpoll = Epoll.Release();

  // The .id file is published last: whoever finds it can connect at once.
  FIdPath = Dir + "/" + HandleName(FHandle) + ".id";
  auto OneLine = [](std::string S) {
    std::replace(S.begin(), S.end(), '\n', ' ');
    std::replace(S.begin(), S.end(), '\r', ' ');
    return S;
  };
  try {
    WriteFileAtomically(FIdPath, OneLine(ClassName) + "\n" + OneLine(Title) + "\n");
  } catch (const Exception& E) {
    ::unlink(FSocketPath.c_str());
    ::close(FListener);
    ::close(FEpoll);
    throw EOSError("Cannot publish an endpoint: " + E.Message());
  }
}

TEndpoint::~TEndpoint() {
  ::unlink(FIdPath.c_str());
  ::unlink(FSocketPath.c_str());
  for (auto& [Id, Conn] : FConnections) ::close(Conn.Fd);
  ::close(FListener);
  ::close(FEpoll);
}

void TEndpoint::ProcessIncoming() {
  epoll_event Events[32];
  int N;
  do {
    N = ::epoll_wait(FEpoll, Events, 32, 0);
  } while (N < 0 && errno == EINTR);
  DropStale();
  for (int I = 0; I < N; ++I) {
    uint64_t Id = Events[I].data.u64;
    if (Id == 0)
      AcceptAll();
    else
      ReadFrom(Id);  // a connection dropped meanwhile is simply not found
  }
}

bool TEndpoint::WaitForIncoming(int TimeoutMs) {
  pollfd P{FEpoll, POLLIN, 0};
  int R;
  do {
    R = ::poll(&P, 1, TimeoutMs);
  } while (R < 0 && errno == EINTR);
  if (R <= 0) {
    DropStale();
    return false;
  }
  ProcessIncoming();
  return true;
}

void TEndpoint::AcceptAll() {
  for (;;) {
    int Fd = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (Fd < 0) {
      if (errno == EINTR) continue;
      return;  // EAGAIN: all taken; anything else: try again on the next wake-up
    }
    if (!PeerIsSameUser(Fd)) {
      ::close(Fd);  // frames from another user are never read
      continue;
    }
    while (FConnections.size() >= std::max<size_t>(MaxPendingConnections, 1)) {
      auto Oldest = std::min_element(FConnections.begin(), FConnections.end(), [](auto& A, auto& B) {
        return A.second.LastActivity < B.second.LastActivity;
      });
      Drop(Oldest->first);
    }
    uint64_t Id = FNextId++;
    epoll_event Ev{};
    Ev.events = EPOLLIN;
    Ev.data.u64 = Id;
    if (::epoll_ctl(FEpoll, EPOLL_CTL_ADD, Fd, &Ev) != 0) {
      ::close(Fd);
      continue;
    }
    TConnection& C = FConnections[Id];
    C.Fd = Fd;
    C.LastActivity = Clock::now();
  }
}

void TEndpoint::Drop(uint64_t Id) {
  auto It = FConnections.find(Id);
  if (It == FConnections.end()) return;
  ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, It->second.Fd, nullptr);
  ::close(It->second.Fd);
  FConnections.erase(It);
}

void TEndpoint::DropStale() {
  auto Limit = Clock::now() - StaleAfter;
  for (auto It = FConnections.begin(); It != FConnections.end();) {
    auto Next = std::next(It);
    if (It->second.LastActivity < Limit) Drop(It->first);
    It = Next;
  }
}

void TEndpoint::ReadFrom(uint64_t Id) {
  auto It = FConnections.find(Id);
  if (It == FConnections.end()) return;
  TConnection& C = It->second;
  for (;;) {
    ssize_t Got;
    if (C.HeaderGot < sizeof C.Header) {
      Got = ::read(C.Fd, C.Header + C.HeaderGot, sizeof C.Header - C.HeaderGot);
    } else {
      // Grow the buffer as the bytes arrive, so a header that merely claims a large
      // block costs nothing.
      size_t Have = C.Data.size();
      size_t Want = std::min<size_t>(C.Length - Have, 1 << 20);
      C.Data.resize(Have + Want);
      Got = ::read(C.Fd, C.Data.data() + Have, Want);
      C.Data.resize(Have + static_cast<size_t>(std::max<ssize_t>(Got, 0)));
    }
    if (Got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      Drop(Id);
      return;
    }
    if (Got == 0 && !(C.HeaderGot == sizeof C.Header && C.Data.size() == C.Length)) {
      Drop(Id);  // closed early: a look-up probe, or a sender that gave up
      return;
    }
    C.LastActivity = Clock::now();
    if (C.HeaderGot < sizeof C.Header) {
      C.HeaderGot += static_cast<size_t>(Got);
      if (C.HeaderGot < sizeof C.Header) continue;
      C.Length = GetU32(C.Header);
      C.Sender = GetU32(C.Header + 4);
      C.MsgId = GetU32(C.Header + 8);
      if (C.Length > MaxCopyDataSize) {
        Drop(Id);
        return;
      }
    }
    if (C.Data.size() == C.Length) {
      TConnection Done = std::move(C);
      ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, Done.Fd, nullptr);
      FConnections.erase(It);
      Deliver(std::move(Done));
      return;
    }
  }
}

void TEndpoint::Deliver(TConnection Conn) {
  TFdGuard Fd(Conn.Fd);
  TCopyData Message{Conn.Sender, Conn.MsgId, std::move(Conn.Data)};
  uint32_t Result = 0;
  std::exception_ptr Failure;
  try {
    if (OnReceive) Result = OnReceive(Message);
  } catch (...) {
    Failure = std::current_exception();
  }
  uint8_t Answer[4];
  PutU32(Answer, Result);
  ssize_t W;
  do {
    W = ::send(Fd.Get(), Answer, sizeof Answer, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (W < 0 && errno == EINTR);
  if (Failure) std::rethrow_exception(Failure);
}

TSendStatus TEndpoint::SendCopyData(uint32_t To, uint32_t MsgId, std::string_view Data,
                                    uint32_t& Result, int TimeoutMs) {
  Result = 0;
  if (To == 0) return ssNoReceiver;
  if (Data.size() > MaxCopyDataSize) return ssBroken;
  auto Deadline = Clock::now() + std::chrono::milliseconds(std::max(TimeoutMs, 0));

  int Err = 0;
  int Raw;
  while ((Raw = ConnectTo(To, Err)) < 0) {
    if (Err != EAGAIN) return Err == EACCES || Err == EPERM ? ssRefused : ssNoReceiver;
    // The receiver's queue is full: keep serving our own while it catches up.
    if (Clock::now() >= Deadline) return ssTimeout;
    WaitForIncoming(1);
  }
  TFdGuard Fd(Raw);
  if (!PeerIsSameUser(Fd.Get())) return ssRefused;

  uint8_t Header[12];
  PutU32(Header, static_cast<uint32_t>(Data.size()));
  PutU32(Header + 4, FHandle);
  PutU32(Header + 8, MsgId);
  const size_t Total = sizeof Header + Data.size();
  size_t Sent = 0;
  uint8_t Answer[4];
  size_t AnswerGot = 0;

  for (;;) {
    int Wait = MillisecondsUntil(Deadline);
    if (Wait == 0 && Clock::now() >= Deadline) return ssTimeout;
    pollfd P[2] = {{Fd.Get(), static_cast<short>(Sent < Total ? POLLOUT : POLLIN), 0}, {FEpoll, POLLIN, 0}};
    int R = ::poll(P, 2, Wait);
    if (R < 0) {
      if (errno == EINTR) continue;
      return ssBroken;
    }
    if (P[1].revents & POLLIN) ProcessIncoming();
    if (Sent < Total && (P[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const char* From = Sent < sizeof Header ? reinterpret_cast<const char*>(Header) + Sent
                                              : Data.data() + (Sent - sizeof Header);
      size_t Count = Sent < sizeof Header ? sizeof Header - Sent : Total - Sent;
      ssize_t W = ::send(Fd.Get(), From, Count, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (W < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return ssBroken;
      }
      Sent += static_cast<size_t>(W);
    } else if (Sent == Total && (P[0].revents & (POLLIN | POLLERR | POLLHUP))) {
      ssize_t G = ::read(Fd.Get(), Answer + AnswerGot, sizeof Answer - AnswerGot);
      if (G < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return ssBroken;
      }
      if (G == 0) return ssBroken;
      AnswerGot += static_cast<size_t>(G);
      if (AnswerGot == sizeof Answer) {
        Result = GetU32(Answer);
        return ssDelivered;
      }
    }
  }
}

uint32_t FindEndpoint(const std::string& ClassName, const std::string& Title) {
  namespace fs = std::filesystem;
  std::string Dir = EndpointDirectory();
  std::error_code Ec;
  for (fs::directory_iterator It(Dir, Ec), End; !Ec && It != End; It.increment(Ec)) {
    std::string Name = It->path().filename().string();
    if (Name.size() != 11 || Name.substr(8) != ".id") continue;
    int64_t Value = 0;
    if (!TryStrToInt("$" + Name.substr(0, 8), Value) || Value == 0) continue;
    std::string Content;
    try {
      Content = ReadFileToString(It->path().string());
    } catch (const Exception&) {
      continue;  // removed while we looked
    }
    size_t Eol = Content.find('\n');
    if (Eol == std::string::npos) continue;
    size_t Eol2 = Content.find('\n', Eol + 1);
    std::string Class = Content.substr(0, Eol);
    std::string Caption = Content.substr(Eol + 1, Eol2 == std::string::npos ? std::string::npos : Eol2 - Eol - 1);
    if (!SameText(Class, ClassName) || !SameText(Caption, Title)) continue;
    uint32_t Handle = static_cast<uint32_t>(Value);
    int Err = 0;
    int Fd = ConnectTo(Handle, Err);
    if (Fd >= 0) {
      ::close(Fd);
      return Handle;
    }
    if (Err == EAGAIN) return Handle;  // alive, only busy
    if (Err == ECONNREFUSED || Err == ENOENT) {
      // Left behind by a program that ended without tidying up.
      ::unlink(It->path().c_str());
      ::unlink((Dir + "/" + HandleName(Handle) + ".sock").c_str());
    }
  }
  return 0;
}

bool EndpointAlive(uint32_t Handle) {
  if (Handle == 0) return false;
  int Err = 0;
  int Fd = ConnectTo(Handle, Err);
  if (Fd >= 0) ::close(Fd);
  return Fd >= 0 || Err == EAGAIN;
}

} // namespace sumtrace
