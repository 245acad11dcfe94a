// The chart's item store: appending, block growth, clearing, and sharing one store
// between several charts.

#include "ChartTestUtil.h"

namespace sumtrace::test {
namespace {

// A chart built without a parent starts with no item array at all. The other values are the
// settings each new item will copy when it is appended.
TEST(ItemStore, StartsEmptyWithItsCreationDefaults) {
  TZAzuva C(nullptr);
  EXPECT_EQ(C.ItemCount(), 0);
  EXPECT_EQ(C.Capacity(), 0);
  EXPECT_EQ(C.Items(), nullptr);
  // AllocSize is the number of records the array grows by each time it runs full; the
  // GrowsInBlocks test traces this.
  EXPECT_EQ(C.AllocSize(), 1000);
  EXPECT_EQ(C.DataColor(), clBlack);
  EXPECT_EQ(C.PenStyle(), psSolid);
  EXPECT_EQ(C.LineWidth(), 1);
  EXPECT_EQ(C.ClassDefault(), 0);
  EXPECT_EQ(C.FillColor(), TColor(12632256));
  EXPECT_EQ(C.DataLayer(), 1);
  EXPECT_TRUE(C.ClassVisible(0));
  EXPECT_TRUE(C.ClassVisible(255));
  EXPECT_TRUE(C.LayerVisible(16));
  EXPECT_EQ(C.DataOwner(), nullptr);
  EXPECT_EQ(C.DataUserCount(), 0);
}

// Each item copies the colour, width, style, class and layer in force when it is appended. The
// colour changes between the two calls, so I[0] keeps clNavy and I[1] gets clRed, while both share
// the other settings.
TEST(ItemStore, ItemsTakeTheDefaultsInForceWhenTheyAreAdded) {
  TZAzuva C(nullptr);
  C.SetDataColor(clNavy);
  C.SetLineWidth(3);
  C.SetPenStyle(psDash);
  C.SetClassDefault(7);
  C.MoveToWorld(5, 0);
  C.SetDataColor(clRed);
  C.LineToWorld(4, 0.5);
  ASSERT_EQ(C.ItemCount(), 2);
  const TChartItem* I = C.Items();
  EXPECT_EQ(I[0].Kind, ikMoveTo);
  EXPECT_EQ(I[0].X, 5);
  EXPECT_EQ(I[0].Y, 0);
  EXPECT_EQ(I[0].Color, clNavy);
  EXPECT_EQ(I[1].Kind, ikLineTo);
  EXPECT_EQ(I[1].X, 4);
  EXPECT_EQ(I[1].Y, 0.5);
  EXPECT_EQ(I[1].Color, clRed);
  for (int K = 0; K < 2; ++K) {
    EXPECT_EQ(I[K].LineWidth, 3);
    EXPECT_EQ(I[K].PenStyle, psDash);
    EXPECT_EQ(I[K].ClassNum, 7);
    EXPECT_EQ(I[K].Layer, 1);
  }
}

// 1000 appends fill the first block of 1000 exactly, and the 1001st adds one more block, giving
// 2000.
TEST(ItemStore, GrowsInBlocksAndKeepsTheItems) {
  TZAzuva C(nullptr);
  for (int K = 0; K < 1000; ++K) C.LineToWorld(K, -K);
  // 1000 appends fill the first block of 1000 exactly, so the capacity is still 1000.
  EXPECT_EQ(C.Capacity(), 1000);
  C.LineToWorld(1000, -1000);
  EXPECT_EQ(C.Capacity(), 2000);
  EXPECT_EQ(C.ItemCount(), 1001);
  for (int K = 0; K <= 1000; ++K) {
    ASSERT_EQ(C.Items()[K].X, K);
    ASSERT_EQ(C.Items()[K].Y, -K);
  }
  // The block size in force at growth time is the one used. The array holds 1001 items, and 1000
  // more make 2001. That passes 2000, so one block of 7 gives 2007.
  C.SetAllocSize(7);
  C.LineToWorld(0, 0);
  for (int K = 0; K < 999; ++K) C.LineToWorld(0, 0);
  EXPECT_EQ(C.Capacity(), 2007);
}

// Clearing frees the array, so the capacity drops back to 0. The next append then allocates a
// fresh block of AllocSize (1000).
TEST(ItemStore, ClearReleasesTheArray) {
  TZAzuva C(nullptr);
  for (int K = 0; K < 10; ++K) C.LineToWorld(K, K);
  C.ClearItems();
  EXPECT_EQ(C.ItemCount(), 0);
  EXPECT_EQ(C.Capacity(), 0);
  C.MoveToWorld(1, 1);
  EXPECT_EQ(C.Capacity(), 1000);
}

// Refused values are dropped without a message and the old value stays. AllocSize accepts
// 1..1000000, so 0, negatives, 1000001 and 2000000 keep 1000. ClassDefault takes 254 but not 255.
TEST(ItemStore, RefusedValuesKeepTheOldOnes) {
  struct Case {
    int AllocSize;
    int Expected;
  };
  const Case Cases[] = {{0, 1000}, {-5, 1000}, {2000000, 1000}, {1000001, 1000}, {1, 1}, {1000000, 1000000}};
  for (const Case& K : Cases) {
    TZAzuva C(nullptr);
    C.SetAllocSize(K.AllocSize);
    EXPECT_EQ(C.AllocSize(), K.Expected) << K.AllocSize;
  }
  TZAzuva C(nullptr);
  C.SetClassDefault(254);
  EXPECT_EQ(C.ClassDefault(), 254);
  C.SetClassDefault(255);
  EXPECT_EQ(C.ClassDefault(), 254);
}

// Kinds other than move and line go through MakeItem, which fills a record from the current
// settings (here the fill colour). The caller then sets the fields, and AppendItem stores the
// record.
TEST(ItemStore, OtherKindsKeepTheirWholeRecord) {
  TZAzuva C(nullptr);
  C.SetFillColor(clYellow);
  TChartItem It = C.MakeItem(ikText);
  EXPECT_EQ(It.FillColor, clYellow);
  It.Text.Set("a text longer than seventeen");
  It.Size = 12;
  C.AppendItem(It);
  ASSERT_EQ(C.ItemCount(), 1);
  EXPECT_EQ(C.Items()[0].Kind, ikText);
  // The text field keeps at most 17 characters, so the 28-character string is cut to its first 17.
  EXPECT_EQ(C.Items()[0].Text.Get(), "a text longer tha");
  EXPECT_EQ(C.Items()[0].Size, 12);
}

// --------------------------------------------------------------------- Sharing

TEST(ItemStoreSharing, ConflictsShowTheirMessageAndChangeNothing) {
  // Conflicts raise message boxes, which the catcher collects so they can be counted and compared.
  TMessageCatcher Boxes;
  TZAzuva A(nullptr), B(nullptr), C(nullptr);
  A.LineToWorld(1, 1);
  // Sharing with itself is refused, and A keeps its own store and its one item.
  A.SetUseDataOf(&A);
  ASSERT_EQ(Boxes.Messages.size(), 1u);
  EXPECT_EQ(Boxes.Messages[0], "ZAzuva: Cannot share data with myself");
  EXPECT_EQ(A.DataOwner(), nullptr);
  EXPECT_EQ(A.ItemCount(), 1);

  B.SetUseDataOf(&A);
  EXPECT_EQ(B.DataOwner(), &A);
  // B already uses A's store, so A may not become a user of C. A stays unlinked and C gains no
  // user.
  A.SetUseDataOf(&C);   // A's own store is in use by B
  ASSERT_EQ(Boxes.Messages.size(), 2u);
  EXPECT_EQ(Boxes.Messages[1], "ZAzuva: Cannot use foreign data. Other ZAzuvas are using my own data.");
  EXPECT_EQ(A.DataOwner(), nullptr);
  EXPECT_EQ(C.DataUserCount(), 0);
}

// An owner takes at most four users.
TEST(ItemStoreSharing, FourUsersAtMost) {
  TMessageCatcher Boxes;
  TZAzuva Owner(nullptr);
  std::vector<std::unique_ptr<TZAzuva>> Users;
  for (int K = 0; K < 5; ++K) Users.push_back(std::make_unique<TZAzuva>(nullptr));
  for (int K = 0; K < 4; ++K) Users[static_cast<size_t>(K)]->SetUseDataOf(&Owner);
  EXPECT_TRUE(Boxes.Messages.empty());
  EXPECT_EQ(Owner.DataUserCount(), 4);
  // The fifth asks through a user: sharing is one level deep, so the owner counts.
  Users[4]->SetUseDataOf(Users[0].get());
  ASSERT_EQ(Boxes.Messages.size(), 1u);
  EXPECT_EQ(Boxes.Messages[0], "ZAzuva: Max. number of data shares exceeded");
  EXPECT_EQ(Users[4]->DataOwner(), nullptr);
  EXPECT_EQ(Owner.DataUserCount(), 4);
}

// Joining drops the user's own items in favour of the owner's list, so U1's (9, 9) is gone and its
// count is 1.
TEST(ItemStoreSharing, AllChartsSeeOneList) {
  TZAzuva Owner(nullptr), U1(nullptr), U2(nullptr);
  Owner.LineToWorld(1, 1);
  U1.LineToWorld(9, 9);   // replaced by the owner's list
  U1.SetUseDataOf(&Owner);
  // A request made through a user links to that user's owner instead.
  U2.SetUseDataOf(&U1);   // goes to U1's owner
  EXPECT_EQ(U2.DataOwner(), &Owner);
  EXPECT_EQ(U1.ItemCount(), 1);
  EXPECT_EQ(U1.Items(), Owner.Items());

  // Appending through a user reaches everyone, growth included.
  U2.SetAllocSize(1);
  // With a block size of 1, each of these appends grows the shared array. All three charts then
  // report the same count, capacity and array pointer, so the growth is seen by every chart.
  U2.LineToWorld(2, 2);
  U2.LineToWorld(3, 3);
  for (TZAzuva* C : {&Owner, &U1, &U2}) {
    EXPECT_EQ(C->ItemCount(), 3);
    EXPECT_EQ(C->Capacity(), Owner.Capacity());
    EXPECT_EQ(C->Items(), Owner.Items());
  }
  EXPECT_EQ(Owner.Items()[2].X, 3);

  // Clearing through the owner empties the list for every user.
  Owner.ClearItems();
  for (TZAzuva* C : {&Owner, &U1, &U2}) EXPECT_EQ(C->ItemCount(), 0);
}

// A chart that leaves (SetUseDataOf(nullptr)) or is destroyed is taken out of the owner's user
// list, and the later entries shift up. The leaver keeps a list of its own, with the items it
// showed.
TEST(ItemStoreSharing, LeavingAndDestructionLeaveNoLinksBehind) {
  auto Owner = std::make_unique<TZAzuva>(nullptr);
  auto U1 = std::make_unique<TZAzuva>(nullptr);
  auto U2 = std::make_unique<TZAzuva>(nullptr);
  auto U3 = std::make_unique<TZAzuva>(nullptr);
  Owner->LineToWorld(1, 1);
  U1->SetUseDataOf(Owner.get());
  U2->SetUseDataOf(Owner.get());
  U3->SetUseDataOf(Owner.get());
  // The later entries move up.
  U1->SetUseDataOf(nullptr);
  EXPECT_EQ(U1->DataOwner(), nullptr);
  ASSERT_EQ(Owner->DataUserCount(), 2);
  EXPECT_EQ(Owner->DataUsers(0), U2.get());
  EXPECT_EQ(Owner->DataUsers(1), U3.get());
  // A chart that stopped sharing keeps what it showed, in a list of its own.
  EXPECT_EQ(U1->ItemCount(), 1);
  // Appends to the owner no longer reach U1.
  Owner->LineToWorld(2, 2);
  EXPECT_EQ(U1->ItemCount(), 1);

  U2.reset();
  ASSERT_EQ(Owner->DataUserCount(), 1);
  EXPECT_EQ(Owner->DataUsers(0), U3.get());

  // Destroying the owner leaves U3 standing on its own. It keeps both items and can still append.
  Owner.reset();
  EXPECT_EQ(U3->DataOwner(), nullptr);
  EXPECT_EQ(U3->ItemCount(), 2);
  U3->LineToWorld(3, 3);
  EXPECT_EQ(U3->ItemCount(), 3);
  EXPECT_EQ(U3->Items()[2].X, 3);
}

} // namespace
} // namespace sumtrace::test
