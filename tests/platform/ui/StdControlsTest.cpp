// Labels, panels and the drawing a control does outside its paint.

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace sumtrace {
namespace {

// Uses a teal form so that ink counts and transparency can tell the form's background from a
// control. Fixing the font lets text sizes be checked against a fresh TCanvas given the same font.
class StdControlsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetClientSize(200, 100);
    Form->SetColor(clTeal);
    Form->Font()->SetName("Arial");
    Form->Font()->SetHeight(-13);
    Form->Show();
  }
  void TearDown() override { delete Form; }
  // Reads the back buffer, so results reflect what was painted even before it is presented to the
  // screen.
  TColor Pixel(int X, int Y) { return Form->BackBuffer()->Canvas()->Pixels(X, Y); }
  // Pixels in R that differ from Background.
  int Ink(const TRect& R, TColor Background) {
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (Pixel(X, Y) != Background) ++N;
    return N;
  }
  TForm* Form = nullptr;
};

TEST_F(StdControlsTest, AutoSizedLabelFitsItsText) {
  auto* L = new TLabel(Form);
  L->SetParent(Form);
  // The 5 × 5 bounds are replaced by AutoSize when the caption is set, with the text's width and
  // height.
  L->SetBounds(10, 10, 5, 5);
  L->SetCaption("Hello there");
  TCanvas C;
  C.SetFont(L->Font());
  EXPECT_EQ(L->Width(), C.TextWidth("Hello there"));
  EXPECT_EQ(L->Height(), C.TextHeight("Hello there"));
  // Right-aligned, it keeps its right edge.
  L->SetAlignment(taRightJustify);
  // The right edge is recorded so that the shorter caption "Hi" must move Left right instead of
  // keeping it.
  int Right = L->Left() + L->Width();
  L->SetCaption("Hi");
  EXPECT_EQ(L->Left() + L->Width(), Right);
}

TEST_F(StdControlsTest, WordWrappedLabelBreaksAtItsWidthAndGrowsDown) {
  auto* L = new TLabel(Form);
  L->SetParent(Form);
  L->SetCaption("one two three four five six");
  L->SetBounds(0, 0, 60, 10);
  // Wrapping is switched on after the bounds are set, so 60 becomes the wrap limit. The six words
  // then need at least three lines of text height.
  L->SetWordWrap(true);
  // Lines are broken at the width; the label is as wide as its longest line.
  EXPECT_LE(L->Width(), 60);
  EXPECT_GT(L->Width(), 30);
  TCanvas C;
  C.SetFont(L->Font());
  EXPECT_GE(L->Height(), 3 * C.TextHeight("W"));
}

// One row per alignment, giving the expected presence of ink in each third of a 180-wide label.
struct TAlignInk {
  const char* Name;
  TAlignment Alignment;
  int InkLeft, InkMiddle, InkRight;   // 1 when the third of the label has text
};

// Builds on the fixture, so each alignment gets its own fresh form.
class LabelAlignment : public StdControlsTest, public ::testing::WithParamInterface<TAlignInk> {};

TEST_P(LabelAlignment, TextSitsOnItsSide) {
  auto* L = new TLabel(Form);
  L->SetParent(Form);
  // With AutoSize off the label stays 180 wide; otherwise it would shrink to fit "ab", and every
  // alignment would ink only the left third.
  L->SetAutoSize(false);
  L->SetBounds(0, 20, 180, 20);
  L->SetAlignment(GetParam().Alignment);
  L->SetCaption("ab");
  Application->ProcessMessages();
  TColor Bg = ColorToRGB(clTeal);
  EXPECT_EQ(Ink(Rect(0, 20, 60, 40), Bg) > 0, GetParam().InkLeft == 1);
  EXPECT_EQ(Ink(Rect(60, 20, 120, 40), Bg) > 0, GetParam().InkMiddle == 1);
  EXPECT_EQ(Ink(Rect(120, 20, 180, 40), Bg) > 0, GetParam().InkRight == 1);
}

// The last argument names each instance by its Name, for example the one ending in "/Left".
INSTANTIATE_TEST_SUITE_P(Sides, LabelAlignment,
                         ::testing::Values(TAlignInk{"Left", taLeftJustify, 1, 0, 0},
                                           TAlignInk{"Centre", taCenter, 0, 1, 0},
                                           TAlignInk{"Right", taRightJustify, 0, 0, 1}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(StdControlsTest, OpaqueLabelFillsWithTheParentColourTransparentOneShowsThrough) {
  auto* P = new TPanel(Form);
  P->SetParent(Form);
  P->SetBounds(0, 0, 100, 50);
  P->SetColor(clYellow);
  P->SetBevelOuter(bvNone);
  auto* L = new TLabel(Form);
  L->SetParent(P);
  L->SetAutoSize(false);
  L->SetBounds(10, 10, 40, 20);
  // An empty caption leaves (20, 20) pure background. The label first follows the panel's yellow,
  // then shows its own red, and when Transparent it lets the panel show through again.
  L->SetCaption("");
  Application->ProcessMessages();
  EXPECT_EQ(L->Color(), clYellow);   // ParentColor
  EXPECT_EQ(Pixel(20, 20), clYellow);
  L->SetColor(clRed);
  Application->ProcessMessages();
  EXPECT_EQ(Pixel(20, 20), clRed);
  L->SetTransparent(true);
  Application->ProcessMessages();
  EXPECT_EQ(Pixel(20, 20), clYellow);
}

TEST_F(StdControlsTest, PanelCaptionIsCentredAndChildrenSitInsideTheBevels) {
  auto* P = new TPanel(Form);
  P->SetParent(Form);
  P->SetBounds(0, 0, 120, 40);
  P->SetBevelInner(bvLowered);
  P->SetBorderWidth(2);
  P->SetCaption("Mid");
  auto* C = new TPanel(Form);
  C->SetParent(P);
  C->SetAlign(alClient);
  EXPECT_EQ(C->BoundsRect(), Rect(4, 4, 116, 36));   // outer 1 + border 2 + inner 1
  C->SetVisible(false);
  Application->ProcessMessages();
  // The child is hidden so the caption shows. Ink in the middle band together with none in 5..30
  // shows that the caption is centred.
  TColor Face = ColorToRGB(clBtnFace);
  EXPECT_GT(Ink(Rect(40, 8, 80, 32), Face), 10);
  EXPECT_EQ(Ink(Rect(5, 8, 30, 32), Face), 0);
  // Inner bevel lowered: shadow at its top-left.
  EXPECT_EQ(Pixel(3, 3), ColorToRGB(clBtnShadow));
  // The highlight sits at the inner bevel's bottom-right, one pixel inside the outer bevel,
  // matching the shadow at (3, 3).
  EXPECT_EQ(Pixel(116, 36), ColorToRGB(clBtnHighlight));
}

// A control that draws on its canvas outside of painting, as a chart does when it
// copies a finished picture or draws a zoom rectangle.
class TDirectDrawer : public TCustomControl {
public:
  // Paint fills the control white. DrawNow XORs a white line across row 5 outside of painting,
  // which turns white to black, and it restores pmCopy so later painting is not XORed.
  explicit TDirectDrawer(TComponent* AOwner) : TCustomControl(AOwner) {}
  void Paint() override {
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(ClientRect());
  }
  void DrawNow() {
    Canvas()->Pen()->SetMode(pmXor);
    Canvas()->Pen()->SetColor(clWhite);
    Canvas()->MoveTo(0, 5);
    Canvas()->LineTo(20, 5);
    Canvas()->Pen()->SetMode(pmCopy);
  }
};

// D sits at (30, 30), so its row 5 is form row 35, and the line covers form x 30..50. Pixel (29,
// 35) is just left of the control, so it must keep the form's teal.
TEST_F(StdControlsTest, DrawingOutsidePaintReachesTheScreenWithoutARepaint) {
  auto* D = new TDirectDrawer(Form);
  D->SetParent(Form);
  D->SetBounds(30, 30, 40, 20);
  Application->ProcessMessages();
  auto* W = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  auto Screen = [W](int X, int Y) { return TBitmap::PixelToColor(W->Screen().ScanLine(Y)[X]); };
  EXPECT_EQ(Screen(35, 35), clWhite);
  D->DrawNow();
  EXPECT_EQ(Pixel(35, 35), clBlack);   // drawn into the back buffer at once
  EXPECT_EQ(Screen(35, 35), clWhite);  // and shown at the next present
  Application->ProcessMessages();
  EXPECT_EQ(Screen(35, 35), clBlack);
  EXPECT_EQ(Screen(29, 35), ColorToRGB(clTeal));   // clipped to the control
  D->DrawNow();                                     // xor twice: gone again
  Application->ProcessMessages();
  EXPECT_EQ(Screen(35, 35), clWhite);
}

TEST_F(StdControlsTest, CustomCursorFromAnImage) {
  TBitmap Image(16, 16);
  Image.Canvas()->Brush()->SetColor(clRed);
  Image.Canvas()->FillRect(Rect(0, 0, 16, 16));
  // Registers the red image as cursor 5 with its hotspot at the centre, (8, 8).
  Screen->SetCursors(5, Image, Point(8, 8));
  ASSERT_NE(Screen->CustomCursor(5), nullptr);
  auto* L = new TLabel(Form);
  L->SetParent(Form);
  L->SetBounds(0, 0, 50, 20);
  L->SetCursor(5);
  Form->HoverControl(L);
  auto* W = Application->HeadlessSystem()->FindWindow(Form->NativeWindow()->Id());
  EXPECT_EQ(W->Cursor(), 5);
  EXPECT_TRUE(W->HasCustomCursor());
  // Hovering L already made it the window's cursor, so changing L's cursor updates the window at
  // once.
  L->SetCursor(77);   // not registered: the arrow
  EXPECT_EQ(W->Cursor(), crArrow);
}

TEST_F(StdControlsTest, CloseCanBeRefusedAndReleaseDeletesLater) {
  auto* Other = new TForm(nullptr);
  Other->Show();
  bool Allow = false;
  Other->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = Allow; };
  // OnCloseQuery answers false, so Close leaves the form shown.
  Other->Close();
  EXPECT_TRUE(Other->Visible());
  Allow = true;
  bool Destroyed = false;
  // caFree defers destruction to the loop, so OnDestroy runs during ProcessMessages and not inside
  // Close.
  Other->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
  Other->OnDestroy = [&](TObject*) { Destroyed = true; };
  Other->Close();
  EXPECT_FALSE(Destroyed);   // not inside its own handler
  Application->ProcessMessages();
  EXPECT_TRUE(Destroyed);
}

TEST_F(StdControlsTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  auto* B = new TBitBtn(Form);
  B->SetParent(Form);
  B->SetFocus();
  std::vector<std::string> Seen;
  Form->SetKeyPreview(true);
  // With KeyPreview on, the form's OnKeyDown runs before the focused button's. Setting Key to 0
  // consumes the key, so 'A' reaches the button and 'X' does not.
  Form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
    Seen.push_back("form");
    if (Key == 'X') Key = 0;
  };
  B->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { Seen.push_back("button"); };
  Form->SendKey('A');
  Form->SendKey('X');
  EXPECT_EQ(Seen, (std::vector<std::string>{"form", "button", "form"}));
}

TEST_F(StdControlsTest, TabMovesTheFocusInTabOrder) {
  auto* A = new TBitBtn(Form);
  auto* B = new TBitBtn(Form);
  A->SetParent(Form);
  B->SetParent(Form);
  A->SetTabOrder(1);
  // B has tab order 0, so the first Tab focuses B and the next focuses A. Shift+Tab goes back, and
  // disabling the focused B leaves no active control.
  B->SetTabOrder(0);
  Form->SendKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), B);
  Form->SendKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), A);
  Form->SendKey(VK_TAB, {ssShift});
  EXPECT_EQ(Form->ActiveControl(), B);
  B->SetEnabled(false);
  EXPECT_EQ(Form->ActiveControl(), nullptr);
}

} // namespace
} // namespace sumtrace

namespace sumtrace {
namespace {

// Counts the pixels of one colour over a control's area.
int CountColour(TForm* F, TControl* C, TColor Colour) {
  // The control's origin in form coordinates, so its rectangle can be read straight from the
  // form's back buffer.
  TPoint O = C->FormOffset();
  int N = 0;
  for (int Y = O.Y; Y < O.Y + C->Height(); ++Y)
    for (int X = O.X; X < O.X + C->Width(); ++X)
      if (F->BackBuffer()->Canvas()->Pixels(X, Y) == Colour) ++N;
  return N;
}

TEST_F(StdControlsTest, TwoStateGlyphShowsItsSecondImageWhenDisabled) {
  // 8 x 8 images side by side: red up, blue disabled, on an olive background.
  TBitmap G(16, 8);
  G.Canvas()->Brush()->SetColor(clOlive);
  G.Canvas()->FillRect(Rect(0, 0, 16, 8));
  G.Canvas()->Brush()->SetColor(clRed);
  G.Canvas()->FillRect(Rect(1, 1, 7, 7));
  G.Canvas()->Brush()->SetColor(clBlue);
  G.Canvas()->FillRect(Rect(9, 1, 15, 7));
  auto* B = new TSpeedButton(Form);
  B->SetParent(Form);
  B->SetBounds(10, 10, 80, 30);
  B->SetCaption("Go");
  B->SetGlyph(&G);
  B->SetNumGlyphs(2);
  Application->ProcessMessages();
  EXPECT_EQ(CountColour(Form, B, clRed), 36);
  EXPECT_EQ(CountColour(Form, B, clBlue), 0);
  EXPECT_EQ(CountColour(Form, B, clOlive), 0);   // the background colour is transparent
  B->SetEnabled(false);
  Application->ProcessMessages();
  EXPECT_EQ(CountColour(Form, B, clRed), 0);
  EXPECT_EQ(CountColour(Form, B, clBlue), 36);
  // With one image the disabled look is made from it: no red is left.
  B->SetNumGlyphs(1);
  // The image is shrunk to its first 8 × 8 half and set again, so the button takes a single image.
  // The disabled look made from it leaves no red and more than 36 shadow pixels.
  G.SetSize(8, 8);
  B->SetGlyph(&G);
  Application->ProcessMessages();
  EXPECT_EQ(CountColour(Form, B, clRed), 0);
  EXPECT_GT(CountColour(Form, B, ColorToRGB(clBtnShadow)), 36);
}

TEST_F(StdControlsTest, ToggleThatIsDownKeepsItsPressedLookWhenDisabled) {
  auto* B = new TSpeedButton(Form);
  B->SetParent(Form);
  B->SetBounds(10, 10, 80, 30);
  // A group index together with AllowAllUp lets this single button be toggled down and back up.
  B->SetGroupIndex(999);
  B->SetAllowAllUp(true);
  auto Edge = [&] {
    Application->ProcessMessages();
    // Samples the outer corner, the pixel inside it and the bottom-right corner (10 + 80 - 2, 10 +
    // 30 - 2), where up and down looks differ.
    return std::vector<TColor>{Pixel(10, 10), Pixel(11, 11), Pixel(88, 38)};
  };
  const auto Up = Edge();
  B->SetDown(true);
  const auto Down = Edge();
  EXPECT_NE(Down, Up);
  B->SetEnabled(false);
  EXPECT_EQ(Edge(), Down);
  B->SetDown(false);
  EXPECT_EQ(Edge(), Up);
}

TEST_F(StdControlsTest, GlyphSitsLeftOfTheCaptionWithTheSpacing) {
  TBitmap G(8, 8);
  G.Canvas()->Brush()->SetColor(clOlive);
  G.Canvas()->FillRect(Rect(0, 0, 8, 8));
  G.Canvas()->Brush()->SetColor(clRed);
  G.Canvas()->FillRect(Rect(0, 0, 8, 7));   // the bottom row stays olive
  auto* B = new TSpeedButton(Form);
  B->SetParent(Form);
  B->SetBounds(0, 0, 100, 30);
  B->SetCaption("Caption");
  B->SetGlyph(&G);
  Application->ProcessMessages();
  TCanvas C;
  C.SetFont(B->Font());
  int TextW = C.TextWidth("Caption");
  // Centred as a whole: frame of 2, then (inner width - glyph - spacing - text + 1) / 2.
  int Left = 2 + (96 - (8 + 4 + TextW) + 1) / 2;
  EXPECT_EQ(Form->BackBuffer()->Canvas()->Pixels(Left, 13), clRed);
  EXPECT_NE(Form->BackBuffer()->Canvas()->Pixels(Left - 1, 13), clRed);
  EXPECT_EQ(Form->BackBuffer()->Canvas()->Pixels(Left + 7, 13), clRed);
  EXPECT_NE(Form->BackBuffer()->Canvas()->Pixels(Left + 8, 13), clRed);
}

} // namespace
} // namespace sumtrace
