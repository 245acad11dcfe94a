/*
 * Tests the file-backed registry. Each root lives in its own file under the scratch registry
 * folder. Key and value names match regardless of case, and keys can be opened read-only. Values
 * can be deleted. Classic REGEDIT4 text is parsed with value types kept, and key paths are
 * normalised.
 */
#include <gtest/gtest.h>

#include "platform/core/Stream.h"
#include "platform/os/Registry.h"
#include "tests/platform/os/ScratchEnvironment.h"

namespace sumtrace {
namespace {

class RegistryTest : public ::testing::Test {
protected:
  // Env points SUMTRACE_REGISTRY_DIR at a new, empty folder for each test, so no test sees
  // another's values.
  test::TScratchEnvironment Env;
};

TEST_F(RegistryTest, RootsLiveInTheirOwnFiles) {
  EXPECT_EQ(RegistryFileName(HKEY_LOCAL_MACHINE), Env.RegistryDir + "/machine.reg");
  EXPECT_EQ(RegistryFileName(HKEY_CURRENT_USER), Env.RegistryDir + "/user.reg");
  // Only the two roots above have files; any other root value throws.
  EXPECT_THROW(RegistryFileName(0x80000003u), ERegistryException);
}

TEST_F(RegistryTest, WrittenStringsReadBackIgnoringCaseOfKeysAndNames) {
  {
    TRegistry Reg(HKEY_LOCAL_MACHINE);
    // The key does not exist yet. Opening it read-only fails, and OpenKey with false does not
    // create it.
    EXPECT_FALSE(Reg.OpenKeyReadOnly("\\Software\\Quelt\\talvora\\demon"));
    EXPECT_FALSE(Reg.OpenKey("Software\\Quelt", false));
    // With true, OpenKey creates every missing key along the path.
    ASSERT_TRUE(Reg.OpenKey("\\Software\\Quelt\\talvora\\demon", true));
    Reg.WriteString("ViewerHandle", "abc");
    Reg.WriteString("Tricky", "a \"quoted\" C:\\path");
    Reg.WriteString("viewerhandle", "ABC");  // the same value, replaced
  }
  // Reg ended at the closing brace, so this fresh object reads only what was kept.
  TRegistry Reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(Reg.OpenKeyReadOnly("software\\QUELT\\Talvora\\Demon\\"));
  // CurrentPath keeps the spelling used when the key was created, with no leading or trailing
  // backslash.
  EXPECT_EQ(Reg.CurrentPath(), "Software\\Quelt\\talvora\\demon");
  EXPECT_EQ(Reg.ReadString("VIEWERHANDLE"), "ABC");
  EXPECT_EQ(Reg.ReadString("Tricky"), "a \"quoted\" C:\\path");
  EXPECT_EQ(Reg.ReadString("Missing"), "");
  EXPECT_FALSE(Reg.ValueExists("Missing"));
  // Read-only keys refuse to be written.
  EXPECT_THROW(Reg.WriteString("X", "y"), ERegistryException);
  // The other root does not see it.
  TRegistry User(HKEY_CURRENT_USER);
  EXPECT_FALSE(User.OpenKeyReadOnly("Software\\Quelt\\talvora\\demon"));

  std::string File = ReadFileToString(Env.RegistryDir + "/machine.reg");
  // The value keeps its first spelling, ViewerHandle, while its data is the last one written, ABC.
  EXPECT_NE(File.find("[Software\\Quelt\\talvora\\demon]\n\"ViewerHandle\"=\"ABC\"\n"), std::string::npos) << File;
}

TEST_F(RegistryTest, ValuesCanBeDeleted) {
  TRegistry Reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(Reg.OpenKey("Software\\Test", true));
  Reg.WriteString("A", "1");
  // The first delete removes A, matched ignoring case. The second finds nothing and returns false.
  EXPECT_TRUE(Reg.DeleteValue("a"));
  EXPECT_FALSE(Reg.DeleteValue("a"));
  TRegistry Again(HKEY_CURRENT_USER);
  ASSERT_TRUE(Again.OpenKeyReadOnly("Software\\Test"));
  EXPECT_FALSE(Again.ValueExists("A"));
}

TEST_F(RegistryTest, ClassicFilesAreReadWithTheirTypes) {
  WriteFileAtomically(Env.RegistryDir + "/machine.reg",
                      "REGEDIT4\r\n"
                      "; a comment\r\n"
                      "[HKEY_LOCAL_MACHINE\\Software\\Vendor]\r\n"
                      "@=\"default\"\r\n"
                      "\"Count\"=dword:0000002a\r\n"
                      "\"Blob\"=hex:01,02,\\\r\n"
                      "  03,04\r\n"
                      "\"Name\" = \"value with spaces\"   \r\n"
                      "garbage line\r\n"
                      "[-Software\\Removed]\r\n"
                      "\"Lost\"=\"never read\"\r\n");
  TRegistry Reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(Reg.OpenKeyReadOnly("Software\\Vendor"));
  // "@" is the key's default value, read with an empty name.
  EXPECT_EQ(Reg.ReadString(""), "default");
  EXPECT_EQ(Reg.ReadString("Name"), "value with spaces");
  EXPECT_TRUE(Reg.ValueExists("Count"));
  // Count (dword) and Blob (hex) exist but are not strings, so ReadString throws for them.
  EXPECT_THROW(Reg.ReadString("Count"), ERegistryException);
  EXPECT_THROW(Reg.ReadString("Blob"), ERegistryException);
  // A "[-key]" header removes that key, so the value listed after it is never readable.
  EXPECT_FALSE(Reg.OpenKeyReadOnly("Software\\Removed"));

  auto Keys = ParseRegistryText(ReadFileToString(Env.RegistryDir + "/machine.reg"));
  ASSERT_EQ(Keys.size(), 1u);
  ASSERT_EQ(Keys[0].Values.size(), 4u);
  // The four values are @, Count, Blob and Name, and the garbage line is skipped. Blob, at index
  // 2, has its continued line joined into one hex list.
  EXPECT_EQ(Keys[0].Values[2].Data, "hex:01,02,03,04");
}

TEST(RegistryPath, IsNormalised) {
  struct TCase {
    const char* In;
    const char* Out;
  } Cases[] = {
      {"\\Software\\Quelt\\talvora\\demon", "Software\\Quelt\\talvora\\demon"},
      {"Software\\\\Vendor\\\\Key\\", "Software\\Vendor\\Key"},
      {"HKEY_CURRENT_USER\\Software", "Software"},
      {"", ""},
  };
  for (const TCase& C : Cases) EXPECT_EQ(NormaliseRegistryPath(C.In), C.Out) << C.In;
}

} // namespace
} // namespace sumtrace
