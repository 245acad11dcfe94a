#pragma once
// Helpers for the endpoint tests: a peer endpoint served by a thread of its own,
// raw connections that write whatever bytes a test wants, and a socket in the
// endpoint directory that listens but never accepts.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/os/Endpoint.h"

namespace sumtrace::test {

// An endpoint served by its own thread, standing in for another program.
class TPeer {
public:
  TPeer(const std::string& Class, const std::string& Title) : Endpoint(Class, Title) {}
  ~TPeer() { Stop(); }
  void Start() {
    FStop = false;
    FThread = std::thread([this] {
      while (!FStop) Endpoint.WaitForIncoming(10);
    });
  }
  void Stop() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
  }
  TEndpoint Endpoint;

private:
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

inline std::string Header(uint32_t Length, uint32_t Sender, uint32_t MsgId) {
  std::string H(12, '\0');
  for (int I = 0; I < 4; ++I) {
    H[I] = static_cast<char>(Length >> (8 * I));
    H[4 + I] = static_cast<char>(Sender >> (8 * I));
    H[8 + I] = static_cast<char>(MsgId >> (8 * I));
  }
  return H;
}

inline std::string Frame(uint32_t Sender, uint32_t MsgId, const std::string& Data) {
  return Header(static_cast<uint32_t>(Data.size()), Sender, MsgId) + Data;
}

// A blocking connection to a handle's socket (-1 when refused).
inline int RawConnect(uint32_t Handle) {
  int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un Addr{};
  Addr.sun_family = AF_UNIX;
  std::string Path = EndpointSocketPath(Handle);
  std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
  if (::connect(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr) != 0) {
    ::close(Fd);
    return -1;
  }
  return Fd;
}

inline bool SendAll(int Fd, const std::string& Bytes) {
  return ::send(Fd, Bytes.data(), Bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Bytes.size());
}

// What comes back on a connection within TimeoutMs: 4 for a result, 0 when the
// endpoint closed it without one, -1 when nothing happened.
inline int AwaitAnswer(int Fd, int TimeoutMs, uint32_t* Result = nullptr) {
  pollfd P{Fd, POLLIN, 0};
  if (::poll(&P, 1, TimeoutMs) <= 0) return -1;
  uint8_t Answer[4];
  ssize_t Got = ::recv(Fd, Answer, 4, MSG_WAITALL);
  if (Got == 4 && Result) *Result = Answer[0] | Answer[1] << 8 | Answer[2] << 16 | uint32_t(Answer[3]) << 24;
  return Got == 4 ? 4 : 0;
}

// A socket published under an endpoint's name that listens but never accepts: the
// system queues connections to it and nobody ever reads them.
class TSilentListener {
public:
  explicit TSilentListener(uint32_t AHandle) : Handle(AHandle) {
    Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Addr{};
    Addr.sun_family = AF_UNIX;
    std::string Path = EndpointSocketPath(Handle);
    std::memcpy(Addr.sun_path, Path.c_str(), Path.size() + 1);
    EXPECT_EQ(::bind(Fd, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
    EXPECT_EQ(::listen(Fd, SOMAXCONN), 0);
  }
  ~TSilentListener() {
    ::close(Fd);
    ::unlink(EndpointSocketPath(Handle).c_str());
  }
  // Takes one queued connection and reads what it holds (as a late reader would).
  void AcceptAndRead() {
    int C = ::accept(Fd, nullptr, nullptr);
    char Buf[4096];
    while (::recv(C, Buf, sizeof Buf, MSG_DONTWAIT) > 0) {
    }
    ::close(C);
  }
  uint32_t Handle;
  int Fd = -1;
};

} // namespace sumtrace::test
