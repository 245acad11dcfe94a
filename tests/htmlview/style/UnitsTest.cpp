// Font sizes in points and lengths in pixels.

#include <gtest/gtest.h>

#include "htmlview/htmlview.h"

namespace sumtrace {
namespace {

// Here the parent is 10 points and the fallback is 12. em, ex and % scale with the parent (2ex is
// 10, smaller is 7.5), and px and bare numbers count 3/4 point each (16 gives 12). An unknown
// value or unit gives the third argument, 12.
TEST(HtmlUnits, FontSizesInPoints) {
  struct {
    const char* Value;
    double Points;
  } const Cases[] = {
      {"1in", 72},      {"2.54cm", 72},   {"25.4mm", 72},  {"10pt", 10},   {"16px", 12},   {"16", 12},
      {"2pc", 24},      {"1.5em", 15},    {"2ex", 10},     {"150%", 15},   {"smaller", 7.5}, {"larger", 12.5},
      {"xx-small", 8},  {"x-small", 10},  {"small", 12},   {"medium", 14.4}, {"large", 18}, {"x-large", 24},
      {"xx-large", 36}, {"bogus", 12},    {"3furlongs", 12},
  };
  for (const auto& C : Cases) EXPECT_NEAR(FontSizeConv(C.Value, 10, 12), C.Points, 1e-9) << C.Value;
  // 150 % inside an 8 point paragraph is 12 points.
  EXPECT_DOUBLE_EQ(FontSizeConv("150%", 8, 12), 12);
}

TEST(HtmlUnits, LengthsInPixels) {
  struct {
    const char* Value;
    bool Relative;
    int Pixels;
  } const Cases[] = {
      {"1in", false, 96}, {"2.54cm", false, 96}, {"72pt", false, 96}, {"7px", false, 7}, {"1pc", false, 16},
      {"2em", false, 20}, {"2ex", false, 10},    {"50%", false, 100}, {"12", false, 12}, {"1.5", true, 300},
      {"3zz", false, -1}, {"abc", false, -1},
  };
  for (const auto& C : Cases) EXPECT_EQ(LengthConv(C.Value, C.Relative, 200, 10, 5, -1), C.Pixels) << C.Value;
  EXPECT_EQ(BorderWidthToPixels(std::string("thin"), 10, 5), 2);
  EXPECT_EQ(BorderWidthToPixels(std::string("medium"), 10, 5), 4);
  EXPECT_EQ(BorderWidthToPixels(std::string("thick"), 10, 5), 6);
  EXPECT_EQ(ValueToPixels(std::string("auto"), 100, 10, 5, 0), Auto);
}

// utf-8 maps to -1. euc-jp gets the same value as shift_jis and also sets Euc, and koi8-r shares
// the value of windows-1251.
TEST(HtmlUnits, MetaCharacterSets) {
  bool Euc = false;
  EXPECT_EQ(MetaCharSet("text/html; charset=windows-1251", Euc), 204);
  EXPECT_EQ(MetaCharSet("text/html; charset=iso-8859-7", Euc), 161);
  EXPECT_EQ(MetaCharSet("text/html; charset=shift_jis", Euc), 128);
  EXPECT_EQ(MetaCharSet("text/html; charset=koi8-r", Euc), 204);
  EXPECT_EQ(MetaCharSet("text/html; charset=utf-8", Euc), -1);
  EXPECT_EQ(MetaCharSet("text/html; charset=euc-jp", Euc), 128);
  EXPECT_TRUE(Euc);
}

} // namespace
} // namespace sumtrace
