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

namespace sumtrace {
namespace {

const std::string SuiteDir = std::string(SUMTRACE_SOURCE_DIR) + "/tests/platform/gfx/data/bmpsuite/";

// MD5 of a byte string as 32 lower-case hex digits, for comparing decoded pictures
// with the suite's reference digests.
std::string Md5(const std::string& Message) {
  static const uint32_t K[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  static const int R[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
                            14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  std::string M = Message;
  const uint64_t Bits = static_cast<uint64_t>(Message.size()) * 8;
  M += static_cast<char>(0x80);
  while (M.size() % 64 != 56) M += '\0';
  for (int I = 0; I < 8; ++I) M += static_cast<char>((Bits >> (8 * I)) & 0xFF);
  uint32_t H[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (size_t Off = 0; Off < M.size(); Off += 64) {
    uint32_t W[16];
    for (int I = 0; I < 16; ++I)
      W[I] = static_cast<uint32_t>(static_cast<uint8_t>(M[Off + 4 * I])) |
             (static_cast<uint32_t>(static_cast<uint8_t>(M[Off + 4 * I + 1])) << 8) |
             (static_cast<uint32_t>(static_cast<uint8_t>(M[Off + 4 * I + 2])) << 16) |
             (static_cast<uint32_t>(static_cast<uint8_t>(M[Off + 4 * I + 3])) << 24);
    uint32_t A = H[0], B = H[1], C = H[2], D = H[3];
    for (int I = 0; I < 64; ++I) {
      uint32_t F;
      int G;
      if (I < 16) F = (B & C) | (~B & D), G = I;
      else if (I < 32) F = (D & B) | (~D & C), G = (5 * I + 1) % 16;
      else if (I < 48) F = B ^ C ^ D, G = (3 * I + 5) % 16;
      else F = C ^ (B | ~D), G = (7 * I) % 16;
      const uint32_t T = D;
      D = C;
      C = B;
      const uint32_t X = A + F + K[I] + W[G];
      B = B + ((X << R[I]) | (X >> (32 - R[I])));
      A = T;
    }
    H[0] += A, H[1] += B, H[2] += C, H[3] += D;
  }
  std::string Hex;
  const char* Digits = "0123456789abcdef";
  for (uint32_t V : H)
    for (int I = 0; I < 4; ++I) {
      const uint8_t Byte = (V >> (8 * I)) & 0xFF;
      Hex += Digits[Byte >> 4];
      Hex += Digits[Byte & 15];
    }
  return Hex;
}

std::string RgbaDigest(const TBitmap& B) {
  std::string Rgba;
  Rgba.reserve(static_cast<size_t>(B.Width()) * static_cast<size_t>(B.Height()) * 4);
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) {
      const uint32_t P = B.ScanLine(Y)[X];
      Rgba += static_cast<char>((P >> 16) & 0xFF);
      Rgba += static_cast<char>((P >> 8) & 0xFF);
      Rgba += static_cast<char>(P & 0xFF);
      Rgba += static_cast<char>(0xFF);
    }
  return Md5(Rgba);
}

TEST(Md5, KnownDigests) {
  EXPECT_EQ(Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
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
      std::string N = Info.param.File;
      for (char& Ch : N)
        if (!isalnum(static_cast<unsigned char>(Ch))) Ch = '_';
      return N;
    });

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
  ASSERT_GE(Bad.size(), 20u);
  for (const auto* List : {&Bad, &Odd})
    for (const std::string& F : *List) {
      TBitmap B(3, 2);
      try {
        B.LoadFromFile(F);
        EXPECT_LE(static_cast<int64_t>(B.Width()) * B.Height(), 1 << 20) << F;
      } catch (const EInvalidGraphic&) {
        ++Rejected;
        EXPECT_EQ(B.Width(), 3) << F;
        EXPECT_EQ(B.Height(), 2) << F;
      }
    }
  // These must be refused outright.
  for (const char* F : {"badbitcount.bmp", "badheadersize.bmp", "badpalettesize.bmp", "badwidth.bmp",
                        "reallybig.bmp", "shortfile.bmp", "rgb16-880.bmp", "rletopdown.bmp", "ba-bm.bmp"}) {
    TBitmap B;
    EXPECT_THROW(B.LoadFromFile(SuiteDir + "b/" + F), EInvalidGraphic) << F;
  }
  EXPECT_GE(Rejected, 9);
}

TEST(Bitmap, TruncatedAndMutatedFilesNeverCrash) {
  // Every prefix of a few valid files, and random byte changes to them.
  std::mt19937 Rng(12345);
  for (const char* Name : {"g/pal4rle.bmp", "g/pal8rle.bmp", "g/rgb16-565.bmp", "g/pal8v5.bmp", "g/pal1.bmp"}) {
    const std::string Data = ReadFileToString(SuiteDir + Name);
    for (size_t Len = 0; Len < Data.size(); Len += (Len < 200 ? 1 : 97)) {
      try {
        DecodeBmp(reinterpret_cast<const uint8_t*>(Data.data()), Len);
      } catch (const EInvalidGraphic&) {
      }
    }
    for (int Round = 0; Round < 300; ++Round) {
      std::string M = Data;
      for (int K = 0; K < 4; ++K) M[Rng() % std::min<size_t>(M.size(), Round % 2 ? M.size() : 160)] = static_cast<char>(Rng());
      try {
        TDecodedBmp D = DecodeBmp(reinterpret_cast<const uint8_t*>(M.data()), M.size());
        EXPECT_EQ(D.Pixels.size(), static_cast<size_t>(D.Width) * static_cast<size_t>(D.Height));
      } catch (const EInvalidGraphic&) {
      }
    }
  }
}

TEST(Bitmap, SavedBmpReadsBackPixelExact) {
  for (auto [W, H] : {std::pair{1, 1}, {3, 2}, {127, 64}, {4, 5}}) {
    TBitmap B(W, H);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) B.ScanLine(Y)[X] = static_cast<uint32_t>((X * 37 + Y * 101) * 2654435761u) & 0xFFFFFF;
    TMemoryStream S;
    B.SaveToStream(S);
    EXPECT_EQ(S.Size(), 54 + ((W * 3 + 3) / 4 * 4) * H);
    S.SetPosition(0);
    TBitmap C;
    C.LoadFromStream(S);
    ASSERT_EQ(C.Width(), W);
    ASSERT_EQ(C.Height(), H);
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
  EXPECT_EQ(C.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_THROW(C.LoadFromFile(Path + ".missing"), EFOpenError);
}

} // namespace
} // namespace sumtrace
