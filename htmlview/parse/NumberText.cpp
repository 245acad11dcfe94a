#include "htmlview/parse/NumberText.h"

#include <climits>
#include <cmath>

namespace sumtrace {

namespace {

// Reads an optional sign, digits and a fraction from the start of Text. Returns the
// number of characters used (0 when there is no digit) and the value.
size_t ReadNumber(std::string_view Text, double& Value) {
  size_t I = 0;
  bool Negative = false;
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
  double V = 0;
  int Digits = 0;
  while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') {
    V = V * 10 + (Text[I++] - '0');
    ++Digits;
  }
  if (I < Text.size() && Text[I] == '.') {
    ++I;
    double Scale = 0.1;
    while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') {
      V += (Text[I++] - '0') * Scale;
      Scale /= 10;
      ++Digits;
    }
  }
  if (Digits == 0) return 0;
  Value = Negative ? -V : V;
  return I;
}

int RoundToInt(double V) {
  if (!(V < static_cast<double>(INT_MAX))) return INT_MAX;   // also infinity
  if (!(V > static_cast<double>(INT_MIN))) return INT_MIN;
  return static_cast<int>(std::lround(V));
}

std::string_view TrimSpaces(std::string_view S) {
  while (!S.empty() && S.front() == ' ') S.remove_prefix(1);
  while (!S.empty() && S.back() == ' ') S.remove_suffix(1);
  return S;
}

} // namespace

int QuotedValueNumber(std::string_view Text) {
  Text = TrimSpaces(Text);
  if (!Text.empty() && Text.back() == '%') Text = TrimSpaces(Text.substr(0, Text.size() - 1));
  double V = 0;
  const size_t Used = ReadNumber(Text, V);
  return Used > 0 && Used == Text.size() ? RoundToInt(V) : 0;
}

int LeadingNumber(std::string_view Text) {
  double V = 0;
  return ReadNumber(Text, V) > 0 ? RoundToInt(V) : 0;
}

} // namespace sumtrace
