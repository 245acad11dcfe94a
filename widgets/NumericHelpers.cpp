#include "widgets/NumericHelpers.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace sumtrace {

namespace {

// The exact decimal expansion of a positive finite number: Digits[0] is the first
// significant digit, the value is Digits[0].Digits[1]Digits[2]... x 10^Exp10.
struct TDecimal {
  std::string Digits;
  int Exp10 = 0;
};

TDecimal ExactDecimal(long double A) {
  int BinExp = 0;
  std::frexp(A, &BinExp);
  // The value is an integer multiple of 2^(BinExp - 64) (the 64-bit mantissa),
  // subnormal numbers a multiple of 2^-16445.
  int LowBit = BinExp - LDBL_MANT_DIG;
  if (BinExp < LDBL_MIN_EXP) LowBit = LDBL_MIN_EXP - LDBL_MANT_DIG;
  const int Magnitude = static_cast<int>(std::floor(std::log10(A)));
  // A multiple of 2^-n has at most n fraction digits, so this many digits after the
  // first are enough for the expansion to be exact (printf then does not round).
  int Precision = Magnitude + 2 + (LowBit < 0 ? -LowBit : 0);
  Precision = std::max(Precision, 1);
  std::vector<char> Buf(static_cast<size_t>(Precision) + 40);
  std::snprintf(Buf.data(), Buf.size(), "%.*Le", Precision, A);
  TDecimal R;
  const char* P = Buf.data();
  for (; *P && *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9') R.Digits.push_back(*P);
  if (*P == 'e') R.Exp10 = std::atoi(P + 1);
  return R;
}

// Keeps the first Keep digits of D, rounding half away from zero on the digits
// dropped. A carry out of the first digit raises the exponent (and the digit count
// by one, so that the same decimal position is kept).
void RoundDecimal(TDecimal& D, int Keep) {
  const bool Up = Keep < static_cast<int>(D.Digits.size()) && D.Digits[static_cast<size_t>(Keep)] >= '5';
  D.Digits.resize(static_cast<size_t>(Keep), '0');
  if (!Up) return;
  int I = Keep - 1;
  for (; I >= 0; --I) {
    if (D.Digits[static_cast<size_t>(I)] == '9') {
      D.Digits[static_cast<size_t>(I)] = '0';
    } else {
      ++D.Digits[static_cast<size_t>(I)];
      break;
    }
  }
  if (I < 0) {
    D.Digits.insert(D.Digits.begin(), '1');
    ++D.Exp10;
  }
}

std::string RightAlign(std::string S, int Width) {
  if (static_cast<int>(S.size()) < Width) S.insert(0, static_cast<size_t>(Width - static_cast<int>(S.size())), ' ');
  return S;
}

std::string NonFinite(long double Value, int Width) {
  if (std::isnan(Value)) return RightAlign("Nan", Width);
  return RightAlign(Value > 0 ? "+Inf" : "-Inf", Width);
}

// Sign position, first digit, '.', N - 1 digits, 'E', exponent sign and four
// exponent digits, with N = FieldWidth - 8 clamped to 2..18.
std::string ExponentForm(long double Value, int FieldWidth) {
  if (!std::isfinite(Value)) return NonFinite(Value, FieldWidth);
  const int N = std::clamp(FieldWidth - 8, 2, 18);
  TDecimal D;
  if (Value == 0) {
    D.Digits = "0";
  } else {
    D = ExactDecimal(std::fabs(Value));
    RoundDecimal(D, N);
  }
  D.Digits.resize(static_cast<size_t>(N), '0');
  std::string S;
  S.reserve(static_cast<size_t>(N) + 8);
  S.push_back(Value < 0 ? '-' : ' ');
  S.push_back(D.Digits[0]);
  S.push_back('.');
  S.append(D.Digits, 1, std::string::npos);
  S.push_back('E');
  S.push_back(D.Exp10 < 0 ? '-' : '+');
  char Exp[16];
  std::snprintf(Exp, sizeof Exp, "%04d", std::abs(D.Exp10));
  S.append(Exp);
  return RightAlign(S, FieldWidth);
}

std::string FixedForm(long double Value, int Decimals, int FieldWidth) {
  if (!std::isfinite(Value)) return NonFinite(Value, FieldWidth);
  const long double A = std::fabs(Value);
  if (A >= 1e36L) return ExponentForm(Value, FieldWidth);
  std::string IntPart = "0";
  std::string FracPart(static_cast<size_t>(Decimals), '0');
  if (A != 0) {
    TDecimal D = ExactDecimal(A);
    const int Keep = D.Exp10 + 1 + Decimals;   // digits up to the last decimal kept
    if (Keep >= 0) {
      RoundDecimal(D, Keep);
      if (!D.Digits.empty()) {
        // Digits now spell the value rounded to Decimals places, first digit at 10^Exp10.
        std::string All;
        if (D.Exp10 >= 0) {
          All = D.Digits;
          IntPart = All.substr(0, static_cast<size_t>(D.Exp10) + 1);
          FracPart = All.substr(static_cast<size_t>(D.Exp10) + 1);
        } else {
          FracPart = std::string(static_cast<size_t>(-D.Exp10 - 1), '0') + D.Digits;
        }
        FracPart.resize(static_cast<size_t>(Decimals), '0');
      }
    }
  }
  std::string S;
  if (std::signbit(Value)) S.push_back('-');
  S += IntPart;
  if (Decimals > 0) {
    S.push_back('.');
    S += FracPart;
  }
  return RightAlign(S, FieldWidth);
}

} // namespace

std::string FormatFixed(int Width, int Decimals, extended Value) {
  const int W = std::min(Width == INT_MIN ? INT_MAX : std::abs(Width), 255);
  std::string S;
  if (Decimals == -2) {
    S = ExponentForm(Value, W + 2);
    const size_t E = S.find('E');
    if (E != std::string::npos && S.size() == E + 6) {
      const bool Fits = S[E + 2] == '0' && S[E + 3] == '0';
      S.erase(E + 2, 2);
      if (!Fits) S.assign(S.size(), '*');
    }
  } else if (Decimals >= 0) {
    S = FixedForm(Value, std::min(Decimals, 216), W);
  } else {
    S = ExponentForm(Value, W);
  }
  if (Width < 0) {
    size_t I = 0;
    while (I < S.size() && S[I] == ' ') S[I++] = '0';
    if (I < S.size() && S[I] == '-' && I > 0) {
      S[I] = '0';
      S[0] = '-';
    }
  }
  return S;
}

void CalcTickStep(int Intervals, extended From, extended To, extended& FirstTick, extended& Step,
                  uint16_t& SubTicks) {
  if (From == To || !std::isfinite(From) || !std::isfinite(To)) {
    FirstTick = From;
    Step = 0;
    SubTicks = 1;
    return;
  }
  Intervals = std::max(Intervals, 1);
  const extended S = From < To ? 1 : -1;
  extended D = std::log10(std::fabs(To - From) / Intervals);
  extended E = D - std::trunc(D);
  // An exact power of ten must not be spoiled by rounding noise.
  if (std::fabs(E) < 1e-10L || std::fabs(E) > 0.9999999999L) {
    E = 0;
    D = std::round(D);
  }
  if (D < 0 && E != 0) D -= 1;
  if (E < 0) E += 1;
  // The raw step is rounded down to the mantissa 1, 2 or 5. The thresholds lie just
  // above log10(2) and log10(5), so that a raw step of exactly 2 or 5 also goes down.
  const extended Decade = std::trunc(D);
  extended Mantissa;
  if (E < std::log10(2.0L) + 1e-10L) {
    Mantissa = 1;
    SubTicks = 5;
  } else if (E < std::log10(5.0L) + 1e-10L) {
    Mantissa = 2;
    SubTicks = 4;
  } else {
    Mantissa = 5;
    SubTicks = 5;
  }
  // Mantissa x 10^n rather than 10^(n + log10(mantissa)): the same value without
  // the rounding noise of the logarithm.
  Step = S * Mantissa * std::pow(10.0L, Decade);
  FirstTick = (std::trunc(From / Step) - 1) * Step;
  // The start lies at most two steps before From; the bound only protects against
  // steps too small to move a huge FirstTick.
  for (int Guard = 0; Guard < 8 && S * (From - FirstTick) > 0.001L * std::fabs(Step); ++Guard)
    FirstTick += Step;
}

int32_t FloorInt(double X) {
  if (std::isnan(X)) return 0;
  double R = std::nearbyint(X);
  if (R > X) R -= 1;
  if (R <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (R >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(R);
}

void ExchangeInt(int32_t& A, int32_t& B) { std::swap(A, B); }
void ExchangeDouble(double& A, double& B) { std::swap(A, B); }
void ExchangeExtended(extended& A, extended& B) { std::swap(A, B); }

} // namespace sumtrace
