#pragma once
// The about box: the program's name and version, a paragraph about it, and two
// links, to the guide to the lesson and to the page on signal averaging, both
// shipped with the program. Its layout is the stored layout app/AboutForm.layout.
// The main window fills it, translates it and shows it modally at start and
// whenever About is clicked.

#include <string>

#include "platform/ui/Forms.h"

namespace sumtrace {

class TBitBtn;
class TLabel;
class TPanel;

// The texts of the about box that depend on the language of the translation: the
// lead-in to the links, the description and the simulations page (named relative to
// the program's data folder, as the links of the lesson are).
struct TAboutTexts {
  std::string WebSite;
  std::string Description;
  std::string SimulationsPage;
};
// The German texts, or the English ones; in the platform code page.
const TAboutTexts& AboutTexts(bool German);

class TFrmAbout : public TForm {
  SUMTRACE_CLASS(TFrmAbout)
  explicit TFrmAbout(TComponent* AOwner);

  TPanel* Panel1 = nullptr;
  TLabel* LblName = nullptr;
  TLabel* LblVersion = nullptr;
  TLabel* LblAuthor = nullptr;
  TLabel* LblRights = nullptr;
  TLabel* LblDescription = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* LblWebSite = nullptr;
  TLabel* LblHomePage = nullptr;
  TLabel* LblSimus = nullptr;
  TBitBtn* BButOK = nullptr;

  // The address the home-page link opens, set by the main window.
  std::string HomePageTarget;

  // The simulations link: its caption is the page's address relative to the data
  // folder, and it opens that page.
  void SetSimulationsPage(const std::string& Page);
  std::string SimulationsPage() const;

  // Handlers.
  void FormShow(TObject* Sender);
  void LblHomePageMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void LblSimusMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Panel2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void LblHomePageClick(TObject* Sender);
  void LblSimusClick(TObject* Sender);
  void BButOKClick(TObject* Sender);

  void Loaded() override;

private:
  // Opens a link of the lesson through the desktop, with the application-starting
  // cursor on the dialog meanwhile.
  void OpenLink(const std::string& Link);
};

} // namespace sumtrace
