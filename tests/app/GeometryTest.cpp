// The window's pixels: every control at its place in the 484 x 592 client area,
// told by a few pixels of its frame and face, at steps 1 and 4.

#include "MainWindowFixture.h"

namespace sumtrace::test {
namespace {

struct TPixel {
  const char* What;
  int X, Y;
  TColor Expected;
};

const TColor Face = clBtnFace, Light = clBtnHighlight, Shadow = clBtnShadow, Dark = cl3DDkShadow;
const TColor Grey128 = RGB(128, 128, 128);

// Pixels that hold in every step.
const TPixel Always[] = {
    // The top panel: raised bevel over the full width, 41 pixels high.
    {"Panel1 top-left", 0, 0, Light},
    {"Panel1 bottom-right", 483, 40, Shadow},
    {"Panel1 face", 200, 2, Face},
    {"below Panel1", 200, 41, Face},
    // The four top buttons: 97 x 29 at 8, 108, 208 and 376, top 5.
    {"SBExit top-left", 8, 5, Light},
    {"SBExit bottom-right", 104, 33, Dark},
    {"SBExit face", 12, 10, Face},
    {"left of SBExit", 7, 5, Face},
    {"SBNext top-left", 108, 5, Light},
    {"SBNext bottom-right", 204, 33, Dark},
    {"SBReset top-left", 208, 5, Light},
    {"SBReset bottom-right", 304, 33, Dark},
    {"between SBReset and SBAbout", 340, 20, Face},
    {"SBAbout top-left", 376, 5, Light},
    {"SBAbout bottom-right", 472, 33, Dark},
    {"right of SBAbout", 473, 33, Face},
    // The spectrum chart at 0, 42, 481 x 225: its chart area's frame lies inside the
    // margins 40, 20, 20, 40, and the area is white.
    {"RCSpectr area top-left", 40, 62, clBlack},
    {"RCSpectr area top-right", 461, 62, clBlack},
    {"RCSpectr area bottom-left", 40, 227, clBlack},
    {"RCSpectr area bottom-right", 461, 227, clBlack},
    {"RCSpectr area inside", 41, 63, clWhite},
    {"RCSpectr right margin", 463, 63, Face},
    {"RCSpectr top margin", 300, 60, Face},
    // The S/N chart at 0, 272, 337 x 217 with the same margins.
    {"RCSigNoise area top-left", 40, 292, clBlack},
    {"RCSigNoise area top-right", 317, 292, clBlack},
    {"RCSigNoise area bottom-left", 40, 449, clBlack},
    {"RCSigNoise area bottom-right", 317, 449, clBlack},
    {"RCSigNoise right margin", 319, 293, Face},
    // The two displays at 344, 288 and 344, 352, 129 wide: a lowered frame in black,
    // grey and white around navy dots on black.
    {"RLabNumSpec outer top-left", 344, 288, Grey128},
    {"RLabNumSpec inner top-left", 345, 289, clBlack},
    {"RLabNumSpec outer right", 472, 300, clWhite},
    {"left of RLabNumSpec", 343, 300, Face},
    {"RLabSigNoise outer top-left", 344, 352, Grey128},
    {"RLabSigNoise inner top-left", 345, 353, clBlack},
    {"RLabSigNoise outer right", 472, 364, clWhite},
    // The explanation pane: the bottom 89 pixels, a single border, the tooltip colour.
    {"HTMLView top-left", 0, 503, clWindowFrame},
    {"HTMLView bottom-right", 483, 591, clWindowFrame},
    {"HTMLView inside", 1, 504, clInfoBk},
    {"HTMLView middle", 242, 550, clInfoBk},
    {"above HTMLView", 242, 502, Face},
};

// The buttons on the right: hidden in step 1, all shown in step 4.
const TPixel StepOne[] = {
    {"RCSigNoise area greyed", 41, 293, clSilver},
    {"no SBSingleSteps", 344, 400, Face},
    {"no SBAnimation", 472, 460, Face},
    {"no SBRestart", 344, 464, Face},
};
const TPixel StepFour[] = {
    {"RCSigNoise area bright", 41, 293, clWhite},
    {"SBSingleSteps top-left", 344, 400, Light},
    {"SBSingleSteps bottom-right", 472, 428, Dark},
    {"SBAnimation top-left", 344, 432, Light},
    {"SBAnimation bottom-right", 472, 460, Dark},
    {"SBRestart top-left", 344, 464, Light},
    {"SBRestart bottom-right", 472, 492, Dark},
    {"below SBRestart", 344, 494, Face},
};

class Geometry : public MainWindow {
protected:
  void Check(const TPixel* Pixels, size_t Count) {
    for (size_t I = 0; I < Count; ++I) {
      const TPixel& P = Pixels[I];
      EXPECT_EQ(At(P.X, P.Y), ColorToRGB(P.Expected)) << P.What << " at " << P.X << "," << P.Y;
    }
  }
  // The dark pixels of a rectangle of the window, and their horizontal middle.
  int Ink(TRect R, int* Middle = nullptr) {
    int N = 0, Left = R.Right, Right = R.Left;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) {
        const TColor C = At(X, Y);
        if ((C & 0xFF) + ((C >> 8) & 0xFF) + ((C >> 16) & 0xFF) < 3 * 96) {
          ++N;
          Left = std::min(Left, X);
          Right = std::max(Right, X);
        }
      }
    if (Middle) *Middle = (Left + Right) / 2;
    return N;
  }
};

TEST_F(Geometry, ClientAreaAndControlPlaces) {
  EXPECT_EQ(Form->BackBuffer()->Width(), 484);
  EXPECT_EQ(Form->BackBuffer()->Height(), 592);
  struct TPlace {
    TControl* Control;
    TRect Bounds;
  };
  const TPlace Places[] = {
      {Form->Panel1, Rect(0, 0, 484, 41)},           {Form->RCSpectr, Rect(0, 42, 481, 267)},
      {Form->RCSigNoise, Rect(0, 272, 337, 489)},    {Form->Label2, Rect(344, 270, 473, 286)},
      {Form->Label1, Rect(344, 334, 473, 350)},      {Form->SBSingleSteps, Rect(344, 400, 473, 429)},
      {Form->SBAnimation, Rect(344, 432, 473, 461)}, {Form->SBRestart, Rect(344, 464, 473, 493)},
      {Form->HTMLView, Rect(0, 503, 484, 592)},
  };
  for (const TPlace& P : Places) EXPECT_EQ(P.Control->BoundsRect(), P.Bounds) << P.Control->Name();
  for (TSpeedButton* B : {Form->SBExit, Form->SBNext, Form->SBReset, Form->SBAbout}) {
    EXPECT_EQ(B->Parent(), Form->Panel1);
    EXPECT_EQ(B->Top(), 5);
    EXPECT_EQ(B->Width(), 97);
    EXPECT_EQ(B->Height(), 29);
  }
  EXPECT_EQ(Form->SBAbout->Left(), 376);
  // The displays keep their place and width; their height follows the dot font.
  for (TRasterLab* D : {Form->RLabNumSpec, Form->RLabSigNoise}) {
    EXPECT_EQ(D->Left(), 344);
    EXPECT_EQ(D->Width(), 129);
  }
  EXPECT_EQ(Form->RLabNumSpec->Top(), 288);
  EXPECT_EQ(Form->RLabSigNoise->Top(), 352);
}

TEST_F(Geometry, PixelsAtStepOne) {
  Check(Always, std::size(Always));
  Check(StepOne, std::size(StepOne));
  // The labels' captions are centred over the displays.
  int Middle = 0;
  EXPECT_GT(Ink(Rect(344, 270, 473, 286), &Middle), 30);
  EXPECT_NEAR(Middle, 344 + 64, 3);
  EXPECT_GT(Ink(Rect(344, 334, 473, 350), &Middle), 30);
  EXPECT_NEAR(Middle, 344 + 64, 3);
  // The top buttons show their captions.
  EXPECT_GT(Ink(Rect(10, 8, 103, 31)), 20);
  // The averaged spectrum is drawn in navy inside the chart area.
  int Navy = 0;
  for (int Y = 63; Y < 227; ++Y)
    for (int X = 41; X < 461; ++X) Navy += At(X, Y) == clNavy;
  EXPECT_GT(Navy, 300);
}

TEST_F(Geometry, PixelsAtStepFour) {
  GoToStep(4);
  Check(Always, std::size(Always));
  Check(StepFour, std::size(StepFour));
  // The buttons on the right show their captions.
  for (TSpeedButton* B : {Form->SBSingleSteps, Form->SBAnimation, Form->SBRestart})
    EXPECT_GT(Ink(Rect(B->Left() + 3, B->Top() + 3, B->Left() + 126, B->Top() + 26)), 20) << B->Name();
  // The disabled Next shows its engraved glyph and caption: no black ink any more.
  EXPECT_EQ(Ink(Rect(110, 7, 203, 32)), 0);
}

TEST_F(Geometry, NumberDisplaysShowTheirText) {
  // The dots that are on are white: "1" has fewer of them than "1.5".
  auto OnDots = [&](TRasterLab* D) {
    int N = 0;
    for (int Y = D->Top() + 2; Y < D->Top() + D->Height() - 2; ++Y)
      for (int X = D->Left() + 2; X < D->Left() + D->Width() - 2; ++X) N += At(X, Y) == clWhite;
    return N;
  };
  const int One = OnDots(Form->RLabNumSpec), OneAndAHalf = OnDots(Form->RLabSigNoise);
  EXPECT_GT(One, 10);
  EXPECT_GT(OneAndAHalf, One);
}

} // namespace
} // namespace sumtrace::test
