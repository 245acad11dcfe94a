#include "platform/os/Endpoint.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <random>

#include "platform/core/Stream.h"
#include "platform/os/OSError.h"

namespace sumtrace {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t ListenerTag = 0;
constexpr uint64_t TimerTag = 1;
// Receivers that let a send time out unread are remembered up to this many.
constexpr size_t MaxSilentReceivers = 16;
// One connection is read at most this much per wake-up, so that others get a turn.
constexpr size_t ReadPerTurn = 4u << 20;
constexpr size_t ReadChunk = 1u << 20;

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

bool PeerIsSameUser(int Fd) {
  ucred Cred{};
  socklen_t Len = sizeof Cred;
  if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &Cred, &Len) != 0) return false;
  return Cred.uid == ::geteuid();
}

// Whether the receiver has yet to read some of what we wrote to a connection.
bool Unread(int Fd) {
  int Queued = 0;
  return ::ioctl(Fd, SIOCOUTQ, &Queued) == 0 && Queued > 0;
}

int MillisecondsUntil(Clock::time_point Deadline) {
  auto Left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(Left, 0, 1 << 30));
}

void Watch(int Epoll, int Op, int Fd, uint64_t Tag) {
  epoll_event Ev{};
  Ev.events = EPOLLIN;
  Ev.data.u64 = Tag;
  ::epoll_ctl(Epoll, Op, Fd, &Ev);
}

} // namespace

TEndpoint::TEndpoint(const std::string& ClassName, const std::string& Title)
    : FClassName(ClassName), FTitle(Title), FDir(EndpointDirectory()) {
  RemoveStaleEndpoints(FDir);
  TFdGuard Epoll(::epoll_create1(EPOLL_CLOEXEC));
  TFdGuard Timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
  if (Epoll.Get() < 0 || Timer.Get() < 0) throw EOSError("Cannot create an endpoint: " + SysErrorMessage(errno));

  std::random_device Random;
  std::uniform_int_distribution<uint32_t> Pick(1, 0xFFFFFFFFu);
  for (int Attempt = 0; Attempt < 100 && FListener < 0; ++Attempt) {
    uint32_t Handle = Pick(Random);
    std::string Path = FDir + "/" + EndpointHandleName(Handle) + ".sock";
    sockaddr_un Addr{};
    Addr.sun_family = AF_UNIX;
    if (Path.size() >= sizeof Addr.sun_path) throw EOSError("The endpoint path \"" + Path + "\" is too long");
    std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
    TFdGuard Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (Fd.Get() < 0) throw EOSError("Cannot create an endpoint: " + SysErrorMessage(errno));
    if (::bind(Fd.Get(), reinterpret_cast<sockaddr*>(&Addr), sizeof Addr) != 0) {
      if (errno == EADDRINUSE) continue;  // that handle is taken: try another
      throw EOSError("Cannot create an endpoint in \"" + FDir + "\": " + SysErrorMessage(errno));
    }
    // The system's queue holds the connections the endpoint does not take yet.
    if (::listen(Fd.Get(), SOMAXCONN) != 0) {
      int Err = errno;
      ::unlink(Path.c_str());
      throw EOSError("Cannot create an endpoint: " + SysErrorMessage(Err));
    }
    FHandle = Handle;
    FSocketPath = Path;
    FListener = Fd.Release();
  }
  if (FListener < 0) throw EOSError("Cannot create an endpoint: no free handle");

  FEpoll = Epoll.Release();
  FTimer = Timer.Release();
  Watch(FEpoll, EPOLL_CTL_ADD, FTimer, TimerTag);
  UpdateListening();

  // The .id file is published last: whoever finds it can connect at once.
  FIdPath = FDir + "/" + EndpointHandleName(FHandle) + ".id";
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
    ::close(FTimer);
    throw EOSError("Cannot publish an endpoint: " + E.Message());
  }
}

TEndpoint::~TEndpoint() {
  ::unlink(FIdPath.c_str());
  ::unlink(FSocketPath.c_str());
  // Queued messages lose their receiver with the endpoint: their senders see the
  // connection closed.
  for (auto& [Id, Conn] : FConnections) ::close(Conn.Fd);
  for (TFrame& F : FQueue) ::close(F.Fd);
  for (TSendTo& S : FSilent) ::close(S.Fd);
  ::close(FListener);
  ::close(FTimer);
  ::close(FEpoll);
}

// ---------------------------------------------------------------- taking messages in

void TEndpoint::Pump() {
  epoll_event Events[64];
  int N;
  do {
    N = ::epoll_wait(FEpoll, Events, 64, 0);
  } while (N < 0 && errno == EINTR);
  for (int I = 0; I < N; ++I) {
    uint64_t Tag = Events[I].data.u64;
    if (Tag == ListenerTag) {
      AcceptAll();
    } else if (Tag == TimerTag) {
      uint64_t Expirations;
      (void)!::read(FTimer, &Expirations, sizeof Expirations);
      FTimerArmedFor = Clock::time_point::max();  // it has fired: arm it anew
    } else {
      ReadFrom(Tag);  // a connection dropped meanwhile is simply not found
    }
  }
  DropExpired();
  ArmTimer();
}

void TEndpoint::AcceptAll() {
  while (FConnections.size() < std::max<size_t>(MaxPendingConnections, 1) && FQueue.size() < MaxQueuedFrames) {
    int Fd = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (Fd < 0) {
      if (errno == EINTR) continue;
      break;  // EAGAIN: all taken; anything else: try again on the next wake-up
    }
    if (!PeerIsSameUser(Fd)) {
      ::close(Fd);  // frames from another user are never read
      continue;
    }
    uint64_t Id = FNextId++;
    Watch(FEpoll, EPOLL_CTL_ADD, Fd, Id);
    TConnection& C = FConnections[Id];
    C.Fd = Fd;
    C.Opened = C.LastProgress = Clock::now();
    ReadFrom(Id);  // senders write at once: no need to wait for the next wake-up
  }
  UpdateListening();
}

void TEndpoint::UpdateListening() {
  // At the limits the listening socket leaves the watch list, so that the system's
  // queue holds further connections without waking the loop over and over.
  bool Want = FConnections.size() < std::max<size_t>(MaxPendingConnections, 1) && FQueue.size() < MaxQueuedFrames;
  if (Want == FListening) return;
  Watch(FEpoll, Want ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, FListener, ListenerTag);
  FListening = Want;
}

void TEndpoint::ReadFrom(uint64_t Id) {
  auto It = FConnections.find(Id);
  if (It == FConnections.end() || It->second.Paused) return;
  TConnection& C = It->second;
  size_t ReadNow = 0;
  while (ReadNow < ReadPerTurn) {
    ssize_t Got;
    if (C.HeaderGot < sizeof C.Header) {
      Got = ::read(C.Fd, C.Header + C.HeaderGot, sizeof C.Header - C.HeaderGot);
    } else {
      size_t Have = C.Data.size();
      size_t Want = std::min<size_t>(C.Length - Have, ReadChunk);
      if (C.Length > SmallMessage) {
        if (FBuffered >= ReadBudget) {
          Pause(C);
          return;
        }
        Want = std::min(Want, ReadBudget - FBuffered);
      }
      // The buffer grows as the bytes arrive, so a header that merely claims a large
      // block costs nothing; past the first chunk it is made as large as announced
      // at once rather than copied again and again.
      try {
        if (Have + Want > C.Data.capacity()) C.Data.reserve(Have + Want > ReadChunk ? C.Length : Have + Want);
        C.Data.resize(Have + Want);
      } catch (const std::bad_alloc&) {
        Drop(Id);  // the system will not give that much memory now
        return;
      }
      Got = ::read(C.Fd, C.Data.data() + Have, Want);
      C.Data.resize(Have + static_cast<size_t>(std::max<ssize_t>(Got, 0)));
      if (Got > 0) FBuffered += static_cast<size_t>(Got);
    }
    if (Got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      Drop(Id);
      return;
    }
    if (Got == 0) {
      Drop(Id);  // closed before the message was complete: a look-up probe, or a sender that gave up
      return;
    }
    ReadNow += static_cast<size_t>(Got);
    C.LastProgress = Clock::now();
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
      // Complete: from now on it is never dropped. It waits in the queue, its
      // connection open for the result.
      ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, C.Fd, nullptr);
      FQueue.push_back({C.Fd, {C.Sender, C.MsgId, std::move(C.Data)}});
      FConnections.erase(It);
      UpdateListening();
      return;
    }
  }
}

void TEndpoint::Drop(uint64_t Id, bool Resume) {
  auto It = FConnections.find(Id);
  if (It == FConnections.end()) return;
  if (!It->second.Paused) ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, It->second.Fd, nullptr);
  ::close(It->second.Fd);
  FBuffered -= It->second.Data.size();
  FConnections.erase(It);
  UpdateListening();
  if (Resume) ResumePaused();
}

void TEndpoint::Pause(TConnection& Conn) {
  ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, Conn.Fd, nullptr);
  Conn.Paused = true;
  // The time counts from the first pause: connections that never finish their
  // message cannot keep each other going by taking turns at the freed bytes.
  if (Conn.PausedSince == Clock::time_point()) Conn.PausedSince = Clock::now();
}

void TEndpoint::ResumePaused() {
  // The longest paused go on first, as many as the freed bytes allow a chunk each.
  std::vector<std::pair<Clock::time_point, uint64_t>> Paused;
  for (auto& [Id, C] : FConnections)
    if (C.Paused) Paused.push_back({C.PausedSince, Id});
  std::sort(Paused.begin(), Paused.end());
  size_t Room = FBuffered < ReadBudget ? ReadBudget - FBuffered : 0;
  for (auto& [Since, Id] : Paused) {
    if (Room == 0) break;
    Room -= std::min(Room, ReadChunk);
    TConnection& C = FConnections[Id];
    C.Paused = false;
    C.LastProgress = Clock::now();
    Watch(FEpoll, EPOLL_CTL_ADD, C.Fd, Id);
  }
}

bool TEndpoint::Crowded() const {
  if (FConnections.size() < std::max<size_t>(MaxPendingConnections, 1)) return false;
  pollfd P{FListener, POLLIN, 0};
  return ::poll(&P, 1, 0) > 0;  // connections wait in the system's queue
}

TEndpoint::Clock::time_point TEndpoint::DueTime(const TConnection& C, bool IsCrowded) const {
  if (C.HeaderGot == 0 && IsCrowded) return C.Opened + SilentWhenCrowded;
  if (C.HeaderGot < sizeof C.Header) return C.Opened + HeaderWithin;
  return (C.Paused ? C.PausedSince : C.LastProgress) + StaleAfter;
}

void TEndpoint::DropExpired() {
  auto Now = Clock::now();
  bool IsCrowded = Crowded();
  std::vector<uint64_t> Expired;
  for (auto& [Id, C] : FConnections)
    if (DueTime(C, IsCrowded) <= Now) Expired.push_back(Id);
  // All that are due go together before any paused one takes up the freed bytes.
  for (uint64_t Id : Expired) Drop(Id, false);
  if (!Expired.empty()) ResumePaused();
}

void TEndpoint::ArmTimer(bool ForQueue) {
  // The timer wakes the owner's loop when a connection's time is up, and (ForQueue)
  // at once while queued messages may be handled. A wake-up already armed earlier
  // stays: when it comes, the next one is worked out again. (Setting the timer is
  // what costs; a wake-up too early costs little.)
  Clock::time_point Next = Clock::time_point::max();
  if (ForQueue && std::any_of(FQueue.begin(), FQueue.end(), [this](const TFrame& F) { return MayHandle(F); }))
    Next = Clock::time_point::min();
  if (Next != Clock::time_point::min() && !FConnections.empty()) {
    bool IsCrowded = Crowded();
    for (const auto& [Id, C] : FConnections) Next = std::min(Next, DueTime(C, IsCrowded));
  }
  if (Next >= FTimerArmedFor) return;
  itimerspec Spec{};
  int Flags = 0;
  if (Next == Clock::time_point::min()) {
    Spec.it_value.tv_nsec = 1;  // as soon as possible
  } else if (Next != Clock::time_point::max()) {
    auto Ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Next.time_since_epoch()).count();
    Spec.it_value.tv_sec = static_cast<time_t>(Ns / 1000000000);
    Spec.it_value.tv_nsec = static_cast<long>(Ns % 1000000000);
    if (Spec.it_value.tv_sec == 0 && Spec.it_value.tv_nsec == 0) Spec.it_value.tv_nsec = 1;
    Flags = TFD_TIMER_ABSTIME;  // the steady clock is the monotonic clock
  }
  ::timerfd_settime(FTimer, Flags, &Spec, nullptr);
  FTimerArmedFor = Next;
}

// ---------------------------------------------------------------- handling

bool TEndpoint::MayHandle(const TFrame& Frame) const {
  const int Limit = std::max(MaxHandlingDepth, 1);
  if (FDepth < Limit) return true;
  // One level more, only for the receiver the innermost send is waiting for.
  return FDepth == Limit && !FSending.empty() && Frame.Message.Sender == FSending.back().To;
}

bool TEndpoint::HandleNext() {
  auto Pick = FQueue.end();
  // The answer a send is waiting for goes before everything else.
  if (!FSending.empty())
    Pick = std::find_if(FQueue.begin(), FQueue.end(), [this](const TFrame& F) {
      return F.Message.Sender == FSending.back().To && MayHandle(F);
    });
  if (Pick == FQueue.end() && !FQueue.empty() && MayHandle(FQueue.front())) Pick = FQueue.begin();
  if (Pick == FQueue.end()) return false;
  TFrame Frame = std::move(*Pick);
  FQueue.erase(Pick);
  UpdateListening();
  Handle(std::move(Frame));
  return true;
}

void TEndpoint::Handle(TFrame Frame) {
  TFdGuard Fd(Frame.Fd);
  const size_t Size = Frame.Message.Data.size();
  uint32_t Result = 0;
  std::exception_ptr Failure;
  FDeepest = std::max(FDeepest, ++FDepth);
  try {
    if (OnReceive) Result = OnReceive(Frame.Message);
  } catch (...) {
    Failure = std::current_exception();
  }
  --FDepth;
  FBuffered -= Size;
  uint8_t Answer[4];
  PutU32(Answer, Result);
  ssize_t W;
  do {
    W = ::send(Fd.Get(), Answer, sizeof Answer, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (W < 0 && errno == EINTR);
  ResumePaused();
  if (Failure) std::rethrow_exception(Failure);
}

void TEndpoint::ProcessIncoming() {
  Pump();
  // A bounded number per call, so that a flood cannot keep the caller's loop from
  // its other work; the timer keeps WaitHandle readable for the rest.
  for (int I = 0; I < 64 && HandleNext(); ++I) {
  }
  ArmTimer(true);
}

bool TEndpoint::WaitForIncoming(int TimeoutMs) {
  pollfd P{FEpoll, POLLIN, 0};
  int R;
  do {
    R = ::poll(&P, 1, TimeoutMs);
  } while (R < 0 && errno == EINTR);
  if (R <= 0) return false;
  ProcessIncoming();
  return true;
}

// ---------------------------------------------------------------- sending

bool TEndpoint::EarlierSendUnread(uint32_t To) const {
  for (const TSendTo& S : FSending)
    if (S.To == To && Unread(S.Fd)) return true;
  return false;
}

bool TEndpoint::KnownSilent(uint32_t To) {
  for (auto It = FSilent.begin(); It != FSilent.end(); ++It)
    if (It->To == To) {
      if (Unread(It->Fd)) return true;
      // It has read that message since: it listens again.
      ::close(It->Fd);
      FSilent.erase(It);
      return false;
    }
  return false;
}

void TEndpoint::RememberSilent(uint32_t To, int Fd) {
  for (auto It = FSilent.begin(); It != FSilent.end(); ++It)
    if (It->To == To) {
      ::close(It->Fd);
      FSilent.erase(It);
      break;
    }
  if (FSilent.size() >= MaxSilentReceivers) {
    ::close(FSilent.front().Fd);
    FSilent.erase(FSilent.begin());
  }
  FSilent.push_back({To, Fd});
}

void TEndpoint::CallOnWaiting() {
  if (!OnWaiting || Clock::now() < FNextWaiting) return;
  FNextWaiting = Clock::now() + WaitingInterval;
  OnWaiting();
}

short TEndpoint::WaitRound(int Fd, short Events, Clock::time_point Deadline) {
  // Sleeps until our own connection is ready, something arrives at this endpoint,
  // the deadline passes or the program's windows want looking after; then takes in
  // what arrived and handles at most one message, so that our own answer is looked
  // at again before the next.
  bool Work = std::any_of(FQueue.begin(), FQueue.end(), [this](const TFrame& F) { return MayHandle(F); });
  Clock::time_point Until = OnWaiting ? std::min(Deadline, FNextWaiting) : Deadline;
  pollfd P[2] = {{FEpoll, POLLIN, 0}, {Fd, Events, 0}};
  int R = ::poll(P, Fd >= 0 ? 2 : 1, Work ? 0 : MillisecondsUntil(Until));
  if (R < 0) return 0;  // EINTR: simply another round
  if (P[0].revents & POLLIN) Pump();
  if (!(P[1].revents & Events)) HandleNext();
  CallOnWaiting();
  return Fd >= 0 ? P[1].revents : 0;
}

TSendStatus TEndpoint::SendCopyData(uint32_t To, uint32_t MsgId, std::string_view Data, uint32_t& Result,
                                    int TimeoutMs) {
  TSendStatus Status = SendAndWait(To, MsgId, Data, Result, TimeoutMs);
  // Messages that arrived during the wait and may be handled now wake the owner's
  // loop, which may not look at the endpoint otherwise: they have been read already.
  ArmTimer(true);
  return Status;
}

TSendStatus TEndpoint::SendAndWait(uint32_t To, uint32_t MsgId, std::string_view Data, uint32_t& Result,
                                   int TimeoutMs) {
  Result = 0;
  if (To == 0) return ssNoReceiver;
  if (Data.size() > MaxCopyDataSize) return ssBroken;
  if (KnownSilent(To)) return ssNotReading;
  auto Deadline = Clock::now() + std::chrono::milliseconds(std::max(TimeoutMs, 0));
  // A receiver that has yet to read the message of a send we are still waiting in
  // must read this one soon, or it counts as not reading at all: waits on it are
  // not stacked one inside the other.
  auto ReadBy = EarlierSendUnread(To) ? Clock::now() + ReadWithin : Clock::time_point::max();
  if (FSending.empty()) FNextWaiting = Clock::now() + WaitingInterval;

  int Err = 0;
  int Raw;
  while ((Raw = ConnectEndpoint(FDir, To, Err)) < 0) {
    if (Err != EAGAIN) return Err == EACCES || Err == EPERM ? ssRefused : ssNoReceiver;
    // The receiver's queue is full: keep serving our own while it catches up.
    if (Clock::now() >= Deadline) return ssTimeout;
    WaitRound(-1, 0, std::min(Deadline, Clock::now() + std::chrono::milliseconds(2)));
  }
  TFdGuard Fd(Raw);
  if (!PeerIsSameUser(Fd.Get())) return ssRefused;

  // While this send waits, the receiver counts as awaited (its messages go first)
  // and as busy with a message of ours (no second one while it has not read this).
  FSending.push_back({To, Fd.Get()});
  struct TPop {
    std::vector<TSendTo>& List;
    ~TPop() { List.pop_back(); }
  } Pop{FSending};

  uint8_t Header[12];
  PutU32(Header, static_cast<uint32_t>(Data.size()));
  PutU32(Header + 4, FHandle);
  PutU32(Header + 8, MsgId);
  const size_t Total = sizeof Header + Data.size();
  size_t Sent = 0;
  uint8_t Answer[4];
  size_t AnswerGot = 0;
  // Reads what has come of the result: 1 complete, 0 not yet, -1 connection broken.
  auto ReadAnswer = [&]() -> int {
    for (;;) {
      ssize_t G = ::read(Fd.Get(), Answer + AnswerGot, sizeof Answer - AnswerGot);
      if (G < 0 && errno == EINTR) continue;
      if (G < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
      if (G == 0) return -1;
      AnswerGot += static_cast<size_t>(G);
      if (AnswerGot == sizeof Answer) {
        Result = GetU32(Answer);
        return 1;
      }
    }
  };

  // Whether the receiver leaves what we wrote lying: all of it unread, or its share
  // of the connection full while more is to come.
  auto NotTaking = [&] {
    if (Sent == Total) return Unread(Fd.Get());
    pollfd P{Fd.Get(), POLLOUT, 0};
    return ::poll(&P, 1, 0) == 0;
  };

  for (;;) {
    if (Clock::now() >= ReadBy) {
      if (NotTaking()) {
        RememberSilent(To, Fd.Release());
        return ssNotReading;
      }
      ReadBy = Clock::time_point::max();  // it reads: the answer may take its time
    }
    if (Clock::now() >= Deadline) {
      // A handler nested in this wait may have outlasted the deadline while the
      // result came.
      if (Sent == Total && ReadAnswer() == 1) return ssDelivered;
      // A receiver that has not even read the message is not waited for again
      // until it has.
      if (NotTaking()) RememberSilent(To, Fd.Release());
      return ssTimeout;
    }
    short Want = Sent < Total ? POLLOUT : POLLIN;
    short Ready = WaitRound(Fd.Get(), Want, std::min(Deadline, ReadBy));
    if (!(Ready & (Want | POLLERR | POLLHUP))) continue;
    if (Sent < Total) {
      const char* From = Sent < sizeof Header ? reinterpret_cast<const char*>(Header) + Sent
                                              : Data.data() + (Sent - sizeof Header);
      size_t Count = Sent < sizeof Header ? sizeof Header - Sent : Total - Sent;
      ssize_t W = ::send(Fd.Get(), From, Count, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (W < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return ssBroken;
      }
      Sent += static_cast<size_t>(W);
    } else {
      int Got = ReadAnswer();
      if (Got > 0) return ssDelivered;
      if (Got < 0) return ssBroken;
    }
  }
}

} // namespace sumtrace
