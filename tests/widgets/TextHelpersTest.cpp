/*
 * Table-driven tests for the text helpers: FindOccurrence and ReplaceAllOccurrences on fixed
 * cases, ReadStreamUntil on string streams whose markers fall at several offsets, and
 * ReadRegistryString against values written into a scratch environment's registry. Each table row
 * carries its own message, so a failing case names its inputs.
 */
#include <gtest/gtest.h>

#include "platform/core/Stream.h"
#include "platform/os/Registry.h"
#include "tests/platform/os/ScratchEnvironment.h"
#include "widgets/TextHelpers.h"

namespace sumtrace {
namespace {

// Expected is the 1-based position of the Count-th match, or 0 when there are fewer matches. For
// example, "ab" in "xxabyyab" matches at 3 and 7, so Count 2 gives 7 and Count 3 gives 0.
TEST(FindOccurrence, CountsNonOverlappingMatchesFromStart) {
  struct TCase {
    const char* Sub;
    const char* Source;
    int Start, Count;
    bool IgnoreCase;
    int Expected;
  } Cases[] = {
      {"ab", "xxabyyab", 1, 2, false, 7},
      {"ab", "xxabyyab", 4, 1, false, 7},
      {"ab", "xxabyyab", 1, 3, false, 0},
      {"ab", "xxabyyab", -5, 1, false, 3},    // a start below 1 counts as 1
      {"ab", "xxabyyab", 1, 0, false, 0},
      {"ab", "xxabyyab", 1, -1, false, 0},
      {"aa", "aaaa", 1, 2, false, 3},         // resumes after the previous match
      {"aa", "aaaaa", 1, 3, false, 0},
      {"AB", "xxabyyAb", 1, 2, true, 7},
      {"AB", "xxabyyAb", 1, 1, false, 0},
      {"\xC4", "\xE4\xC4", 1, 1, true, 2},    // only A..Z fold
      {"", "abc", 1, 1, false, 0},
      {"abc", "ab", 1, 1, false, 0},
      {"b", "ab", 3, 1, false, 0},
  };
  // EXPECT rather than ASSERT, so every row is checked even after one fails.
  for (const TCase& C : Cases)
    EXPECT_EQ(FindOccurrence(C.Sub, C.Source, C.Start, C.Count, C.IgnoreCase), C.Expected)
        << C.Sub << " in " << C.Source << " from " << C.Start << " #" << C.Count;
}

// Scanning resumes after each inserted replacement. So "aXa" with "a"→"aa" does not loop. For
// "aaa" with "aa"→"b", the match at 1 is replaced and the scan goes on at 3, which leaves "ba".
TEST(ReplaceAllOccurrences, ReplacesLeftToRightWithoutRescanning) {
  struct TCase {
    const char* Source;
    const char* Find;
    const char* Replace;
    bool IgnoreCase;
    const char* Expected;
  } Cases[] = {
      {"aXa", "a", "aa", false, "aaXaa"},
      {"<%1%> and <%1%>", "<%1%>", "x", false, "x and x"},
      {"<%appname%>!", "<%APPNAME%>", "Sumtrace", true, "Sumtrace!"},
      {"<%appname%>!", "<%APPNAME%>", "Sumtrace", false, "<%appname%>!"},
      {"abc", "", "x", false, "abc"},
      {"", "a", "x", false, ""},
      {"aaa", "aa", "b", false, "ba"},
      {"line\\nnext", "\\n", "\n", false, "line\nnext"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(ReplaceAllOccurrences(C.Source, C.Find, C.Replace, C.IgnoreCase), C.Expected) << C.Source;
}

// Found reports 0 when the marker ends the returned text and -1 when the stream ran out first. The
// stream position must stop just past the marker, so the next call starts with the following text.
TEST(ReadStreamUntil, StopsRightAfterTheMarker) {
  // Markers placed so that they straddle the 256-byte blocks and the end.
  for (size_t Before : {0u, 10u, 254u, 255u, 256u, 300u, 511u, 600u}) {
    // With Before 254 or 255, the three-byte marker crosses the 256-byte boundary. With 511, it
    // crosses the 512-byte boundary.
    std::string Head(Before, 'a');
    std::string Text = Head + "|$$" + "rest|$$tail";
    TStringStream S(Text);
    // Preset to a value the helper never gives, so the check below proves that it was written.
    int Found = 5;
    std::string First = ReadStreamUntil(S, "|$$", Found);
    ASSERT_EQ(Found, 0) << Before;
    EXPECT_EQ(First, Head + "|$$") << Before;
    // Before + 3: the head plus the marker's three bytes, and nothing read beyond them.
    EXPECT_EQ(S.Position(), static_cast<int64_t>(Before + 3));
    EXPECT_EQ(ReadStreamUntil(S, "|$$", Found), "rest|$$");
    EXPECT_EQ(Found, 0);
    EXPECT_EQ(ReadStreamUntil(S, "|$$", Found), "tail");
    EXPECT_EQ(Found, -1);
  }
}

// The marker "end" matches "END". An empty stream, a stream without the marker, and an empty
// marker all return whatever is left and set Found to -1.
TEST(ReadStreamUntil, MarkerIgnoresCaseAndMissingMarkerReadsToTheEnd) {
  TStringStream S("one END two end");
  int Found = 0;
  EXPECT_EQ(ReadStreamUntil(S, "end", Found), "one END");
  EXPECT_EQ(Found, 0);
  TStringStream Empty("");
  EXPECT_EQ(ReadStreamUntil(Empty, "|$$", Found), "");
  EXPECT_EQ(Found, -1);
  TStringStream NoMarker(std::string(1000, 'x'));
  EXPECT_EQ(ReadStreamUntil(NoMarker, "|$$", Found).size(), 1000u);
  EXPECT_EQ(Found, -1);
  TStringStream EmptyMarker("abc");
  EXPECT_EQ(ReadStreamUntil(EmptyMarker, "", Found), "abc");
  EXPECT_EQ(Found, -1);
}

TEST(ReadRegistryString, ReadsStringsAndGivesEmptyForWhatIsMissing) {
  // Registry reads and writes in this test go to files under Env.RegistryDir, not to the real
  // registry.
  test::TScratchEnvironment Env;
  {
    TRegistry Machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(Machine.OpenKey("Software\\Quelt\\talvora\\demon", true));
    Machine.WriteString("ViewerHandle", "abc");
    TRegistry User(HKEY_CURRENT_USER);
    ASSERT_TRUE(User.OpenKey("Software\\Mine", true));
    User.WriteString("Value", "user's");
  }
  // The helper accepts a key path with a leading backslash. A missing value and a missing key both
  // give an empty string.
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "\\Software\\Quelt\\talvora\\demon", "ViewerHandle"), "abc");
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "\\Software\\Quelt\\talvora\\demon", "Other"), "");
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "\\Software\\Nobody", "ViewerHandle"), "");
  EXPECT_EQ(ReadRegistryString(0, "Software\\Mine", "Value"), "user's");  // 0: the current user
  // Rewrites the value as a dword. The helper then throws instead of returning empty, because only
  // missing values give "".
  WriteFileAtomically(Env.RegistryDir + "/user.reg", "[Software\\Mine]\n\"Value\"=dword:00000001\n");
  EXPECT_THROW(ReadRegistryString(0, "Software\\Mine", "Value"), ERegistryException);
}

} // namespace
} // namespace sumtrace
