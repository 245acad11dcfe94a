// The about box: its stored layout, how the main window fills, translates and shows
// it at start and on About, the link colours under the pointer, and opening its
// links through the desktop.

#include "MainWindowFixture.h"

namespace sumtrace::test {
namespace {

TEST(AboutBoxLayout, ComponentsAndSettings) {
  TScratchEnvironment Env;
  TFrmAbout* About = nullptr;
  Application->CreateForm(&About);
  ASSERT_NE(About, nullptr);
  EXPECT_EQ(About->ClientWidth(), 543);
  EXPECT_EQ(About->ClientHeight(), 332);
  EXPECT_EQ(About->BorderStyle(), bsDialog);
  EXPECT_EQ(About->Position(), poScreenCenter);
  EXPECT_FALSE(About->Scaled());
  EXPECT_EQ(About->Color(), clBtnFace);
  EXPECT_EQ(About->Font()->Name(), "Arial");
  EXPECT_EQ(About->Font()->Height(), -13);
  EXPECT_EQ(About->Font()->Color(), clBlack);
  // Translated only when the main window fills it.
  EXPECT_EQ(About->Caption(), "PG_About");
  EXPECT_EQ(About->Icon()->Width(), AppIconSize);
  EXPECT_FALSE(About->Visible());

  struct TPlace {
    TControl* Control;
    TControl* Parent;
    int Left, Top, Width, Height;
  };
  const TPlace Places[] = {
      {About->Panel1, About, 8, 10, 529, 127},
      {About->LblName, About->Panel1, 8, 12, 513, 34},
      {About->LblVersion, About->Panel1, 8, 50, 513, 16},
      {About->LblAuthor, About->Panel1, 8, 74, 513, 16},
      {About->LblRights, About->Panel1, 8, 100, 513, 16},
      {About->LblDescription, About, 8, 152, 529, 65},
      {About->Panel2, About, 8, 224, 529, 65},
      {About->LblWebSite, About->Panel2, 8, 8, 137, 49},
      {About->LblHomePage, About->Panel2, 152, 12, 369, 16},
      {About->LblSimus, About->Panel2, 152, 36, 369, 16},
      {About->BButOK, About, 424, 296, 113, 33},
  };
  for (const TPlace& P : Places) {
    SCOPED_TRACE(P.Control->Name());
    EXPECT_EQ(P.Control->Parent(), P.Parent);
    EXPECT_EQ(P.Control->Left(), P.Left);
    EXPECT_EQ(P.Control->Top(), P.Top);
    EXPECT_EQ(P.Control->Width(), P.Width);
    EXPECT_EQ(P.Control->Height(), P.Height);
  }
  for (TPanel* P : {About->Panel1, About->Panel2}) {
    EXPECT_EQ(P->BevelInner(), bvRaised);
    EXPECT_EQ(P->BevelOuter(), bvLowered);
  }
  for (TLabel* L : {About->LblName, About->LblVersion, About->LblAuthor, About->LblRights, About->LblDescription})
    EXPECT_EQ(L->Alignment(), taCenter) << L->Name();
  EXPECT_EQ(About->LblName->Font()->Name(), "Arial");
  EXPECT_EQ(About->LblName->Font()->Height(), -30);
  EXPECT_EQ(About->LblName->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(About->LblName->Font()->Color(), clMaroon);
  EXPECT_EQ(About->LblAuthor->Caption(), "");
  EXPECT_EQ(About->LblRights->Caption(),
            "PG_Copyright \xA9 the Sumtrace developers. Free software under the MIT licence.");
  EXPECT_TRUE(About->LblDescription->WordWrap());
  EXPECT_EQ(About->LblDescription->Font()->Height(), -13);
  EXPECT_EQ(About->LblDescription->Font()->Color(), clMaroon);
  EXPECT_EQ(About->LblWebSite->Alignment(), taRightJustify);
  EXPECT_TRUE(About->LblWebSite->WordWrap());
  // The two links; the home-page link waits for the dialog to be shown.
  for (TLabel* L : {About->LblHomePage, About->LblSimus}) {
    SCOPED_TRACE(L->Name());
    EXPECT_EQ(L->Cursor(), crHandPoint);
    EXPECT_EQ(L->Font()->Name(), "Courier New");
    EXPECT_EQ(L->Font()->Height(), -13);
    EXPECT_EQ(L->Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(L->Font()->Color(), clBlue);
  }
  EXPECT_FALSE(About->LblHomePage->Visible());
  EXPECT_TRUE(About->LblSimus->Visible());
  EXPECT_EQ(About->LblHomePage->Caption(), "PG_HomePage");
  EXPECT_EQ(About->SimulationsPage(), "signal-averaging.html");
  EXPECT_EQ(About->BButOK->Caption(), "PG_OK");
  EXPECT_EQ(About->BButOK->NumGlyphs(), 2);
  EXPECT_EQ(About->BButOK->Glyph()->Width(), 2 * AppGlyphSize);
  delete About;
}

// The program's start with a dictionary of the test's choosing: the main window and
// its about box are made, the dictionary is loaded as the host link would load it,
// and the window is shown.
class ProgramStart : public ::testing::Test {
protected:
  void SetUp() override {
    Application->ResetTerminated();
    Application->CreateForm(&Form);
    ASSERT_NE(Form, nullptr);
    Application->CreateForm(&Form->FrmAbout);
    About = Form->FrmAbout;
  }
  void TearDown() override {
    delete About;
    delete Form;
    Application->ResetTerminated();
  }
  void Start(const std::string& Itl, const std::function<void(TFrmAbout&)>& WhileAboutShown = {}) {
    TStringStream S(Itl);
    Form->CliDemon->Dictionary->LoadFromStream(S);
    ShowStartingWindow(*Form, WhileAboutShown);
  }

  TScratchEnvironment Env;
  TForm1* Form = nullptr;
  TFrmAbout* About = nullptr;
};

TEST_F(ProgramStart, AboutBoxIsShownModallyAtStartAndStepOneFollows) {
  int Shown = 0;
  Start("", [&](TFrmAbout& A) {
    ++Shown;
    EXPECT_EQ(&A, About);
    EXPECT_TRUE(A.Visible());
    EXPECT_TRUE(A.Modal());
    ASSERT_FALSE(Application->ModalForms().empty());
    EXPECT_EQ(Application->ModalForms().back(), About);
    EXPECT_TRUE(A.LblHomePage->Visible());
    // The experiment was reset before the box came up; the window behind it takes
    // no clicks while the box is up.
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->CurrentStep(), 1);
    Form->ClickControl(Form->SBNext);
    EXPECT_EQ(Form->CurrentStep(), 1);
  });
  EXPECT_EQ(Shown, 1);
  EXPECT_FALSE(About->Visible());
  EXPECT_TRUE(Application->ModalForms().empty());
  EXPECT_EQ(About->ModalResult(), mrOk);
  EXPECT_EQ(Form->CurrentStep(), 1);
  EXPECT_EQ(Form->NumSpectra(), 1);
  EXPECT_EQ(Form->RLabNumSpec->Text(), "1");
  EXPECT_EQ(Form->RLabSigNoise->Text(), "1.5");
  // The window takes clicks again.
  Form->ClickControl(Form->SBNext);
  EXPECT_EQ(Form->CurrentStep(), 2);
}

// The dictionary's language entry chooses the about texts, in whatever case it is
// written; anything else, or no entry, gives the English ones.
struct TLanguageCase {
  const char* Itl;
  bool German;
};
const TLanguageCase LanguageCases[] = {
    {"", false},
    {"[$dlglanguage$]=lgenglish|$$", false},
    {"[$dlglanguage$]=lggerman|$$", true},
    {"[$dlglanguage$]=LGGERMAN|$$", true},
    {"[$DlgLanguage$]=LgGerman|$$", true},
    {"[$dlglanguage$]=lgfrench|$$", false},
    {"[$dlglanguage$]=lggerman |$$", false},
};

TEST_F(ProgramStart, LanguageEntryChoosesTheAboutTexts) {
  for (const TLanguageCase& C : LanguageCases) {
    SCOPED_TRACE(C.Itl);
    // Each case is a start of its own.
    TearDown();
    SetUp();
    Start(C.Itl);
    const std::string Web = C.German ? "Mehr Informationen finden Sie auf folgenden Webseiten:"
                                     : "More information can be found at the following Web sites:";
    EXPECT_EQ(About->LblWebSite->Caption(), Web);
    const std::string& Text = About->LblDescription->Caption();
    if (C.German) {
      EXPECT_EQ(Text.rfind("Dieses Programm zeigt die Verbesserung des Signal/Rausch-Verh\xE4ltnisses durch "
                           "Akkumulation von Spektren",
                           0),
                0u)
          << Text;
      EXPECT_TRUE(Text.ends_with("und wird in verschiedenen interaktiven elektronischen Lehrb\xFC"
                                 "chern eingesetzt."))
          << Text;
      EXPECT_EQ(About->SimulationsPage(), "signal-averaging.de.html");
    } else {
      EXPECT_EQ(Text.rfind("This program shows the improvement of the signal-to-noise ratio by accumulating "
                           "spectra. ",
                           0),
                0u)
          << Text;
      EXPECT_TRUE(Text.ends_with(" It is used in various electronic textbooks.")) << Text;
      EXPECT_EQ(About->SimulationsPage(), "signal-averaging.html");
    }
    // Whoever made the program is credited in the description, and nobody else.
    EXPECT_NE(Text.find("Sumtrace"), std::string::npos) << Text;
    EXPECT_EQ(About->LblName->Caption(), "Sumtrace");
    EXPECT_EQ(About->LblVersion->Caption(), "Version 1.1");
  }
}

TEST_F(ProgramStart, DictionaryTranslatesTheBoxAndNamesTheHomePage) {
  Start("[About]=Info|$$[HomePage]=Anleitung|$$[HomePageURL]=lesson-guide.de.html|$$"
        "[Copyright \xA9 the Sumtrace developers. Free software under the MIT licence.]=Rechte|$$");
  EXPECT_EQ(About->Caption(), "Info");
  EXPECT_EQ(About->LblHomePage->Caption(), "Anleitung");
  EXPECT_EQ(About->LblRights->Caption(), "Rechte");
  EXPECT_EQ(About->BButOK->Caption(), "OK");
  EXPECT_EQ(About->HomePageTarget, "lesson-guide.de.html");
}

TEST_F(ProgramStart, WithoutEntriesCaptionsLoseTheirPrefixAndTheHomePageIsTheKey) {
  Start("");
  EXPECT_EQ(About->Caption(), "About");
  EXPECT_EQ(About->LblHomePage->Caption(), "HomePage");
  EXPECT_EQ(About->BButOK->Caption(), "OK");
  EXPECT_EQ(About->LblRights->Caption(), "Copyright \xA9 the Sumtrace developers. Free software under the MIT licence.");
  EXPECT_EQ(About->HomePageTarget, "HomePageURL");
}

TEST_F(MainWindow, AboutShowsTheBoxAgainWithTheHomePageLinkVisible) {
  TFrmAbout* About = Form->FrmAbout;
  EXPECT_FALSE(About->Visible());
  // Hidden again behind the dialog's back: showing it makes the link visible again.
  About->LblHomePage->SetVisible(false);
  int Shown = 0;
  RunPastAboutBox(*Form, [&] { Click(Form->SBAbout); }, [&](TFrmAbout& A) {
    ++Shown;
    EXPECT_TRUE(A.Modal());
    EXPECT_TRUE(A.LblHomePage->Visible());
  });
  EXPECT_EQ(Shown, 1);
  EXPECT_FALSE(About->Visible());
  // The texts are those of the start: filled once.
  EXPECT_EQ(About->LblVersion->Caption(), "Version 1.1");
}

// From the keyboard: F1 in the window shows the box, whose one button has the focus
// and keeps it on Tab and Shift+Tab; Return and Space press it.
TEST_F(MainWindow, TheAboutBoxAnswersTheKeyboard) {
  for (uint16_t Key : {VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(Key);
    bool Shown = false;
    RunPastAboutBox(*Form, [&] { Form->SendKey(VK_F1); }, [&](TFrmAbout& A) {
      Shown = true;
      EXPECT_EQ(A.ActiveControl(), A.BButOK);
      A.SendKey(VK_TAB);
      EXPECT_EQ(A.ActiveControl(), A.BButOK);
      A.SendKey(VK_TAB, {ssShift});
      EXPECT_EQ(A.ActiveControl(), A.BButOK);
      A.SendKey(Key);
      EXPECT_EQ(A.ModalResult(), mrOk);
    });
    EXPECT_TRUE(Shown);
    EXPECT_FALSE(Form->FrmAbout->Visible());
  }
}

// Pointer positions over the about box, in its client coordinates.
TPoint Middle(TControl* C) {
  TPoint P = C->FormOffset();
  return Point(P.X + C->Width() / 2, P.Y + C->Height() / 2);
}

TEST_F(MainWindow, LinksTurnRedUnderThePointerAndBlueOnThePanel) {
  TFrmAbout* About = Form->FrmAbout;
  RunPastAboutBox(*Form, [&] { Click(Form->SBAbout); }, [&](TFrmAbout& A) {
    TLabel* Home = A.LblHomePage;
    TLabel* Simus = A.LblSimus;
    const TPoint OnPanel = Point(A.Panel2->FormOffset().X + 300, A.Panel2->FormOffset().Y + 31);
    // The point between the links is on the panel itself.
    ASSERT_EQ(A.ControlAtPos(OnPanel), A.Panel2);
    ASSERT_EQ(A.Panel2->ControlAtPos(Point(300, 31)), nullptr);
    struct TMove {
      TPoint To;
      TColor Home, Simus;
    };
    const TMove Moves[] = {
        {Middle(Home), clRed, clBlue},
        {OnPanel, clBlue, clBlue},
        {Middle(Simus), clBlue, clRed},
        {OnPanel, clBlue, clBlue},
        {Middle(Home), clRed, clBlue},
        // Straight from one link to the other, as a quick pointer may go.
        {Middle(Simus), clRed, clRed},
        {OnPanel, clBlue, clBlue},
    };
    for (const TMove& M : Moves) {
      A.SendMouseMove(M.To.X, M.To.Y);
      EXPECT_EQ(Home->Font()->Color(), M.Home) << M.To.X << "," << M.To.Y;
      EXPECT_EQ(Simus->Font()->Color(), M.Simus) << M.To.X << "," << M.To.Y;
    }
  });
  EXPECT_FALSE(About->Visible());
}

// What the desktop was asked to open, and the cursors at that moment.
struct TOpened {
  std::string Target;
  TCursor DialogCursor, ScreenCursor;
};

TEST_F(MainWindow, LinksOpenThroughTheShellWithTheStartingCursorOnTheDialog) {
  TFrmAbout* About = Form->FrmAbout;
  std::vector<TOpened> Opened;
  const TShellOpenHandler Old = SetShellOpenHandler([&](const std::string& Target) {
    Opened.push_back({Target, About->Cursor(), Screen->Cursor()});
    return false;   // as when the desktop cannot open it: nothing follows
  });
  RunPastAboutBox(*Form, [&] { Click(Form->SBAbout); }, [&](TFrmAbout& A) {
    A.ClickControl(A.LblHomePage);
    A.ClickControl(A.LblSimus);
    // A link the desktop cannot open leaves the dialog as it was.
    EXPECT_TRUE(A.Visible());
    EXPECT_EQ(A.Cursor(), crDefault);
  });
  SetShellOpenHandler(Old);
  ASSERT_EQ(Opened.size(), 2u);
  // The test program ships no pages: the names go to the desktop as they are.
  EXPECT_EQ(Opened[0].Target, "HomePageURL");
  EXPECT_EQ(Opened[1].Target, "signal-averaging.html");
  for (const TOpened& O : Opened) {
    EXPECT_EQ(O.DialogCursor, crAppStart);
    EXPECT_EQ(O.ScreenCursor, crDefault);
  }
}

// Pages that ship with the program are opened where they lie, as file:// addresses.
struct TLinkCase {
  const char* Link;
  const char* Target;
};
const TLinkCase LinkCases[] = {
    {"lesson-guide.html", "file:///opt/sum%20trace/share/sumtrace/lesson-guide.html"},
    {"lesson-guide.html#steps", "file:///opt/sum%20trace/share/sumtrace/lesson-guide.html#steps"},
    {"signal-averaging.de.html", "file:///opt/sum%20trace/share/sumtrace/signal-averaging.de.html"},
    // Not shipped: as written.
    {"HomePageURL", "HomePageURL"},
    {"other.html", "other.html"},
    {"", ""},
    {"#steps", "#steps"},
    // Addresses with a scheme, and paths, are never looked up.
    {"https://www.example.org/lesson-guide.html", "https://www.example.org/lesson-guide.html"},
    {"mailto:someone@example.org", "mailto:someone@example.org"},
    {"file:///tmp/lesson-guide.html", "file:///tmp/lesson-guide.html"},
    {"../lesson-guide.html", "../lesson-guide.html"},
    {"/tmp/lesson-guide.html", "/tmp/lesson-guide.html"},
};

TEST(LessonLinks, ShippedPagesBecomeFileAddresses) {
  std::vector<std::string> Asked;
  auto Find = [&](const std::string& Name) -> std::string {
    Asked.push_back(Name);
    if (Name == "lesson-guide.html" || Name == "signal-averaging.de.html") return "/opt/sum trace/share/sumtrace/" + Name;
    return "";
  };
  for (const TLinkCase& C : LinkCases) EXPECT_EQ(LessonLinkTarget(C.Link, Find), C.Target) << C.Link;
  // Only plain names were looked for.
  EXPECT_EQ(Asked, (std::vector<std::string>{"lesson-guide.html", "lesson-guide.html", "signal-averaging.de.html",
                                              "HomePageURL", "other.html"}));
  // Every byte that is not plain in a path is escaped, UTF-8 included.
  EXPECT_EQ(FileUrl("/home/J\xC3\xBCrgen/a#b?c%d"), "file:///home/J%C3%BCrgen/a%23b%3Fc%25d");
}

} // namespace
} // namespace sumtrace::test
