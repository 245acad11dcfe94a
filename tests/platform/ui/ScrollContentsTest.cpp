// Moving a control's pixels (ScrollContents): the moved part keeps its pixels, only
// the uncovered strip is painted, and a control that cannot simply be moved is
// painted whole.

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace sumtrace {
namespace {

// Paints row y of its content (content row = y + Offset) in a colour of its own and
// records what it painted.
class TStripes : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  static TColor RowColor(int Row) { return static_cast<TColor>((Row * 37) & 0xFF) | 0x8000; }
  void Paint() override {
    TCanvas* C = Canvas();
    const TRect R = C->ClipRect();
    Painted.push_back(R);
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      C->Brush()->SetColor(RowColor(Y + Offset));
      C->FillRect(Rect(R.Left, Y, R.Right, Y + 1));
    }
  }
  int Offset = 0;
  std::vector<TRect> Painted;
};

class ScrollContents : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetClientSize(100, 100);
    Stripes = new TStripes(Form);
    Stripes->SetBounds(10, 10, 40, 50);
    Stripes->SetParent(Form);
    Form->Show();
    Application->ProcessMessages();
    Stripes->Painted.clear();
  }
  void TearDown() override { delete Form; }
  // Whether the form shows content rows from Offset on in the control.
  bool ShowsRowsFrom(int Offset) {
    Application->ProcessMessages();
    for (int Y = 0; Y < 50; ++Y)
      for (int X = 0; X < 40; X += 13)
        if (Form->BackBuffer()->Canvas()->Pixels(10 + X, 10 + Y) != TStripes::RowColor(Y + Offset)) return false;
    return true;
  }
  TForm* Form = nullptr;
  TStripes* Stripes = nullptr;
};

TEST_F(ScrollContents, MovesThePixelsAndPaintsOnlyTheStrip) {
  Stripes->Offset = 3;
  EXPECT_TRUE(Stripes->ScrollContents(0, -3));
  EXPECT_TRUE(ShowsRowsFrom(3));
  EXPECT_EQ(Stripes->Painted, (std::vector<TRect>{Rect(0, 47, 40, 50)}));
  Stripes->Offset = 0;
  EXPECT_TRUE(Stripes->ScrollContents(0, 3));
  EXPECT_TRUE(ShowsRowsFrom(0));
  EXPECT_EQ(Stripes->Painted.back(), Rect(0, 0, 40, 3));
}

TEST_F(ScrollContents, ACoveredControlIsPaintedWhole) {
  auto* Cover = new TPanel(Form);
  Cover->SetBounds(30, 30, 40, 10);
  Cover->SetParent(Form);
  Application->ProcessMessages();
  Stripes->Painted.clear();
  Stripes->Offset = 5;
  EXPECT_FALSE(Stripes->ScrollContents(0, -5));
  Application->ProcessMessages();
  ASSERT_FALSE(Stripes->Painted.empty());
  EXPECT_EQ(Stripes->Painted[0], Rect(0, 0, 40, 50));
  // A move by the whole height is a repaint too.
  Cover->Hide();
  Stripes->Painted.clear();
  EXPECT_FALSE(Stripes->ScrollContents(0, 50));
}

} // namespace
} // namespace sumtrace
