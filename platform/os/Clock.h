#pragma once
// The clock: a millisecond counter for timers and timeouts, and the time of day.

#include <cstdint>

namespace sumtrace {

// Milliseconds since an arbitrary moment (system start); never goes backwards.
uint64_t GetTickCount64();
// The same, wrapping around after about 49.7 days, as 32-bit counters do.
uint32_t GetTickCount();
// The local date and time as a day number: whole days since 30 December 1899, the
// fraction the time of day.
double Now();
// Sleeps the calling thread for Ms milliseconds.
void SleepMs(unsigned Ms);

} // namespace sumtrace
