// The window's icon at the sizes a desktop asks for: each drawn for its size, sharp,
// with the same picture in the same proportions.

#include <gtest/gtest.h>

#include <map>

#include "app/app.h"
#include "platform/platform.h"

namespace sumtrace {
namespace {

TEST(WindowIcon, EverySizeIsDrawnSharpInTheSameProportions) {
  // The share of the picture each colour takes at 32 pixels.
  auto Shares = [](const TBitmap& Icon) {
    std::map<TColor, double> Count;
    for (int Y = 0; Y < Icon.Height(); ++Y)
      for (int X = 0; X < Icon.Width(); ++X) Count[TBitmap::PixelToColor(Icon.ScanLine(Y)[X])] += 1;
    for (auto& [Color, N] : Count) N /= Icon.Width() * Icon.Height();
    return Count;
  };
  const std::map<TColor, double> At32 = Shares(*MakeWindowIcon());

  for (int Size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("icon of " + std::to_string(Size) + " pixels");
    const std::unique_ptr<TBitmap> Icon = MakeWindowIcon(Size);
    ASSERT_EQ(Icon->Width(), Size);
    ASSERT_EQ(Icon->Height(), Size);
    // A navy border all round, one pixel wide at 32 pixels and as wide in proportion.
    const int Border = std::max(1, (Size + AppIconSize / 2) / AppIconSize);
    for (int I = 0; I < Size; ++I)
      for (int B = 0; B < Border; ++B) {
        ASSERT_EQ(Icon->Canvas()->Pixels(I, B), clNavy);
        ASSERT_EQ(Icon->Canvas()->Pixels(I, Size - 1 - B), clNavy);
        ASSERT_EQ(Icon->Canvas()->Pixels(B, I), clNavy);
        ASSERT_EQ(Icon->Canvas()->Pixels(Size - 1 - B, I), clNavy);
      }
    EXPECT_EQ(Icon->Canvas()->Pixels(Border, Border), clWhite);

    // Drawn, not scaled: only the picture's own colours, no blend between them; and
    // the lines grow with the icon, so that each colour keeps its share.
    const std::map<TColor, double> Here = Shares(*Icon);
    for (const auto& [Color, Share] : Here) {
      ASSERT_TRUE(At32.count(Color)) << "a colour that is not in the picture: " << std::hex << Color;
      if (Size >= 24) {
        EXPECT_NEAR(Share, At32.at(Color), 0.4 * At32.at(Color) + 0.01) << std::hex << Color;
      }
    }
    for (TColor Color : {clRed, clNavy, clBlack, clWhite}) EXPECT_GT(Here.count(Color), 0u) << std::hex << Color;

    // An enlargement of the 32-pixel icon would be made of blocks of one colour each;
    // a drawn one has edges finer than that.
    const int Block = Size / AppIconSize;
    if (Block >= 2) {
      int Mixed = 0;
      for (int BY = 0; BY < Size; BY += Block)
        for (int BX = 0; BX < Size; BX += Block) {
          bool Same = true;
          for (int Y = BY; Y < BY + Block; ++Y)
            for (int X = BX; X < BX + Block; ++X) Same = Same && Icon->ScanLine(Y)[X] == Icon->ScanLine(BY)[BX];
          Mixed += !Same;
        }
      EXPECT_GT(Mixed, 20);
    }
  }
}

} // namespace
} // namespace sumtrace
