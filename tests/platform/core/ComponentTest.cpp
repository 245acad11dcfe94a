/*
 * Tests the component core and its reflection tables. An owner keeps its children in creation
 * order, deletes them newest first, and drops a child that is deleted on its own. Names must be
 * identifiers that are unique within the owner, compared without regard to case. Siblings hear of
 * a removal, and so does any component subscribed through FreeNotification. TListener records only
 * opRemove notifications.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace sumtrace::test {
namespace {

// Notes every removal it hears of.
class TListener : public TComponent {
public:
  explicit TListener(TComponent* Owner) : TComponent(Owner) {}
  // The base Notification runs first so its own handling still happens. Only then is a removal
  // recorded.
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == opRemove) Removed.push_back(C);
  }
  std::vector<TComponent*> Removed;
};

TEST(Component, OwnerKeepsCreationOrderAndDeletesLastFirst) {
  // Deleted is static so the local struct's destructor can reach it without a capture. It is
  // cleared before use so that a repeated run starts empty.
  static std::vector<std::string> Deleted;
  struct TTracked : TComponent {
    TTracked(TComponent* O, const char* N) : TComponent(O) { SetName(N); }
    ~TTracked() override { Deleted.push_back(Name()); }
  };
  Deleted.clear();
  {
    TComponent Owner(nullptr);
    new TTracked(&Owner, "A");
    new TTracked(&Owner, "B");
    new TTracked(&Owner, "C");
    ASSERT_EQ(Owner.ComponentCount(), 3);
    EXPECT_EQ(Owner.Components(0)->Name(), "A");
    EXPECT_EQ(Owner.Components(2)->ComponentIndex(), 2);
    // FindComponent ignores case, so "b" finds "B".
    EXPECT_EQ(Owner.FindComponent("b")->Name(), "B");
  }
  // The owner's destructor ran at the end of the block above and freed its children in reverse
  // order.
  EXPECT_EQ(Deleted, (std::vector<std::string>{"C", "B", "A"}));
}

TEST(Component, DeletingAnOwnedComponentLeavesItsOwner) {
  TComponent Owner(nullptr);
  auto* C = new TComponent(&Owner);
  delete C;
  EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST(Component, NamesMustBeIdentifiersAndUniqueWithinTheOwner) {
  TComponent Owner(nullptr);
  auto* A = new TComponent(&Owner);
  auto* B = new TComponent(&Owner);
  A->SetName("Button1");
  // The duplicate check ignores case, so "BUTTON1" clashes with "Button1". A leading digit or an
  // embedded space also raises EComponentError.
  EXPECT_THROW(B->SetName("BUTTON1"), EComponentError);
  EXPECT_THROW(B->SetName("1st"), EComponentError);
  EXPECT_THROW(B->SetName("a b"), EComponentError);
  B->SetName("Button2");
  EXPECT_EQ(B->Name(), "Button2");
}

TEST(Component, SiblingsHearOfARemovalAndFreeNotificationReachesOthers) {
  TComponent Owner(nullptr);
  auto* L = new TListener(&Owner);
  auto* Gone = new TComponent(&Owner);
  delete Gone;
  ASSERT_EQ(L->Removed.size(), 1u);
  EXPECT_EQ(L->Removed[0], Gone);

  // Outsider has no owner, so it can hear of Watched only through FreeNotification.
  TListener Outsider(nullptr);
  auto* Watched = new TComponent(&Owner);
  Outsider.FreeNotification(Watched);
  delete Watched;
  ASSERT_EQ(Outsider.Removed.size(), 1u);
  EXPECT_EQ(Outsider.Removed[0], Watched);
}

// AllProperties lists the inherited Name and Tag before TWidget's own Caption.
TEST(Reflection, PropertiesListBaseClassFirstAndFindIgnoresCase) {
  const TClassInfo& Info = TWidget::StaticClass();
  auto All = Info.AllProperties();
  ASSERT_GE(All.size(), 3u);
  EXPECT_EQ(All[0]->Name, "Name");
  EXPECT_EQ(All[1]->Name, "Tag");
  EXPECT_EQ(All[2]->Name, "Caption");
  const TPropInfo* P = Info.FindProperty("caption");
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, pkText);
  EXPECT_EQ(Info.FindProperty("Count")->Default, 7);
  EXPECT_TRUE(Info.InheritsFrom(TComponent::StaticClass()));
  // FindClass also matches the class name without regard to case.
  EXPECT_EQ(FindClass("twidget"), &Info);
}

// Each property kind has its own accessor pair. Float properties travel as long double, and the
// object getter returns the same pointer as the typed Settings().
TEST(Reflection, GettersAndSettersWorkThroughThePropertyTable) {
  TWidget W(nullptr);
  const TClassInfo& Info = W.ClassType();
  Info.FindProperty("Caption")->SetText(W, "PG_Exit");
  EXPECT_EQ(W.Caption(), "PG_Exit");
  Info.FindProperty("Shape")->SetOrdinal(W, shTriangle);
  EXPECT_EQ(Info.FindProperty("Shape")->GetOrdinal(W), shTriangle);
  Info.FindProperty("Ratio")->SetFloat(W, 2.5L);
  EXPECT_DOUBLE_EQ(W.Ratio(), 2.5);
  EXPECT_EQ(Info.FindProperty("Settings")->GetObject(W), W.Settings());
  EXPECT_FALSE(Info.FindProperty("OnClick")->EventAssigned(W));
}

} // namespace
} // namespace sumtrace::test
