/*
 * String helpers in the classic one-based style: Pos, Copy, Delete and Insert take 1-based indexes
 * and clamp or ignore out-of-range ones instead of throwing. Case handling changes only ASCII
 * letters. TryStrToInt and TryStrToFloat parse without throwing, while StrToInt and StrToFloat
 * wrap them and raise EConvertError. Path helpers split only on '/'.
 */
#include "platform/core/StrUtils.h"

#include <cerrno>
#include <cstdlib>

#include "platform/core/Exception.h"

namespace sumtrace {

namespace {
char Up(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C; }
char Low(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C; }
// Every control character and the space count as blank, including tab and newline; bytes above 127
// do not, because the test is made on the unsigned value.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }
} // namespace

std::string UpperCase(const std::string& S) {
  std::string R = S;
  for (char& C : R) C = Up(C);
  return R;
}

std::string LowerCase(const std::string& S) {
  std::string R = S;
  for (char& C : R) C = Low(C);
  return R;
}

// Compares upper-cased bytes up to the shorter length, and then the shorter string sorts first, so
// CompareText("ab", "ABC") is -1.
int CompareText(const std::string& A, const std::string& B) {
  size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    unsigned char CA = static_cast<unsigned char>(Up(A[I]));
    unsigned char CB = static_cast<unsigned char>(Up(B[I]));
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

bool SameText(const std::string& A, const std::string& B) {
  return A.size() == B.size() && CompareText(A, B) == 0;
}

std::string TrimLeft(const std::string& S) {
  size_t I = 0;
  while (I < S.size() && IsBlank(S[I])) ++I;
  return S.substr(I);
}

std::string TrimRight(const std::string& S) {
  size_t N = S.size();
  while (N > 0 && IsBlank(S[N - 1])) --N;
  return S.substr(0, N);
}

std::string Trim(const std::string& S) { return TrimLeft(TrimRight(S)); }

int Pos(const std::string& Sub, const std::string& S, int Offset) {
  // Offset is 1-based and must fall within S; an empty Sub or a miss gives 0, and Pos("lo",
  // "hello", 1) is 4.
  if (Sub.empty() || Offset < 1 || static_cast<size_t>(Offset) > S.size()) return 0;
  size_t P = S.find(Sub, static_cast<size_t>(Offset - 1));
  return P == std::string::npos ? 0 : static_cast<int>(P) + 1;
}

std::string Copy(const std::string& S, int Index, int Count) {
  if (Index < 1) Index = 1;
  // A Count running past the end is cut short by substr, so Copy("abc", 2, 10) is "bc".
  if (Count <= 0 || static_cast<size_t>(Index) > S.size()) return {};
  return S.substr(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Delete(std::string& S, int Index, int Count) {
  if (Index < 1 || Count <= 0 || static_cast<size_t>(Index) > S.size()) return;
  S.erase(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

void Insert(const std::string& Sub, std::string& S, int Index) {
  if (Index < 1) Index = 1;
  size_t At = std::min(S.size(), static_cast<size_t>(Index - 1));
  S.insert(At, Sub);
}

std::string StringReplace(const std::string& S, const std::string& OldPattern,
                          const std::string& NewPattern, TReplaceFlags Flags) {
  // An empty pattern would match at every position, so S comes back unchanged.
  if (OldPattern.empty()) return S;
  const bool IgnoreCase = Flags.Contains(rfIgnoreCase);
  // With rfIgnoreCase the search runs on upper-cased copies, but the appended text is taken from S
  // and keeps its case; positions line up because upper-casing never changes the length.
  const std::string Hay = IgnoreCase ? UpperCase(S) : S;
  const std::string Needle = IgnoreCase ? UpperCase(OldPattern) : OldPattern;
  std::string R;
  size_t From = 0;
  while (true) {
    size_t P = Hay.find(Needle, From);
    if (P == std::string::npos) break;
    R.append(S, From, P - From);
    R += NewPattern;
    From = P + Needle.size();
    // Without rfReplaceAll only the first match is replaced.
    if (!Flags.Contains(rfReplaceAll)) break;
  }
  R.append(S, From, std::string::npos);
  return R;
}

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

std::string IntToHex(uint64_t Value, int Digits) {
  static const char* Hex = "0123456789ABCDEF";
  std::string R;
  do {
    // The do-loop always emits at least one digit, so IntToHex(0, 0) is "0"; Digits only pads and
    // never truncates, so IntToHex(255, 1) is "FF".
    R.insert(R.begin(), Hex[Value & 15]);
    Value >>= 4;
  } while (Value);
  while (static_cast<int>(R.size()) < Digits) R.insert(R.begin(), '0');
  return R;
}

bool TryStrToInt(const std::string& S, int64_t& Value) {
  std::string T = Trim(S);
  if (T.empty()) return false;
  bool Negative = false;
  size_t I = 0;
  if (T[0] == '-' || T[0] == '+') {
    Negative = T[0] == '-';
    I = 1;
  }
  int Base = 10;
  // A '$' or '0x' prefix after the optional sign selects base 16.
  if (I < T.size() && T[I] == '$') {
    Base = 16;
    ++I;
  } else if (I + 1 < T.size() && T[I] == '0' && (T[I + 1] == 'x' || T[I + 1] == 'X')) {
    Base = 16;
    I += 2;
  }
  if (I >= T.size()) return false;
  uint64_t Acc = 0;
  for (; I < T.size(); ++I) {
    char C = T[I];
    int D;
    if (C >= '0' && C <= '9') D = C - '0';
    else if (Base == 16 && C >= 'a' && C <= 'f') D = C - 'a' + 10;
    else if (Base == 16 && C >= 'A' && C <= 'F') D = C - 'A' + 10;
    else return false;
    // Rejects the digit before the multiply and add could wrap past UINT64_MAX.
    if (Acc > (UINT64_MAX - static_cast<uint64_t>(D)) / static_cast<uint64_t>(Base)) return false;
    Acc = Acc * static_cast<uint64_t>(Base) + static_cast<uint64_t>(D);
  }
  if (Base == 10) {
    // Decimal input is checked against the signed limits, with one extra on the negative side so
    // that -9223372036854775808 is accepted.
    if (Negative ? Acc > uint64_t(INT64_MAX) + 1 : Acc > uint64_t(INT64_MAX)) return false;
    Value = Negative ? static_cast<int64_t>(0 - Acc) : static_cast<int64_t>(Acc);
  } else {
    // Hexadecimal values are bit patterns: $FFFFFFFF is allowed.
    Value = static_cast<int64_t>(Negative ? 0 - Acc : Acc);
  }
  return true;
}

int64_t StrToInt(const std::string& S) {
  int64_t V;
  if (!TryStrToInt(S, V)) throw EConvertError("'" + S + "' is not a valid integer value");
  return V;
}

int64_t StrToIntDef(const std::string& S, int64_t Default) {
  int64_t V;
  return TryStrToInt(S, V) ? V : Default;
}

bool TryStrToFloat(const std::string& S, long double& Value) {
  std::string T = Trim(S);
  if (T.empty()) return false;
  // Only the plain decimal forms: no hexadecimal floats, no "inf" or "nan".
  for (char C : T)
    if (!((C >= '0' && C <= '9') || C == '.' || C == '-' || C == '+' || C == 'e' || C == 'E'))
      return false;
  char* End = nullptr;
  errno = 0;
  long double V = std::strtold(T.c_str(), &End);
  // strtold must consume the whole trimmed text, so "1.5e" or "1-2" fail even though every
  // character passed the filter.
  if (End != T.c_str() + T.size()) return false;
  Value = V;
  return true;
}

long double StrToFloat(const std::string& S) {
  long double V;
  if (!TryStrToFloat(S, V)) throw EConvertError("'" + S + "' is not a valid floating point value");
  return V;
}

std::string ExtractFileName(const std::string& Path) {
  // Only '/' is a delimiter; a path without one is all file name.
  size_t P = Path.find_last_of('/');
  return P == std::string::npos ? Path : Path.substr(P + 1);
}

std::string ExtractFilePath(const std::string& Path) {
  size_t P = Path.find_last_of('/');
  return P == std::string::npos ? std::string() : Path.substr(0, P + 1);
}

std::string ExtractFileDir(const std::string& Path) {
  size_t P = Path.find_last_of('/');
  if (P == std::string::npos) return {};
  // The root keeps its slash: ExtractFileDir("/a") is "/", where ExtractFilePath gives the form
  // with a trailing slash.
  return P == 0 ? std::string("/") : Path.substr(0, P);
}

std::string ExtractFileExt(const std::string& Path) {
  std::string Name = ExtractFileName(Path);
  // The extension includes the dot and comes from the file name's last dot, so a dot in a
  // directory is ignored and "a.tar.gz" gives ".gz".
  size_t P = Name.find_last_of('.');
  return P == std::string::npos ? std::string() : Name.substr(P);
}

std::string ChangeFileExt(const std::string& Path, const std::string& Ext) {
  std::string Name = ExtractFileName(Path);
  size_t P = Name.find_last_of('.');
  // Dir is everything before the file name, trailing slash included, and Ext replaces the old
  // extension together with its dot.
  std::string Dir = Path.substr(0, Path.size() - Name.size());
  return Dir + (P == std::string::npos ? Name : Name.substr(0, P)) + Ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& Path) {
  return (!Path.empty() && Path.back() == '/') ? Path : Path + "/";
}

} // namespace sumtrace
