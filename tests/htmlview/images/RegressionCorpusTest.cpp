// Inputs that once made a decoder fail (found by the fuzz targets or by hand) are
// kept in tests/data/image-regressions/<decoder>/ and run here on every build: each
// must decode to a whole picture or be refused with EImageError.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/images/ImageTestUtil.h"

namespace sumtrace::test {
namespace {

void Exercise(const TImageHandle& H) {
  ASSERT_TRUE(H.Valid());
  EXPECT_EQ(H.Picture()->PixelCount(), static_cast<size_t>(H.Width()) * static_cast<size_t>(H.Height()));
  if (H.Gif) {
    H.Gif->StartAnimation(0);
    TRect Changed;
    for (int I = 0; I < 2 * H.Gif->FrameCount(); ++I) H.Gif->AdvanceTo(static_cast<uint32_t>(1000 * (I + 1)), Changed);
  }
  TBitmap Target(5, 5);
  H.Draw(Target.Canvas(), Rect(-2, -2, 7, 4));
}

TEST(RegressionCorpus, EveryKeptInputDecodesOrIsRefused) {
  const std::string Root = DataDir() + "image-regressions/";
  int Files = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root)) {
    if (!Entry.is_regular_file() || Entry.path().extension() == ".md") continue;
    const std::string Kind = Entry.path().parent_path().filename().string();
    std::string Data = ReadFileToString(Entry.path().string());
    // The fuzz targets put the signature in front of BMP and JPEG inputs.
    if (Kind == "bmp") Data = "BM" + Data;
    if (Kind == "jpeg") Data = "\xFF\xD8" + Data;
    ++Files;
    try {
      if (Kind == "gif") Exercise(DecodeGifImage(Bytes(Data), Data.size()));
      else if (Kind == "png") Exercise(DecodeGeneralImage(Bytes(Data), Data.size()));
      else Exercise(DecodeGeneralImage(Bytes(Data), Data.size(), true));
    } catch (const EImageError&) {
    }
  }
  EXPECT_GT(Files, 0);
}

} // namespace
} // namespace sumtrace::test
