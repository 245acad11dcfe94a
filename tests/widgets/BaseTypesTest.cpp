/*
 * Checks the settings objects of the chart widgets: their start values, which setters fire
 * OnChange and when, and that Assign copies every setting with a single announcement. Change
 * counting relies on CountChanges, which hooks each object's OnChange handler. One test reads a
 * setting through the class's published property table instead of its accessors.
 */
#include <gtest/gtest.h>

#include "widgets/widgets.h"

namespace sumtrace {
namespace {

// Counts OnChange calls of a settings object.
template <class T>
int* CountChanges(T& Object) {
  // The counter lives in a shared_ptr owned by the lambda stored in OnChange. The returned raw
  // pointer stays valid while the object keeps that handler, after the local Count has gone.
  auto Count = std::make_shared<int>(0);
  Object.OnChange = [Count](TObject*) { ++*Count; };
  return Count.get();
}

TEST(DTLabel, StartsAtZeroAndAnnouncesChangesByItsRules) {
  TDTLabel L;
  EXPECT_EQ(L.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(L.DateSeparator(), '\0');
  EXPECT_EQ(L.YearLength(), ylNone);
  EXPECT_FALSE(L.MonthName());
  EXPECT_EQ(L.DateOrder(), doMMDDYY);
  EXPECT_EQ(L.DateForTime(), dtNone);
  int* Changes = CountChanges(L);

  // Only real changes are announced for these five ...
  L.SetMonthName(false);
  // Each of these assigns the value the label already holds, so none of them may announce.
  L.SetDateSeparator('\0');
  L.SetTimeSeparator('\0');
  L.SetYearLength(ylNone);
  L.SetDateForTime(dtNone);
  EXPECT_EQ(*Changes, 0);
  L.SetMonthName(true);
  L.SetDateSeparator('/');
  L.SetTimeSeparator('.');
  L.SetYearLength(ylYY);
  L.SetDateForTime(dtAllTicks);
  EXPECT_EQ(*Changes, 5);
  // ... while TimeFormat and DateOrder announce every assignment.
  L.SetDateOrder(doMMDDYY);
  L.SetTimeFormat(tfHHMMSS);
  EXPECT_EQ(*Changes, 7);
}

TEST(DTLabel, AssignCopiesTheSevenSettingsOnce) {
  TDTLabel Source;
  Source.SetTimeFormat(tfAMPM);
  Source.SetDateSeparator('.');
  Source.SetTimeSeparator('h');
  Source.SetYearLength(ylYYYY);
  Source.SetMonthName(true);
  Source.SetDateOrder(doYYMMDD);
  Source.SetDateForTime(dtOnePerDay);
  TDTLabel L;
  int* Changes = CountChanges(L);
  L.Assign(&Source);
  // Seven settings change, but Assign announces once, not once per setting.
  EXPECT_EQ(*Changes, 1);
  EXPECT_EQ(L.TimeFormat(), tfAMPM);
  EXPECT_EQ(L.DateSeparator(), '.');
  EXPECT_EQ(L.TimeSeparator(), 'h');
  EXPECT_EQ(L.YearLength(), ylYYYY);
  EXPECT_TRUE(L.MonthName());
  EXPECT_EQ(L.DateOrder(), doYYMMDD);
  EXPECT_EQ(L.DateForTime(), dtOnePerDay);
  TCrossHair NotALabel;
  // Assigning from an object of another class throws rather than copying anything.
  EXPECT_THROW(L.Assign(&NotALabel), EConvertError);
}

TEST(DTLabel, SeparatorsArePublishedAsOneCharacterTexts) {
  TDTLabel L;
  // The char setting is published as a one-character text property; the empty text stands for
  // '\0', both ways.
  const TPropInfo* P = TDTLabel::StaticClass().FindProperty("DateSeparator");
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, pkText);
  P->SetText(L, "/");
  EXPECT_EQ(L.DateSeparator(), '/');
  EXPECT_EQ(P->GetText(L), "/");
  P->SetText(L, "");
  EXPECT_EQ(L.DateSeparator(), '\0');
  EXPECT_EQ(P->GetText(L), "");
}

TEST(CrossHair, LayerIsClampedAndEverySetterAnnounces) {
  TCrossHair C;
  EXPECT_EQ(C.Layer(), 0);
  EXPECT_EQ(C.Mode(), chOff);
  EXPECT_EQ(C.LineWid(), 0);
  int* Changes = CountChanges(C);
  const struct {
    int Set, Expected;
  } Layers[] = {{0, 1}, {-5, 1}, {40, 16}, {16, 16}, {7, 7}};
  for (const auto& L : Layers) {
    C.SetLayer(L.Set);
    EXPECT_EQ(C.Layer(), L.Expected) << L.Set;
  }
  EXPECT_EQ(*Changes, 5);
  C.SetPosX(0);
  C.SetPosY(0);
  C.SetColor(0);
  C.SetMode(chOff);
  C.SetLineType(psSolid);
  C.SetLineWid(0);
  // Each of the six setters announces even though every value given is a start value or zero: 5 +
  // 6 = 11.
  EXPECT_EQ(*Changes, 11);
}

TEST(TextLabel, StartValuesLayerRefusalAndFont) {
  TCustomTextLabel L;
  EXPECT_EQ(L.PosX(), 100);
  EXPECT_EQ(L.PosY(), 10);
  EXPECT_EQ(L.Layer(), 1);
  EXPECT_EQ(L.AttachToData(), tlamNone);
  EXPECT_EQ(L.Alignment(), taCenter);
  EXPECT_EQ(L.VerticalAlignment(), vaBottom);
  EXPECT_EQ(L.Mode(), tlsimple);
  EXPECT_EQ(L.ColorBkg(), RGB(192, 192, 192));
  EXPECT_EQ(L.ColorBorder(), clBlack);
  EXPECT_EQ(L.ColorShadow(), RGB(128, 128, 128));
  EXPECT_FALSE(L.Transparent());
  EXPECT_TRUE(L.Visible());
  int* Changes = CountChanges(L);

  // Unlike TCrossHair, the text label ignores layers outside 1..16: the value stays 1 and nothing
  // is announced.
  L.SetLayer(40);
  L.SetLayer(0);
  EXPECT_EQ(L.Layer(), 1);
  EXPECT_EQ(*Changes, 0);
  L.SetLayer(16);
  EXPECT_EQ(L.Layer(), 16);
  L.SetCaption("");
  // SetLayer(16) and SetCaption("") make two announcements.
  EXPECT_EQ(*Changes, 2);

  // The font given is copied once; changes inside the label's font are announced too.
  TFont Big;
  Big.SetName("Arial");
  Big.SetSize(20);
  L.SetFont(&Big);
  EXPECT_EQ(*Changes, 3);
  EXPECT_EQ(L.Font()->Name(), "Arial");
  EXPECT_EQ(L.Font()->Size(), 20);
  // SetFont copies the given font into the label's own TFont; it does not keep the pointer.
  EXPECT_NE(L.Font(), &Big);
  L.Font()->SetSize(9);
  // Changing the label's own font reaches the label's OnChange as well.
  EXPECT_EQ(*Changes, 4);
}

TEST(TextLabel, AssignCopiesEverySetting) {
  TCustomTextLabel Source;
  Source.SetPosX(1.5);
  Source.SetLayer(3);
  Source.SetMode(tlShadow);
  Source.SetCaption("PG_Peak");
  Source.SetShadowDx(2);
  Source.Font()->SetSize(14);
  TCustomTextLabel L;
  int* Changes = CountChanges(L);
  L.Assign(&Source);
  // As with TDTLabel, a full Assign announces once.
  EXPECT_EQ(*Changes, 1);
  EXPECT_EQ(L.PosX(), 1.5);
  EXPECT_EQ(L.Layer(), 3);
  EXPECT_EQ(L.Mode(), tlShadow);
  EXPECT_EQ(L.Caption(), "PG_Peak");
  EXPECT_EQ(L.ShadowDx(), 2);
  EXPECT_EQ(L.Font()->Size(), 14);
}

TEST(LumoError, IsThePlatformsException) {
  try {
    throw ELumoError("Destination layer 17 is out of range");
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Destination layer 17 is out of range");
  }
}

} // namespace
} // namespace sumtrace
