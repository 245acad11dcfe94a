// The PNG chunk decoder: its messages for damaged files, the chunk order it insists
// on, transparency with a full alpha channel, Adam7 against plain rows for every
// colour type, and hostile sizes refused before anything is allocated.

#include <gtest/gtest.h>

#include <random>

#include <zlib.h>

#include "tests/htmlview/images/ImageTestUtil.h"
#include "tests/support/ImageWriters.h"

namespace sumtrace::test {
namespace {

// PNG stores lengths, widths and heights as big-endian 32-bit numbers. For example, 2 becomes the
// bytes 00 00 00 02.
std::string Be32(uint32_t V) {
  return {static_cast<char>(V >> 24), static_cast<char>(V >> 16), static_cast<char>(V >> 8), static_cast<char>(V)};
}

// The IHDR data is 13 bytes in this order: width, height, depth, colour type, compression method
// 0, filter method, interlace method. Filter is written before interlace even though the
// parameters take them the other way round.
std::string Ihdr(uint32_t W, uint32_t H, int Depth, int ColorType, int Interlace = 0, int Filter = 0) {
  return PngChunk("IHDR", Be32(W) + Be32(H) + std::string{static_cast<char>(Depth), static_cast<char>(ColorType), 0,
                                                            static_cast<char>(Filter), static_cast<char>(Interlace)});
}

const std::string Signature("\x89PNG\r\n\x1a\n", 8);

// Deflated image data of raw (filter byte + samples) rows.
std::string Idat(const std::string& Raw) {
  // compressBound gives the worst-case deflated size, and compress2 shrinks Len to the bytes it
  // actually wrote.
  uLongf Len = compressBound(static_cast<uLong>(Raw.size()));
  std::string Out(Len, '\0');
  compress2(reinterpret_cast<Bytef*>(Out.data()), &Len, reinterpret_cast<const Bytef*>(Raw.data()),
            static_cast<uLong>(Raw.size()), 6);
  Out.resize(Len);
  return PngChunk("IDAT", Out);
}

// Returns the decoder's message, or "accepted" when the data loads without an EImageError.
std::string LoadError(const std::string& File) {
  TPNGImage Png;
  try {
    Png.LoadFromData(Bytes(File), File.size());
  } catch (const EImageError& E) {
    return E.Message();
  }
  return "accepted";
}

TEST(PngDecoder, DamagedFilesGiveTheirMessages) {
  // A 2x1 8-bit RGB image whose rows are fine, to build the cases from.
  const std::string Rows = std::string("\0\x10\x20\x30\x40\x50\x60", 7);
  const std::string End = PngChunk("IEND", "");
  std::string BadCrc = Signature + Ihdr(2, 1, 8, 2) + Idat(Rows) + End;
  // The last 12 bytes are IEND, and the 4 before them are the IDAT CRC. Offset size-20 is
  // therefore in the last four bytes of the deflated data, so one flipped bit breaks the CRC.
  BadCrc[BadCrc.size() - 20] ^= 1;   // inside the image data
  // The header promises two rows, but the data holds only one.
  std::string Cut = Signature + Ihdr(2, 2, 8, 2) + Idat(Rows) + End;   // one row of two
  const struct {
    const char* Case;
    std::string File;
    const char* Message;
  } Cases[] = {
      {"text before the header", Signature + PngChunk("tEXt", std::string("a\0b", 3)) + Ihdr(2, 1, 8, 2) + Idat(Rows) + End,
       png_messages::HeaderNotFirst},
      {"unknown critical chunk", Signature + Ihdr(2, 1, 8, 2) + PngChunk("ABCD", "x") + Idat(Rows) + End,
       png_messages::UnknownCriticalChunk},
      {"palette image without palette", Signature + Ihdr(2, 1, 8, 3) + Idat(std::string("\0\0\0", 3)) + End,
       png_messages::PaletteMissing},
      {"palette in a grey image", Signature + Ihdr(2, 1, 8, 0) + PngChunk("PLTE", "abc") + Idat(std::string("\0\0\0", 3)) + End,
       png_messages::InvalidPalette},
      {"palette of four bytes", Signature + Ihdr(2, 1, 8, 3) + PngChunk("PLTE", "abcd") + Idat(std::string("\0\0\0", 3)) + End,
       png_messages::InvalidPalette},
      {"row filter 5", Signature + Ihdr(2, 1, 8, 2) + Idat("\x05" + Rows.substr(1)) + End, png_messages::UnknownFilter},
      {"filter method 1", Signature + Ihdr(2, 1, 8, 2, 0, 1) + Idat(Rows) + End, png_messages::UnknownFilter},
      {"interlace method 2", Signature + Ihdr(2, 1, 8, 2, 2) + Idat(Rows) + End, png_messages::UnknownInterlace},
      {"colour type 5", Signature + Ihdr(2, 1, 8, 5) + Idat(Rows) + End, png_messages::UnknownColorType},
      {"no image data", Signature + Ihdr(2, 1, 8, 2) + End, png_messages::NoImageData},
      {"wrong CRC", BadCrc, png_messages::CorruptedData},
      {"too little image data", Cut, png_messages::CorruptedData},
      {"no signature", Ihdr(2, 1, 8, 2) + Idat(Rows) + End, png_messages::CorruptedData},
      {"empty", "", png_messages::CorruptedData},
      {"width 0", Signature + Ihdr(0, 1, 8, 2) + Idat(Rows) + End, png_messages::CorruptedData},
      {"image data in two runs", Signature + Ihdr(2, 1, 8, 2) + Idat(Rows) + PngChunk("tEXt", "a") + Idat("") + End,
       png_messages::CorruptedData},
  };
  // Each case differs from the good file in one point, so its message shows which check the
  // decoder hit first.
  for (const auto& C : Cases) EXPECT_EQ(LoadError(C.File), C.Message) << C.Case;
  // The same image, undamaged, loads.
  EXPECT_EQ(LoadError(Signature + Ihdr(2, 1, 8, 2) + Idat(Rows) + End), "accepted");
}

TEST(PngDecoder, SizesTheDataCannotHoldAreRefusedBeforeAllocating) {
  const std::string Rows = std::string("\0\x10\x20\x30", 4);
  const std::string End = PngChunk("IEND", "");
  // 30000 x 2000 RGB asks for 180 MB of rows from a few bytes of data.
  EXPECT_EQ(LoadError(Signature + Ihdr(30000, 2000, 8, 2) + Idat(Rows) + End), png_messages::CorruptedData);
  // Past 64 megapixels, whatever the data.
  EXPECT_EQ(LoadError(Signature + Ihdr(70000, 1000, 8, 0) + Idat(Rows) + End), "the picture is larger than 64 megapixels");
  // Maximum width and height with 16-bit RGBA get the same size message, so the limit is checked
  // on the pixel count.
  EXPECT_EQ(LoadError(Signature + Ihdr(0x7FFFFFFF, 0x7FFFFFFF, 16, 6) + Idat(Rows) + End),
            "the picture is larger than 64 megapixels");
}

TEST(PngDecoder, ChunkListAndTransparencyQueriesRaiseTheirMessages) {
  // A 3x1 RGB image whose tRNS chunk holds a 16-bit colour key of (1, 2, 3).
  TPngSpec Spec{3, 1, 2, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  Spec.TransparencyBytes = {0, 1, 0, 2, 0, 3};
  const std::string File = EncodePng(Spec);
  TPNGImage Png;
  Png.LoadFromData(Bytes(File), File.size());
  try {
    // Count() is one past the last index.
    Png.Chunks().Item(Png.Chunks().Count());
    ADD_FAILURE();
  } catch (const EPNGImageException& E) {
    EXPECT_EQ(E.Message(), png_messages::ChunkClassIndex);
  }
  try {
    // The encoder writes no tIME chunk.
    Png.Chunks().Find("tIME");
    ADD_FAILURE();
  } catch (const EPNGImageException& E) {
    EXPECT_EQ(E.Message(), png_messages::ChunkNotInList);
  }
  const auto* Trns = dynamic_cast<const TChunkTRNS*>(Png.Chunks().Find("tRNS"));
  ASSERT_NE(Trns, nullptr);
  try {
    // This tRNS belongs to an RGB image, so it has no palette alphas to give.
    Trns->PaletteAlphas();
    ADD_FAILURE();
  } catch (const EPNGImageException& E) {
    EXPECT_EQ(E.Message(), png_messages::TransparencyNotPalette);
  }
  EXPECT_EQ(PngFormatDescription, std::string("Portable Network Graphics"));
}

TEST(PngDecoder, TransparencyBecomesAlpha) {
  // RGB with a colour key: only the matching pixel is clear.
  TPngSpec Rgb{3, 1, 2, false, {1, 2, 3, 4, 5, 6, 1, 2, 4}};
  // The key (1, 2, 3) matches only the first pixel; the third, (1, 2, 4), differs in blue. The
  // cleared pixel keeps its colour bits, 0x00010203.
  Rgb.TransparencyBytes = {0, 1, 0, 2, 0, 3};
  // Palette with alphas for the first two entries of three.
  TPngSpec Pal{3, 1, 3, false, {0, 1, 2}};
  Pal.Palette = {0x112233, 0x445566, 0x778899};
  // Entry 0 gets alpha 0 and entry 1 gets 128 (0x80). Entry 2 has no tRNS byte, so it stays opaque
  // (0xFF).
  Pal.TransparencyBytes = {0, 128};
  // Grey and alpha, RGBA: their own alpha.
  TPngSpec GreyAlpha{2, 1, 4, false, {10, 0, 20, 200}};
  // An alpha sample of 77 is 0x4D in the top byte.
  TPngSpec Rgba{1, 1, 6, false, {1, 2, 3, 77}};
  const struct {
    const char* Case;
    TPngSpec Spec;
    std::vector<uint32_t> Pixels;
  } Cases[] = {
      {"RGB key", Rgb, {0x00010203, 0xFF040506, 0xFF010204}},
      {"palette alphas", Pal, {0x00112233, 0x80445566, 0xFF778899}},
      {"grey and alpha", GreyAlpha, {0x000A0A0A, 0xC8141414}},
      {"RGBA", Rgba, {0x4D010203}},
  };
  for (const auto& C : Cases) {
    const std::string File = EncodePng(C.Spec);
    TPNGImage Png;
    Png.LoadFromData(Bytes(File), File.size());
    EXPECT_TRUE(Png.Transparent()) << C.Case;
    EXPECT_EQ(std::vector<uint32_t>(Png.Image().Bits(), Png.Image().Bits() + Png.Image().PixelCount()), C.Pixels) << C.Case;
  }
}

TEST(PngDecoder, InterlacedAndPlainFilesOfEveryColourTypeGiveTheSamePixels) {
  std::mt19937 Rng(7);
  for (int Type : {0, 2, 3, 4, 6})
    for (auto [W, H] : {std::pair{1, 1}, std::pair{3, 9}, std::pair{37, 21}, std::pair{64, 5}}) {
      // Samples per pixel: RGB has 3, grey with alpha 2, RGBA 4, and grey or palette 1.
      const int Channels = Type == 2 ? 3 : Type == 4 ? 2 : Type == 6 ? 4 : 1;
      TPngSpec Spec{W, H, Type, false, {}};
      for (int I = 0; I < W * H * Channels; ++I)
        Spec.Samples.push_back(static_cast<uint8_t>(Type == 3 ? Rng() % 5 : (I % 7 == 0 ? Rng() : I * 3)));
      if (Type == 3) Spec.Palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
      // The pixels the samples stand for.
      std::vector<uint32_t> Expected;
      for (int I = 0; I < W * H; ++I) {
        const uint8_t* S = Spec.Samples.data() + static_cast<size_t>(I) * static_cast<size_t>(Channels);
        switch (Type) {
          // Multiplying by 0x010101 copies the grey byte into red, green and blue. For example, 10
          // becomes 0x0A0A0A.
          case 0: Expected.push_back(0xFF000000u | S[0] * 0x010101u); break;
          case 2: Expected.push_back(0xFF000000u | (S[0] << 16) | (S[1] << 8) | S[2]); break;
          case 3: Expected.push_back(0xFF000000u | Spec.Palette[S[0]]); break;
          case 4: Expected.push_back((uint32_t{S[1]} << 24) | S[0] * 0x010101u); break;
          default: Expected.push_back((uint32_t{S[3]} << 24) | (S[0] << 16) | (S[1] << 8) | S[2]); break;
        }
      }
      // The same samples are encoded once plain and once with Adam7, and both must decode to
      // Expected.
      for (bool Interlaced : {false, true}) {
        Spec.Interlaced = Interlaced;
        const std::string File = EncodePng(Spec);
        TPNGImage Png;
        ASSERT_NO_THROW(Png.LoadFromData(Bytes(File), File.size())) << Type << " " << W << "x" << H;
        EXPECT_EQ(std::vector<uint32_t>(Png.Image().Bits(), Png.Image().Bits() + Png.Image().PixelCount()), Expected)
            << "type " << Type << " " << W << "x" << H << (Interlaced ? " Adam7" : "");
      }
    }
}

TEST(PngDecoder, TruncatedAndMutatedFilesFailCleanly) {
  std::mt19937 Rng(99);
  for (const char* Name : {"basi2c08.png", "basn3p04.png", "basi6a16.png", "f04n2c08.png", "tbrn2c08.png"}) {
    const std::string Data = ReadFileToString(DataDir() + "pngsuite/" + Name);
    // A cut file is refused, unless only what follows the image data is missing.
    const size_t DataEnd = Data.rfind("IDAT") + 4;
    // Every length up to 100 bytes is tried, then every 37th, to keep the loop short on larger
    // files.
    for (size_t Len = 0; Len < Data.size(); Len += Len < 100 ? 1 : 37) {
      TPNGImage Png;
      if (Len < DataEnd) {
        EXPECT_THROW(Png.LoadFromData(Bytes(Data), Len), EImageError) << Name << " cut at " << Len;
      } else {
        try {
          Png.LoadFromData(Bytes(Data), Len);
        } catch (const EImageError&) {
        }
      }
    }
    for (int Round = 0; Round < 200; ++Round) {
      std::string M = Data;
      // Three random bytes are overwritten, and a position may repeat. The seeded generator makes
      // each run try the same files.
      for (int K = 0; K < 3; ++K) M[Rng() % M.size()] = static_cast<char>(Rng());
      TPNGImage Png;
      try {
        Png.LoadFromData(Bytes(M), M.size());
        // Any file that still loads must give a bitmap of exactly width times height pixels.
        EXPECT_EQ(Png.Image().PixelCount(), static_cast<size_t>(Png.Width()) * static_cast<size_t>(Png.Height()));
      } catch (const EImageError&) {
      }
    }
  }
}

} // namespace
} // namespace sumtrace::test
