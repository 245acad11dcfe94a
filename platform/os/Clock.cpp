/*
 * Wraps the POSIX clocks: a monotonic millisecond counter and its wrapping 32-bit truncation, the
 * local wall time as a fractional day count, and a millisecond sleep.
 */
#include "platform/os/Clock.h"

#include <time.h>

#include <cerrno>

namespace sumtrace {

uint64_t GetTickCount64() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  // Nanoseconds are truncated to whole milliseconds.
  return static_cast<uint64_t>(T.tv_sec) * 1000u + static_cast<uint64_t>(T.tv_nsec) / 1000000u;
}

uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }

double Now() {
  timespec T{};
  clock_gettime(CLOCK_REALTIME, &T);
  time_t Secs = T.tv_sec;
  tm Local{};
  localtime_r(&Secs, &Local);
  // Days from 1899-12-30 to the local calendar date, by the civil-from-days rule.
  auto DaysFromCivil = [](int Y, unsigned M, unsigned D) {
    // Counts years from March, so January and February belong to the previous year and the leap
    // day falls last.
    Y -= M <= 2;
    const int Era = (Y >= 0 ? Y : Y - 399) / 400;
    const unsigned Yoe = static_cast<unsigned>(Y - Era * 400);
    const unsigned Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
    const unsigned Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
    return Era * 146097 + static_cast<int>(Doe) - 719468;   // days since 1970-01-01
  };
  const int Epoch1899 = DaysFromCivil(1899, 12, 30);
  int Days = DaysFromCivil(Local.tm_year + 1900, static_cast<unsigned>(Local.tm_mon + 1),
                           static_cast<unsigned>(Local.tm_mday)) - Epoch1899;
  // Built from local fields, so the fraction follows daylight-saving shifts.
  double Secs0 = Local.tm_hour * 3600.0 + Local.tm_min * 60.0 + Local.tm_sec + T.tv_nsec / 1e9;
  return Days + Secs0 / 86400.0;
}

void SleepMs(unsigned Ms) {
  timespec T{static_cast<time_t>(Ms / 1000), static_cast<long>(Ms % 1000) * 1000000L};
  // nanosleep writes the time left back into T, so an interrupted sleep resumes with the
  // remainder.
  while (nanosleep(&T, &T) != 0 && errno == EINTR) {
  }
}

} // namespace sumtrace
