// Animated pictures on a page, stepped as the viewer's 50 ms timer steps them, and the
// image cache over a run of loads.

#include <set>

#include "tests/htmlview/document/ImagePages.h"

namespace sumtrace::test {
namespace {

constexpr uint64_t Tick = 50;   // the viewer's animation timer

// Frame K of the test animations: red K % 256, green K / 256 (frames past 256 differ
// from every earlier one).
uint32_t FrameColor(int K) {
  return static_cast<uint32_t>((K % 256) << 16 | (K / 256) << 8 | 0x40);
}

// Steps the page's animations with the timer: the first step starts their clocks.
class AnimatedPage : public ImagePage {
protected:
  void StartClock() {
    Now = 1000;
    EXPECT_FALSE(Doc->AdvanceAnimations(Now));
    Invalidated.clear();
  }
  bool Step() {
    Now += Tick;
    return Doc->AdvanceAnimations(Now);
  }
  uint32_t ColorOf(const TImageObj* I) {
    Repaint();
    return PixelAt(I->DrawX + I->ObjWidth / 2, I->DrawY + I->ObjHeight / 2);
  }
  uint64_t Now = 0;
};

TEST_F(AnimatedPage, AGifOf300FramesShowsItsFirst256) {
  Write("long.gif", SolidFramesGif(4, 4, 300, 0, 0, FrameColor));   // loops for ever
  Write("once.gif", SolidFramesGif(4, 4, 300, 0, -1, FrameColor));  // plays once
  TImageObj* Forever = Img("long.gif");
  TImageObj* Once = Img("once.gif");
  Paint();
  ASSERT_EQ(Forever->Image()->FrameCount(), 256);
  EXPECT_EQ(ColorOf(Forever), FrameColor(0));
  StartClock();
  std::set<uint32_t> Seen{FrameColor(0)};
  for (int I = 1; I < 300; ++I) {
    ASSERT_TRUE(Step()) << I;
    const uint32_t Shown = ColorOf(Forever);
    Seen.insert(Shown);
    EXPECT_EQ(Shown, FrameColor(I % 256)) << I;   // after the 256th, the first again
  }
  EXPECT_EQ(Seen.size(), 256u);
  EXPECT_EQ(Seen.count(FrameColor(256)), 0u);
  // Without a loop count the animation stops on its last frame.
  EXPECT_EQ(Once->Image()->CurrentFrame(), 256);
  EXPECT_EQ(ColorOf(Once), FrameColor(255));
}

TEST_F(AnimatedPage, ShortDelaysAnimateAtTheTimersPace) {
  Write("fast.gif", SolidFramesGif(4, 4, 3, 0, 0, FrameColor));    // delay 0
  Write("slow.gif", SolidFramesGif(4, 4, 3, 10, 0, FrameColor));   // 100 ms
  TImageObj* Fast = Img("fast.gif");
  TImageObj* Slow = Img("slow.gif");
  Paint();
  EXPECT_TRUE(Doc->HasAnimations());
  StartClock();
  std::vector<int> FastFrames, SlowFrames;
  for (int I = 0; I < 6; ++I) {
    Step();
    FastFrames.push_back(Fast->Image()->CurrentFrame());
    SlowFrames.push_back(Slow->Image()->CurrentFrame());
  }
  EXPECT_EQ(FastFrames, (std::vector<int>{2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(SlowFrames, (std::vector<int>{1, 2, 2, 3, 3, 1}));
  // Each change asks for a repaint of the whole picture (each frame covers it).
  ASSERT_EQ(Invalidated.size(), 9u);
  EXPECT_EQ(Invalidated[0], Bounds(Fast->DrawX, Fast->DrawY, 4, 4));
  EXPECT_EQ(Invalidated[2], Bounds(Slow->DrawX, Slow->DrawY, 4, 4));
  // A layout sends them back to their first frame; the next tick restarts the clock.
  Paint();
  EXPECT_EQ(Fast->Image()->CurrentFrame(), 1);
  EXPECT_EQ(Slow->Image()->CurrentFrame(), 1);
  EXPECT_FALSE(Step());
  EXPECT_TRUE(Step());
  EXPECT_EQ(Fast->Image()->CurrentFrame(), 2);
}

TEST_F(AnimatedPage, OnlyTheChangedPartIsInvalidatedScaledToTheBox) {
  // 8 x 4 pixels; the second frame changes a 2 x 1 piece at (4, 2).
  TGifSpec Spec;
  Spec.Width = 8;
  Spec.Height = 4;
  Spec.GlobalColors = {0xFF0000, 0x0000FF};
  Spec.LoopCount = 0;
  TGifFrameSpec Full;
  Full.Width = 8;
  Full.Height = 4;
  Full.Indices.assign(32, 0);
  TGifFrameSpec Piece;
  Piece.Left = 4;
  Piece.Top = 2;
  Piece.Width = 2;
  Piece.Height = 1;
  Piece.Indices = {1, 1};
  Spec.Frames = {Full, Piece};
  Write("piece.gif", EncodeGif(Spec));
  TImageObj* Big = Img("piece.gif", 24, 8);   // three times as wide, twice as high
  TImageAttrs A;
  A.Src = "piece.gif";
  A.Width = 10;
  A.Height = 4;
  A.Border = 2;
  TImageObj* Odd = Builder->Img(A);
  Paint();
  StartClock();
  ASSERT_TRUE(Step());
  ASSERT_EQ(Invalidated.size(), 2u);
  EXPECT_EQ(Invalidated[0], Bounds(Big->DrawX + 12, Big->DrawY + 4, 6, 2));
  // 8 -> 10 pixels across: the piece's columns 4 and 5 are drawn at 5 and 6.
  EXPECT_EQ(Invalidated[1], Bounds(Odd->DrawX + 2 + 5, Odd->DrawY + 2 + 2, 2, 1));
  Repaint();
  for (int X = 0; X < 10; ++X)
    EXPECT_EQ(PixelAt(Odd->DrawX + 2 + X, Odd->DrawY + 2 + 2), X >= 5 && X < 7 ? 0x0000FFu : 0xFF0000u) << X;
  // Back to the full first frame: all of each box.
  Invalidated.clear();
  ASSERT_TRUE(Step());
  EXPECT_EQ(Invalidated[0], Bounds(Big->DrawX, Big->DrawY, 24, 8));
  EXPECT_EQ(Invalidated[1], Bounds(Odd->DrawX + 2, Odd->DrawY + 2, 10, 4));
}

TEST_F(AnimatedPage, TwoImagesOfOneAnimatedGifAnimateApart) {
  Write("anim.gif", SolidFramesGif(4, 4, 4, 0, 0, FrameColor));
  TImageObj* First = Img("anim.gif");
  TImageObj* Second = Img("ANIM.GIF");
  Paint();
  auto* P1 = dynamic_cast<TDocImage*>(First->Image());
  auto* P2 = dynamic_cast<TDocImage*>(Second->Image());
  ASSERT_TRUE(P1 && P2);
  EXPECT_NE(P1->Handle().Gif.get(), P2->Handle().Gif.get());
  EXPECT_EQ(Provider.Cache().Count(), 1);   // decoded once
  StartClock();
  Step();
  Step();
  EXPECT_EQ(Invalidated.size(), 4u);   // both changed at both ticks
  EXPECT_EQ(First->Image()->CurrentFrame(), 3);
  EXPECT_EQ(Second->Image()->CurrentFrame(), 3);
  First->Image()->SetCurrentFrame(1);
  EXPECT_EQ(Second->Image()->CurrentFrame(), 3);
  EXPECT_EQ(ColorOf(First), FrameColor(0));
  EXPECT_EQ(ColorOf(Second), FrameColor(2));
  // Still pictures are shared as they are.
  Write("still.png", SolidPng(2, 2, 0xFF0000));
  NewLoad();
  TImageObj* S1 = Img("still.png");
  TImageObj* S2 = Img("still.png");
  Paint();
  EXPECT_EQ(dynamic_cast<TDocImage*>(S1->Image())->Handle().Bitmap, dynamic_cast<TDocImage*>(S2->Image())->Handle().Bitmap);
}

TEST_F(AnimatedPage, HoverImagesChangeFramesWithThePointer) {
  Write("three.gif", SolidFramesGif(4, 4, 3, 0, 0, FrameColor));
  Write("five.gif", SolidFramesGif(4, 4, 5, 0, 0, FrameColor));
  TImageAttrs A;
  A.Src = "three.gif";
  A.Active = true;
  TImageObj* Three = Builder->Img(A);
  Paint();
  // Two or three frames follow the pointer and the button only.
  EXPECT_FALSE(Doc->HasAnimations());
  TLinkHit Hit;
  Doc->GetURL(Bitmap->Canvas(), Three->DrawX + 1, Three->DrawY + 1, Hit);
  Doc->SetButtonDown(true);
  EXPECT_EQ(ColorOf(Three), FrameColor(2));
  StartClock();
  EXPECT_FALSE(Step());
  Doc->SetButtonDown(false);
  Doc->CancelActives();
  EXPECT_EQ(ColorOf(Three), FrameColor(0));

  // Other counts animate while the pointer is over them.
  NewLoad();
  A.Src = "five.gif";
  TImageObj* Five = Builder->Img(A);
  Paint();
  EXPECT_TRUE(Doc->HasAnimations());
  StartClock();
  EXPECT_FALSE(Step());
  EXPECT_EQ(Five->Image()->CurrentFrame(), 1);
  Doc->GetURL(Bitmap->Canvas(), Five->DrawX + 1, Five->DrawY + 1, Hit);
  EXPECT_FALSE(Step());   // its clock starts
  EXPECT_TRUE(Step());
  EXPECT_TRUE(Step());
  EXPECT_EQ(Five->Image()->CurrentFrame(), 3);
  // A layout leaves it as it is.
  Paint();
  EXPECT_EQ(Five->Image()->CurrentFrame(), 3);
  Doc->CancelActives();
  EXPECT_EQ(Five->Image()->CurrentFrame(), 1);
  EXPECT_FALSE(Step());
}

TEST_F(AnimatedPage, NothingAnimatesWhileImagesAreOff) {
  Write("anim.gif", SolidFramesGif(4, 4, 3, 0, 0, FrameColor));
  TImageObj* I = Img("anim.gif");
  Paint();
  Doc->ViewImages = false;
  Paint();
  EXPECT_FALSE(Doc->HasAnimations());
  StartClock();
  EXPECT_FALSE(Step());
  EXPECT_EQ(I->Image()->CurrentFrame(), 1);
}

TEST_F(AnimatedPage, TheCacheDropsAnImageUnusedForMoreLoadsThanImageCacheCount) {
  Provider.SetImageCacheCount(5);
  const std::string Png = SolidPng(3, 2, 0x00FF00);
  TMemoryStream Stream;
  Stream.Write(Png.data(), static_cast<int64_t>(Png.size()));
  int Decoded = 0;
  Provider.Requests.OnImageRequest = [&](const std::string& Src, TMemoryStream*& S) {
    if (Src != "pic.png") return;
    ++Decoded;
    S = &Stream;
  };
  const std::string Key = (Dir / "pic.png").string();
  Img("pic.png");
  Paint();
  EXPECT_EQ(Decoded, 1);
  // Five loads without it: still kept.
  for (int Load = 1; Load <= 5; ++Load) {
    NewLoad();
    Paint();
    ASSERT_NE(Provider.Cache().Find(Key), nullptr) << Load;
  }
  // Used again now, it would come from the cache; the sixth load without it drops it.
  NewLoad();
  EXPECT_EQ(Provider.Cache().Find(Key), nullptr);
  TImageObj* Again = Img("pic.png");
  Paint();
  EXPECT_EQ(Decoded, 2);
  EXPECT_EQ(Again->ObjWidth, 3);
  // A picture still in use stays however many loads go by without another use.
  auto Held = Provider.GetImage("pic.png", false).Image;
  for (int Load = 1; Load <= 7; ++Load) NewLoad();
  EXPECT_NE(Provider.Cache().Find(Key), nullptr);
  Held.reset();
  NewLoad();
  EXPECT_EQ(Provider.Cache().Find(Key), nullptr);
}

} // namespace
} // namespace sumtrace::test
