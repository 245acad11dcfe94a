/*
 * Reads the realtime clock, converts its seconds to the local calendar and takes the milliseconds
 * from the nanoseconds. Years counted from 1900 and zero-based months become plain numbers.
 */
#include "platform/os/LocalTime.h"

#include <time.h>

namespace sumtrace {

TLocalDateTime LocalDateTimeNow() {
  struct timespec Now {};
  ::clock_gettime(CLOCK_REALTIME, &Now);
  struct tm Local {};
  ::localtime_r(&Now.tv_sec, &Local);
  TLocalDateTime R;
  R.Year = Local.tm_year + 1900;
  R.Month = Local.tm_mon + 1;
  R.Day = Local.tm_mday;
  R.Hour = Local.tm_hour;
  R.Minute = Local.tm_min;
  R.Second = Local.tm_sec;
  R.Millisecond = static_cast<int>(Now.tv_nsec / 1000000);
  return R;
}

} // namespace sumtrace
