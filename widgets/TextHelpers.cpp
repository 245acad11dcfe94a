/*
 * Implements the text, stream and registry helpers declared in the header. Searching, replacing
 * and the stream scan share one search routine that compares bytes either exactly or with
 * ASCII-only case folding. Offsets are zero-based inside; FindOccurrence turns them into one-based
 * positions only on return.
 */
#include "widgets/TextHelpers.h"

#include <algorithm>

#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// Only A..Z are folded, by adding 32 ('A' 65 becomes 'a' 97); every other byte, including 8-bit
// letters, compares as it is.
char Lower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C + 32) : C; }

// Zero-based index of Sub in Source at or after From, or npos.
size_t FindFrom(const std::string& Sub, const std::string& Source, size_t From, bool IgnoreCase) {
  if (!IgnoreCase) return Source.find(Sub, From);
  // Clamping From to the size keeps the start iterator inside the string, so a start past the end
  // gives end and thus npos.
  auto It = std::search(Source.begin() + static_cast<std::ptrdiff_t>(std::min(From, Source.size())),
                        Source.end(), Sub.begin(), Sub.end(),
                        [](char A, char B) { return Lower(A) == Lower(B); });
  return It == Source.end() ? std::string::npos : static_cast<size_t>(It - Source.begin());
}

} // namespace

int FindOccurrence(const std::string& Sub, const std::string& Source, int Start, int Count,
                   bool IgnoreCase) {
  if (Count <= 0 || Sub.empty()) return 0;
  // Start 3 begins at index 2; Start 0 or below begins at index 0.
  size_t From = static_cast<size_t>(std::max(Start, 1) - 1);
  for (int N = 1;; ++N) {
    if (From >= Source.size()) return 0;
    size_t At = FindFrom(Sub, Source, From, IgnoreCase);
    if (At == std::string::npos) return 0;
    if (N == Count) return static_cast<int>(At) + 1;
    // Resuming after the whole match keeps occurrences apart: "aa" in "aaaa" is found at index 0,
    // then 2, so Count 2 returns 3.
    From = At + Sub.size();
  }
}

std::string ReplaceAllOccurrences(const std::string& Source, const std::string& Find,
                                  const std::string& Replace, bool IgnoreCase) {
  if (Find.empty()) return Source;
  std::string Result;
  size_t From = 0;
  for (;;) {
    size_t At = FindFrom(Find, Source, From, IgnoreCase);
    if (At == std::string::npos) break;
    // Copies the unmatched text between the previous match's end and this match.
    Result.append(Source, From, At - From);
    Result += Replace;
    From = At + Find.size();
  }
  Result.append(Source, From, std::string::npos);
  return Result;
}

std::string ReadStreamUntil(TStream& Stream, const std::string& Marker, int& Found) {
  constexpr int64_t BlockSize = 256;
  Found = -1;
  const int64_t Start = Stream.Position();
  const std::string LowMarker = LowerCase(Marker);
  std::string Result;
  char Block[BlockSize];
  for (;;) {
    int64_t N = Stream.Read(Block, BlockSize);
    // Only the new bytes and the marker's length before them can hold a first match.
    size_t SearchFrom = Result.size() >= LowMarker.size() ? Result.size() - LowMarker.size() + 1 : 0;
    if (N > 0) Result.append(Block, static_cast<size_t>(N));
    if (!LowMarker.empty()) {
      size_t At = FindFrom(LowMarker, Result, SearchFrom, true);
      if (At != std::string::npos) {
        Found = 0;
        // Drops the bytes read past the marker, and the stream is set back so they are read on the
        // next call.
        Result.resize(At + LowMarker.size());
        Stream.SetPosition(Start + static_cast<int64_t>(Result.size()));
        return Result;
      }
    }
    // A short read means the stream ended; a final full block costs one more read that returns 0.
    if (N < BlockSize) return Result;
  }
}

std::string ReadRegistryString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName) {
  TRegistry Reg(RootKey == 0 ? HKEY_CURRENT_USER : RootKey);
  if (!Reg.OpenKeyReadOnly(KeyPath)) return {};
  std::string Value;
  if (Reg.ValueExists(ValueName)) Value = Reg.ReadString(ValueName);
  Reg.CloseKey();
  return Value;
}

} // namespace sumtrace
