#pragma once
// What the tests of pages with pictures share: a folder of picture files, a document
// whose pictures come from an image cache, a "load" that clears the document as the
// viewer does, and painting onto a white bitmap.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/gfx/Bitmap.h"
#include "tests/htmlview/support/HtmlDocBuilder.h"
#include "tests/htmlview/support/PictureFiles.h"

namespace sumtrace::test {

class ImagePage : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() /
          ("sumtrace-page-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
    // Names in the page are relative to the folder, as the viewer's ExpandUrl makes them.
    Provider.ExpandUrl = [this](const std::string& Name) { return (Dir / Name).string(); };
    NewLoad();
  }
  void TearDown() override {
    Builder.reset();
    Doc.reset();
    std::filesystem::remove_all(Dir);
  }

  void Write(const std::string& Name, const std::string& Data) {
    std::ofstream(Dir / Name, std::ios::binary) << Data;
  }

  // A new, empty document as a load makes it: the old one cleared (its pictures let
  // go), the cache aged, the body opened.
  THtmlDocBuilder& NewLoad() {
    Builder.reset();
    if (Doc) Doc->Clear();
    else Doc = std::make_unique<TSectionList>();
    Provider.AgeCache();
    Doc->ImageProvider = &Provider;
    Doc->OnInvalidate = [this](const TRect& R) { Invalidated.push_back(R); };
    Builder = std::make_unique<THtmlDocBuilder>(*Doc);
    Builder->Body();
    return *Builder;
  }

  TImageObj* Img(const std::string& Src, int W = -1, int H = -1, const std::string& Alt = "") {
    TImageAttrs A;
    A.Src = Src;
    A.Width = W;
    A.Height = H;
    A.Alt = Alt;
    return Builder->Img(A);
  }

  // Lays the page out and paints it on white; returns the bitmap.
  TBitmap& Paint(int Width = 200, int Height = 120) {
    Builder->Finish();
    Bitmap = std::make_unique<TBitmap>(Width, Height);
    TCanvas* C = Bitmap->Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, Width, Height));
    int SW = 0;
    Doc->DoLogic(C, 0, Width, Height, SW);
    Doc->Draw(C, Rect(0, 0, Width, Height), 6000, 0, 0);
    return *Bitmap;
  }
  // Paints the laid-out page again (after animation steps).
  TBitmap& Repaint() {
    TCanvas* C = Bitmap->Canvas();
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, Bitmap->Width(), Bitmap->Height()));
    Doc->Draw(C, Rect(0, 0, Bitmap->Width(), Bitmap->Height()), 6000, 0, 0);
    return *Bitmap;
  }
  // The colour of a pixel of the last painting (0x00RRGGBB).
  uint32_t PixelAt(int X, int Y) const { return Bitmap->ScanLine(Y)[X] & 0xFFFFFF; }

  std::filesystem::path Dir;
  TDocImageProvider Provider;
  std::unique_ptr<TSectionList> Doc;
  std::unique_ptr<THtmlDocBuilder> Builder;
  std::unique_ptr<TBitmap> Bitmap;
  std::vector<TRect> Invalidated;
};

} // namespace sumtrace::test
