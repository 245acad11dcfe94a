// What the viewer paints: the document through the off-screen bitmap of the part to
// be painted, one-line scrolls that move pixels and repaint only the strip, the
// background picture tiled with the text, the frame, and hover colours.

#include "ViewerFixture.h"

namespace sumtrace::test {
namespace {

// A 10 x 10 tile: grey with a black top-left pixel and a black pixel at (3, 7).
class TTile : public THtImage {
public:
  int Width() const override { return 10; }
  int Height() const override { return 10; }
  void Draw(TCanvas* Canvas, const TRect& Dest) override {
    ++Draws;
    Canvas->Brush()->SetColor(clGray);
    Canvas->FillRect(Dest);
    Canvas->SetPixels(Dest.Left, Dest.Top, clBlack);
    Canvas->SetPixels(Dest.Left + 3, Dest.Top + 7, clBlack);
  }
  static TColor At(int X, int Y) { return (X == 0 && Y == 0) || (X == 3 && Y == 7) ? clBlack : clGray; }
  int Draws = 0;
};

class ViewerPaint : public ViewerFixture {
protected:
  // The panel's pixels as the form presents them.
  std::unique_ptr<TBitmap> ShownPicture() {
    Application->ProcessMessages();
    TPaintPanel* P = Viewer->PaintPanel();
    const TPoint O = P->FormOffset();
    auto B = std::make_unique<TBitmap>(P->Width(), P->Height());
    B->Canvas()->CopyRect(Rect(0, 0, P->Width(), P->Height()), Form->BackBuffer()->Canvas(),
                         Bounds(O.X, O.Y, P->Width(), P->Height()));
    return B;
  }
  // The document drawn straight onto a bitmap of the panel's size at the view's offsets.
  std::unique_ptr<TBitmap> ExpectedPicture() {
    TPaintPanel* P = Viewer->PaintPanel();
    auto B = std::make_unique<TBitmap>(P->Width(), P->Height());
    B->Canvas()->Brush()->SetColor(Viewer->SectionList()->Background);
    B->Canvas()->FillRect(Rect(0, 0, P->Width(), P->Height()));
    Viewer->SectionList()->Draw(B->Canvas(), Rect(0, 1, P->Width(), P->Height()), 6000,
                                -Viewer->HScrollBarPosition(), 0);
    return B;
  }
  // How many pixels of the pane differ from the document drawn straight.
  int Wrong() { return Differences(*ShownPicture(), *ExpectedPicture()); }
  int CountShown(TColor C) { return Count(*ShownPicture(), C); }
  static int Differences(const TBitmap& A, const TBitmap& B) {
    int N = 0;
    for (int Y = 0; Y < A.Height(); ++Y)
      for (int X = 0; X < A.Width(); ++X) N += A.ScanLine(Y)[X] != B.ScanLine(Y)[X];
    return N;
  }
  static int Count(const TBitmap& A, TColor C) {
    int N = 0;
    for (int Y = 0; Y < A.Height(); ++Y)
      for (int X = 0; X < A.Width(); ++X) N += A.ScanLine(Y)[X] == TBitmap::ColorToPixel(C);
    return N;
  }
};

TEST_F(ViewerPaint, ThePanelShowsTheDocumentAtTheViewsOffset) {
  BuildLines(40);
  EXPECT_EQ(Wrong(), 0);
  EXPECT_GT(CountShown(clBlack), 50);
  Viewer->ScrollToY(37);
  EXPECT_EQ(Wrong(), 0);
}

TEST_F(ViewerPaint, OneLineScrollsRepaintOnlyTheUncoveredStrip) {
  BuildLines(40);
  Viewer->SetFocus();
  ShownPicture();
  std::vector<TRect> Painted;
  Viewer->PaintPanel()->OnAfterPaint = [&](TPaintPanel*, TCanvas* C) { Painted.push_back(C->ClipRect()); };
  Form->SendKey(VK_DOWN);
  const int W = Viewer->PaintPanel()->Width(), H = Viewer->PaintPanel()->Height();
  ASSERT_EQ(Painted.size(), 1u);
  EXPECT_EQ(Painted[0], Rect(0, H - 16, W, H));
  EXPECT_EQ(Wrong(), 0) << "the moved pixels do not match a full repaint";
  Form->SendKey(VK_UP);
  ASSERT_EQ(Painted.size(), 2u);
  EXPECT_EQ(Painted[1], Rect(0, 0, W, 16));
  EXPECT_EQ(Wrong(), 0);
  // A page is repainted whole.
  Form->SendKey(VK_NEXT);
  ASSERT_EQ(Painted.size(), 3u);
  EXPECT_EQ(Painted[2], Rect(0, 0, W, H));
  EXPECT_EQ(Wrong(), 0);
}

TEST_F(ViewerPaint, TheBackgroundPictureIsTiledWithTheText) {
  auto Tile = std::make_shared<TTile>();
  Build([&](THtmlDocBuilder& B) {
    B.Body();
    for (int I = 1; I <= 40; ++I) B.Text(".").Br();
    B.Doc().SetBackgroundImage(Tile);
  });
  Viewer->SetFocus();
  auto Check = [&](const char* When) {
    const std::unique_ptr<TBitmap> Picture = ShownPicture();
    const TBitmap& B = *Picture;
    const int V = Viewer->VScrollBarPosition();
    int Wrong = 0;
    // The right part of the pane holds no text: only the tiles.
    for (int Y = 0; Y < B.Height(); ++Y)
      for (int X = 100; X < B.Width(); ++X)
        Wrong += B.ScanLine(Y)[X] != TBitmap::ColorToPixel(TTile::At(X % 10, (Y + V) % 10));
    EXPECT_EQ(Wrong, 0) << When;
  };
  Check("at the top");
  // The first tile lies inside the pane: a paint draws it once and copies it.
  Tile->Draws = 0;
  Viewer->PaintPanel()->Invalidate();
  ShownPicture();
  EXPECT_EQ(Tile->Draws, 1);
  Form->SendKey(VK_DOWN);
  Check("after one line");
  Viewer->ScrollToY(23);
  Check("at 23");
}

TEST_F(ViewerPaint, TheFrameFollowsBorderStyleAndFocus) {
  BuildLines(2);
  const TColor Frame = ColorToRGB(clWindowFrame);
  Viewer->SetBorderStyle(htSingle);
  EXPECT_EQ(Pixel(ViewerLeft, ViewerTop + 50), Frame);
  Viewer->SetBorderStyle(htFocused);
  EXPECT_EQ(Pixel(ViewerLeft, ViewerTop + 50), clWhite);
  Viewer->SetFocus();
  EXPECT_EQ(Pixel(ViewerLeft, ViewerTop + 50), Frame);
  Form->SetActiveControl(nullptr);
  EXPECT_EQ(Pixel(ViewerLeft, ViewerTop + 50), clWhite);
  Viewer->SetBorderStyle(htNone);
  EXPECT_EQ(Viewer->PaintPanel()->BoundsRect().Left, 0);
}

TEST_F(ViewerPaint, LinksChangeColourUnderThePointerAndSelectionsAreInverted) {
  Viewer->SethtOptions(Viewer->htOptions() + ThtmlViewerOptions{htOverLinksActive});
  Viewer->SetDefOverLinkColor(clRed);
  TSection* S = nullptr;
  Build([&](THtmlDocBuilder& B) {
    B.Body();
    B.StartLink("a.htm");
    B.Text("Link text");
    B.EndLink();
    B.Text(" and plain words");
    S = B.EndSection();
  });
  EXPECT_EQ(CountShown(clRed), 0);
  EXPECT_GT(CountShown(clBlue), 10);
  Move(At(S, 2));
  EXPECT_GT(CountShown(clRed), 10);
  EXPECT_EQ(CountShown(clBlue), 0);
  Move(At(S, 14));
  EXPECT_EQ(CountShown(clRed), 0);
  // A selected word is drawn on the text colour.
  const int BlackBefore = CountShown(clBlack);
  const TPoint W = At(S, 16);
  Form->SendDblClick(W.X, W.Y);
  EXPECT_EQ(Viewer->SelText(), "plain");
  EXPECT_GT(CountShown(clBlack), BlackBefore + 100);
}

} // namespace
} // namespace sumtrace::test
