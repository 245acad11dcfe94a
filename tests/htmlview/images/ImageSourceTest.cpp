// Where images come from and how long they stay: the cache with its counts and its
// limit, the order of the sources, and the kind taken from the content or the name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/images/ImageTestUtil.h"
#include "tests/support/ImageWriters.h"

namespace sumtrace::test {
namespace {

TImageHandle Picture(int W, int H) {
  TImageHandle Handle;
  Handle.Bitmap = std::make_shared<const TAlphaImage>(W, H, OpaqueAlpha);
  return Handle;
}

TEST(ImageCache, AnImageUnusedForMoreLoadsThanTheLimitIsDropped) {
  TStringBitmapList Cache(5);
  Cache.Add("pic.png", Picture(1, 1));       // used by the first document
  Cache.Release("pic.png");                  // which is cleared
  for (int Load = 1; Load <= 5; ++Load) {
    Cache.BumpAndCheck();
    ASSERT_NE(Cache.Find("PIC.PNG"), nullptr) << "load " << Load;
    EXPECT_EQ(Cache.Find("pic.png")->AccessCount(), Load);
  }
  Cache.BumpAndCheck();                      // the sixth load without it
  EXPECT_EQ(Cache.Find("pic.png"), nullptr);
}

TEST(ImageCache, UsesResetTheAgeAndImagesInUseStay) {
  TStringBitmapList Cache(1);
  Cache.Add(" Shared.GIF ", Picture(1, 1));
  for (int Load = 0; Load < 4; ++Load) Cache.BumpAndCheck();
  ASSERT_NE(Cache.Find("shared.gif"), nullptr);   // still in use
  EXPECT_EQ(Cache.Find("shared.gif")->UsageCount(), 1);
  EXPECT_TRUE(Cache.Use("SHARED.gif").Valid());
  EXPECT_EQ(Cache.Find("shared.gif")->UsageCount(), 2);
  EXPECT_EQ(Cache.Find("shared.gif")->AccessCount(), 0);
  Cache.Release("shared.gif");
  Cache.Release("shared.gif");
  Cache.Release("shared.gif");   // never below 0
  EXPECT_EQ(Cache.Find("shared.gif")->UsageCount(), 0);
  Cache.BumpAndCheck();
  EXPECT_NE(Cache.Find("shared.gif"), nullptr);
  // Lowering the limit frees what is now past it at once.
  Cache.SetMaxCount(0);
  EXPECT_EQ(Cache.Count(), 0);
  EXPECT_FALSE(Cache.Use("shared.gif").Valid());
  Cache.SetMaxCount(50);
  EXPECT_EQ(Cache.MaxCount(), 20);
  Cache.SetMaxCount(-3);
  EXPECT_EQ(Cache.MaxCount(), 0);
}

// A folder of image files for one test.
class ImageSourceFiles : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() /
          ("sumtrace-images-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Write(const std::string& Name, const std::string& Data) {
    const std::string Path = (Dir / Name).string();
    std::ofstream(Path, std::ios::binary) << Data;
    return Path;
  }
  std::filesystem::path Dir;
};

std::string SmallPng() {
  return EncodePng({2, 2, 2, false, {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3}});
}

std::string SmallGif() {
  TGifFrameSpec F;
  F.Width = F.Height = 2;
  F.Indices = {0, 1, 1, 0};
  return EncodeGif({2, 2, {0xFF0000, 0x00FF00}, -1, {F}});
}

TEST_F(ImageSourceFiles, TheKindComesFromTheContentExceptThatGifNeedsItsName) {
  TStringBitmapList Cache;
  TImageSource Source(&Cache);
  const TImageRequests None;
  // PNG data under another extension is a PNG.
  const TImageHandle Png = Source.GetImage(Write("picture.bmp", SmallPng()), false, None);
  ASSERT_TRUE(Png.Valid());
  EXPECT_EQ(Png.Width(), 2);
  EXPECT_FALSE(Png.Gif);
  // GIF data read from a file whose name does not end in ".gif" is not shown ...
  EXPECT_FALSE(Source.GetImage(Write("anim.img", SmallGif()), false, None).Valid());
  // ... with ".GIF" (any case) it is.
  const TImageHandle Gif = Source.GetImage(Write("anim.GIF", SmallGif()), false, None);
  ASSERT_TRUE(Gif.Valid());
  EXPECT_TRUE(Gif.Gif);
  // A missing or damaged file gives no image and is not cached.
  EXPECT_FALSE(Source.GetImage((Dir / "missing.png").string(), false, None).Valid());
  EXPECT_FALSE(Source.GetImage(Write("bad.png", SmallPng().substr(0, 40)), false, None).Valid());
  EXPECT_EQ(Cache.Count(), 2);
}

TEST_F(ImageSourceFiles, SourcesAreAskedInTheirOrder) {
  TStringBitmapList Cache;
  TImageSource Source(&Cache);
  TMemoryStream Waiting, GifStream;
  const std::string GifData = SmallGif();
  GifStream.Write(GifData.data(), static_cast<int64_t>(GifData.size()));
  const std::string File = Write("on-disk.png", SmallPng());

  // The image request: a stream (recognised by content), the waiting stream, or none.
  std::vector<std::string> Asked;
  TImageRequests Requests;
  Requests.WaitStream = &Waiting;
  Requests.OnImageRequest = [&](const std::string& Src, TMemoryStream*& Stream) {
    Asked.push_back(Src);
    if (Src == "stream") Stream = &GifStream;
    if (Src == "later") Stream = &Waiting;
  };
  const TImageHandle FromStream = Source.GetImage("stream", false, Requests);
  ASSERT_TRUE(FromStream.Valid());
  EXPECT_TRUE(FromStream.Gif);
  const TImageHandle Later = Source.GetImage("later", false, Requests);
  EXPECT_FALSE(Later.Valid());
  EXPECT_TRUE(Later.Delayed);
  EXPECT_EQ(Cache.Find("later"), nullptr);
  EXPECT_TRUE(Source.GetImage(File, false, Requests).Valid());   // no stream: the file
  // The cache comes first: the request is not asked again.
  EXPECT_TRUE(Source.GetImage("STREAM", false, Requests).Valid());
  EXPECT_EQ(Asked, (std::vector<std::string>{"stream", "later", File}));
  EXPECT_EQ(Cache.Find("stream")->UsageCount(), 2);

  // The bitmap request comes before the image request; a colour makes a mask.
  TBitmap Given(3, 2);
  Given.Canvas()->Brush()->SetColor(clRed);
  Given.Canvas()->FillRect(Rect(0, 0, 3, 2));
  Given.Canvas()->SetPixels(1, 0, clBlue);
  Requests.OnBitmapRequest = [&](const std::string&, TBitmap*& Bitmap, TColor& Color) {
    Bitmap = &Given;
    Color = clBlue;
  };
  const TImageHandle Masked = Source.GetImage("given", false, Requests);
  ASSERT_TRUE(Masked.Valid());
  EXPECT_EQ(Masked.Transparency, trGif);
  EXPECT_EQ(Masked.Picture()->ScanLine(0)[1] >> 24, 0u);
  EXPECT_EQ(Masked.Picture()->ScanLine(0)[0], OpaqueAlpha | 0xFF0000);
  EXPECT_EQ(Asked.size(), 3u);
  // Without a colour, TRANSP makes the lower-left colour transparent.
  Requests.OnBitmapRequest = [&](const std::string&, TBitmap*& Bitmap, TColor&) { Bitmap = &Given; };
  const TImageHandle Corner = Source.GetImage("corner", true, Requests);
  EXPECT_EQ(Corner.Transparency, trLowerLeft);
  EXPECT_EQ(Corner.Picture()->ScanLine(0)[0] >> 24, 0u);
  EXPECT_EQ(Corner.Picture()->ScanLine(0)[1], OpaqueAlpha | 0x0000FF);
}

TEST(ImageKind, TheFirstBytesDecide) {
  auto Kind = [](std::string Head) {
    Head.resize(20, '\0');
    return DetectImageKind(Bytes(Head), Head.size());
  };
  EXPECT_EQ(Kind("GIF89a"), ikGIF89a);
  EXPECT_EQ(Kind("GIF87a"), ikGIF87a);
  EXPECT_EQ(Kind("GIF8xa"), ikGIF87a);
  EXPECT_EQ(Kind("BM"), ikBMP);
  EXPECT_EQ(Kind("\x89PNG"), ikPNG);
  EXPECT_EQ(Kind("\xFF\xD8\xFF"), ikJPEG);
  EXPECT_EQ(Kind("<html>"), ikNone);
  const std::string Short = "\x89PNG\r\n\x1a\n0123456789a";   // 19 bytes
  EXPECT_EQ(DetectImageKind(Bytes(Short), Short.size()), ikNone);
  EXPECT_THROW(DecodeGeneralImage(Bytes(Short), Short.size()), EImageError);
  // The general decoder leaves GIF data to the GIF decoder.
  const std::string Gif = SmallGif();
  EXPECT_THROW(DecodeGeneralImage(Bytes(Gif), Gif.size()), EImageError);
  EXPECT_TRUE(DecodeImageByContent(Bytes(Gif), Gif.size()).Gif);
}

TEST(JpegDecoder, DecodesAndCatchesEveryLibraryError) {
  std::vector<uint32_t> Pixels(48 * 32);
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 48; ++X) Pixels[static_cast<size_t>(Y * 48 + X)] = static_cast<uint32_t>((X * 5) << 16 | (Y * 8) << 8 | 128);
  const std::string File = EncodeJpeg(Pixels, 48, 32, 95);
  const TAlphaImage Image = DecodeJpeg(Bytes(File), File.size());
  ASSERT_EQ(Image.Width(), 48);
  ASSERT_EQ(Image.Height(), 32);
  int Worst = 0;
  for (size_t I = 0; I < Pixels.size(); ++I) {
    EXPECT_EQ(Image.Bits()[I] >> 24, 0xFFu);
    for (int Shift : {0, 8, 16})
      Worst = std::max(Worst, std::abs(static_cast<int>((Image.Bits()[I] >> Shift) & 0xFF) - static_cast<int>((Pixels[I] >> Shift) & 0xFF)));
  }
  EXPECT_LE(Worst, 12);
  // Damage of every kind comes back as EImageError (the process goes on).
  EXPECT_THROW(DecodeJpeg(Bytes(File), 100), EImageError);
  std::string Garbage = File.substr(0, 2) + std::string(200, '\x55');
  EXPECT_THROW(DecodeJpeg(Bytes(Garbage), Garbage.size()), EImageError);
  // A header promising 60000 x 1000 pixels in a short file is refused before decoding.
  std::string Big = File;
  const size_t Sof = Big.find("\xFF\xC0");
  ASSERT_NE(Sof, std::string::npos);
  Big[Sof + 5] = static_cast<char>(1000 >> 8), Big[Sof + 6] = static_cast<char>(1000 & 0xFF);
  Big[Sof + 7] = static_cast<char>(60000 >> 8), Big[Sof + 8] = static_cast<char>(60000 & 0xFF);
  EXPECT_THROW(DecodeJpeg(Bytes(Big), Big.size()), EImageError);
  // A file cut short shows what was decoded.
  const TAlphaImage Part = DecodeJpeg(Bytes(File), File.size() * 2 / 3);
  EXPECT_EQ(Part.Width(), 48);
}

} // namespace
} // namespace sumtrace::test
