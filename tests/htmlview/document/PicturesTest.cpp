// Pictures on a page: where they come from, how they are drawn, and what stands in
// for a picture that is missing, still to come or not wanted.

#include "tests/htmlview/document/ImagePages.h"

namespace sumtrace::test {
namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Sky = 0xAAD2FF;   // inside the default picture

TRect InnerBox(const TImageObj* I) {
  return Bounds(I->DrawX + I->BorderSize, I->DrawY + I->BorderSize, I->ObjWidth - 2 * I->BorderSize,
                I->ObjHeight - 2 * I->BorderSize);
}

TEST_F(ImagePage, APictureFromAFileIsBlendedOverThePage) {
  // Red at half opacity, and a fully clear pixel.
  Write("half.png", EncodePng({2, 1, 6, false, {255, 0, 0, 128, 0, 0, 255, 0}}));
  TImageObj* I = Img("half.png", 20, 10);
  Paint();
  ASSERT_EQ(I->Placeholder(), phNone);
  EXPECT_EQ(I->Image()->Width(), 2);
  const TRect Box = InnerBox(I);
  EXPECT_EQ(Box.Width(), 20);
  // Stretched: the left half blends red over white, the right half leaves white.
  EXPECT_EQ(PixelAt(Box.Left + 3, Box.Top + 5), 0xFF7F7Fu);
  EXPECT_EQ(PixelAt(Box.Left + 9, Box.Top + 9), 0xFF7F7Fu);
  EXPECT_EQ(PixelAt(Box.Left + 10, Box.Top + 5), White);
  EXPECT_EQ(PixelAt(Box.Left - 1, Box.Top + 5), White);
}

TEST_F(ImagePage, TheContentDecidesTheKindButGifDataNeedsItsNameOrARequest) {
  const std::string Gif = SolidFramesGif(6, 4, 1, 0, -1, [](int) { return 0x0000FFu; });
  Write("photo.bmp", SolidPng(5, 3, 0x00FF00));   // a PNG under another extension
  Write("anim.img", Gif);                         // GIF data without ".gif"
  TImageObj* Png = Img("photo.bmp");
  TImageObj* FromFile = Img("anim.img");
  Paint();
  ASSERT_EQ(Png->Placeholder(), phNone);
  EXPECT_EQ(Png->ObjWidth, 5);
  EXPECT_EQ(PixelAt(Png->DrawX + 2, Png->DrawY + 1), 0x00FF00u);
  EXPECT_EQ(FromFile->Placeholder(), phError);
  EXPECT_TRUE(FromFile->PictureRef().Failed());

  // The same data handed over by the program's image request is read by its content.
  TMemoryStream Stream;
  Stream.Write(Gif.data(), static_cast<int64_t>(Gif.size()));
  std::vector<std::string> Asked;
  Provider.Requests.OnImageRequest = [&](const std::string& Src, TMemoryStream*& S) {
    Asked.push_back(Src);
    if (Src == "anim.img") S = &Stream;
  };
  Provider.ClearCache();
  NewLoad();
  TImageObj* FromStream = Img("anim.img");
  Paint();
  // The request hears the name as the page gives it.
  EXPECT_EQ(Asked, std::vector<std::string>{"anim.img"});
  ASSERT_EQ(FromStream->Placeholder(), phNone);
  EXPECT_EQ(FromStream->ObjWidth, 6);
  EXPECT_EQ(PixelAt(FromStream->DrawX + 3, FromStream->DrawY + 2), 0x0000FFu);
}

TEST_F(ImagePage, AnUnknownSourceWithAltShowsTheErrorPictureAndTheText) {
  const std::string Alt = "Spectrometer";
  TImageObj* I = Img("nowhere.png", -1, -1, Alt);
  TImageObj* Sized = Img("nowhere.png", 40, 30, Alt);
  Paint(300, 80);
  ASSERT_EQ(I->Placeholder(), phError);
  TBitmap Measure(1, 1);
  Measure.Canvas()->Font()->SetName("Arial");
  Measure.Canvas()->Font()->SetSize(8);
  const TSize Text = Measure.Canvas()->TextExtent(Alt);
  EXPECT_GE(I->ObjHeight, 24);
  EXPECT_GE(I->ObjHeight, Text.cy);
  EXPECT_EQ(I->ObjWidth, Text.cx + 26);
  EXPECT_EQ(Sized->ObjWidth, 40);   // a given size is kept
  EXPECT_EQ(Sized->ObjHeight, 30);

  const TRect Box = InnerBox(I);
  // The error picture is drawn through its mask: its clear corner shows the page, its
  // cross is red.
  EXPECT_EQ(PixelAt(Box.Left + 2, Box.Top + 2), White);
  EXPECT_EQ(PixelAt(Box.Left + 2 + 8, Box.Top + 2 + 7), 0xFF0000u);
  // The text stands right of the picture.
  int Dark = 0;
  for (int Y = Box.Top + 1; Y < Box.Bottom - 1; ++Y)
    for (int X = Box.Left + 22; X < Box.Right - 1; ++X)
      if (PixelAt(X, Y) < 0x808080) ++Dark;
  EXPECT_GT(Dark, 20);
}

TEST_F(ImagePage, WithImagesOffEveryImageIsTheDefaultPictureAndBackgroundsAreLeftOut) {
  int Requests = 0;
  Provider.Requests.OnImageRequest = [&](const std::string&, TMemoryStream*&) { ++Requests; };
  Write("red.png", SolidPng(8, 8, 0xFF0000));
  Doc->ViewImages = false;
  Doc->BackgroundImageUrl = "url(red.png)";
  Builder->OpenBlock("div", "background-image: url(red.png); height: 20px");
  Builder->CloseBlock();
  TImageObj* Plain = Img("red.png");
  TImageObj* Sized = Img("red.png", 40, 30);
  Paint();
  EXPECT_EQ(Requests, 0);   // nothing is even asked for
  EXPECT_EQ(Doc->BackgroundImage(), nullptr);
  EXPECT_EQ(Plain->Placeholder(), phDefault);
  EXPECT_EQ(Plain->ObjWidth, 26);
  EXPECT_EQ(Plain->ObjHeight, 24);
  EXPECT_EQ(Sized->ObjWidth, 40);
  EXPECT_EQ(PixelAt(InnerBox(Plain).Left + 5, InnerBox(Plain).Top + 5), Sky);
  EXPECT_EQ(PixelAt(15, 10), White);   // the block without its background

  // Images on again: the next layout fetches them.
  Doc->ViewImages = true;
  Paint();
  EXPECT_EQ(Requests, 1);   // once; the cache serves the others
  EXPECT_EQ(Plain->Placeholder(), phNone);
  EXPECT_EQ(Plain->ObjWidth, 8);
  ASSERT_NE(Doc->BackgroundImage(), nullptr);
  EXPECT_EQ(Doc->BackgroundImage()->Width(), 8);
  EXPECT_EQ(PixelAt(15, 10), 0xFF0000u);
  EXPECT_EQ(PixelAt(InnerBox(Sized).Left + 20, InnerBox(Sized).Top + 15), 0xFF0000u);

  // Off once more: the pictures are had but not shown.
  Doc->ViewImages = false;
  Paint();
  EXPECT_EQ(Plain->Placeholder(), phDefault);
  EXPECT_EQ(Plain->ObjWidth, 26);
  EXPECT_EQ(PixelAt(InnerBox(Plain).Left + 5, InnerBox(Plain).Top + 5), Sky);
  EXPECT_EQ(PixelAt(15, 10), White);
}

TEST_F(ImagePage, ADelayedPictureShowsTheDefaultPictureAndIsRemembered) {
  TMemoryStream Waiting;
  Provider.Requests.WaitStream = &Waiting;
  Provider.Requests.OnImageRequest = [&](const std::string&, TMemoryStream*& S) { S = &Waiting; };
  TImageObj* I = Img("later.png");
  TImageObj* Other = Img("Later.PNG ");
  Paint();
  EXPECT_EQ(I->Placeholder(), phDefault);
  EXPECT_TRUE(I->PictureRef().Delayed());
  EXPECT_EQ(PixelAt(InnerBox(I).Left + 5, InnerBox(I).Top + 5), Sky);
  EXPECT_EQ(Doc->DelayedImages("LATER.png"), (std::vector<TImageObj*>{I, Other}));
  EXPECT_EQ(Provider.Cache().Count(), 0);
  // Given later, the picture shows at the next layout.
  Write("red.png", SolidPng(3, 3, 0xFF0000));
  TDocImageProvider Files;
  Files.ExpandUrl = Provider.ExpandUrl;
  I->SetImage(Files.GetImage("red.png", false).Image);
  Paint();
  EXPECT_EQ(I->Placeholder(), phNone);
  EXPECT_EQ(I->ObjWidth, 3);
  NewLoad();
  EXPECT_TRUE(Doc->DelayedImages("later.png").empty());
}

TEST_F(ImagePage, FailedBackgroundsAreDroppedAndTranspMasksTheLowerLeftColour) {
  // Blue with a green lower-left corner and one more green pixel.
  std::vector<uint8_t> Raw;
  for (int I = 0; I < 16; ++I) {
    const bool Green = I == 12 || I == 5;
    Raw.insert(Raw.end(), {0, static_cast<uint8_t>(Green ? 255 : 0), static_cast<uint8_t>(Green ? 0 : 255)});
  }
  Write("corner.png", EncodePng({4, 4, 2, false, Raw}));
  TBlock* Block = Builder->OpenBlock("div", "background-image: url(missing.png); background-color: lime; height: 20px");
  Builder->CloseBlock();
  TImageAttrs A;
  A.Src = "corner.png";
  A.Transp = true;
  TImageObj* I = Builder->Img(A);
  Paint();
  // The block shows its colour alone, no error picture.
  EXPECT_TRUE(Block->BgImage.Failed());
  for (int X = 10; X < 40; ++X) EXPECT_EQ(PixelAt(X, 8), 0x00FF00u) << X;
  ASSERT_EQ(I->Placeholder(), phNone);
  EXPECT_EQ(PixelAt(I->DrawX, I->DrawY + 3), White);       // the lower-left colour ...
  EXPECT_EQ(PixelAt(I->DrawX + 1, I->DrawY + 1), White);   // ... wherever it is
  EXPECT_EQ(PixelAt(I->DrawX + 2, I->DrawY + 1), 0x0000FFu);
}

TEST_F(ImagePage, ImagesInLinksGetABorderUnlessItIsSwitchedOff) {
  Write("red.png", SolidPng(10, 10, 0xFF0000));
  Builder->StartLink("next.htm");
  TImageObj* Framed = Img("red.png");
  TImageAttrs A;
  A.Src = "red.png";
  A.Border = 0;
  TImageObj* Bare = Builder->Img(A);
  TImageObj* Missing = Img("missing.png", 30, 20);
  Builder->EndLink();
  Paint();
  ASSERT_EQ(Framed->BorderSize, 1);
  EXPECT_EQ(Framed->ObjWidth, 12);
  EXPECT_EQ(Bare->BorderSize, 0);
  EXPECT_EQ(Bare->ObjWidth, 10);
  EXPECT_EQ(Missing->ObjWidth, 32);   // a placeholder has it too
  const uint32_t Link = TBitmap::ColorToPixel(ColorToRGB(Framed->Owner->FontAt(Framed->Pos)->Font()->Font.Color())) & 0xFFFFFF;
  EXPECT_NE(Link, 0xFF0000u);
  EXPECT_EQ(PixelAt(Framed->DrawX, Framed->DrawY), Link);
  EXPECT_EQ(PixelAt(Framed->DrawX + 11, Framed->DrawY + 5), Link);
  EXPECT_EQ(PixelAt(Framed->DrawX + 5, Framed->DrawY + 11), Link);
  EXPECT_EQ(PixelAt(Framed->DrawX + 1, Framed->DrawY + 1), 0xFF0000u);
}

TEST_F(ImagePage, PicturesAreCountedAsUsedWhileAPageShowsThem) {
  Write("red.png", SolidPng(2, 2, 0xFF0000));
  Img("red.png");
  Img("RED.png");
  Paint();
  const std::string Key = (Dir / "red.png").string();
  ASSERT_NE(Provider.Cache().Find(Key), nullptr);
  EXPECT_EQ(Provider.Cache().Find(Key)->UsageCount(), 2);
  NewLoad();
  EXPECT_EQ(Provider.Cache().Find(Key)->UsageCount(), 0);
  EXPECT_EQ(Provider.Cache().Find(Key)->AccessCount(), 1);
  // A picture outliving its cache lets go quietly.
  auto Kept = Provider.GetImage("red.png", false).Image;
  Provider.ClearCache();
  Kept.reset();
}

TEST_F(ImagePage, ListMarkersAndTableCellsShowTheirPictures) {
  Write("dot.png", SolidPng(6, 6, 0xFF0000));
  Write("tile.png", SolidPng(4, 4, 0x0000FF));
  TListItemAttrs L;
  L.Kind = lkUnordered;
  Builder->OpenBlock("ul");
  TBlockLI* Pictured = Builder->OpenItem(L, "list-style-image: url(dot.png)");
  Builder->Text("first");
  Builder->CloseBlock();
  TBlockLI* Fallback = Builder->OpenItem(L, "list-style-image: url(missing.png)");
  Builder->Text("second");
  Builder->CloseBlock();
  Builder->CloseBlock();
  TTableAttrs T;
  T.CellSpacing = 0;
  T.CellPadding = 0;
  Builder->OpenTable(T);
  Builder->Row();
  TCellAttrs C;
  C.Background = "tile.png";
  C.Width = 30;
  C.Height = 20;
  TCellObj* Cell = Builder->OpenCell(C);
  Builder->CloseCell();
  Builder->CloseTable();
  Paint(200, 120);
  // The picture stands 16 pixels left of the content, on the first line's baseline.
  const int X = Pictured->ContentLeft - 16, B = Pictured->MarkerBaseline;
  EXPECT_EQ(PixelAt(X, B - 1), 0xFF0000u);
  EXPECT_EQ(PixelAt(X + 5, B - 6), 0xFF0000u);
  EXPECT_EQ(PixelAt(X + 5, B), White);
  // Without its picture the item keeps its disc, in the text's colour.
  EXPECT_TRUE(Fallback->MarkerImage.Failed());
  EXPECT_EQ(PixelAt(Fallback->ContentLeft - 13, Fallback->MarkerBaseline - 3), 0u);
  // The cell is tiled with its picture.
  ASSERT_GT(Cell->Wd, 8);
  EXPECT_EQ(PixelAt(Cell->X + 1, Cell->Y + 1), 0x0000FFu);
  EXPECT_EQ(PixelAt(Cell->X + Cell->Wd - 2, Cell->Y + Cell->Ht - 2), 0x0000FFu);
}

} // namespace
} // namespace sumtrace::test
