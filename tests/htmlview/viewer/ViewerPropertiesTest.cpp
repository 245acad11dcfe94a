// The viewer's parts, published properties (defaults, clamping, stored layouts) and
// its own cursors.

#include "ViewerFixture.h"

namespace sumtrace::test {
namespace {

// A fresh viewer with no owner has four child controls in a fixed order, so code that indexes
// Controls by position depends on this order. The viewer also hands its defaults to the document
// it owns, SectionList.
TEST(ViewerParts, ChildrenInTheirOrderAndTheDocumentsDefaults) {
  THTMLViewer V(nullptr);
  ASSERT_EQ(V.ControlCount(), 4);
  EXPECT_EQ(V.Controls(0), V.BorderPanel());
  EXPECT_EQ(V.Controls(1), V.PaintPanel());
  EXPECT_EQ(V.Controls(2), V.VScrollBar());
  EXPECT_EQ(V.Controls(3), V.HScrollBar());
  EXPECT_EQ(V.BorderPanel()->Align(), alClient);
  // The paint panel starts one pixel from the left edge.
  EXPECT_EQ(V.PaintPanel()->BoundsRect().Left, 1);
  EXPECT_EQ(V.VScrollBar()->Kind(), sbVertical);
  EXPECT_EQ(V.VScrollBar()->SmallChange(), 16);
  EXPECT_EQ(V.HScrollBar()->SmallChange(), 15);
  EXPECT_FALSE(V.VScrollBar()->Visible());
  EXPECT_FALSE(V.VScrollBar()->TabStop());
  // BarThickness reports the width of the vertical scroll bar.
  EXPECT_EQ(V.BarThickness(), V.VScrollBar()->Width());
  EXPECT_FALSE(V.HoverTimer()->Enabled());
  // The hover timer is created switched off, with an interval of 200.
  EXPECT_EQ(V.HoverTimer()->Interval(), 200u);
  EXPECT_TRUE(V.SectionList()->ViewImages);
  EXPECT_EQ(V.SectionList()->Background, clBtnFace);
  EXPECT_EQ(V.Width(), 150);
  EXPECT_EQ(V.Height(), 150);
}

TEST(ViewerParts, PublishedDefaultsAndClamping) {
  THTMLViewer V(nullptr);
  const TClassInfo& C = V.ClassType();
  struct TDefault {
    const char* Name;
    int64_t Value;
  };
  // Each entry pairs a published property with the value a fresh viewer reports and the Default
  // stored in the property table. Both must match, so changing a default means changing the
  // constructor and the table together.
  for (const TDefault& D : std::initializer_list<TDefault>{{"DefBackground", clBtnFace},
                                                           {"BorderStyle", htFocused},
                                                           {"HistoryMaxCount", 0},
                                                           {"DefFontSize", 12},
                                                           {"DefFontColor", clBtnText},
                                                           {"DefHotSpotColor", clBlue},
                                                           {"DefVisitedLinkColor", clPurple},
                                                           {"DefOverLinkColor", clBlue},
                                                           {"VisitedMaxCount", 50},
                                                           {"ImageCacheCount", 5},
                                                           {"ViewImages", 1},
                                                           {"NoSelect", 0},
                                                           {"ScrollBars", ssBoth},
                                                           {"CharSet", 1},
                                                           {"MarginHeight", 5},
                                                           {"MarginWidth", 10},
                                                           {"Width", 150},
                                                           {"Height", 150}}) {
    // FindProperty returns null for an unknown name. The ASSERT then stops the loop and names the
    // missing property.
    const TPropInfo* P = C.FindProperty(D.Name);
    ASSERT_NE(P, nullptr) << D.Name;
    EXPECT_EQ(P->GetOrdinal(V), D.Value) << D.Name;
    EXPECT_EQ(P->Default, D.Value) << D.Name;
  }
  // Text and float properties are read through their own getters, so they are checked outside the
  // ordinal table.
  EXPECT_EQ(C.FindProperty("DefFontName")->GetText(V), "Times New Roman");
  EXPECT_EQ(C.FindProperty("DefPreFontName")->GetText(V), "Courier New");
  EXPECT_EQ(C.FindProperty("PrintMarginLeft")->GetFloat(V), 2.0L);
  // The default option set holds exactly the two print flags.
  EXPECT_EQ(V.htOptions(), (ThtmlViewerOptions{htPrintTableBackground, htPrintMonochromeBlack}));
  ASSERT_NE(C.FindProperty("OnHotSpotClick"), nullptr);

  // Setters clamp their input: a font size of 3 is raised to 6, and the image cache count is kept
  // within 0..20, so 50 becomes 20 and -1 becomes 0.
  V.SetDefFontSize(3);
  EXPECT_EQ(V.DefFontSize(), 6);
  V.SetImageCacheCount(50);
  EXPECT_EQ(V.ImageCacheCount(), 20);
  V.SetImageCacheCount(-1);
  EXPECT_EQ(V.ImageCacheCount(), 0);
  // A negative history count is ignored and the earlier 4 stays. A negative visited count is
  // handled differently: -7 clamps to 0.
  V.SetHistoryMaxCount(4);
  V.SetHistoryMaxCount(-1);
  EXPECT_EQ(V.HistoryMaxCount(), 4);
  V.SetVisitedMaxCount(-7);
  EXPECT_EQ(V.VisitedMaxCount(), 0);
  // A trailing slash is dropped from the server root, so "/srv/www/" is stored as "/srv/www".
  V.SetServerRoot("/srv/www/");
  EXPECT_EQ(V.ServerRoot(), "/srv/www");
  // A 40-character pre font name reaches the document cut to 32 characters.
  V.SetDefPreFontName(std::string(40, 'x'));
  EXPECT_EQ(V.SectionList()->PreFontName().size(), 32u);
  // The options reach the document at once (all but the underline).
  V.SethtOptions({htOverLinksActive, htShowDummyCaret});
  EXPECT_TRUE(V.SectionList()->LinksActive);
  EXPECT_TRUE(V.SectionList()->ShowDummyCaret);
  // PrintTableBackground was on by default and is not in the new set, so the document turns it
  // off.
  EXPECT_FALSE(V.SectionList()->PrintTableBackground);
}

// Reading a form layout creates the viewer by class name, sets its published properties and binds
// OnHotSpotClick to the handler the form registered as "Clicked".
TEST(ViewerParts, AStoredLayoutMakesAViewer) {
  TForm Form(nullptr);
  // The handler sets Handled, so the test can tell that the bound event is this lambda.
  Form.Handlers().AddFunction("Clicked", THotSpotClickEvent(
                                     [](TObject*, const std::string&, bool& Handled) { Handled = true; }));
  ReadLayout("object Form: TForm\n"
             "  object HTMLView: THTMLViewer\n"
             "    Top = 503\n"
             "    Width = 484\n"
             "    Height = 89\n"
             "    Align = alBottom\n"
             "    BorderStyle = htSingle\n"
             "    DefBackground = clInfoBk\n"
             "    DefFontName = 'Microsoft Sans Serif'\n"
             "    DefFontSize = 8\n"
             "    DefOverLinkColor = clRed\n"
             "    NoSelect = True\n"
             "    ScrollBars = ssNone\n"
             "    htOptions = [htOverLinksActive, htPrintTableBackground, htPrintMonochromeBlack]\n"
             "    OnHotSpotClick = Clicked\n"
             "  end\n"
             "end\n",
             &Form, "test");
  auto* V = dynamic_cast<THTMLViewer*>(Form.FindComponent("HTMLView"));
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(V->Height(), 89);
  EXPECT_EQ(V->BorderStyle(), htSingle);
  EXPECT_EQ(V->DefBackground(), clInfoBk);
  // Setting DefBackground also sets the control's own Color.
  EXPECT_EQ(V->Color(), clInfoBk);
  EXPECT_EQ(V->DefFontName(), "Microsoft Sans Serif");
  EXPECT_EQ(V->DefFontSize(), 8);
  EXPECT_TRUE(V->NoSelect());
  EXPECT_EQ(V->ScrollBars(), ssNone);
  EXPECT_TRUE(V->htOptions().Contains(htOverLinksActive));
  EXPECT_TRUE(V->SectionList()->LinksActive);
  // HistoryMaxCount is absent from the layout, so it keeps its default of 0.
  EXPECT_EQ(V->HistoryMaxCount(), 0);
  ASSERT_TRUE(V->OnHotSpotClick);
  bool Handled = false;
  V->OnHotSpotClick(V, "x", Handled);
  EXPECT_TRUE(Handled);
}

// Constructing a viewer registers five custom cursors with the global Screen. Each cursor is a
// 32-pixel-wide image that carries CursorTransparentColor.
TEST(ViewerParts, TheFiveCursorsAreRegisteredWithTheScreen) {
  THTMLViewer V(nullptr);
  for (TCursor C : {HandCursor, ThickIBeamCursor, UpDownCursor, UpOnlyCursor, DownOnlyCursor}) {
    const TCursorImage* Image = Screen->CustomCursor(C);
    ASSERT_NE(Image, nullptr) << C;
    EXPECT_EQ(Image->Image->Width(), 32);
    EXPECT_EQ(Image->TransparentColor, CursorTransparentColor);
    // Something is drawn, and the hot spot lies on it.
    const uint32_t Clear = TBitmap::ColorToPixel(CursorTransparentColor);
    int Drawn = 0;
    // This counts every pixel of the 32x32 image that differs from the transparent pixel value.
    for (int Y = 0; Y < 32; ++Y)
      for (int X = 0; X < 32; ++X) Drawn += Image->Image->ScanLine(Y)[X] != Clear;
    EXPECT_GT(Drawn, 40) << C;
    // The hot spot must fall on a drawn pixel, not a transparent one.
    EXPECT_NE(Image->Image->ScanLine(Image->HotSpot.Y)[Image->HotSpot.X], Clear) << C;
  }
  TBitmap Other;
  TPoint Hot;
  // DrawViewerCursor is expected to return false when asked for 6.
  EXPECT_FALSE(DrawViewerCursor(6, Other, Hot));
}

using ViewerOptions = ViewerFixture;

// After the lines are laid out, the new background reaches the document and a repaint, and the
// test samples a pixel inside the viewer to check it.
TEST_F(ViewerOptions, DefBackgroundRepaintsAndProcessingIsReported) {
  BuildLines(2);
  Viewer->SetDefBackground(clYellow);
  EXPECT_EQ(Viewer->SectionList()->Background, clYellow);
  EXPECT_EQ(Pixel(ViewerLeft + 150, ViewerTop + 140), clYellow);
  std::vector<bool> States;
  // The handler is assigned only after the background change, so only the scroll-bar change is
  // recorded: true, then false, around its work.
  Viewer->OnProcessing = [&](TObject*, bool On) { States.push_back(On); };
  Viewer->SetScrollBars(ssVertical);
  EXPECT_EQ(States, (std::vector<bool>{true, false}));
}

TEST_F(ViewerOptions, VisitedListKeepsItsLengthAndMarksLinks) {
  Build([](THtmlDocBuilder& B) {
    B.Body();
    B.StartLink("/pages/a.htm");
    B.Text("A");
    B.EndLink();
    B.Text(" ");
    B.StartLink("/pages/b.htm");
    B.Text("B");
    B.EndLink();
  });
  const auto& Links = Viewer->SectionList()->LinkList();
  ASSERT_EQ(Links.size(), 2u);
  // Visited entries match link addresses without regard to case: "/PAGES/A.HTM" marks the link to
  // "/pages/a.htm" but not the one to "/pages/b.htm".
  Viewer->AddVisited("/PAGES/A.HTM");
  EXPECT_TRUE(Links[0]->Visited());
  EXPECT_FALSE(Links[1]->Visited());
  Viewer->AddVisited("/pages/c.htm");
  Viewer->AddVisited("/pages/A.htm");   // already there: moves to the top
  // The newest entry comes first. The re-added address matches "/PAGES/A.HTM" without regard to
  // case, and its new spelling replaces the old one.
  EXPECT_EQ(Viewer->Visited(), (std::vector<std::string>{"/pages/A.htm", "/pages/c.htm"}));
  // Lowering the limit to 1 trims the list to its newest entry.
  Viewer->SetVisitedMaxCount(1);
  EXPECT_EQ(Viewer->Visited().size(), 1u);
  // The list survives a load: the new page's links are marked after its layout.
  Build([](THtmlDocBuilder& B) {
    B.Body();
    B.StartLink("/pages/a.htm");
    B.Text("A again");
    B.EndLink();
  });
  EXPECT_TRUE(Viewer->SectionList()->LinkList()[0]->Visited());
  // A limit of 0 empties the list and clears the mark on the current page's link.
  Viewer->SetVisitedMaxCount(0);
  EXPECT_TRUE(Viewer->Visited().empty());
  EXPECT_FALSE(Viewer->SectionList()->LinkList()[0]->Visited());
}

} // namespace
} // namespace sumtrace::test
