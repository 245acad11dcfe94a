#pragma once
// The main window: the two charts, the two dot-matrix displays, the experiment's
// buttons, the explanation pane, the animation timer, the zoom menu of the
// spectrum chart and the host link. Its layout is the stored layout
// app/MainForm.layout; the handlers here drive the accumulation experiment and
// lead the learner through the four explanation steps.

#include <memory>
#include <string>

#include "app/Shortcuts.h"
#include "app/Simulation.h"
#include "platform/ui/Forms.h"

namespace sumtrace {

class TFrmAbout;
class THTMLViewer;
class TkdbDemonClient;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRasterLab;
class TSpeedButton;
class TTimer;
class TZAzuva;

class TForm1 : public TForm {
  SUMTRACE_CLASS(TForm1)
  explicit TForm1(TComponent* AOwner);
  ~TForm1() override;

  // The components of the layout, filled once it has been read.
  TPanel* Panel1 = nullptr;
  TSpeedButton* SBExit = nullptr;
  TSpeedButton* SBNext = nullptr;
  TSpeedButton* SBReset = nullptr;
  TSpeedButton* SBAbout = nullptr;
  TZAzuva* RCSpectr = nullptr;
  TZAzuva* RCSigNoise = nullptr;
  TLabel* Label2 = nullptr;
  TRasterLab* RLabNumSpec = nullptr;
  TLabel* Label1 = nullptr;
  TRasterLab* RLabSigNoise = nullptr;
  TSpeedButton* SBSingleSteps = nullptr;
  TSpeedButton* SBAnimation = nullptr;
  TSpeedButton* SBRestart = nullptr;
  // The explanation pane: the page of the current step.
  THTMLViewer* HTMLView = nullptr;
  TTimer* Timer1 = nullptr;
  TPopupMenu* PopMen = nullptr;
  TMenuItem* S1 = nullptr;
  TMenuItem* Zoom1 = nullptr;
  TMenuItem* Pan1 = nullptr;
  TkdbDemonClient* CliDemon = nullptr;

  // The about box, created by the program after this window (none: the window
  // shows no about box).
  TFrmAbout* FrmAbout = nullptr;

  // Handlers.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void SBExitClick(TObject* Sender);
  void SBNextClick(TObject* Sender);
  void SBResetClick(TObject* Sender);
  void SBAboutClick(TObject* Sender);
  void SBRestartClick(TObject* Sender);
  void SBSingleStepsClick(TObject* Sender);
  void SBAnimationClick(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void S1Click(TObject* Sender);
  void Zoom1Click(TObject* Sender);
  void Pan1Click(TObject* Sender);
  void CliDemonParamsChange(TObject* Sender);
  void HTMLViewHotSpotCovered(TObject* Sender, const std::string& SRC);
  void HTMLViewHotSpotClick(TObject* Sender, const std::string& SRC, bool& Handled);

  // Shows the page of the current step and offers that step's controls.
  void ShowStep();
  // A fresh experiment at step 1.
  void ResetDemo();

  // The experiment (exists from FormCreate on).
  TAccumulationExperiment& Experiment() { return *FExperiment; }
  uint16_t CurrentStep() const { return FExperiment ? FExperiment->CurrentStep : 0; }
  int32_t NumSpectra() const { return FExperiment ? FExperiment->NumSpectra : 0; }
  // The page text of the current step, as the dictionary gave it and the pane
  // shows it.
  const std::string& PageText() const { return FPageText; }

  // Carries out a keyboard shortcut as its button or menu item would. A shortcut
  // whose button is hidden or disabled does nothing and answers false.
  bool RunShortcut(TShortcutAction Action);
  // Scrolls the explanation pane by Pages pages (negative: towards the top).
  void ScrollExplanation(int Pages);
  // Saves the window as a PNG picture (at the scale it is shown) or the
  // experiment's data as CSV into the user's pictures folder, under a name with the
  // date and time, and says in a message box where, or why it could not.
  void SaveWindowPicture();
  void SaveExperimentData();

  void Loaded() override;

protected:
  // The window's shortcuts come here first, whichever button has the focus (the
  // window previews every key); what is no shortcut goes on to the focused button.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;

private:
  void AssignPictures();
  // Fills the about box from the dictionary and translates it, before its first
  // showing.
  void FillAboutBox();

  std::unique_ptr<TAccumulationExperiment> FExperiment;
  std::string FPageText;
};

} // namespace sumtrace
