// The projector scale: windows shown a whole number of times larger, every pixel a
// block, input from the desktop mapped back to the program's pixels, and the scale
// a dense desktop suggests.

#include <gtest/gtest.h>

#include "platform/gfx/BlockScale.h"
#include "platform/platform.h"
#include "tests/platform/gfx/GfxTestUtil.h"

namespace sumtrace::test {
namespace {

using gfxtest::Pic;
using gfxtest::Picture;

TEST(BlockScale, EveryPixelBecomesABlockAndOnlyTheAreaGivenIsWritten) {
  TBitmap Source;
  gfxtest::Reset(Source, 3, 2);
  Source.Canvas()->SetPixels(0, 0, clBlack);
  Source.Canvas()->SetPixels(2, 0, clRed);
  Source.Canvas()->SetPixels(1, 1, clBlue);
  TBitmap Large;
  ScaleBitmap(Source, 2, Large);
  EXPECT_EQ(Picture(Large), Pic("##..rr", "##..rr", "..bb..", "..bb.."));

  // Only the blocks of the area, clipped where the target ends (a target of 5 x 3
  // takes one column of the last blocks and one row of the lower ones).
  TBitmap Target;
  gfxtest::Reset(Target, 5, 3, clLime);
  DrawScaledBlocks(Source, Rect(1, 0, 3, 2), 2, Target.Bits(), 5, 5, 3);
  EXPECT_EQ(Picture(Target, clLime), Pic("..wwr", "..wwr", "..bbw"));

  // A stride wider than the target's rows leaves the rest of each row alone.
  std::vector<uint32_t> Wide(8 * 2, 0x123456);
  DrawScaledBlocks(Source, Rect(0, 0, 1, 1), 2, Wide.data(), 8, 4, 2);
  EXPECT_EQ(Wide[0], TBitmap::ColorToPixel(clBlack));
  EXPECT_EQ(Wide[9], TBitmap::ColorToPixel(clBlack));
  EXPECT_EQ(Wide[2], 0x123456u);
  EXPECT_EQ(Wide[10], 0x123456u);
}

TEST(DisplayScale, DenseDesktopsGetTheLargestScaleThatFits) {
  struct TCase {
    int Dpi;
    TRect Usable;
    int Scale;
  };
  // The main window: 484 x 592 inside a frame of 6 x 29.
  const TSize Client{484, 592}, Frame{6, 29};
  for (const TCase& C : {
           TCase{96, Rect(0, 0, 3840, 2160), 1},      // an ordinary screen, however large
           TCase{144, Rect(0, 0, 3840, 2160), 1},     // 144 dpi is not yet dense
           TCase{145, Rect(0, 0, 3840, 2160), 3},     // 3 x 592 + 29 fits 2160, 4 x would not
           TCase{192, Rect(0, 0, 2560, 1600), 2},
           TCase{192, Rect(0, 32, 2560, 1213), 1},    // a panel takes what 2 x would need
           TCase{192, Rect(0, 0, 2560, 1213), 2},     // exactly enough
           TCase{280, Rect(0, 0, 7680, 4320), 4},     // never more than 4
           TCase{192, Rect(0, 0, 1920, 1080), 1},     // dense but small: nothing larger fits
       })
    EXPECT_EQ(ChooseDisplayScale(Client, Frame, C.Dpi, C.Usable), C.Scale)
        << C.Dpi << " dpi, usable " << C.Usable.Width() << " x " << C.Usable.Height();
  // The headless desktop is an ordinary one.
  EXPECT_EQ(Application->WindowSystem()->ScreenDpi(), 96);
  EXPECT_EQ(Application->WindowSystem()->FittingScale(Client, Frame), 1);
}

TEST(DisplayScale, DesktopCoordinatesRoundDownToTheBlockTheyFallIn) {
  EXPECT_EQ(DesktopToProgram(5, 2), 2);
  EXPECT_EQ(DesktopToProgram(6, 3), 2);
  EXPECT_EQ(DesktopToProgram(-1, 3), -1);
  EXPECT_EQ(DesktopToProgram(-3, 3), -1);
  EXPECT_EQ(DesktopToProgram(-4, 3), -2);
  EXPECT_EQ(DesktopToProgram(7, 1), 7);
}

// A form with a button on a desktop shown at a scale.
class ScaledWindow : public ::testing::Test {
protected:
  void SetUp() override {
    System = Application->HeadlessSystem();
    ASSERT_NE(System, nullptr);
    Form = new TForm(nullptr);
    Form->SetClientSize(60, 40);
    Form->SetColor(clWhite);
    Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, 30, 20);
    Button->OnClick = [this](TObject*) { ++Clicks; };
    Button->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) { Down = Point(X, Y); };
  }
  void TearDown() override {
    delete Form;
    System->SetScale(1);
  }
  THeadlessWindow* Window() { return System->FindWindow(Form->NativeWindow()->Id()); }
  // A pointer event as the desktop reports it, in its own pixels.
  void Desktop(TInputKind Kind, int X, int Y) {
    TInputEvent E;
    E.Kind = Kind;
    E.Window = Form->NativeWindow()->Id();
    E.X = X;
    E.Y = Y;
    System->PostEvent(E);
    Application->ProcessMessages();
  }
  THeadlessWindowSystem* System = nullptr;
  TForm* Form = nullptr;
  TButton* Button = nullptr;
  int Clicks = 0;
  TPoint Down{-1, -1};
};

TEST_F(ScaledWindow, ScreenShowsEveryPixelAsABlockAndClicksMapBack) {
  // The form's window exists before the scale is chosen; it takes it when shown.
  Form->HandleNeeded();
  System->SetScale(3);
  Form->Show();
  Application->PaintAll();
  THeadlessWindow* W = Window();
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->Scale(), 3);
  EXPECT_EQ(W->Bounds().Width(), 60);   // the program's own pixels
  const TBitmap& Screen = W->Screen();
  ASSERT_EQ(Screen.Width(), 180);
  ASSERT_EQ(Screen.Height(), 120);
  TBitmap Expected;
  ScaleBitmap(*Form->BackBuffer(), 3, Expected);
  int Wrong = 0;
  for (int Y = 0; Y < 120; ++Y)
    for (int X = 0; X < 180; ++X) Wrong += Screen.ScanLine(Y)[X] != Expected.ScanLine(Y)[X];
  EXPECT_EQ(Wrong, 0);
  // The picture is not all one colour: the button's dark bottom-right corner is
  // there, as a block.
  EXPECT_NE(Screen.ScanLine(3 * 29)[3 * 39], Screen.ScanLine(0)[0]);
  EXPECT_EQ(Screen.ScanLine(3 * 29 + 2)[3 * 39 + 2], Screen.ScanLine(3 * 29)[3 * 39]);

  // Every desktop pixel of a block names the same program pixel: the last one of
  // the block at (12, 13) presses the button there.
  Desktop(ikMouseMove, 3 * 12 + 2, 3 * 13 + 2);
  Desktop(ikMouseDown, 3 * 12 + 2, 3 * 13 + 2);
  EXPECT_EQ(Down, Point(2, 3));
  Desktop(ikMouseUp, 3 * 12, 3 * 13);
  EXPECT_EQ(Clicks, 1);
  // Just left of the button's first block is outside it.
  Desktop(ikMouseMove, 3 * 10 - 1, 3 * 13);
  Desktop(ikMouseDown, 3 * 10 - 1, 3 * 13);
  Desktop(ikMouseUp, 3 * 10 - 1, 3 * 13);
  EXPECT_EQ(Clicks, 1);
  // The screen is as large as it is in the program's pixels.
  EXPECT_EQ(System->ScreenSize(), (TSize{1920 / 3, 1080 / 3}));
}

TEST_F(ScaledWindow, RepaintsReachTheScreenEnlargedToo) {
  System->SetScale(2);
  Form->Show();
  Application->PaintAll();
  Form->SetColor(clBlue);
  Application->ProcessMessages();
  const TBitmap& Screen = Window()->Screen();
  EXPECT_EQ(TBitmap::PixelToColor(Screen.ScanLine(1)[1]), clBlue);
  EXPECT_EQ(TBitmap::PixelToColor(Screen.ScanLine(79)[119]), clBlue);
  // Out of range scales are kept to 1..4.
  System->SetScale(9);
  EXPECT_EQ(System->Scale(), 4);
  System->SetScale(0);
  EXPECT_EQ(System->Scale(), 1);
}

} // namespace
} // namespace sumtrace::test
