#pragma once
// A viewer on a headless form, with a stopped clock so that timers fire only when a
// test moves time on. Documents are built in code (THtmlDocBuilder) and shown through
// LoadDocument, or read from HTML text; input is injected through the form.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "htmlview/htmlview.h"
#include "platform/platform.h"
#include "tests/htmlview/support/HtmlDocBuilder.h"

namespace sumtrace::test {

class ViewerFixture : public ::testing::Test {
protected:
  static constexpr int ViewerLeft = 10, ViewerTop = 20;

  void SetUp() override {
    Application->ResetTerminated();
    Application->SetManualClock(true);
    Screen->SetWheelScrollLines(3);
    Form = new TForm(nullptr);
    Form->SetClientSize(400, 300);
    Viewer = new THTMLViewer(Form);
    Viewer->SetDefBackground(clWhite);
    Viewer->SetDefFontName("Arial");
    Viewer->SetDefFontColor(clBlack);
    Viewer->SetBounds(ViewerLeft, ViewerTop, 300, 150);
    Viewer->SetParent(Form);
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    Application->SetManualClock(false);
    Screen->SetWheelScrollLines(3);
  }

  // Shows a document built by Fill (the body is opened by Fill itself).
  void Build(const std::function<void(THtmlDocBuilder&)>& Fill) {
    Viewer->LoadDocument([&](TSectionList& Doc, THtmlDocumentInfo&) {
      const TColor Background = Doc.Background;
      THtmlDocBuilder B(Doc, Doc.Styles().Defaults());
      Doc.Background = Background;
      Fill(B);
      B.Finish();
    });
    Application->ProcessMessages();
  }
  // A body of Count lines "Line 1", "Line 2" ... each ended by a line break.
  void BuildLines(int Count) {
    Build([&](THtmlDocBuilder& B) {
      B.Body();
      for (int I = 1; I <= Count; ++I) B.Text("Line " + std::to_string(I)).Br();
    });
  }
  // A body whose only content is a block Height pixels tall (no margins), so that
  // the document is exactly that tall.
  void BuildHeight(int Height) {
    Build([&](THtmlDocBuilder& B) {
      B.Body("margin: 0");
      B.OpenBlock("div", "height: " + std::to_string(Height) + "px; margin: 0");
      B.CloseBlock();
    });
  }

  // The form point over character Index of section S (a little inside it).
  TPoint At(TSection* S, int Index) {
    int X = 0, Y = 0;
    TCanvas Measure;
    EXPECT_TRUE(S->CursorToXY(&Measure, S->StartCurs + Index, X, Y));
    const TPoint P = Viewer->PaintPanel()->FormOffset();
    return Point(P.X + X - Viewer->HScrollBarPosition() + 1, P.Y + Y - Viewer->VScrollBarPosition() + 4);
  }
  // A form point of the paint panel, from panel coordinates.
  TPoint InPanel(int X, int Y) {
    const TPoint P = Viewer->PaintPanel()->FormOffset();
    return Point(P.X + X, P.Y + Y);
  }
  void Move(TPoint P, TShiftState Shift = {}) { Form->SendMouseMove(P.X, P.Y, Shift); }
  void Click(TPoint P) { Form->SendClick(P.X, P.Y); }
  // A colour of the form's presented picture.
  TColor Pixel(int X, int Y) {
    Application->ProcessMessages();
    return Form->BackBuffer()->Canvas()->Pixels(X, Y);
  }

  // Every event of the viewer, recorded by name in the order they fire.
  void RecordEvents() {
    auto Rec = [this](const char* Name) { return [this, Name](auto&&...) { Events.push_back(Name); }; };
    Viewer->OnHotSpotCovered = Rec("OnHotSpotCovered");
    Viewer->OnHotSpotClick = Rec("OnHotSpotClick");
    Viewer->OnProcessing = Rec("OnProcessing");
    Viewer->OnProgress = Rec("OnProgress");
    Viewer->OnParseBegin = Rec("OnParseBegin");
    Viewer->OnParseEnd = Rec("OnParseEnd");
    Viewer->OnMeta = Rec("OnMeta");
    Viewer->OnMetaRefresh = Rec("OnMetaRefresh");
    Viewer->OnSoundRequest = Rec("OnSoundRequest");
    Viewer->OnInclude = Rec("OnInclude");
    Viewer->OnBitmapRequest = Rec("OnBitmapRequest");
    Viewer->OnImageRequest = Rec("OnImageRequest");
    Viewer->OnhtStreamRequest = Rec("OnhtStreamRequest");
    Viewer->OnImageClick = Rec("OnImageClick");
    Viewer->OnImageOver = Rec("OnImageOver");
    Viewer->OnRightClick = Rec("OnRightClick");
    Viewer->OnMouseDouble = Rec("OnMouseDouble");
    Viewer->OnHistoryChange = Rec("OnHistoryChange");
    Viewer->OnFormSubmit = Rec("OnFormSubmit");
    Viewer->OnObjectClick = Rec("OnObjectClick");
    Viewer->OnObjectFocus = Rec("OnObjectFocus");
    Viewer->OnObjectBlur = Rec("OnObjectBlur");
    Viewer->OnObjectChange = Rec("OnObjectChange");
    Viewer->OnPanelCreate = Rec("OnPanelCreate");
    Viewer->OnPanelDestroy = Rec("OnPanelDestroy");
    Viewer->OnPanelPrint = Rec("OnPanelPrint");
    Viewer->OnPrintHeader = Rec("OnPrintHeader");
    Viewer->OnPrintFooter = Rec("OnPrintFooter");
    Viewer->OnScript = Rec("OnScript");
  }

  TForm* Form = nullptr;
  THTMLViewer* Viewer = nullptr;
  std::vector<std::string> Events;
};

} // namespace sumtrace::test
