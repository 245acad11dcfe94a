#include "app/AboutForm.h"

#include <cstddef>
#include <memory>

#include "app/Glyphs.h"
#include "app/LessonLinks.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace sumtrace {

// The stored layout, embedded at build time from app/AboutForm.layout.
extern const char AboutFormLayout[];
extern const std::size_t AboutFormLayout_size;

const TClassInfo& TFrmAbout::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TFrmAbout>("TFrmAbout", &TForm::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TFrmAbout)
SUMTRACE_REGISTER_LAYOUT(TFrmAbout, AboutFormLayout, AboutFormLayout_size)

const TAboutTexts& AboutTexts(bool German) {
  // Written here in UTF-8 and held in the platform code page, as every text is.
  static const TAboutTexts Texts[] = {
      {"More information can be found at the following Web sites:",
       "This program shows the improvement of the signal-to-noise ratio by accumulating spectra. "
       "It was developed as an interactive example by the Sumtrace developers. "
       "It is used in various electronic textbooks.",
       "signal-averaging.html"},
      {FromUtf8("Mehr Informationen finden Sie auf folgenden Webseiten:"),
       FromUtf8("Dieses Programm zeigt die Verbesserung des Signal/Rausch-Verhältnisses durch Akkumulation von "
                "Spektren, wurde von den Sumtrace-Entwicklern als interaktives Beispiel erstellt und wird in "
                "verschiedenen interaktiven elektronischen Lehrbüchern eingesetzt."),
       "signal-averaging.de.html"},
  };
  return Texts[German ? 1 : 0];
}

TFrmAbout::TFrmAbout(TComponent* AOwner) : TForm(AOwner) {
  Handlers().Add("FormShow", this, &TFrmAbout::FormShow);
  Handlers().Add("LblHomePageMouseMove", this, &TFrmAbout::LblHomePageMouseMove);
  Handlers().Add("LblSimusMouseMove", this, &TFrmAbout::LblSimusMouseMove);
  Handlers().Add("Panel2MouseMove", this, &TFrmAbout::Panel2MouseMove);
  Handlers().Add("LblHomePageClick", this, &TFrmAbout::LblHomePageClick);
  Handlers().Add("LblSimusClick", this, &TFrmAbout::LblSimusClick);
  Handlers().Add("BButOKClick", this, &TFrmAbout::BButOKClick);

  BindField("Panel1", Panel1);
  BindField("LblName", LblName);
  BindField("LblVersion", LblVersion);
  BindField("LblAuthor", LblAuthor);
  BindField("LblRights", LblRights);
  BindField("LblDescription", LblDescription);
  BindField("Panel2", Panel2);
  BindField("LblWebSite", LblWebSite);
  BindField("LblHomePage", LblHomePage);
  BindField("LblSimus", LblSimus);
  BindField("BButOK", BButOK);
}

void TFrmAbout::Loaded() {
  TForm::Loaded();
  // The layout holds no pictures: the OK button's glyph and the dialog's icon are
  // drawn in code.
  if (auto* OK = dynamic_cast<TBitBtn*>(FindComponent("BButOK"))) {
    std::unique_ptr<TBitmap> G = MakeButtonGlyph(agOK, true);
    OK->SetGlyph(G.get());
    OK->SetNumGlyphs(2);
  }
  std::unique_ptr<TBitmap> I = MakeAboutIcon();
  SetIcon(I.get());
}

void TFrmAbout::SetSimulationsPage(const std::string& Page) { LblSimus->SetCaption(Page); }

std::string TFrmAbout::SimulationsPage() const { return LblSimus->Caption(); }

void TFrmAbout::FormShow(TObject*) {
  LblHomePage->SetVisible(true);
  // The captions name the pages as the lesson does; the hints say where they lie.
  LblHomePage->SetHint(LessonLinkTarget(HomePageTarget));
  LblSimus->SetHint(LessonLinkTarget(SimulationsPage()));
}

// The link under the pointer turns red; back on the panel, both are blue again.
void TFrmAbout::LblHomePageMouseMove(TObject*, TShiftState, int, int) { LblHomePage->Font()->SetColor(clRed); }

void TFrmAbout::LblSimusMouseMove(TObject*, TShiftState, int, int) { LblSimus->Font()->SetColor(clRed); }

void TFrmAbout::Panel2MouseMove(TObject*, TShiftState, int, int) {
  LblHomePage->Font()->SetColor(clBlue);
  LblSimus->Font()->SetColor(clBlue);
}

void TFrmAbout::LblHomePageClick(TObject*) { OpenLink(HomePageTarget); }

void TFrmAbout::LblSimusClick(TObject*) { OpenLink(SimulationsPage()); }

void TFrmAbout::OpenLink(const std::string& Link) {
  const TCursor Saved = Cursor();
  SetCursor(crAppStart);
  Application->ProcessMessages();
  // A link the desktop cannot open is simply not opened.
  OpenLessonLink(Link);
  SetCursor(Saved);
}

void TFrmAbout::BButOKClick(TObject*) {
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

} // namespace sumtrace
