// The GIF decoder and its animation: frame limits, disposal, delays at the timer's
// pace, loop counts, independent copies, and hostile sizes and damaged data.

#include <gtest/gtest.h>

#include "tests/htmlview/images/ImageTestUtil.h"
#include "tests/support/ImageWriters.h"

namespace sumtrace::test {
namespace {

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

TGifFrameSpec Solid(int L, int T, int W, int H, uint8_t Index, int Disposal = 1, int DelayCs = 10) {
  TGifFrameSpec F;
  F.Left = L, F.Top = T, F.Width = W, F.Height = H;
  F.Indices.assign(static_cast<size_t>(W) * static_cast<size_t>(H), Index);
  F.Disposal = Disposal;
  F.DelayCs = DelayCs;
  return F;
}

TGIFImage Load(const std::string& File) {
  TGIFImage Gif;
  Gif.LoadFromData(Bytes(File), File.size());
  return Gif;
}

uint32_t Px(const TGIFImage& Gif, int X, int Y) { return Gif.Bitmap().ScanLine(Y)[X]; }

TEST(GifImage, AFileOf300FramesKeepsTheFirst256) {
  TGifSpec Spec{2, 2, {Red, Green, Blue, White}, 0, {}};
  for (int I = 0; I < 300; ++I) Spec.Frames.push_back(Solid(0, 0, 2, 2, static_cast<uint8_t>(I % 4), 1, 0));
  const TGIFImage Gif = Load(EncodeGif(Spec));
  EXPECT_EQ(Gif.FrameCount(), 256);
  EXPECT_EQ(Gif.Frame(256).Pixels[0], 255 % 4);
  EXPECT_TRUE(Gif.IsAnimated());
}

TEST(GifImage, DisposalMethodsUndoAFrameAsTheySay) {
  // A 4x1 picture: frame 1 fills it red; frame 2 puts green at x=1 with the
  // disposal under test; frame 3 puts blue at x=3.
  const struct {
    int Code;
    uint32_t AfterThird;   // x = 1 after frame 3
  } Cases[] = {{0, OpaqueAlpha | Green}, {1, OpaqueAlpha | Green}, {2, 0}, {3, OpaqueAlpha | Red}, {5, 0}};
  for (const auto& C : Cases) {
    TGifSpec Spec{4, 1, {Red, Green, Blue, White}, -1, {}};
    Spec.Frames = {Solid(0, 0, 4, 1, 0), Solid(1, 0, 1, 1, 1, C.Code), Solid(3, 0, 1, 1, 2)};
    TGIFImage Gif = Load(EncodeGif(Spec));
    EXPECT_EQ(Gif.Frame(2).Disposal, C.Code == 0 ? dmNone : C.Code == 1 ? dmLeave : C.Code == 3 ? dmRestorePrevious : dmRestoreBackground);
    EXPECT_EQ(Px(Gif, 1, 0), OpaqueAlpha | Red);
    EXPECT_EQ(Gif.NextFrame(), Rect(1, 0, 2, 1));
    EXPECT_EQ(Px(Gif, 1, 0), OpaqueAlpha | Green) << C.Code;
    const TRect Changed = Gif.NextFrame();
    EXPECT_EQ(Px(Gif, 1, 0), C.AfterThird) << C.Code;
    EXPECT_EQ(Px(Gif, 3, 0), OpaqueAlpha | Blue) << C.Code;
    // The changed area covers the undone frame only where undoing changed it.
    EXPECT_EQ(Changed, (C.Code >= 2 ? Rect(1, 0, 4, 1) : Rect(3, 0, 4, 1))) << C.Code;
    // Going to a frame composes afresh.
    Gif.SetCurrentFrame(2);
    EXPECT_EQ(Gif.CurrentFrame(), 2);
    EXPECT_EQ(Px(Gif, 1, 0), OpaqueAlpha | Green);
    EXPECT_EQ(Px(Gif, 3, 0), OpaqueAlpha | Red);
  }
}

TEST(GifImage, TransparentFramesLeaveWhatIsBelowAndTheCanvasStartsClear) {
  TGifSpec Spec{3, 2, {Red, Green, Blue, White}, -1, {}};
  TGifFrameSpec First = Solid(0, 0, 2, 1, 1);
  TGifFrameSpec Second = Solid(0, 0, 3, 1, 2);
  Second.Indices = {3, 2, 3};
  Second.TransparentIndex = 3;
  Spec.Frames = {First, Second};
  TGIFImage Gif = Load(EncodeGif(Spec));
  EXPECT_TRUE(Gif.IsTransparent());
  EXPECT_EQ(Px(Gif, 2, 0), 0u);   // never drawn
  EXPECT_EQ(Px(Gif, 0, 1), 0u);
  Gif.NextFrame();
  EXPECT_EQ(Px(Gif, 0, 0), OpaqueAlpha | Green);   // seen through the transparent index
  EXPECT_EQ(Px(Gif, 1, 0), OpaqueAlpha | Blue);
  EXPECT_EQ(Px(Gif, 2, 0), 0u);
}

TEST(GifImage, DelaysRunAtTheTimersPaceAndLoopsEndTheAnimation) {
  // Two frames; delays of 0 and 100 ms; the document's timer ticks every 50 ms.
  const struct {
    int DelayCs;
    int Speed;
    int LoopCount;            // -1: no NETSCAPE2.0 extension
    std::vector<int> Frames;  // the frame shown after each of 8 ticks
  } Cases[] = {
      {0, 100, 0, {2, 1, 2, 1, 2, 1, 2, 1}},    // delay 0: a new frame at every tick, for ever
      {10, 100, 0, {1, 2, 2, 1, 1, 2, 2, 1}},   // 100 ms: every second tick
      {10, 200, 0, {2, 1, 2, 1, 2, 1, 2, 1}},   // twice the speed
      {0, 100, -1, {2, 2, 2, 2, 2, 2, 2, 2}},   // no loop count: once through, then still
      {0, 100, 2, {2, 1, 2, 2, 2, 2, 2, 2}},    // two loops
  };
  for (const auto& C : Cases) {
    TGifSpec Spec{1, 1, {Red, Green}, C.LoopCount, {Solid(0, 0, 1, 1, 0, 1, C.DelayCs), Solid(0, 0, 1, 1, 1, 1, C.DelayCs)}};
    TGIFImage Gif = Load(EncodeGif(Spec));
    EXPECT_EQ(Gif.LoopCount(), C.LoopCount < 0 ? 1 : C.LoopCount);
    Gif.SetAnimationSpeed(C.Speed);
    uint32_t Now = 0xFFFFFF38u;   // the millisecond clock wraps after four ticks
    Gif.StartAnimation(Now);
    EXPECT_EQ(Gif.LoopsDone(), 1);
    std::vector<int> Shown;
    for (int Tick = 0; Tick < 8; ++Tick) {
      Now += 50;
      TRect Changed;
      const bool Moved = Gif.AdvanceTo(Now, Changed);
      EXPECT_EQ(Moved, !Changed.IsEmpty());
      Shown.push_back(Gif.CurrentFrame());
    }
    EXPECT_EQ(Shown, C.Frames) << "delay " << C.DelayCs << " speed " << C.Speed << " loops " << C.LoopCount;
  }
}

TEST(GifImage, CopiesAnimateIndependently) {
  TGifSpec Spec{1, 1, {Red, Green}, 0, {Solid(0, 0, 1, 1, 0, 1, 0), Solid(0, 0, 1, 1, 1, 1, 0)}};
  TGIFImage Gif = Load(EncodeGif(Spec));
  std::unique_ptr<TGIFImage> Copy = Gif.Clone();
  Copy->StartAnimation(0);
  TRect Changed;
  EXPECT_TRUE(Copy->AdvanceTo(50, Changed));
  EXPECT_EQ(Copy->CurrentFrame(), 2);
  EXPECT_EQ(Copy->Bitmap().ScanLine(0)[0], OpaqueAlpha | Green);
  EXPECT_EQ(Gif.CurrentFrame(), 1);
  EXPECT_EQ(Px(Gif, 0, 0), OpaqueAlpha | Red);
  EXPECT_FALSE(Gif.AdvanceTo(50, Changed));   // never started
  // The same through the handles image objects keep.
  const std::string File = EncodeGif(Spec);
  const TImageHandle Shared = DecodeGifImage(Bytes(File), File.size());
  const TImageHandle Own = Shared.OwnCopy();
  EXPECT_NE(Own.Gif, Shared.Gif);
  Own.Gif->NextFrame();
  EXPECT_EQ(Shared.Gif->CurrentFrame(), 1);
  // A still picture does not animate.
  TGifSpec Still{1, 1, {Red, Green}, 0, {Solid(0, 0, 1, 1, 0)}};
  TGIFImage One = Load(EncodeGif(Still));
  One.StartAnimation(0);
  EXPECT_FALSE(One.Animate());
}

TEST(GifImage, InterlacedFramesGiveTheSamePicture) {
  for (int H : {1, 2, 3, 5, 8, 9, 17}) {
    TGifSpec Spec{3, H, {Red, Green, Blue, White}, -1, {Solid(0, 0, 3, H, 0)}};
    for (size_t I = 0; I < Spec.Frames[0].Indices.size(); ++I) Spec.Frames[0].Indices[I] = static_cast<uint8_t>(I * 7 % 4);
    const std::string Plain = Digest(Load(EncodeGif(Spec)).Bitmap());
    Spec.Frames[0].Interlaced = true;
    EXPECT_EQ(Digest(Load(EncodeGif(Spec)).Bitmap()), Plain) << H;
  }
}

TEST(GifImage, ThePictureGrowsToTheFramesAndCommentsGoWithTheNextFrame) {
  TGifSpec Spec{2, 2, {Red, Green}, -1, {Solid(0, 0, 1, 1, 0), Solid(3, 4, 2, 1, 1)}};
  std::string File = EncodeGif(Spec);
  // A comment extension right before the second frame's graphic control.
  const size_t Second = File.find("\x21\xF9", File.find("\x21\xF9") + 1);
  File.insert(Second, std::string("\x21\xFE\x05hello\x04 you\x00", 14));
  const TGIFImage Gif = Load(File);
  EXPECT_EQ(Gif.Width(), 5);
  EXPECT_EQ(Gif.Height(), 5);
  EXPECT_EQ(Gif.LogicalWidth(), 2);
  EXPECT_EQ(Gif.Frame(1).Comment, "");
  EXPECT_EQ(Gif.Frame(2).Comment, "hello you");
}

TEST(GifImage, DamagedAndHostileFilesAreRefusedOrCut) {
  TGifSpec Spec{4, 4, {Red, Green, Blue, White}, -1, {Solid(0, 0, 4, 4, 1), Solid(0, 0, 4, 4, 2)}};
  const std::string Good = EncodeGif(Spec);
  EXPECT_EQ(Load(Good).FrameCount(), 2);

  // An invalid code (a string code before any entry exists) right after the clear
  // code, in the first frame: refused; in the second: the first frame is kept.
  auto Damage = [&](int Frame) {
    std::string F = Good;
    size_t At = 0;
    for (int I = 0; I <= Frame; ++I) At = F.find(',', At + 1);
    // Image descriptor (10 bytes), minimum code size, block length, then codes.
    F[At + 12] = static_cast<char>(0x3C);   // clear (4) then code 7 with 3-bit codes
    F[At + 13] = static_cast<char>(0xFF);
    return F;
  };
  EXPECT_THROW(Load(Damage(0)), EImageError);
  EXPECT_EQ(Load(Damage(1)).FrameCount(), 1);

  // A file cut inside the second frame keeps what was decoded.
  const std::string Cut = Good.substr(0, Good.size() - 4);
  EXPECT_EQ(Load(Cut).FrameCount(), 2);

  // Sizes: a 65535 x 65535 screen; 8000 x 8000 promised by a file of 40 bytes; a
  // frame far outside a small screen.
  TGifSpec Huge{65535, 65535, {Red, Green}, -1, {Solid(0, 0, 1, 1, 0)}};
  EXPECT_THROW(Load(EncodeGif(Huge)), EImageError);
  TGifSpec Promise{8000, 8000, {Red, Green}, -1, {Solid(0, 0, 1, 1, 0)}};
  EXPECT_THROW(Load(EncodeGif(Promise)), EImageError);
  TGifSpec Far{2, 2, {Red, Green}, -1, {Solid(60000, 60000, 1, 1, 0)}};
  EXPECT_THROW(Load(EncodeGif(Far)), EImageError);
  // No frame, no GIF signature.
  EXPECT_THROW(Load(std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)), EImageError);
  EXPECT_THROW(Load(std::string("PNG89a\x01\x00\x01\x00\x00\x00\x00;", 14)), EImageError);
}

} // namespace
} // namespace sumtrace::test
