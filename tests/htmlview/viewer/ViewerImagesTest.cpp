// Pictures in the viewer: files named relative to the page, the program's bitmap
// requests, the placeholders for pictures that fail or are switched off, pictures
// that come later, animation under the viewer's timer, and the cache between
// documents.

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"
#include "tests/htmlview/support/PictureFiles.h"

namespace sumtrace::test {
namespace {

class ViewerImages : public ViewerFixture {
protected:
  void SetUp() override {
    ViewerFixture::SetUp();
    Dir = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/viewer-images";
    std::filesystem::create_directories(Dir + "/pics");
    TBitmap Red(30, 20);
    Red.Canvas()->Brush()->SetColor(clRed);
    Red.Canvas()->FillRect(Rect(0, 0, 30, 20));
    Red.SaveToPng(Dir + "/pics/red.png");
    Red.SaveToFile(Dir + "/pics/red.bmp");
  }
  // Shows an HTML file written into the folder.
  void Show(const std::string& Html) {
    std::ofstream(Dir + "/page.htm") << Html;
    Viewer->LoadHtmlFile(Dir + "/page.htm");
    Application->ProcessMessages();
  }
  std::vector<TImageObj*> Images() {
    std::vector<TImageObj*> R;
    for (TInlineObject* O : Viewer->SectionList()->ObjectList())
      if (auto* I = dynamic_cast<TImageObj*>(O)) R.push_back(I);
    return R;
  }
  std::string Dir;
};

TEST_F(ViewerImages, PicturesAreFoundBesideThePageAndShown) {
  Show("<p><img src=\"pics/red.png\"> <img src=\"pics/red.bmp\" width=60></p>");
  const auto I = Images();
  ASSERT_EQ(I.size(), 2u);
  ASSERT_TRUE(I[0]->Image());
  EXPECT_EQ(I[0]->Placeholder(), phNone);
  EXPECT_EQ(I[0]->ObjWidth, 30);
  EXPECT_EQ(I[0]->ObjHeight, 20);
  // A given width keeps the picture's proportions.
  EXPECT_EQ(I[1]->ObjWidth, 60);
  EXPECT_EQ(I[1]->ObjHeight, 40);
  const TPoint P = Viewer->PaintPanel()->FormOffset();
  EXPECT_EQ(Pixel(P.X + I[0]->DrawX + 5, P.Y + I[0]->DrawY + 5), clRed);
  EXPECT_EQ(Viewer->Images()->Cache().Count(), 2);
}

TEST_F(ViewerImages, MissingAndSwitchedOffPicturesShowPlaceholders) {
  Show("<p><img src=\"pics/none.png\" alt=\"A picture that is not there\"></p>");
  auto I = Images();
  ASSERT_EQ(I.size(), 1u);
  EXPECT_EQ(I[0]->Image(), nullptr);
  EXPECT_EQ(I[0]->Placeholder(), phError);
  // The box holds the ALT text.
  EXPECT_GE(I[0]->ObjHeight, 24);
  TCanvas Measure;
  Measure.Font()->SetName("Arial");
  Measure.Font()->SetSize(8);
  EXPECT_GE(I[0]->ObjWidth, Measure.TextWidth("A picture that is not there") + 26);

  Viewer->SetViewImages(false);
  I = Images();
  EXPECT_EQ(I[0]->Placeholder(), phDefault);
  Show("<p><img src=\"pics/red.png\" width=50 height=40></p>");
  I = Images();
  EXPECT_EQ(I[0]->Placeholder(), phDefault);
  EXPECT_EQ(I[0]->ObjWidth, 50);
  EXPECT_EQ(I[0]->ObjHeight, 40);
  Viewer->SetViewImages(true);
  EXPECT_EQ(Images()[0]->Placeholder(), phNone);
  EXPECT_EQ(Images()[0]->ObjWidth, 50);
}

TEST_F(ViewerImages, ImageInputsShowTheirPictureOrAPlaceholderAsImagesDo) {
  // Each image input has an IMG of the same picture beside it.
  Show("<form><input type=image name=go src=\"pics/red.png\" width=30 height=20> "
       "<input type=image name=gone src=\"pics/none.png\"></form>"
       "<p><img src=\"pics/red.png\" width=30 height=20> <img src=\"pics/none.png\"></p>");
  const TPoint P = Viewer->PaintPanel()->FormOffset();
  TControl* Go = nullptr;
  TControl* Gone = nullptr;
  for (TFormControlObj* O : Viewer->SectionList()->FormControlList())
    (O->Name == "go" ? Go : Gone) = Viewer->ControlHost()->ControlOf(*O);
  ASSERT_TRUE(Go && Gone);
  auto InInput = [&](TControl* C) { return Pixel(P.X + C->Left() + 8, P.Y + C->Top() + 8); };
  auto InImage = [&](int K) {
    const TImageObj* I = Images()[static_cast<size_t>(K)];
    return Pixel(P.X + I->DrawX + 8, P.Y + I->DrawY + 8);
  };
  EXPECT_EQ(InInput(Go), clRed);
  // The missing picture shows the error image.
  EXPECT_EQ(InInput(Gone), InImage(1));
  EXPECT_NE(InImage(1), clWhite);
  // With images off the found picture gives way to the default image, and returns.
  Viewer->SetViewImages(false);
  Go->Invalidate();
  EXPECT_NE(InImage(0), clRed);
  EXPECT_EQ(InInput(Go), InImage(0));
  Viewer->SetViewImages(true);
  Go->Invalidate();
  EXPECT_EQ(InInput(Go), clRed);
}

TEST_F(ViewerImages, TheProgramMayGiveThePictures) {
  TBitmap Blue(10, 10);
  Blue.Canvas()->Brush()->SetColor(clBlue);
  Blue.Canvas()->FillRect(Rect(0, 0, 10, 10));
  std::vector<std::string> Asked;
  Viewer->OnBitmapRequest = [&](TObject*, const std::string& Src, TBitmap*& Bitmap, TColor&) {
    Asked.push_back(Src);
    Bitmap = &Blue;
  };
  Show("<p><img src=\"logo\"></p>");
  ASSERT_EQ(Asked.size(), 1u);
  // The program is asked with the name as the page gives it.
  EXPECT_EQ(Asked[0], "logo");
  const auto I = Images();
  ASSERT_EQ(I.size(), 1u);
  EXPECT_EQ(I[0]->ObjWidth, 10);
  // The same picture again comes from the cache.
  Show("<p><img src=\"logo\"><img src=\"logo\"></p>");
  EXPECT_EQ(Asked.size(), 1u);
}

TEST_F(ViewerImages, TheCacheKeepsPicturesAcrossLoadsAndForgetsThoseUnusedForTooMany) {
  Viewer->SetImageCacheCount(2);
  TBitmap Blue(10, 10);
  Blue.Canvas()->Brush()->SetColor(clBlue);
  Blue.Canvas()->FillRect(Rect(0, 0, 10, 10));
  int Decoded = 0;
  Viewer->OnBitmapRequest = [&](TObject*, const std::string&, TBitmap*& Bitmap, TColor&) {
    ++Decoded;
    Bitmap = &Blue;
  };
  // Two loads of pages with the picture: it is made once.
  Show("<p><img src=\"logo\"></p>");
  Show("<p>again <img src=\"logo\"></p>");
  EXPECT_EQ(Decoded, 1);
  EXPECT_EQ(Viewer->Images()->Cache().Count(), 1);
  // ImageCacheCount loads without it keep it; the next one frees it.
  for (int I = 0; I < 2; ++I) Viewer->LoadHtmlText("<p>no pictures</p>");
  EXPECT_EQ(Viewer->Images()->Cache().Count(), 1);
  Viewer->LoadHtmlText("<p>no pictures</p>");
  EXPECT_EQ(Viewer->Images()->Cache().Count(), 0);
  Show("<p><img src=\"logo\"></p>");
  EXPECT_EQ(Decoded, 2);
  EXPECT_EQ(Images()[0]->ObjWidth, 10);
  // Clearing the document empties the cache.
  Viewer->ClearDocument();
  EXPECT_EQ(Viewer->Images()->Cache().Count(), 0);
}

TEST_F(ViewerImages, AnAnimatedGifStepsUnderTheTimerRepaintingOnlyItsPlace) {
  // Three frames of 100 ms: red, green, blue; shown at 40 x 40 under some text, in a
  // pane scrolled down a little.
  const uint32_t Colors[] = {0xFF0000, 0x00FF00, 0x0000FF};
  std::ofstream(Dir + "/pics/anim.gif", std::ios::binary)
      << SolidFramesGif(2, 2, 3, 10, 0, [&](int K) { return Colors[K]; });
  Viewer->SetBounds(ViewerLeft, ViewerTop, 300, 70);
  Show("<p>Some text above the picture.</p><p><img src=\"pics/anim.gif\" width=40 height=40></p><p>More</p>");
  const auto I = Images();
  ASSERT_EQ(I.size(), 1u);
  ASSERT_TRUE(I[0]->Image() && I[0]->Image()->Animated());
  Viewer->ScrollToY(10);
  TPaintPanel* Panel = Viewer->PaintPanel();
  // Its place in the pane.
  const TRect Place = Bounds(I[0]->DrawX, I[0]->DrawY - 10, 40, 40).Intersect(Rect(0, 0, Panel->Width(), Panel->Height()));
  ASSERT_FALSE(Place.IsEmpty());
  const TPoint P = Panel->FormOffset();
  auto Shown = [&] { return Pixel(P.X + Place.Left + 20, P.Y + Place.Top + 2); };
  EXPECT_EQ(Shown(), clRed);
  std::vector<TRect> Painted;
  Panel->OnAfterPaint = [&](TPaintPanel*, TCanvas* C) { Painted.push_back(C->ClipRect()); };
  // The first tick starts the clock; a frame's delay later the next frame shows, and
  // only the picture's place is painted.
  Application->AdvanceTime(60);
  EXPECT_TRUE(Painted.empty());
  Application->AdvanceTime(100);
  EXPECT_EQ(I[0]->Image()->CurrentFrame(), 2);
  EXPECT_EQ(Shown(), clLime);
  ASSERT_FALSE(Painted.empty());
  for (const TRect& R : Painted) EXPECT_EQ(R, Place);
  Painted.clear();
  Application->AdvanceTime(100);
  EXPECT_EQ(I[0]->Image()->CurrentFrame(), 3);
  EXPECT_EQ(Shown(), clBlue);
  ASSERT_FALSE(Painted.empty());
  for (const TRect& R : Painted) EXPECT_EQ(R, Place);
}

TEST_F(ViewerImages, APictureThatComesLaterIsInsertedAndShown) {
  const std::string Png = SolidPng(30, 20, 0xFF0000);
  std::vector<std::string> Asked;
  Viewer->OnImageRequest = [&](TObject*, const std::string& Src, TMemoryStream*& Stream) {
    Asked.push_back(Src);
    Stream = Viewer->WaitStream();
  };
  Show("<p><img src=\"later.png\" alt=\"Coming\"> <img src=\"LATER.png\"> <img src=\"bad.png\"></p>");
  auto I = Images();
  ASSERT_EQ(I.size(), 3u);
  for (TImageObj* Image : I) EXPECT_EQ(Image->Placeholder(), phDefault);
  TMemoryStream Data;
  Data.Write(Png.data(), static_cast<int64_t>(Png.size()));
  // A name nobody waits for changes nothing.
  EXPECT_FALSE(Viewer->InsertImage("other.png", Data));
  EXPECT_TRUE(Viewer->InsertImage("later.png", Data));
  for (int K = 0; K < 2; ++K) {
    EXPECT_EQ(I[K]->Placeholder(), phNone) << K;
    EXPECT_EQ(I[K]->ObjWidth, 30) << K;
  }
  const TPoint P = Viewer->PaintPanel()->FormOffset();
  EXPECT_EQ(Pixel(P.X + I[1]->DrawX + 5, P.Y + I[1]->DrawY + 5), clRed);
  // Given once, it is had; data that is no picture gives the error image.
  EXPECT_FALSE(Viewer->InsertImage("later.png", Data));
  TMemoryStream Junk;
  Junk.Write("not a picture at all, just words", 32);
  EXPECT_TRUE(Viewer->InsertImage("bad.png", Junk));
  EXPECT_EQ(I[2]->Placeholder(), phError);
  EXPECT_EQ(Asked, (std::vector<std::string>{"later.png", "LATER.png", "bad.png"}));
}

} // namespace
} // namespace sumtrace::test
