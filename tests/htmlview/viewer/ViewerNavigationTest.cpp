// Turning link URLs into file names, and the history of files shown.

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"

namespace sumtrace::test {
namespace {

class ViewerNavigation : public ViewerFixture {
protected:
  // The directory is made canonical so that it compares equal to the paths the viewer builds. The
  // four small pages exist before each test.
  void SetUp() override {
    ViewerFixture::SetUp();
    Dir = std::filesystem::weakly_canonical(std::string(SUMTRACE_TEST_OUTPUT_DIR) + "/viewer-navigation").string();
    std::filesystem::create_directories(Dir + "/pages");
    for (const char* Name : {"index.htm", "a.htm", "b.htm", "c.htm"}) std::ofstream(Dir + "/pages/" + Name) << "<p>x</p>";
  }
  std::string Dir;
};

TEST_F(ViewerNavigation, ExpandUrlMakesPosixFileNames) {
  // Relative URLs are resolved against the folder of the loaded index.htm, which is Here.
  Viewer->LoadHtmlFile(Dir + "/pages/index.htm");
  const std::string Here = Dir + "/pages/";
  const std::string Cwd = std::filesystem::current_path().string();
  struct TCase {
    std::string Base, ServerRoot, Url, Expected;
  };
  // Web URLs keep their escapes. File URLs are decoded and their ".." parts removed. A leading "/"
  // is placed under ServerRoot when one is set, and "//" paths are kept as they are. Surrounding
  // blanks are trimmed. An escape inside a name is decoded, but a leading "%41" is left unchanged.
  // Bases given as file URLs, paths or web URLs replace the current folder, and an unusable base
  // falls back to the working directory.
  for (const TCase& C : std::initializer_list<TCase>{
           {"", "", "http://example.org/a%20b.htm", "http://example.org/a%20b.htm"},
           {"", "", "HTTPS://example.org/x", "HTTPS://example.org/x"},
           {"", "", "file:///home/user/a%20b.htm", "/home/user/a b.htm"},
           {"", "/srv/www", "FILE:///tmp/x/../y.htm", "/tmp/y.htm"},
           {"", "", "/docs/p.htm", "/docs/p.htm"},
           {"", "/srv/www", "/docs/p.htm", "/srv/www/docs/p.htm"},
           {"", "/srv/www", "//server/share/p.htm", "//server/share/p.htm"},
           {"", "", "pics/a.gif", Here + "pics/a.gif"},
           {"", "", "../up.htm", Dir + "/up.htm"},
           {"", "", "  x%41.htm \t", Here + "xA.htm"},
           {"", "", "%41.htm", Here + "%41.htm"},
           {"file:///base/dir/", "", "pics/a.gif", "/base/dir/pics/a.gif"},
           {"/base/dir/page.htm", "", "pics/a.gif", "/base/dir/pics/a.gif"},
           {"http://example.org/dir/page.htm", "", "pics/a.gif", "http://example.org/dir/pics/a.gif"},
           {"DosPath", "", "pics/a.gif", Cwd + "/pics/a.gif"},
       }) {
    Viewer->SetBase(C.Base);
    Viewer->SetServerRoot(C.ServerRoot);
    EXPECT_EQ(Viewer->ExpandUrl(C.Url), C.Expected) << C.Url << " with base " << C.Base;
  }
}

TEST_F(ViewerNavigation, HistoryKeepsTheLastFilesShown) {
  int Changes = 0;
  Viewer->OnHistoryChange = [&](TObject*) { ++Changes; };
  // Without a history length nothing is kept.
  Viewer->LoadHtmlFile(Dir + "/pages/a.htm");
  EXPECT_TRUE(Viewer->History().empty());
  Viewer->SetHistoryMaxCount(3);
  // Four loads with room for three keep the newest three, newest first at index 0. Each of the
  // four loads reports a change.
  for (const char* Name : {"b.htm", "c.htm", "index.htm", "a.htm"}) Viewer->LoadHtmlFile(Dir + "/pages/" + Name);
  EXPECT_EQ(Viewer->History(), (std::vector<std::string>{Dir + "/pages/a.htm", Dir + "/pages/index.htm",
                                                         Dir + "/pages/c.htm"}));
  EXPECT_EQ(Viewer->HistoryIndex(), 0);
  EXPECT_EQ(Changes, 4);
  // The same file again changes nothing.
  Viewer->LoadHtmlFile(Dir + "/pages/a.htm");
  EXPECT_EQ(Changes, 4);
  // A text load has no file: it is not recorded.
  Viewer->LoadHtmlText("<p>text</p>");
  EXPECT_EQ(Viewer->History().size(), 3u);
  // Lowering the length clears the history.
  Viewer->SetHistoryMaxCount(2);
  EXPECT_TRUE(Viewer->History().empty());
  EXPECT_EQ(Changes, 5);
}

TEST_F(ViewerNavigation, HistoryKeepsWhereThePageWasAndWhatItsFormsHeld) {
  // The form comes first and is followed by forty paragraphs, so the page is tall enough to scroll
  // to 120.
  std::string Long = "<form><input name=who value=me></form>";
  for (int I = 0; I < 40; ++I) Long += "<p>Line " + std::to_string(I) + "</p>";
  std::ofstream(Dir + "/pages/form.htm") << Long;
  Viewer->SetHistoryMaxCount(5);
  Viewer->LoadHtmlFile(Dir + "/pages/form.htm");
  Application->ProcessMessages();
  TEdit* Who = nullptr;
  // Only one form control exists on this page, so the loop leaves Who pointing at its edit box.
  for (TFormControlObj* O : Viewer->SectionList()->FormControlList())
    Who = dynamic_cast<TEdit*>(Viewer->ControlHost()->ControlOf(*O));
  ASSERT_NE(Who, nullptr);
  Who->SetText("you");
  Viewer->ScrollToY(120);
  const int64_t Pos = Viewer->Position();
  // Leaving the page stores its scroll position, file type and the edit's current text in its
  // entry, which is now at index 1.
  Viewer->LoadHtmlFile(Dir + "/pages/a.htm");
  ASSERT_EQ(Viewer->History().size(), 2u);
  EXPECT_EQ(Viewer->History()[1], Dir + "/pages/form.htm");
  const PositionObj* Entry = Viewer->PositionHistory(1);
  ASSERT_NE(Entry, nullptr);
  EXPECT_EQ(Entry->Pos, Pos);
  EXPECT_EQ(Entry->FileType, HTMLType);
  EXPECT_EQ(Entry->FormData, (std::vector<std::string>{"you"}));
}

} // namespace
} // namespace sumtrace::test
