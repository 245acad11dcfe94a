// Controls without a form: their own surface, PaintTo, repaint requests, the
// parent/child tree, alignment, fonts and colours taken from the parent.

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace sumtrace {
namespace {

// A graphic control that fills itself with one colour and counts its paints.
class TSwatch : public TGraphicControl {
public:
  // Fill defaults to clRed, and the painting tests that expect clRed depend on that default.
  explicit TSwatch(TComponent* AOwner, TColor C = clRed) : TGraphicControl(AOwner), Fill(C) {}
  // Paints is counted so tests can see how often the framework called Paint; the whole client rect
  // is filled with Fill.
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Fill);
    Canvas()->FillRect(ClientRect());
  }
  TColor Fill;
  int Paints = 0;
};

// A windowed control that paints itself blue and counts both its paints and its window creations,
// so tests can tell when and how often its handle was made.
class TBox : public TCustomControl {
public:
  explicit TBox(TComponent* AOwner) : TCustomControl(AOwner) {}
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(clBlue);
    Canvas()->FillRect(ClientRect());
  }
  void CreateWnd() override {
    // The base creates the window first, so Creates only counts windows that were actually made.
    TCustomControl::CreateWnd();
    ++Creates;
  }
  int Paints = 0;
  int Creates = 0;
};

TColor At(TBitmap& B, int X, int Y) { return B.Canvas()->Pixels(X, Y); }

// The 4 x 3 swatch drawn at (5, 6) covers x 5..8 and y 6..8, so (9, 8) and (5, 9) are the first
// pixels outside it, and (4, 6) is just left of it.
TEST(ControlPainting, PaintToDrawsAtTheGivenPlaceAndClipsToTheControl) {
  TSwatch S(nullptr);
  S.SetBounds(0, 0, 4, 3);
  TBitmap Target(10, 10);
  Target.Canvas()->Brush()->SetColor(clWhite);
  Target.Canvas()->FillRect(Rect(0, 0, 10, 10));
  S.PaintTo(Target.Canvas(), 5, 6);
  EXPECT_EQ(At(Target, 5, 6), clRed);
  EXPECT_EQ(At(Target, 8, 8), clRed);
  EXPECT_EQ(At(Target, 9, 8), clWhite);   // one past the right edge
  EXPECT_EQ(At(Target, 5, 9), clWhite);   // one below
  EXPECT_EQ(At(Target, 4, 6), clWhite);
  // The canvas keeps its own origin and clip afterwards.
  EXPECT_EQ(Target.Canvas()->WindowOrg(), Point(0, 0));
  EXPECT_EQ(Target.Canvas()->ClipRect(), Rect(0, 0, 10, 10));
}

// With the box drawn at (1, 1), the child at box (2, 2), size 3, covers target (3, 3) to (5, 5).
// Target (6, 6) is box (5, 5), outside the child, so it stays blue. The hidden child would have
// covered target (7, 7).
TEST(ControlPainting, PaintToOfAWindowedControlCreatesItsSurfaceAndPaintsChildren) {
  TBox Box(nullptr);
  Box.SetBounds(0, 0, 8, 8);
  auto* Child = new TSwatch(nullptr, clLime);
  Child->SetBounds(2, 2, 3, 3);
  Child->SetParent(&Box);
  auto* Hidden = new TSwatch(nullptr, clYellow);
  Hidden->SetBounds(6, 6, 2, 2);
  Hidden->SetVisible(false);
  Hidden->SetParent(&Box);
  // No handle exists yet, so PaintTo itself has to create the window, and Creates shows it does so
  // exactly once.
  EXPECT_FALSE(Box.HandleAllocated());
  TBitmap Target(12, 12);
  Box.PaintTo(Target.Canvas(), 1, 1);
  EXPECT_TRUE(Box.HandleAllocated());
  EXPECT_EQ(Box.Creates, 1);
  EXPECT_EQ(At(Target, 1, 1), clBlue);
  EXPECT_EQ(At(Target, 3, 3), clLime);
  EXPECT_EQ(At(Target, 5, 5), clLime);
  EXPECT_EQ(At(Target, 6, 6), clBlue);
  EXPECT_EQ(At(Target, 7, 7), clBlue);   // the hidden child is not painted
}

// A control with no parent draws on its own surface bitmap, which is sized to its bounds (width
// 5).
TEST(ControlPainting, CanvasOfALoneControlDrawsOnItsOwnSurface) {
  TSwatch S(nullptr);
  S.SetBounds(0, 0, 5, 5);
  S.Canvas()->SetPixels(2, 3, clNavy);
  EXPECT_EQ(S.SurfaceBitmap()->Width(), 5);
  EXPECT_EQ(S.Canvas()->Pixels(2, 3), clNavy);
  // Repaint paints into that surface right away.
  S.Repaint();
  EXPECT_GE(S.Paints, 1);
  EXPECT_EQ(S.Canvas()->Pixels(2, 3), clRed);
}

TEST(ControlPainting, InvalidatePaintsOnceWhenTheLoopIsIdle) {
  TBox Box(nullptr);
  Box.SetBounds(0, 0, 6, 6);
  // The handle is created and the first loop pass lets any initial paint happen, so Before is
  // counted from a quiet state.
  Box.HandleNeeded();
  Application->ProcessMessages();
  int Before = Box.Paints;
  // Two invalidations before the loop runs produce a single paint. The extra loop pass afterwards
  // shows nothing is left pending.
  Box.Invalidate();
  Box.Invalidate();
  EXPECT_EQ(Box.Paints, Before);
  Application->ProcessMessages();
  EXPECT_EQ(Box.Paints, Before + 1);
  Application->ProcessMessages();
  EXPECT_EQ(Box.Paints, Before + 1);
}

// The child at (7, 7), size 5, would reach 12 in a 10-pixel parent. Its fill from -3 is clipped to
// the child's own rect on the parent's surface, so parent pixel (6, 6) keeps the box's blue.
TEST(ControlPainting, ChildCanvasIsPlacedAndClippedOnTheParentSurface) {
  TBox Box(nullptr);
  Box.SetBounds(0, 0, 10, 10);
  auto* Child = new TSwatch(nullptr);
  Child->SetBounds(7, 7, 5, 5);   // sticks out of the parent
  Child->SetParent(&Box);
  Box.HandleNeeded();
  Application->ProcessMessages();
  TCanvas* C = Child->Canvas();
  C->Brush()->SetColor(clFuchsia);
  C->FillRect(Rect(-3, -3, 10, 10));
  TBitmap* Surface = Box.SurfaceBitmap();
  EXPECT_EQ(Surface->Canvas()->Pixels(7, 7), clFuchsia);
  EXPECT_EQ(Surface->Canvas()->Pixels(9, 9), clFuchsia);
  EXPECT_EQ(Surface->Canvas()->Pixels(6, 6), clBlue);   // outside the child
}

// Owner owns both controls, and the child's parent is Box. Deleting Box also deletes the child,
// and each leaves Owner's list, so the count drops from 2 to 0.
TEST(ControlTree, DeletingAParentDeletesItsChildrenAndOwnerForgetsThem) {
  TComponent Owner(nullptr);
  auto* Box = new TBox(&Owner);
  auto* Child = new TSwatch(&Owner);
  Child->SetParent(Box);
  EXPECT_EQ(Owner.ComponentCount(), 2);
  delete Box;
  EXPECT_EQ(Owner.ComponentCount(), 0);
}

// Setting the child's own font colour clears ParentFont. From then on, parent changes such as
// height -8 no longer reach it, so it keeps -20. Likewise, SetColor clears ParentColor.
TEST(ControlTree, ParentFontAndColourFollowTheParentUntilSetOwn) {
  TBox Box(nullptr);
  Box.Font()->SetName("Arial");
  Box.Font()->SetHeight(-13);
  auto* Child = new TSwatch(nullptr);
  Child->SetParentColor(true);
  Child->SetParent(&Box);
  EXPECT_EQ(Child->Font()->Height(), -13);
  EXPECT_TRUE(Child->ParentFont());
  Box.Font()->SetHeight(-20);
  EXPECT_EQ(Child->Font()->Height(), -20);
  Box.SetColor(clTeal);
  EXPECT_EQ(Child->Color(), clTeal);
  Child->Font()->SetColor(clRed);
  EXPECT_FALSE(Child->ParentFont());
  Box.Font()->SetHeight(-8);
  EXPECT_EQ(Child->Font()->Height(), -20);
  Child->SetColor(clMaroon);
  EXPECT_FALSE(Child->ParentColor());
}

// The child starts following the parent's ShowHint. Setting its own value turns ParentShowHint
// off.
TEST(ControlTree, ShowHintFollowsTheParentWhileParentShowHintIsOn) {
  TBox Box(nullptr);
  auto* Child = new TSwatch(nullptr);
  Child->SetParent(&Box);
  EXPECT_FALSE(Child->ShowHint());
  Box.SetShowHint(true);
  EXPECT_TRUE(Child->ShowHint());
  Child->SetShowHint(false);
  EXPECT_FALSE(Child->ParentShowHint());
  EXPECT_FALSE(Child->ShowHint());
}

struct TAlignCase {
  const char* Name;
  TAlign Align;
  TRect Expected;   // in a 100 x 80 parent that already holds a top control of height 10
};

class AlignTest : public ::testing::TestWithParam<TAlignCase> {};

// The alTop control takes the full width at its own height of 10. Cases: top goes from 10 to 22;
// bottom is 80 - 12 = 68 to 80; left and right keep width 15 over rows 10 to 80; client fills
// everything below; none keeps (30, 30, 45, 42).
TEST_P(AlignTest, AlignedChildTakesItsEdge) {
  const TAlignCase& C = GetParam();
  TBox Box(nullptr);
  Box.SetBounds(0, 0, 100, 80);
  auto* Top = new TSwatch(nullptr);
  Top->SetBounds(5, 5, 20, 10);
  Top->SetParent(&Box);
  Top->SetAlign(alTop);
  auto* S = new TSwatch(nullptr);
  S->SetBounds(30, 30, 15, 12);
  S->SetParent(&Box);
  S->SetAlign(C.Align);
  EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 100, 10));
  EXPECT_EQ(S->BoundsRect(), C.Expected);
  // Resizing the parent keeps the child on its edge.
  Box.SetBounds(0, 0, 120, 90);
  // After the resize to 120 x 90, the bottom case sits at 90 - 12 = 78; only bottom and client are
  // checked here.
  if (C.Align == alBottom) {
    EXPECT_EQ(S->BoundsRect(), Rect(0, 78, 120, 90));
  } else if (C.Align == alClient) {
    EXPECT_EQ(S->BoundsRect(), Rect(0, 10, 120, 90));
  }
}

// The name generator uses Name, so each instance is listed by its edge.
INSTANTIATE_TEST_SUITE_P(Edges, AlignTest,
                         ::testing::Values(TAlignCase{"Top", alTop, Rect(0, 10, 100, 22)},
                                           TAlignCase{"Bottom", alBottom, Rect(0, 68, 100, 80)},
                                           TAlignCase{"Left", alLeft, Rect(0, 10, 15, 80)},
                                           TAlignCase{"Right", alRight, Rect(85, 10, 100, 80)},
                                           TAlignCase{"Client", alClient, Rect(0, 10, 100, 80)},
                                           TAlignCase{"None", alNone, Rect(30, 30, 45, 42)}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Between DisableAlign and EnableAlign no placement happens. The two alTop controls are then
// stacked by their previous tops: B (3) above A (20). That puts B at 0 and A at B's height, 7.
TEST(ControlTree, TwoTopControlsStackInTheirOrder) {
  TBox Box(nullptr);
  Box.SetBounds(0, 0, 50, 50);
  auto* A = new TSwatch(nullptr);
  auto* B = new TSwatch(nullptr);
  A->SetBounds(0, 20, 10, 5);
  B->SetBounds(0, 3, 10, 7);
  A->SetParent(&Box);
  B->SetParent(&Box);
  // Aligned together (as a layout does), the controls keep their order from the top.
  Box.DisableAlign();
  A->SetAlign(alTop);
  B->SetAlign(alTop);
  Box.EnableAlign();
  EXPECT_EQ(B->Top(), 0);
  EXPECT_EQ(A->Top(), 7);
}

// Over was parented after Under and is topmost at (15, 15). A disabled child is skipped unless the
// second argument is true. Invisible children are always skipped, so (5, 5) finally hits nothing.
TEST(ControlTree, HitTestFindsTheTopmostVisibleEnabledChild) {
  TBox Box(nullptr);
  Box.SetBounds(0, 0, 50, 50);
  auto* Under = new TSwatch(nullptr);
  auto* Over = new TSwatch(nullptr);
  Under->SetBounds(0, 0, 20, 20);
  Over->SetBounds(10, 10, 20, 20);
  Under->SetParent(&Box);
  Over->SetParent(&Box);
  EXPECT_EQ(Box.ControlAtPos(Point(15, 15)), Over);
  EXPECT_EQ(Box.ControlAtPos(Point(5, 5)), Under);
  Over->SetEnabled(false);
  EXPECT_EQ(Box.ControlAtPos(Point(15, 15)), Under);
  EXPECT_EQ(Box.ControlAtPos(Point(15, 15), true), Over);
  Under->SetVisible(false);
  EXPECT_EQ(Box.ControlAtPos(Point(5, 5)), nullptr);
}

// The refused reparenting throws EInvalidOperation and leaves Outer without a parent.
TEST(ControlTree, PlacingAControlInsideItsOwnChildIsRefused) {
  TBox Outer(nullptr);
  auto* Inner = new TBox(nullptr);
  Inner->SetParent(&Outer);
  EXPECT_THROW(Outer.SetParent(Inner), EInvalidOperation);
  EXPECT_EQ(Outer.Parent(), nullptr);
}

} // namespace
} // namespace sumtrace
