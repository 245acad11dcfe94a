// Pictures in the viewer: files named relative to the page, the program's bitmap
// requests, the placeholders for pictures that fail or are switched off, and the
// cache between documents.

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"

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
  EXPECT_FALSE(I[0]->Image()->IsPlaceholder());
  EXPECT_EQ(I[0]->ObjWidth, 30);
  EXPECT_EQ(I[0]->ObjHeight, 20);
  // A given width keeps the picture's proportions.
  EXPECT_EQ(I[1]->ObjWidth, 60);
  EXPECT_EQ(I[1]->ObjHeight, 40);
  const TPoint P = Viewer->PaintPanel()->FormOffset();
  EXPECT_EQ(Pixel(P.X + I[0]->DrawX + 5, P.Y + I[0]->DrawY + 5), clRed);
  ASSERT_NE(Viewer->Images()->Cache(), nullptr);
  EXPECT_EQ(Viewer->Images()->Cache()->Count(), 2);
}

TEST_F(ViewerImages, MissingAndSwitchedOffPicturesShowPlaceholders) {
  Show("<p><img src=\"pics/none.png\" alt=\"A picture that is not there\"></p>");
  auto I = Images();
  ASSERT_EQ(I.size(), 1u);
  ASSERT_TRUE(I[0]->Image());
  EXPECT_TRUE(I[0]->Image()->IsPlaceholder());
  EXPECT_EQ(I[0]->Image(), Viewer->Images()->ErrorImage());
  // The box holds the ALT text.
  EXPECT_GE(I[0]->ObjHeight, 24);
  TCanvas Measure;
  Measure.Font()->SetName("Arial");
  Measure.Font()->SetSize(8);
  EXPECT_GE(I[0]->ObjWidth, Measure.TextWidth("A picture that is not there") + 26);

  Viewer->SetViewImages(false);
  I = Images();
  EXPECT_EQ(I[0]->Image(), Viewer->Images()->DefaultImage());
  Show("<p><img src=\"pics/red.png\" width=50 height=40></p>");
  I = Images();
  EXPECT_EQ(I[0]->Image(), Viewer->Images()->DefaultImage());
  EXPECT_EQ(I[0]->ObjWidth, 50);
  EXPECT_EQ(I[0]->ObjHeight, 40);
  Viewer->SetViewImages(true);
  EXPECT_FALSE(Images()[0]->Image()->IsPlaceholder());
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
  EXPECT_EQ(Asked[0], Dir + "/logo");
  const auto I = Images();
  ASSERT_EQ(I.size(), 1u);
  EXPECT_EQ(I[0]->ObjWidth, 10);
  // The same picture again comes from the cache.
  Show("<p><img src=\"logo\"><img src=\"logo\"></p>");
  EXPECT_EQ(Asked.size(), 1u);
}

TEST_F(ViewerImages, TheCacheForgetsPicturesUnusedForTooManyLoads) {
  Viewer->SetImageCacheCount(2);
  Show("<p><img src=\"pics/red.png\"></p>");
  EXPECT_EQ(Viewer->Images()->Cache()->Count(), 1);
  for (int I = 0; I < 2; ++I) Viewer->LoadHtmlText("<p>no pictures</p>");
  EXPECT_EQ(Viewer->Images()->Cache()->Count(), 1);
  Viewer->LoadHtmlText("<p>no pictures</p>");
  EXPECT_EQ(Viewer->Images()->Cache()->Count(), 0);
  Show("<p><img src=\"pics/red.png\"></p>");
  Viewer->ClearDocument();
  EXPECT_EQ(Viewer->Images()->Cache()->Count(), 0);
}

} // namespace
} // namespace sumtrace::test
