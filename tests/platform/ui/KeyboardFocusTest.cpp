// Buttons used from the keyboard: Tab and Shift+Tab move the focus among speed
// buttons and bit buttons, Space and Return press the focused one, and the focused
// one shows the dotted frame.

#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace sumtrace::test {
namespace {

class KeyboardFocusTest : public ControlsFixture {
protected:
  TSpeedButton* Speed(int Left, const std::string& Caption) {
    auto* B = Place<TSpeedButton>(Left, 10, 60, 25);
    B->SetCaption(Caption);
    B->OnClick = [this, Caption](TObject*) { Pressed.push_back(Caption); };
    return B;
  }
  // A key held down and let go again, as the keyboard sends it.
  void KeyEvent(TInputKind Kind, uint16_t Key) {
    TInputEvent E;
    E.Kind = Kind;
    E.Key = Key;
    E.Window = Form->NativeWindow()->Id();
    Application->InjectInput(E);
    Application->ProcessMessages();
  }
  std::vector<std::string> Pressed;
};

TEST_F(KeyboardFocusTest, TabVisitsShownEnabledButtonsInOrderAndTheMouseGivesNoFocus) {
  TSpeedButton* A = Speed(10, "A");
  TSpeedButton* B = Speed(80, "B");
  auto* Ok = Place<TBitBtn>(150, 10, 75, 25);
  Ok->SetKind(bkOK);
  TSpeedButton* C = Speed(230, "C");
  // Tab order: C before the others, then by placement.
  C->SetTabOrder(-1);
  std::vector<TWinControl*> Visited;
  for (int I = 0; I < 5; ++I) {
    Form->SendKey(VK_TAB);
    Visited.push_back(Form->ActiveControl());
  }
  EXPECT_EQ(Visited, (std::vector<TWinControl*>{C, A, B, Ok, C}));
  Form->SendKey(VK_TAB, {ssShift});
  EXPECT_EQ(Form->ActiveControl(), Ok);
  // Hidden and disabled buttons are passed over.
  B->SetVisible(false);
  C->SetEnabled(false);
  Visited.clear();
  for (int I = 0; I < 3; ++I) {
    Form->SendKey(VK_TAB, {ssShift});
    Visited.push_back(Form->ActiveControl());
  }
  EXPECT_EQ(Visited, (std::vector<TWinControl*>{A, Ok, A}));
  // A click presses the button without moving the focus (nor the dotted frame).
  ClickAt(Ok, 30, 12);
  EXPECT_EQ(Form->ActiveControl(), Ok);   // the push button takes it
  ClickAt(A, 30, 12);
  EXPECT_EQ(Pressed, (std::vector<std::string>{"A"}));
  EXPECT_EQ(Form->ActiveControl(), Ok);
}

TEST_F(KeyboardFocusTest, SpaceAndReturnPressTheFocusedSpeedButtonAsAClickWould) {
  TSpeedButton* Plain = Speed(10, "Plain");
  TSpeedButton* Toggle = Speed(80, "Toggle");
  Toggle->SetGroupIndex(7);
  Toggle->SetAllowAllUp(true);
  bool DownInClick = false;
  Toggle->OnClick = [&](TObject*) {
    Pressed.push_back("Toggle");
    DownInClick = Toggle->Down();
  };
  Form->SendKey(VK_TAB);
  ASSERT_EQ(Form->ActiveControl(), Plain);
  // Space looks pressed while held and clicks when let go; the key's repeats while
  // it is held click nothing.
  KeyEvent(ikKeyDown, VK_SPACE);
  KeyEvent(ikKeyDown, VK_SPACE);
  EXPECT_EQ(Plain->State(), bsDown);
  EXPECT_TRUE(Pressed.empty());
  KeyEvent(ikKeyUp, VK_SPACE);
  EXPECT_EQ(Plain->State(), bsUp);
  EXPECT_EQ(Pressed, (std::vector<std::string>{"Plain"}));
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Pressed.size(), 2u);
  // A toggle flips before its handler runs, as with the mouse.
  Form->SendKey(VK_TAB);
  ASSERT_EQ(Form->ActiveControl(), Toggle);
  Form->SendKey(VK_SPACE);
  EXPECT_TRUE(Toggle->Down());
  EXPECT_TRUE(DownInClick);
  Form->SendKey(VK_RETURN);
  EXPECT_FALSE(Toggle->Down());
  EXPECT_FALSE(DownInClick);
  // Space held while the focus moves on presses nothing.
  KeyEvent(ikKeyDown, VK_SPACE);
  Form->SendKey(VK_TAB);
  KeyEvent(ikKeyUp, VK_SPACE);
  EXPECT_EQ(Pressed.size(), 4u);
  EXPECT_EQ(Toggle->State(), bsUp);
}

TEST_F(KeyboardFocusTest, OnlyTheFocusedSpeedButtonShowsTheDottedFrameInsideItsBevel) {
  TSpeedButton* A = Speed(10, "");
  TSpeedButton* B = Speed(80, "");
  const std::vector<TColor> Plain = Image(A);
  ASSERT_EQ(Image(B), Plain);
  Form->SendKey(VK_TAB);
  ASSERT_TRUE(A->Focused());
  const std::vector<TColor> Framed = Image(A);
  EXPECT_EQ(Image(B), Plain);
  // The frame runs three pixels in, dotted: every other pixel of its top line is
  // changed, the bevel and the middle of the face are not.
  int Changed = 0, Elsewhere = 0;
  for (int Y = 0; Y < A->Height(); ++Y)
    for (int X = 0; X < A->Width(); ++X) {
      const size_t I = static_cast<size_t>(Y * A->Width() + X);
      const bool OnFrame = (Y == 3 || Y == A->Height() - 4) ? X >= 3 && X < A->Width() - 3
                                                            : (X == 3 || X == A->Width() - 4) && Y > 3 &&
                                                                  Y < A->Height() - 4;
      if (Framed[I] != Plain[I]) ++(OnFrame ? Changed : Elsewhere);
    }
  EXPECT_EQ(Elsewhere, 0);
  const int FrameLength = 2 * (A->Width() - 6) + 2 * (A->Height() - 8);
  EXPECT_NEAR(Changed, FrameLength / 2, 2);
  // Moving on takes it along.
  Form->SendKey(VK_TAB);
  EXPECT_EQ(Image(A), Plain);
  EXPECT_NE(Image(B), Plain);
}

} // namespace
} // namespace sumtrace::test
