// The explanation pane: the page of each step from the translation, shown in the
// pane; links in it opened by the desktop with the application-starting cursor;
// and the pages the program ships, which must fit the pane in every language.

#include <regex>

#include "MainWindowFixture.h"

namespace sumtrace::test {
namespace {

// The pane's pixels as they were presented.
std::vector<TColor> PanePixels(TForm1& Form) {
  Application->PaintAll();
  const TControl* Pane = Form.HTMLView;
  std::vector<TColor> Pixels;
  for (int Y = Pane->Top(); Y < Pane->Top() + Pane->Height(); ++Y)
    for (int X = Pane->Left(); X < Pane->Left() + Pane->Width(); ++X)
      Pixels.push_back(Form.BackBuffer()->Canvas()->Pixels(X, Y));
  return Pixels;
}

int CountIf(const std::vector<TColor>& Pixels, const std::function<bool(TColor)>& Wanted) {
  return static_cast<int>(std::count_if(Pixels.begin(), Pixels.end(), Wanted));
}

bool IsDark(TColor C) { return GetRValue(C) + GetGValue(C) + GetBValue(C) < 200; }

void LoadDictionary(TForm1& Form, const std::string& Itl) {
  TStringStream S(Itl);
  Form.CliDemon->Dictionary->LoadFromStream(S);
}

TEST_F(MainWindow, EachStepShowsItsPageInThePane) {
  // No page for step 2: the pane shows the key.
  LoadDictionary(*Form, "[memo1]=<p>First page</p>|$$\r\n[memo3]=<p>Third <b>page</b></p>|$$\r\n"
                        "[memo4]=<p>Fourth page</p>|$$\r\n");
  Click(Form->SBReset);
  struct TPage {
    int Step;
    const char* Source;
    const char* Shown;   // a line of the pane's layout
  };
  const TPage Pages[] = {
      {1, "<p>First page</p>", "\"First page"},
      {2, "memo2", "\"memo2"},
      {3, "<p>Third <b>page</b></p>", "\"Third page"},
      {4, "<p>Fourth page</p>", "\"Fourth page"},
  };
  std::vector<TColor> Previous = PanePixels(*Form);
  for (const TPage& P : Pages) {
    GoToStep(P.Step);
    SCOPED_TRACE("step " + std::to_string(P.Step));
    EXPECT_EQ(Form->PageText(), P.Source);
    EXPECT_EQ(Form->HTMLView->DocumentSource(), P.Source);
    const std::string Layout = Form->HTMLView->SectionList()->LayoutDump();
    EXPECT_NE(Layout.find(P.Shown), std::string::npos) << Layout;
    // The page is painted: text on the tooltip colour, different from the last step's.
    const std::vector<TColor> Pixels = PanePixels(*Form);
    EXPECT_GT(CountIf(Pixels, IsDark), 20);
    EXPECT_GT(CountIf(Pixels, [](TColor C) { return C == ColorToRGB(clInfoBk); }), 30000);
    if (P.Step > 1) {
      EXPECT_NE(Pixels, Previous);
    }
    Previous = Pixels;
  }
  // Reset brings the first page back.
  Click(Form->SBReset);
  EXPECT_EQ(Form->HTMLView->DocumentSource(), "<p>First page</p>");
}

// What the desktop was asked to open, and the screen's cursor at that moment.
struct TOpened {
  std::string Target;
  TCursor ScreenCursor;
};

TEST_F(MainWindow, LinkInThePaneOpensThroughTheShellWithTheStartingCursor) {
  const std::string Page = "<a href=\"lesson-guide.html#steps\">Guide</a> to the lesson";
  LoadDictionary(*Form, "[memo2]=" + Page + "|$$\r\n");
  Next();
  ASSERT_EQ(Form->HTMLView->DocumentSource(), Page);
  std::vector<TOpened> Opened;
  const TShellOpenHandler Old = SetShellOpenHandler([&](const std::string& Target) {
    Opened.push_back({Target, Screen->Cursor()});
    return false;   // as when the desktop cannot open it: nothing follows
  });
  // Whatever the screen's cursor was comes back afterwards.
  Screen->SetCursor(crCross);

  // The link is the page's first word, at the page's margins.
  const TPoint Pane = Form->HTMLView->FormOffset();
  const int X = Pane.X + 1 + Form->HTMLView->MarginWidth() + 8;
  const int Y = Pane.Y + 1 + Form->HTMLView->MarginHeight() + 6;
  const int BlueBefore = CountIf(PanePixels(*Form), [](TColor C) { return C == clBlue; });
  EXPECT_GT(BlueBefore, 10);
  Form->SendMouseMove(X, Y);
  // Under the pointer the link is red.
  const std::vector<TColor> Covered = PanePixels(*Form);
  EXPECT_GT(CountIf(Covered, [](TColor C) { return C == clRed; }), 10);
  EXPECT_EQ(CountIf(Covered, [](TColor C) { return C == clBlue; }), 0);
  Form->SendClick(X, Y);

  ASSERT_EQ(Opened.size(), 1u);
  // The test program ships no pages: the name goes to the desktop as it is written.
  EXPECT_EQ(Opened[0].Target, "lesson-guide.html#steps");
  EXPECT_EQ(Opened[0].ScreenCursor, crAppStart);
  EXPECT_EQ(Screen->Cursor(), crCross);
  // The pane did not follow the link itself.
  EXPECT_EQ(Form->HTMLView->DocumentSource(), Page);
  EXPECT_TRUE(Form->HTMLView->Visited().empty());
  EXPECT_TRUE(Form->HTMLView->History().empty());
  EXPECT_EQ(Form->CurrentStep(), 2);

  // The handler tells the pane that it has dealt with the click.
  bool Handled = false;
  Form->HTMLViewHotSpotClick(Form->HTMLView, "https://www.example.org/", Handled);
  EXPECT_TRUE(Handled);
  ASSERT_EQ(Opened.size(), 2u);
  EXPECT_EQ(Opened[1].Target, "https://www.example.org/");
  EXPECT_EQ(Screen->Cursor(), crCross);

  SetShellOpenHandler(Old);
  Screen->SetCursor(crDefault);
}

// The links of a page: the targets of its A elements.
std::vector<std::string> LinksOf(const std::string& Page) {
  static const std::regex Href("href=\"([^\"]*)\"", std::regex::icase);
  std::vector<std::string> Links;
  for (auto It = std::sregex_iterator(Page.begin(), Page.end(), Href); It != std::sregex_iterator(); ++It)
    Links.push_back((*It)[1]);
  return Links;
}

// Each page of the shipped translations fits the pane, which has no scroll bars, and
// its links name pages that ship with the program.
TEST_F(MainWindow, ShippedPagesFitThePaneAndLinkToShippedPages) {
  const std::string AppFolder = std::string(SUMTRACE_SOURCE_DIR) + "/app/";
  int LinkCount = 0;
  for (const char* File : {"sumtrace.itl", "sumtrace.de.itl"}) {
    SCOPED_TRACE(File);
    TFileStream S(AppFolder + File, fmOpenRead);
    Form->CliDemon->Dictionary->LoadFromStream(S);
    Click(Form->SBReset);
    for (int Step = 1; Step <= 4; ++Step) {
      GoToStep(Step);
      SCOPED_TRACE("step " + std::to_string(Step));
      THTMLViewer* Pane = Form->HTMLView;
      ASSERT_NE(Form->PageText(), "memo" + std::to_string(Step)) << "no page";
      EXPECT_EQ(Pane->ScrollBars(), ssNone);
      EXPECT_LE(Pane->ScrollHeight(), Pane->PaintPanel()->Height()) << Pane->SectionList()->LayoutDump();
      EXPECT_LE(Pane->MaxHScroll(), Pane->PaintPanel()->Width());
      for (const std::string& Link : LinksOf(Form->PageText())) {
        ++LinkCount;
        const std::string Name = Link.substr(0, Link.find('#'));
        EXPECT_TRUE(std::filesystem::exists(AppFolder + Name)) << Link;
      }
    }
  }
  // Both languages link to the guide and to the page on signal averaging.
  EXPECT_GE(LinkCount, 4);
}

} // namespace
} // namespace sumtrace::test
