// Single-line and multi-line text boxes driven by injected keys, characters and
// mouse input.

#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace sumtrace::test {
namespace {

class EditTest : public ControlsFixture {};

TEST_F(EditTest, TypedCharactersAndEditingKeysChangeTheText) {
  auto* E = Place<TEdit>(10, 10, 150, 21);
  int Changes = 0;
  E->OnChange = [&](TObject*) { ++Changes; };
  E->SetFocus();
  Type("Hello");
  EXPECT_EQ(E->Text(), "Hello");
  EXPECT_EQ(Changes, 5);
  EXPECT_EQ(E->CaretIndex(), 5);
  EXPECT_TRUE(E->Modified());
  Form->SendKey(VK_HOME);
  Type("X");
  EXPECT_EQ(E->Text(), "XHello");
  EXPECT_EQ(E->CaretIndex(), 1);
  Form->SendKey(VK_END);
  Form->SendKey(VK_BACK);
  EXPECT_EQ(E->Text(), "XHell");
  Form->SendKey(VK_LEFT);
  Form->SendKey(VK_LEFT);
  Form->SendKey(VK_DELETE);
  EXPECT_EQ(E->Text(), "XHel");
  Form->SendKey(VK_LEFT, {ssCtrl});
  EXPECT_EQ(E->CaretIndex(), 0);
  // Backspace at the start and Delete at the end change nothing.
  Form->SendKey(VK_BACK);
  Form->SendKey(VK_END);
  Form->SendKey(VK_DELETE);
  EXPECT_EQ(E->Text(), "XHel");
  // A character of the platform code page above 127 is text too.
  Form->SendChar('\xE9');
  EXPECT_EQ(E->Text(), "XHel\xE9");
  // An OnKeyPress handler may swallow a character.
  E->OnKeyPress = [](TObject*, char& Key) {
    if (Key == '!') Key = 0;
  };
  Type("!?");
  EXPECT_EQ(E->Text(), "XHel\xE9?");
}

TEST_F(EditTest, ShiftSelectsAndTypingReplacesTheSelection) {
  auto* E = Place<TEdit>(10, 10, 150, 21);
  E->SetText("abcdef");
  EXPECT_EQ(E->CaretIndex(), 0);
  EXPECT_FALSE(E->Modified());
  E->SetFocus();
  for (int I = 0; I < 3; ++I) Form->SendKey(VK_RIGHT, {ssShift});
  EXPECT_EQ(E->SelText(), "abc");
  Type("Z");
  EXPECT_EQ(E->Text(), "Zdef");
  EXPECT_EQ(E->SelLength(), 0);
  Form->SendKey(VK_END, {ssShift});
  EXPECT_EQ(E->SelText(), "def");
  EXPECT_EQ(E->SelStart(), 1);
  // Left without Shift collapses the selection to its start.
  Form->SendKey(VK_LEFT);
  EXPECT_EQ(E->SelLength(), 0);
  EXPECT_EQ(E->CaretIndex(), 1);
  // Shift+Home selects backwards; the caret is at the start then.
  Form->SendKey(VK_END);
  Form->SendKey(VK_HOME, {ssShift});
  EXPECT_EQ(E->SelLength(), 4);
  EXPECT_EQ(E->CaretIndex(), 0);
  Form->SendKey('A', {ssCtrl});
  EXPECT_EQ(E->SelLength(), 4);
  Form->SendKey(VK_BACK);
  EXPECT_EQ(E->Text(), "");
}

TEST_F(EditTest, MaxLengthReadOnlyAndPastedLineBreaks) {
  auto* E = Place<TEdit>(10, 10, 150, 21);
  E->SetMaxLength(3);
  E->SetFocus();
  Type("abcd");
  EXPECT_EQ(E->Text(), "abc");
  // A replacement may use the room of what it replaces.
  Form->SendKey(VK_LEFT, {ssShift});
  E->SetSelText("xyz");
  EXPECT_EQ(E->Text(), "abx");
  E->SetMaxLength(0);
  // A single-line box keeps the first line of a text with line breaks.
  E->SetSelStart(1);
  E->SetSelText("one\r\ntwo");
  EXPECT_EQ(E->Text(), "aonebx");
  E->SetReadOnly(true);
  Type("q");
  Form->SendKey(VK_BACK);
  Form->SendKey(VK_DELETE);
  EXPECT_EQ(E->Text(), "aonebx");
  Form->SendKey(VK_END);
  EXPECT_EQ(E->CaretIndex(), 6);   // the caret still moves
  E->SetSelStart(0);
  E->SetSelText("Q");               // the program still edits
  EXPECT_EQ(E->Text(), "Qaonebx");
}

TEST_F(EditTest, MousePlacesTheCaretDragsSelectAndDoubleClickTakesAWord) {
  auto* E = Place<TEdit>(10, 10, 150, 21);
  E->SetText("hello world");
  ClickAt(E, E->PosToX(3), 10);
  EXPECT_EQ(Form->ActiveControl(), E);
  EXPECT_EQ(E->CaretIndex(), 3);
  // Clicks nearer the next boundary go there; clicks past the text go to its end.
  ClickAt(E, E->PosToX(4) - 1, 10);
  EXPECT_EQ(E->CaretIndex(), 4);
  ClickAt(E, 140, 10);
  EXPECT_EQ(E->CaretIndex(), 11);
  DragOn(E, Point(E->PosToX(1), 10), Point(E->PosToX(4), 10));
  EXPECT_EQ(E->SelStart(), 1);
  EXPECT_EQ(E->SelLength(), 3);
  ClickAt(E, E->PosToX(2), 10);
  ClickAt(E, E->PosToX(5), 10, {ssShift});
  EXPECT_EQ(E->SelText(), "llo");
  TPoint P = At(E, E->PosToX(8), 10);
  Form->SendDblClick(P.X, P.Y);
  EXPECT_EQ(E->SelText(), "world");
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInViewAndTheCaretBlinks) {
  auto* E = Place<TEdit>(10, 10, 60, 21);
  E->SetText(std::string(40, 'm'));
  E->SetFocus();
  EXPECT_EQ(E->TextScroll(), 0);
  Form->SendKey(VK_END);
  EXPECT_GT(E->TextScroll(), 0);
  int X = E->PosToX(40);
  EXPECT_GE(X, 2);
  EXPECT_LT(X, 58);
  // The caret is a line in the text colour, lit and dark by turns.
  auto CaretInk = [&] {
    Application->ProcessMessages();
    int N = 0;
    for (int Y = 2; Y < 19; ++Y) N += Shown(E, X, Y) == clBlack;
    return N;
  };
  ASSERT_TRUE(E->CaretShown());
  int Lit = CaretInk();
  EXPECT_GE(Lit, 12);
  Application->AdvanceTime(530);
  EXPECT_FALSE(E->CaretShown());
  EXPECT_LT(CaretInk(), Lit);
  Application->AdvanceTime(530);
  EXPECT_TRUE(E->CaretShown());
  Form->SendKey(VK_HOME);
  EXPECT_EQ(E->TextScroll(), 0);
  // Deleting from the end scrolls back rather than leave empty room.
  Form->SendKey(VK_END);
  int Scrolled = E->TextScroll();
  for (int I = 0; I < 10; ++I) Form->SendKey(VK_BACK);
  EXPECT_LT(E->TextScroll(), Scrolled);
}

TEST_F(EditTest, PasswordCharHidesTheText) {
  auto* P = Place<TEdit>(10, 10, 100, 21);
  P->SetPasswordChar('*');
  P->SetText("abc");
  auto* Q = Place<TEdit>(10, 40, 100, 21);
  Q->SetText("***");
  EXPECT_EQ(P->Text(), "abc");
  EXPECT_EQ(Image(P), Image(Q));
  P->SetPasswordChar(0);
  EXPECT_NE(Image(P), Image(Q));
}

TEST_F(EditTest, SunkenBorderWindowColoursSelectionAndDisabledLook) {
  auto* E = Place<TEdit>(10, 10, 100, 21);
  // With AutoSize the height follows the font: its line, some room and the border.
  E->Font()->SetHeight(-20);
  EXPECT_EQ(E->Height(), LineHeight(E) + 8);
  E->Font()->SetHeight(-13);
  EXPECT_EQ(E->Height(), LineHeight(E) + 8);
  E->SetText("Hello");
  EXPECT_EQ(Pixel(E, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(E, 1, 1), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(Pixel(E, 99, E->Height() - 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(E, 98, E->Height() - 2), ColorToRGB(cl3DLight));
  EXPECT_EQ(Pixel(E, 95, 4), ColorToRGB(clWindow));
  TRect Inner = Rect(2, 2, 98, E->Height() - 2);
  EXPECT_GT(Count(E, Inner, clBlack), 10);
  // The selection shows in the highlight colours while the box has the focus.
  E->SetFocus();
  E->SelectAll();
  EXPECT_GT(Count(E, Inner, clHighlight), 60);
  EXPECT_GT(Count(E, Inner, clHighlightText), 10);
  auto* Other = Place<TButton>(10, 60, 75, 25);
  Other->SetFocus();
  EXPECT_EQ(Count(E, Inner, clHighlight), 0);
  E->SetEnabled(false);
  EXPECT_EQ(Pixel(E, 95, 4), ColorToRGB(clBtnFace));
  EXPECT_EQ(Count(E, Inner, clBlack), 0);
  EXPECT_GT(Count(E, Inner, clGrayText), 10);
}

TEST_F(EditTest, ReturnGoesToTheDefaultButtonAndTabMovesOn) {
  auto* E = Place<TEdit>(10, 10, 100, 21);
  auto* B = Place<TButton>(10, 60, 75, 25);
  B->SetDefault(true);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  E->SetFocus();
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(E->Text(), "");
  Form->SendKey(VK_TAB);
  EXPECT_EQ(Form->ActiveControl(), B);
  EXPECT_EQ(E->Text(), "");
  // Letters typed into a box are text, not accelerators.
  auto* Hot = Place<TButton>(100, 60, 75, 25);
  Hot->SetCaption("&Go");
  E->SetFocus();
  Type("g");
  EXPECT_EQ(E->Text(), "g");
  EXPECT_EQ(Form->ActiveControl(), E);
}

// --- the memo ---

class MemoTest : public ControlsFixture {};

TEST_F(MemoTest, LinesAndTextAreOneTextWithCrLfBetweenLines) {
  auto* M = Place<TMemo>(10, 10, 200, 100);
  int Changes = 0;
  M->OnChange = [&](TObject*) { ++Changes; };
  M->Lines()->Add("one");
  M->Lines()->Add("two");
  EXPECT_EQ(M->Text(), "one\r\ntwo");
  EXPECT_EQ(Changes, 2);
  // Any kind of line break becomes CR LF, and the lines follow the text.
  M->SetText("a\nb\rc\r\nd");
  EXPECT_EQ(M->Text(), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(Changes, 3);
  ASSERT_EQ(M->Lines()->Count(), 4);
  EXPECT_EQ((*M->Lines())[2], "c");
}

TEST_F(MemoTest, ReturnStartsALineAndTheCaretStepsOverLineBreaksWhole) {
  auto* M = Place<TMemo>(10, 10, 200, 100);
  auto* B = Place<TButton>(10, 150, 75, 25);
  B->SetDefault(true);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  M->SetFocus();
  Type("ab");
  Form->SendKey(VK_RETURN);
  Type("cd");
  EXPECT_EQ(M->Text(), "ab\r\ncd");
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(M->Lines()->Count(), 2);
  EXPECT_EQ(M->CaretPos(), Point(2, 1));
  Form->SendKey(VK_HOME);
  EXPECT_EQ(M->CaretIndex(), 4);
  Form->SendKey(VK_LEFT);
  EXPECT_EQ(M->CaretIndex(), 2);
  Form->SendKey(VK_RIGHT, {ssShift});
  EXPECT_EQ(M->SelText(), "\r\n");
  Form->SendKey(VK_RIGHT);
  Form->SendKey(VK_BACK);
  EXPECT_EQ(M->Text(), "abcd");
  EXPECT_EQ(M->CaretIndex(), 2);
  // Without WantReturns, Return is the default button's.
  M->SetWantReturns(false);
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(M->Text(), "abcd");
}

TEST_F(MemoTest, UpAndDownKeepTheColumn) {
  auto* M = Place<TMemo>(10, 10, 200, 100);
  M->SetText("abcdef\r\nxy\r\nabcdef");
  M->SetFocus();
  for (int I = 0; I < 5; ++I) Form->SendKey(VK_RIGHT);
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(M->CaretIndex(), 10);   // the end of the short line
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(M->CaretIndex(), 17);   // back in column 5
  Form->SendKey(VK_UP, {ssShift});
  Form->SendKey(VK_UP, {ssShift});
  EXPECT_EQ(M->SelStart(), 5);
  EXPECT_EQ(M->SelLength(), 12);
  Form->SendKey(VK_UP);
  EXPECT_EQ(M->CaretPos().Y, 0);
}

TEST_F(MemoTest, WordWrapBreaksAfterSpacesWithinTheWidth) {
  auto* M = Place<TMemo>(10, 10, 120, 200);
  const std::string Text = "the quick brown fox jumps over the lazy dog again and again";
  M->SetText(Text);
  ASSERT_GT(M->RowCount(), 2);
  TCanvas Measure;
  Measure.SetFont(M->Font());
  std::string Joined;
  for (int R = 0; R < M->RowCount(); ++R) {
    std::string Row = M->RowText(R);
    Joined += Row;
    if (R + 1 < M->RowCount()) {
      EXPECT_EQ(Row.back(), ' ') << Row;
    }
    while (!Row.empty() && Row.back() == ' ') Row.pop_back();
    EXPECT_LE(Measure.TextWidth(Row), 120 - 6) << Row;
  }
  EXPECT_EQ(Joined, Text);
  // End keeps the caret on the line it ends, though the next line starts at the
  // same position: Down from there lands on the second line, not the third.
  M->SetFocus();
  Form->SendKey(VK_HOME, {ssCtrl});
  Form->SendKey(VK_END);
  int Row1 = static_cast<int>(M->RowText(0).size());
  int Row2 = Row1 + static_cast<int>(M->RowText(1).size());
  EXPECT_EQ(M->CaretIndex(), Row1);
  Form->SendKey(VK_DOWN);
  EXPECT_GT(M->CaretIndex(), Row1);
  EXPECT_LE(M->CaretIndex(), Row2);
  Form->SendKey(VK_HOME);
  EXPECT_EQ(M->CaretIndex(), Row1);
  // A word longer than the width is cut where the width ends.
  M->SetText(std::string(60, 'w'));
  EXPECT_GT(M->RowCount(), 2);
  M->SetWordWrap(false);
  EXPECT_EQ(M->RowCount(), 1);
  // Without wrapping the view follows the caret sideways.
  M->SetFocus();
  Form->SendKey(VK_END);
  EXPECT_EQ(M->CaretIndex(), 60);
  EXPECT_GE(Count(M, Rect(2, 2, 118, 18), clBlack), 1);
}

TEST_F(MemoTest, ScrollBarAppearsWhenTheLinesDoNotFitAndFollowsTheCaret) {
  auto* M = Place<TMemo>(10, 10, 150, 4 + 3 * LineHeight(Form));
  EXPECT_FALSE(M->VertScrollBar()->Visible());
  for (int I = 0; I < 10; ++I) M->Lines()->Add("line " + std::to_string(I));
  TScrollBar* Bar = M->VertScrollBar();
  ASSERT_TRUE(Bar->Visible());
  EXPECT_EQ(Bar->Left() + Bar->Width(), M->Width() - 2);   // inside the border
  M->SetFocus();
  Form->SendKey(VK_END, {ssCtrl});
  EXPECT_EQ(M->CaretPos().Y, 9);
  EXPECT_EQ(M->TopRow(), 7);
  EXPECT_EQ(Bar->Position(), 7);
  Form->SendKey(VK_HOME, {ssCtrl});
  EXPECT_EQ(M->TopRow(), 0);
  Form->SendKey(VK_NEXT);
  EXPECT_EQ(M->CaretPos().Y, 2);
  // The bar's lower arrow and the wheel scroll without moving the caret.
  ClickAt(Bar, Bar->Width() / 2, Bar->Height() - 4);
  EXPECT_EQ(M->TopRow(), 1);
  TPoint P = At(M, 20, 20);
  Form->SendMouseWheel(P.X, P.Y, -120);
  EXPECT_EQ(M->TopRow(), 4);
  EXPECT_EQ(M->CaretPos().Y, 2);
  M->Lines()->Clear();
  EXPECT_FALSE(Bar->Visible());
  EXPECT_EQ(M->TopRow(), 0);
}

TEST_F(MemoTest, MousePlacesTheCaretOnTheLineClickedAndDragsAcrossLines) {
  auto* M = Place<TMemo>(10, 10, 200, 100);
  M->SetText("first\r\nsecond\r\nthird");
  int LH = LineHeight(M);
  ClickAt(M, 190, 2 + LH + LH / 2);
  EXPECT_EQ(M->CaretPos(), Point(6, 1));
  EXPECT_EQ(M->CaretIndex(), 13);
  DragOn(M, Point(4, 2 + LH / 2), Point(190, 2 + 2 * LH + LH / 2));
  EXPECT_EQ(M->SelText().substr(M->SelText().size() - 13), "second\r\nthird");
}

} // namespace
} // namespace sumtrace::test
