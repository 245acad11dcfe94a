#pragma once
// The local date and time of the clock, to the millisecond.

namespace sumtrace {

struct TLocalDateTime {
  int Year = 1, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TLocalDateTime LocalDateTimeNow();

} // namespace sumtrace
