// List boxes and drop-down lists driven by injected input.

#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace sumtrace::test {
namespace {

class ListControlsTest : public ControlsFixture {
protected:
  // The middle of an item of a list box, in the list's client coordinates.
  static TPoint ItemPoint(TListBox* L, int Index) {
    TRect R = L->ItemRect(Index);
    return Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // A point of an open drop-down list's window, in the form's client coordinates
  // (where injected input goes; the open list takes it from there).
  TPoint OnDropDown(TComboDropDown* W, TControl* Part, TPoint P) {
    TPoint Screen = Part->ClientToScreen(P);
    (void)W;
    return Form->ScreenToClient(Screen);
  }
  static void Fill(TStrings* S, std::initializer_list<const char*> Items) {
    for (const char* I : Items) S->Add(I);
  }
};

TEST_F(ListControlsTest, ListBoxSelectsByMouseKeysAndLetters) {
  auto* L = Place<TListBox>(10, 10, 120, 100);
  Fill(L->Items(), {"apple", "banana", "cherry", "date", "elder"});
  int Clicks = 0;
  L->OnClick = [&](TObject*) { ++Clicks; };
  TPoint P = ItemPoint(L, 1);
  ClickAt(L, P.X, P.Y);
  EXPECT_EQ(Form->ActiveControl(), L);
  EXPECT_EQ(L->ItemIndex(), 1);
  EXPECT_EQ(Clicks, 1);
  ClickAt(L, P.X, P.Y);   // the same item again: nothing changed
  EXPECT_EQ(Clicks, 1);
  // Below the last item there is none to choose.
  ClickAt(L, 20, 95);
  EXPECT_EQ(L->ItemIndex(), 1);
  Form->SendKey(VK_DOWN);
  EXPECT_EQ(L->ItemIndex(), 2);
  Form->SendKey(VK_END);
  EXPECT_EQ(L->ItemIndex(), 4);
  Form->SendKey(VK_HOME);
  EXPECT_EQ(L->ItemIndex(), 0);
  Type("d");
  EXPECT_EQ(L->ItemIndex(), 3);
  EXPECT_EQ(Clicks, 5);
  L->SetItemIndex(0);   // from the program: no click
  EXPECT_EQ(Clicks, 5);
  // The selected item is drawn in the highlight colour, the others on the window colour.
  TRect R0 = L->ItemRect(0), R1 = L->ItemRect(1);
  EXPECT_EQ(Pixel(L, R0.Right - 2, R0.Top + 1), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(L, R1.Right - 2, R1.Top + 1), ColorToRGB(clWindow));
  EXPECT_GT(Count(L, R0, clHighlightText), 5);
  // With the button held, the selection follows the pointer.
  DragOn(L, ItemPoint(L, 0), ItemPoint(L, 3));
  EXPECT_EQ(L->ItemIndex(), 3);
  // Items going away take an index past the end with them.
  L->Items()->Delete(4);
  L->Items()->Delete(3);
  EXPECT_EQ(L->ItemIndex(), -1);
  EXPECT_FALSE(L->Selected(3));
}

TEST_F(ListControlsTest, MultiSelectWithCtrlShiftAndSpace) {
  auto* L = Place<TListBox>(10, 10, 120, 120);
  Fill(L->Items(), {"a", "b", "c", "d", "e", "f"});
  L->SetMultiSelect(true);
  int Clicks = 0;
  L->OnClick = [&](TObject*) { ++Clicks; };
  auto Selection = [L] {
    std::string S;
    for (int I = 0; I < L->Count(); ++I) S += L->Selected(I) ? '1' : '0';
    return S;
  };
  auto Click = [&](int Index, TShiftState Shift = {}) {
    TPoint P = ItemPoint(L, Index);
    ClickAt(L, P.X, P.Y, Shift);
  };
  Click(1);
  EXPECT_EQ(Selection(), "010000");
  Click(3, {ssCtrl});
  EXPECT_EQ(Selection(), "010100");
  Click(5, {ssShift});
  EXPECT_EQ(Selection(), "000111");
  Click(3, {ssCtrl});
  EXPECT_EQ(Selection(), "000011");
  EXPECT_EQ(L->SelCount(), 2);
  Click(0);
  Form->SendKey(VK_DOWN, {ssShift});
  Form->SendKey(VK_DOWN, {ssShift});
  EXPECT_EQ(Selection(), "111000");
  // Ctrl moves the focus alone; Space then adds the item.
  Form->SendKey(VK_DOWN, {ssCtrl});
  EXPECT_EQ(L->ItemIndex(), 3);
  EXPECT_EQ(Selection(), "111000");
  Form->SendKey(VK_SPACE);
  EXPECT_EQ(Selection(), "111100");
  EXPECT_EQ(Clicks, 8);
  // Without extended selection every click toggles one item.
  L->SetExtendedSelect(false);
  Click(5);
  Click(0);
  EXPECT_EQ(Selection(), "011101");
  L->ClearSelection();
  EXPECT_EQ(L->SelCount(), 0);
}

TEST_F(ListControlsTest, ListBoxScrollBarComesWithTooManyItems) {
  auto* L = Place<TListBox>(10, 10, 120, 50);
  L->SetHeight(4 + 4 * L->ItemHeight());
  EXPECT_EQ(L->VisibleItems(), 4);
  for (int I = 0; I < 20; ++I) L->Items()->Add("item " + std::to_string(I));
  TScrollBar* Bar = L->VertScrollBar();
  ASSERT_TRUE(Bar->Visible());
  EXPECT_EQ(L->ItemRect(0).Right, Bar->Left());   // items end where the bar begins
  L->SetFocus();
  Form->SendKey(VK_END);
  EXPECT_EQ(L->ItemIndex(), 19);
  EXPECT_EQ(L->TopIndex(), 16);
  EXPECT_EQ(Bar->Position(), 16);
  TPoint P = At(L, 20, 20);
  Form->SendMouseWheel(P.X, P.Y, 120);
  EXPECT_EQ(L->TopIndex(), 13);
  ClickAt(Bar, Bar->Width() / 2, 4);   // the upper arrow
  EXPECT_EQ(L->TopIndex(), 12);
  EXPECT_EQ(L->ItemIndex(), 19);       // scrolling chooses nothing
  EXPECT_EQ(L->ItemAtPos(ItemPoint(L, 12)), 12);
  while (L->Count() > 3) L->Items()->Delete(L->Count() - 1);
  EXPECT_FALSE(Bar->Visible());
  EXPECT_EQ(L->TopIndex(), 0);
}

TEST_F(ListControlsTest, DropDownListOpensBelowAndAClickChooses) {
  auto* C = Place<TComboBox>(10, 10, 120, 40);
  Fill(C->Items(), {"red", "green", "blue"});
  EXPECT_EQ(C->Height(), LineHeight(C) + 8);   // the font decides the height
  int Changes = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  ClickAt(C, 60, 10);
  TComboDropDown* W = C->DropDownWindow();
  ASSERT_NE(W, nullptr);
  EXPECT_TRUE(W->Visible());
  EXPECT_EQ(Form->ActiveControl(), C);
  EXPECT_EQ(Point(W->Left(), W->Top()), C->ClientToScreen(Point(0, C->Height())));
  EXPECT_EQ(W->Width(), C->Width());
  EXPECT_EQ(W->List()->Count(), 3);
  // The open list follows the pointer; a click chooses.
  TListBox* List = W->List();
  TPoint P = OnDropDown(W, List, ItemPoint(List, 1));
  Form->SendMouseMove(P.X, P.Y);
  EXPECT_EQ(List->ItemIndex(), 1);
  Form->SendClick(P.X, P.Y);
  EXPECT_EQ(C->DropDownWindow(), nullptr);
  EXPECT_FALSE(W->Visible());
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(C->Text(), "green");
  EXPECT_EQ(Changes, 1);
  // A press elsewhere closes the list and chooses nothing; so does Escape.
  ClickAt(C, 60, 10);
  ASSERT_NE(C->DropDownWindow(), nullptr);
  Form->SendClick(300, 200);
  EXPECT_EQ(C->DropDownWindow(), nullptr);
  Form->SendKey(VK_DOWN, {ssAlt});
  ASSERT_NE(C->DropDownWindow(), nullptr);
  Form->SendKey(VK_DOWN);
  Form->SendKey(VK_ESCAPE);
  EXPECT_EQ(C->DropDownWindow(), nullptr);
  EXPECT_EQ(C->ItemIndex(), 1);
  EXPECT_EQ(Changes, 1);
  // Press on the box, drag onto an item, release: that item.
  TPoint Box = At(C, 60, 10);
  Form->SendMouseMove(Box.X, Box.Y);
  Form->SendMouseDown(mbLeft, Box.X, Box.Y);
  W = C->DropDownWindow();
  ASSERT_NE(W, nullptr);
  P = OnDropDown(W, W->List(), ItemPoint(W->List(), 0));
  Form->SendMouseMove(P.X, P.Y);
  Form->SendMouseUp(mbLeft, P.X, P.Y);
  EXPECT_EQ(C->DropDownWindow(), nullptr);
  EXPECT_EQ(C->ItemIndex(), 0);
  EXPECT_EQ(Changes, 2);
  // Afterwards the mouse works as before on the rest of the form.
  auto* B = Place<TButton>(200, 10, 75, 25);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  ClickAt(B, 20, 10);
  ClickAt(B, 20, 10);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(ListControlsTest, DropDownListByKeyboard) {
  auto* C = Place<TComboBox>(10, 10, 120, 21);
  Fill(C->Items(), {"red", "green", "blue", "black"});
  std::vector<int> Changes;
  C->OnChange = [&](TObject*) { Changes.push_back(C->ItemIndex()); };
  C->SetFocus();
  Form->SendKey(VK_DOWN);
  Form->SendKey(VK_DOWN);
  Form->SendKey(VK_END);
  Form->SendKey(VK_UP);
  Form->SendKey(VK_HOME);
  Form->SendKey(VK_HOME);   // already there: no change
  Type("b");
  Type("b");
  EXPECT_EQ(Changes, (std::vector<int>{0, 1, 3, 2, 0, 2, 3}));
  // F4 opens; keys move in the list; Return chooses.
  Form->SendKey(VK_F1 + 3);
  ASSERT_NE(C->DropDownWindow(), nullptr);
  EXPECT_EQ(C->DropDownWindow()->List()->ItemIndex(), 3);
  Form->SendKey(VK_UP);
  Type("r");
  EXPECT_EQ(C->DropDownWindow()->List()->ItemIndex(), 0);
  Form->SendKey(VK_RETURN);
  EXPECT_EQ(C->DropDownWindow(), nullptr);
  EXPECT_EQ(C->ItemIndex(), 0);
  EXPECT_EQ(Changes.back(), 0);
  // Focused and closed, the face shows the choice highlighted.
  EXPECT_EQ(Pixel(C, 6, C->Height() / 2 - 5), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(C, C->ButtonRect().Left + 2, 4), ColorToRGB(clBtnFace));
  // Leaving the box closes an open list.
  auto* E = Place<TEdit>(10, 60, 100, 21);
  C->SetDroppedDown(true);
  E->SetFocus();
  EXPECT_EQ(C->DropDownWindow(), nullptr);
}

TEST_F(ListControlsTest, LongDropDownListScrollsInsideThePopup) {
  auto* C = Place<TComboBox>(10, 10, 120, 21);
  for (int I = 0; I < 20; ++I) C->Items()->Add("item " + std::to_string(I));
  C->SetItemIndex(15);
  C->SetDroppedDown(true);
  TComboDropDown* W = C->DropDownWindow();
  ASSERT_NE(W, nullptr);
  TListBox* List = W->List();
  EXPECT_EQ(W->Height(), 8 * List->ItemHeight() + 2);
  ASSERT_TRUE(List->VertScrollBar()->Visible());
  EXPECT_EQ(List->TopIndex(), 8);   // the chosen item is in view
  // Kept for looking at.
  Application->ProcessMessages();
  W->BackBuffer()->SaveToPng(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/combo-dropdown.png");
  // The popup's scroll bar works while the list stays open.
  TScrollBar* Bar = List->VertScrollBar();
  TPoint Up = OnDropDown(W, Bar, Point(Bar->Width() / 2, 4));
  Form->SendClick(Up.X, Up.Y);
  EXPECT_EQ(List->TopIndex(), 7);
  EXPECT_NE(C->DropDownWindow(), nullptr);
  TPoint Wheel = OnDropDown(W, List, ItemPoint(List, 9));
  Form->SendMouseWheel(Wheel.X, Wheel.Y, 120);
  EXPECT_EQ(List->TopIndex(), 4);
  EXPECT_EQ(C->ItemIndex(), 15);
  Form->SendKey(VK_ESCAPE);
  EXPECT_EQ(C->DropDownWindow(), nullptr);
}

} // namespace
} // namespace sumtrace::test
