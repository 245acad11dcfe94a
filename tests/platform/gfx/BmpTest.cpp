// Reading and writing bitmap files: the BMP suite's valid pictures decode to their
// reference pixels, its invalid ones fail cleanly, and what we write reads back.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "tests/platform/gfx/GfxTestUtil.h"
#include "tests/support/Md5.h"

namespace sumtrace {
namespace {

const std::string SuiteDir = std::string(SUMTRACE_SOURCE_DIR) + "/tests/data/bmpsuite/";

using sumtrace::test::Md5Hex;

// Hashes the bitmap as R, G, B, A bytes per pixel, row by row from row 0, with alpha fixed at 255.
// The digest therefore depends only on colour, not on how ScanLine stores a pixel; a 2x1 bitmap
// hashes 8 bytes.
std::string RgbaDigest(const TBitmap& B) {
  std::string Rgba;
  Rgba.reserve(static_cast<size_t>(B.Width()) * static_cast<size_t>(B.Height()) * 4);
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) {
      // Pixels are read as 0x00RRGGBB: bits 16-23 are red, 8-15 green and 0-7 blue, so 0xFF8000
      // yields the bytes FF 80 00 FF.
      const uint32_t P = B.ScanLine(Y)[X];
      Rgba += static_cast<char>((P >> 16) & 0xFF);
      Rgba += static_cast<char>((P >> 8) & 0xFF);
      Rgba += static_cast<char>(P & 0xFF);
      Rgba += static_cast<char>(0xFF);
    }
  return Md5Hex(Rgba);
}

TEST(Md5, KnownDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

struct TGoodCase {
  const char* File;
  int Width, Height;
  const char* Digest;
};

class BmpSuiteGood : public ::testing::TestWithParam<TGoodCase> {};

TEST_P(BmpSuiteGood, DecodesToTheReferencePixels) {
  const TGoodCase& C = GetParam();
  TBitmap B;
  // ASSERT rather than EXPECT: if loading throws there is no picture to measure.
  ASSERT_NO_THROW(B.LoadFromFile(SuiteDir + C.File));
  EXPECT_EQ(B.Width(), C.Width);
  EXPECT_EQ(B.Height(), C.Height);
  EXPECT_EQ(RgbaDigest(B), C.Digest) << C.File;
}

INSTANTIATE_TEST_SUITE_P(
    Bitmap, BmpSuiteGood,
    ::testing::Values(
        TGoodCase{"g/pal1.bmp", 127, 64, "7bc3eb66af0141bc671fbbe21e811fa8"},
        TGoodCase{"g/pal1bg.bmp", 127, 64, "12cd697f2a2ca609cda685e9e4c8ee0d"},
        TGoodCase{"g/pal1wb.bmp", 127, 64, "7bc3eb66af0141bc671fbbe21e811fa8"},
        TGoodCase{"g/pal4.bmp", 127, 64, "979103388c0a4e8fabdee7e7c4f448c4"},
        TGoodCase{"g/pal4gs.bmp", 127, 64, "a4f8a8325d15ae04ec46acc566ae752f"},
        TGoodCase{"g/pal4rle.bmp", 127, 64, "979103388c0a4e8fabdee7e7c4f448c4"},
        TGoodCase{"g/pal8-0.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8gs.bmp", 127, 64, "80d3954c0cae900074d23afaf72b7e11"},
        TGoodCase{"g/pal8nonsquare.bmp", 127, 32, "e79c3d09369d14aff7a1ac3414389eed"},
        TGoodCase{"g/pal8os2.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8rle.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8topdown.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8v4.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8v5.bmp", 127, 64, "7d819e50463328e460ffdb06b2b33193"},
        TGoodCase{"g/pal8w124.bmp", 124, 61, "32425ba29bffd0f6ec02f813fc464843"},
        TGoodCase{"g/pal8w125.bmp", 125, 62, "dfdd909936c1e79bf0274602a438026f"},
        TGoodCase{"g/pal8w126.bmp", 126, 63, "1b9da7f8c99964740e25bcac88962b9e"},
        TGoodCase{"g/rgb16-565.bmp", 127, 64, "6ca70c35e73b694004e243fff6d20df4"},
        TGoodCase{"g/rgb16-565pal.bmp", 127, 64, "6ca70c35e73b694004e243fff6d20df4"},
        TGoodCase{"g/rgb16.bmp", 127, 64, "d15809495072e5412860cf1c485cceaf"},
        TGoodCase{"g/rgb16bfdef.bmp", 127, 64, "d15809495072e5412860cf1c485cceaf"},
        TGoodCase{"g/rgb24.bmp", 127, 64, "a235eb02732408e29e8d46dea97572a3"},
        TGoodCase{"g/rgb24pal.bmp", 127, 64, "a235eb02732408e29e8d46dea97572a3"},
        TGoodCase{"g/rgb32.bmp", 127, 64, "a235eb02732408e29e8d46dea97572a3"},
        TGoodCase{"g/rgb32bf.bmp", 127, 64, "a235eb02732408e29e8d46dea97572a3"},
        TGoodCase{"g/rgb32bfdef.bmp", 127, 64, "a235eb02732408e29e8d46dea97572a3"}),
    [](const auto& Info) {
      // Test names allow only letters, digits and underscores, so "g/pal1.bmp" becomes
      // "g_pal1_bmp".
      std::string N = Info.param.File;
      for (char& Ch : N)
        if (!isalnum(static_cast<unsigned char>(Ch))) Ch = '_';
      return N;
    });

// Returns full paths, sorted so the test order does not depend on directory iteration order.
std::vector<std::string> FilesIn(const std::string& Dir) {
  std::vector<std::string> Files;
  for (const auto& E : std::filesystem::directory_iterator(SuiteDir + Dir)) Files.push_back(E.path().string());
  std::sort(Files.begin(), Files.end());
  return Files;
}

TEST(Bitmap, BadAndQuestionableFilesFailCleanlyOrLoad) {
  // Invalid files are rejected with EInvalidGraphic (leaving the bitmap as it
  // was) or decoded to a picture of sane size; none may crash or read outside.
  int Rejected = 0;
  const auto Bad = FilesIn("b"), Odd = FilesIn("q");
  // Guards against a missing or empty data directory, which would let the loops below pass without
  // checking anything.
  ASSERT_GE(Bad.size(), 20u);
  for (const auto* List : {&Bad, &Odd})
    for (const std::string& F : *List) {
      // Starts as 3x2 so a rejected load can be seen to leave the earlier size intact.
      TBitmap B(3, 2);
      try {
        B.LoadFromFile(F);
        // Files that do load are only bounded in area, to at most 2^20 = 1,048,576 pixels, for
        // example 1024x1024.
        EXPECT_LE(static_cast<int64_t>(B.Width()) * B.Height(), 1 << 20) << F;
      } catch (const EInvalidGraphic&) {
        ++Rejected;
        EXPECT_EQ(B.Width(), 3) << F;
        EXPECT_EQ(B.Height(), 2) << F;
      }
    }
  // These must be refused outright.
  for (const char* F : {"badbitcount.bmp", "badheadersize.bmp", "badpalettesize.bmp", "badwidth.bmp",
                        "reallybig.bmp", "shortfile.bmp", "rgb16-880.bmp", "rletopdown.bmp"}) {
    TBitmap B;
    EXPECT_THROW(B.LoadFromFile(SuiteDir + "b/" + F), EInvalidGraphic) << F;
  }
  // An OS/2 bitmap array is not a plain bitmap file.
  TBitmap Array;
  EXPECT_THROW(Array.LoadFromFile(SuiteDir + "x/ba-bm.bmp"), EInvalidGraphic);
  // Rejected counts only rejections from the directory loop, not from the named checks.
  EXPECT_GE(Rejected, 9);
}

TEST(Bitmap, TruncatedAndMutatedFilesNeverCrash) {
  // Every prefix of a few valid files, and random byte changes to them.
  std::mt19937 Rng(12345);
  for (const char* Name : {"g/pal4rle.bmp", "g/pal8rle.bmp", "g/rgb16-565.bmp", "g/pal8v5.bmp", "g/pal1.bmp"}) {
    const std::string Data = ReadFileToString(SuiteDir + Name);
    // Every prefix up to 200 bytes is tried, then every 97th length, for example 198, 199, 200,
    // 297, 394.
    for (size_t Len = 0; Len < Data.size(); Len += (Len < 200 ? 1 : 97)) {
      try {
        // Only EInvalidGraphic is caught; any other exception escapes and fails the test.
        DecodeBmp(reinterpret_cast<const uint8_t*>(Data.data()), Len);
      } catch (const EInvalidGraphic&) {
      }
    }
    for (int Round = 0; Round < 300; ++Round) {
      std::string M = Data;
      // Four random bytes are overwritten per round. Even rounds confine them to the first 160
      // bytes, and odd rounds spread them over the whole file. The min keeps the index in range
      // for files shorter than 160 bytes.
      for (int K = 0; K < 4; ++K) M[Rng() % std::min<size_t>(M.size(), Round % 2 ? M.size() : 160)] = static_cast<char>(Rng());
      try {
        TDecodedBmp D = DecodeBmp(reinterpret_cast<const uint8_t*>(M.data()), M.size());
        // A decode that succeeds must be self-consistent, with one pixel per width-by-height cell.
        EXPECT_EQ(D.Pixels.size(), static_cast<size_t>(D.Width) * static_cast<size_t>(D.Height));
      } catch (const EInvalidGraphic&) {
      }
    }
  }
}

TEST(Bitmap, SavedBmpReadsBackPixelExact) {
  // Widths 1, 3, 127 and 4 give rows of 3, 9, 381 and 12 bytes, which need 1, 3, 3 and 0 bytes of
  // padding.
  for (auto [W, H] : {std::pair{1, 1}, {3, 2}, {127, 64}, {4, 5}}) {
    TBitmap B(W, H);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) B.ScanLine(Y)[X] = static_cast<uint32_t>((X * 37 + Y * 101) * 2654435761u) & 0xFFFFFF;
    TMemoryStream S;
    B.SaveToStream(S);
    // A 54-byte header plus 24-bit rows padded to four bytes, with no palette: for 3x2 that is 54
    // + 12 * 2 = 78 bytes.
    EXPECT_EQ(S.Size(), 54 + ((W * 3 + 3) / 4 * 4) * H);
    // Rewound because writing left the position at the end.
    S.SetPosition(0);
    TBitmap C;
    C.LoadFromStream(S);
    ASSERT_EQ(C.Width(), W);
    ASSERT_EQ(C.Height(), H);
    // Bits compares raw storage, so each pixel must come back bit for bit.
    EXPECT_EQ(std::memcmp(B.Bits(), C.Bits(), sizeof(uint32_t) * W * H), 0);
  }
  const std::string Path = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/roundtrip.bmp";
  TBitmap B(5, 4);
  B.Canvas()->Brush()->SetColor(clRed);
  B.Canvas()->FillRect(Rect(1, 1, 3, 3));
  B.SaveToFile(Path);
  TBitmap C;
  C.LoadFromFile(Path);
  EXPECT_EQ(C.Canvas()->Pixels(1, 1), clRed);
  // Pixels outside the filled box read back white, as a new bitmap starts.
  EXPECT_EQ(C.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_THROW(C.LoadFromFile(Path + ".missing"), EFOpenError);
}

} // namespace
} // namespace sumtrace
