#pragma once
// Numeric routines shared by the component suite: fixed-width number formatting,
// the tick spacing of linear axes, an integer floor and value exchange. All are
// stateless.

#include <cstdint>
#include <string>

namespace sumtrace {

// The suite's 80-bit extended float.
using extended = long double;

// Formats Value in a field of |Width| characters.
//  - Decimals >= 0: fixed form with that many decimals, rounded half away from zero,
//    right-aligned with blanks and never cut (magnitudes of 1e36 and more fall back
//    to the exponent form).
//  - Decimals = -2: exponent form with a two-digit exponent; an exponent that needs
//    more digits fills the field with '*'.
//  - any other negative Decimals: exponent form with a four-digit exponent.
//  - Width < 0 pads with zeros instead of blanks (a minus sign moves to the front).
// Non-finite values give "Nan", "+Inf" or "-Inf".
std::string FormatFixed(int Width, int Decimals, extended Value);

// Finds a tick spacing of 1, 2 or 5 times a power of ten that cuts From..To into
// about Intervals intervals. Step carries the direction of the range, FirstTick is
// the first multiple of Step not more than a thousandth of a step before From, and
// SubTicks the number of short-tick intervals between two long ticks. An empty (or
// non-finite) range gives Step 0 and SubTicks 1.
void CalcTickStep(int Intervals, extended From, extended To, extended& FirstTick, extended& Step,
                  uint16_t& SubTicks);

// The largest integer not above X (clamped to the 32-bit range; NaN gives 0).
int32_t FloorInt(double X);

void ExchangeInt(int32_t& A, int32_t& B);
void ExchangeDouble(double& A, double& B);
void ExchangeExtended(extended& A, extended& B);

} // namespace sumtrace
