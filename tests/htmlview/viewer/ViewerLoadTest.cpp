// Loading: the steps of a load and their events, the vertical bar's threshold, files,
// anchors, clearing, and keeping the position over a relayout.

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"

namespace sumtrace::test {
namespace {

using ViewerLoad = ViewerFixture;

TEST_F(ViewerLoad, EmptyTextGivesABlankPaneAndOnlyTheLoadsOwnEvents) {
  // The view starts from a scrolled forty-line page, so the empty load must also reset the
  // position to 0.
  BuildLines(40);
  Viewer->ScrollToY(100);
  RecordEvents();
  std::vector<std::pair<ThtProgressStage, int>> Progress;
  std::vector<bool> Processing;
  // Progress and processing events are logged into the same Events list so that their order
  // relative to the other events can be checked.
  Viewer->OnProgress = [&](TObject*, ThtProgressStage S, int P) {
    Events.push_back("OnProgress");
    Progress.push_back({S, P});
  };
  Viewer->OnProcessing = [&](TObject*, bool On) {
    Events.push_back("OnProcessing");
    Processing.push_back(On);
  };
  Viewer->LoadHtmlText("");
  Application->ProcessMessages();
  // Besides progress and processing, only the steps every load takes: stopping the
  // last page's sound and the two parse events.
  EXPECT_EQ(Events, (std::vector<std::string>{"OnProcessing", "OnProgress", "OnSoundRequest", "OnParseBegin",
                                              "OnParseEnd", "OnProgress", "OnProcessing"}));
  // Progress goes from 0 at psStarting to 100 at psEnding, with nothing in between for an empty
  // text.
  EXPECT_EQ(Progress, (std::vector<std::pair<ThtProgressStage, int>>{{psStarting, 0}, {psEnding, 100}}));
  EXPECT_EQ(Processing, (std::vector<bool>{true, false}));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
  EXPECT_FALSE(Viewer->HScrollBar()->Visible());
  // Every pixel of the pane is the background colour.
  const TPoint O = Viewer->PaintPanel()->FormOffset();
  // The pane is sampled every seventh row and every fifth column, not at every pixel.
  for (int Y = 0; Y < Viewer->PaintPanel()->Height(); Y += 7)
    for (int X = 0; X < Viewer->PaintPanel()->Width(); X += 5) ASSERT_EQ(Pixel(O.X + X, O.Y + Y), clWhite);
}

TEST_F(ViewerLoad, TheVerticalBarAppearsWhenTheTextIsAsTallAsTheControlLessTwo) {
  const int H = Viewer->Height();
  // H - 2 is the height inside the one-pixel frame on each side. Text exactly that tall already
  // brings the vertical bar, while one pixel less does not.
  BuildHeight(H - 2);
  EXPECT_EQ(Viewer->ScrollHeight(), H - 2);
  EXPECT_TRUE(Viewer->VScrollBar()->Visible());
  // With the bar shown, the panel loses the bar's thickness as well as the two frame pixels.
  EXPECT_EQ(Viewer->PaintPanel()->Width(), Viewer->Width() - Viewer->BarThickness() - 2);
  BuildHeight(H - 3);
  EXPECT_EQ(Viewer->ScrollHeight(), H - 3);
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
  // The bar's space stays reserved in the layout width, needed or not.
  EXPECT_EQ(Viewer->PaintPanel()->Width(), Viewer->Width() - 2);
}

TEST_F(ViewerLoad, BarsFollowScrollBarsAndTheAlwaysShownOption) {
  BuildLines(40);
  EXPECT_TRUE(Viewer->VScrollBar()->Visible());
  // The bar's range is the whole document height, and its page is the panel height plus one.
  EXPECT_EQ(Viewer->VScrollBar()->Max32(), Viewer->ScrollHeight());
  EXPECT_EQ(Viewer->VScrollBar()->Page32(), Viewer->PaintPanel()->Height() + 1);
  // The bar sits inside the frame at the right edge, one pixel from the top, and is as tall as the
  // inner area.
  EXPECT_EQ(Viewer->VScrollBar()->BoundsRect(),
            Bounds(Viewer->Width() - Viewer->BarThickness() - 1, 1, Viewer->BarThickness(), Viewer->Height() - 2));
  Viewer->SetScrollBars(ssNone);
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
  // Without bars the panel fills everything inside the one-pixel frame.
  EXPECT_EQ(Viewer->PaintPanel()->BoundsRect(), Bounds(1, 1, Viewer->Width() - 2, Viewer->Height() - 2));
  Viewer->SetScrollBars(ssBoth);
  BuildLines(2);
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
  // htShowVScroll keeps the bar visible after a relayout even for a short document, but disabled.
  Viewer->SethtOptions(Viewer->htOptions() + ThtmlViewerOptions{htShowVScroll});
  Viewer->LayoutDocument();
  EXPECT_TRUE(Viewer->VScrollBar()->Visible());
  EXPECT_FALSE(Viewer->VScrollBar()->Enabled());
  // Paragraphs that fit bring no horizontal bar, also beside a vertical one.
  Build([](THtmlDocBuilder& B) {
    B.Body();
    for (int I = 1; I <= 20; ++I) {
      B.OpenBlock("p");
      B.Text("Paragraph " + std::to_string(I));
      B.CloseBlock();
    }
  });
  EXPECT_TRUE(Viewer->VScrollBar()->Visible());
  EXPECT_FALSE(Viewer->HScrollBar()->Visible());
  // With the vertical bar shown, the horizontal range is the control width less 3 and less the
  // bar's thickness.
  EXPECT_EQ(Viewer->MaxHScroll(), Viewer->Width() - 3 - Viewer->BarThickness());
  // A word wider than the pane brings the horizontal bar.
  Build([](THtmlDocBuilder& B) {
    B.Body();
    B.Text(std::string(120, 'W'));
  });
  EXPECT_TRUE(Viewer->HScrollBar()->Visible());
  EXPECT_GT(Viewer->MaxHScroll(), Viewer->Width());
  // The horizontal bar takes its thickness from the panel's height, the same way the vertical bar
  // takes it from the width.
  EXPECT_EQ(Viewer->PaintPanel()->Height(), Viewer->Height() - 2 - Viewer->BarThickness());
}

TEST_F(ViewerLoad, WithoutAFrameThePanelFillsTheControl) {
  Viewer->SetBorderStyle(htNone);
  BuildLines(2);
  EXPECT_FALSE(Viewer->BorderPanel()->Visible());
  // With no frame the panel is placed at 0, 0 and covers the whole 300 × 150 control.
  EXPECT_EQ(Viewer->PaintPanel()->BoundsRect(), Bounds(0, 0, 300, 150));
}

TEST_F(ViewerLoad, MissingFileRaisesAndLeavesTheViewerIdle) {
  try {
    Viewer->LoadHtmlFile("/nonexistent/page.htm");
    FAIL() << "no error";
  } catch (const EInOutError& E) {
    EXPECT_EQ(E.Message(), "Can't locate file: /nonexistent/page.htm");
  }
  // After the failure the viewer has left processing and restored the default screen cursor.
  EXPECT_FALSE(Viewer->Processing());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_THROW(Viewer->LoadImageFile("/nonexistent/picture.png"), EInOutError);
}

TEST_F(ViewerLoad, ImageFileBecomesAPageOfOneImage) {
  const std::string Name = std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/viewer-image-file.bmp";
  // A real 4 × 4 bitmap file gives the image load something to open.
  TBitmap Picture(4, 4);
  Picture.SaveToFile(Name);
  Viewer->LoadImageFile(Name);
  EXPECT_EQ(Viewer->CurrentFile(), Name);
  EXPECT_EQ(Viewer->CurrentFileType(), ImgType);
  // The page holds exactly one object, an image whose Src is the file name.
  ASSERT_EQ(Viewer->SectionList()->ObjectList().size(), 1u);
  auto* Image = dynamic_cast<TImageObj*>(Viewer->SectionList()->ObjectList()[0]);
  ASSERT_NE(Image, nullptr);
  EXPECT_EQ(Image->Attrs().Src, Name);
}

TEST_F(ViewerLoad, AnchorsScrollToTheirPlace) {
  TSection* Target = nullptr;
  Build([&](THtmlDocBuilder& B) {
    B.Body();
    for (int I = 1; I <= 30; ++I) B.Text("Line " + std::to_string(I)).Br();
    // The anchor stands after the text, as "<a name=place></a>" at a paragraph's end.
    B.Text("Here");
    B.Section()->AddAnchor("place");
    Target = B.EndSection();
    for (int I = 1; I <= 30; ++I) B.Text("More " + std::to_string(I)).Br();
  });
  ASSERT_NE(Target, nullptr);
  // An unknown anchor returns false and leaves the view where it was.
  EXPECT_FALSE(Viewer->JumpToAnchor("nowhere"));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  // The lookup strips a leading "#" and ignores case, since "#Place" finds "place". Visited
  // records the name as it was passed in.
  EXPECT_TRUE(Viewer->JumpToAnchor("#Place"));
  EXPECT_EQ(Viewer->VScrollBarPosition(), Target->YDraw);
  EXPECT_EQ(Viewer->SectionList()->YOffset(), Target->YDraw);
  ASSERT_FALSE(Viewer->Visited().empty());
  EXPECT_EQ(Viewer->Visited().front(), "#Place");
}

TEST_F(ViewerLoad, ScrollToYClampsToTheDocument) {
  BuildLines(40);
  const int Max = Viewer->ScrollHeight() - Viewer->PaintPanel()->Height();
  Viewer->ScrollToY(100000);
  EXPECT_EQ(Viewer->VScrollBarPosition(), Max);
  Viewer->ScrollToY(-5);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  // A document shorter than the pane stays at the top.
  BuildLines(2);
  Viewer->ScrollToY(30);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerLoad, ResizeKeepsTheLineAtTheTop) {
  Build([](THtmlDocBuilder& B) {
    B.Body();
    for (int I = 1; I <= 40; ++I) {
      B.OpenBlock("p");
      B.Text("Paragraph " + std::to_string(I) + " with enough words to wrap when the pane is narrow enough.");
      B.CloseBlock();
    }
  });
  const auto& List = Viewer->SectionList()->PositionList();
  ASSERT_GT(List.size(), 20u);
  // Paragraph 20's text 3 pixels below the top of the view.
  const TSectionBase* Piece = List[20];
  // Scrolling to 3 pixels below piece 20's top makes Position hold 21 in its high 32 bits and that
  // pixel offset of 3 in its low bits.
  Viewer->ScrollToY(Piece->YDraw + 3);
  const int64_t Pos = Viewer->Position();
  EXPECT_EQ(Pos >> 32, 21);
  EXPECT_EQ(Pos & 0xFFFFFFFF, 3);
  // The narrower width rewraps the paragraphs and moves the piece. The view must follow the piece
  // to its new YDraw plus 3.
  Viewer->SetWidth(180);
  Application->ProcessMessages();
  EXPECT_EQ(Viewer->VScrollBarPosition(), Piece->YDraw + 3) << "the view moved off its paragraph";
  // A YDraw above 0 shows that the kept position is not just the top of the document.
  EXPECT_GT(Piece->YDraw, 0);
}

TEST_F(ViewerLoad, ClearDocumentEmptiesTheViewer) {
  BuildLines(40);
  Viewer->ScrollToY(50);
  Viewer->ClearDocument();
  EXPECT_TRUE(Viewer->SectionList()->Items().empty());
  EXPECT_FALSE(Viewer->VScrollBar()->Visible());
  EXPECT_EQ(Viewer->VScrollBar()->Max32(), 0);
  EXPECT_EQ(Viewer->DocumentTitle(), "");
  // Clearing the document also resets the background to white.
  EXPECT_EQ(Viewer->SectionList()->Background, clWhite);
}

TEST_F(ViewerLoad, ALoadInsideALoadIsIgnored) {
  int Loads = 0;
  // Every call made inside the running load is ignored. There is only one OnParseEnd, and the
  // ClearDocument call does not empty the page that the outer load builds.
  Viewer->OnParseEnd = [&](TObject*) {
    ++Loads;
    EXPECT_TRUE(Viewer->Processing());
    Viewer->LoadHtmlText("<p>again</p>");
    Viewer->ReformatDocument();
    Viewer->ClearDocument();
  };
  BuildLines(3);
  EXPECT_EQ(Loads, 1);
  EXPECT_FALSE(Viewer->Processing());
  EXPECT_FALSE(Viewer->SectionList()->Items().empty());
}

} // namespace
} // namespace sumtrace::test

namespace sumtrace::test {
namespace {

TEST_F(ViewerLoad, MetaRefreshReportsDelayAndUrlAfterTheLoad) {
  struct TCase {
    std::string Content;
    // A Delay of 0 means no refresh event is expected, only the meta event.
    int Delay;             // 0: no refresh reported
    std::string Url;
  };
  // A delay of 0 is reported as 1. A bare number gives an empty URL. A delay that is not a number,
  // or that is negative, brings no refresh report at all.
  for (const TCase& C : std::initializer_list<TCase>{{"0; url=next.htm", 1, "next.htm"},
                                                     {"5;URL=http://example.org/a", 5, "http://example.org/a"},
                                                     {"7", 7, ""},
                                                     {"soon; url=x.htm", 0, ""},
                                                     {"-2; url=x.htm", 0, ""}}) {
    std::vector<std::string> Got;
    bool LoadOver = false;
    Viewer->OnMeta = [&](TObject*, const std::string& HttpEq, const std::string&, const std::string& Content) {
      Got.push_back("meta " + HttpEq + " " + Content);
    };
    // The refresh is reported only after the load has finished, when Processing is false again.
    Viewer->OnMetaRefresh = [&](TObject*, int Delay, const std::string& Url) {
      EXPECT_FALSE(Viewer->Processing()) << "reported inside the load";
      Got.push_back("refresh " + std::to_string(Delay) + " " + Url);
    };
    // Each pass replaces all three handlers, so a pass never sees an earlier pass's vectors.
    // LoadOver turns true once processing is reported off.
    Viewer->OnProcessing = [&](TObject*, bool On) { LoadOver = !On; };
    Viewer->LoadHtmlText("<head><meta http-equiv=\"Refresh\" content=\"" + C.Content + "\"></head><p>Wait</p>");
    EXPECT_TRUE(LoadOver);
    std::vector<std::string> Expected{"meta Refresh " + C.Content};
    if (C.Delay > 0) Expected.push_back("refresh " + std::to_string(C.Delay) + " " + C.Url);
    EXPECT_EQ(Got, Expected) << C.Content;
  }
}

} // namespace
} // namespace sumtrace::test
