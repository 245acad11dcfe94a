#include "app/Snapshot.h"

#include <exception>

#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/BitBtn.h"
#include "platform/ui/SpeedButton.h"

namespace sumtrace {

void RunPastAboutBox(TForm1& Form, const std::function<void()>& Action,
                     const std::function<void(TFrmAbout& About)>& WhileAboutShown) {
  // Nothing but this comes to the modal about box's loop: once it has handled and
  // painted what is pending, the loop is idle, and the box is dealt with then.
  std::exception_ptr Failure;
  const TIdleEvent Saved = Application->OnIdle;
  Application->OnIdle = [&](TObject*, bool&) {
    TFrmAbout* About = Form.FrmAbout;
    if (!About || !About->Modal() || About->ModalResult() != mrNone) return;
    try {
      if (WhileAboutShown) WhileAboutShown(*About);
    } catch (...) {
      Failure = std::current_exception();
    }
    About->ClickControl(About->BButOK);
    // Closed whatever the button did, so that the loop cannot wait for ever.
    if (About->ModalResult() == mrNone) About->Close();
  };
  try {
    Action();
  } catch (...) {
    Application->OnIdle = Saved;
    throw;
  }
  Application->OnIdle = Saved;
  Application->ProcessMessages();
  if (Failure) std::rethrow_exception(Failure);
}

void ShowStartingWindow(TForm1& Form, const std::function<void(TFrmAbout& About)>& WhileAboutShown) {
  RunPastAboutBox(Form, [&Form] { Form.Show(); }, WhileAboutShown);
}

void DriveExperiment(TForm1& Form, int Step, int Spectra) {
  while (Form.CurrentStep() < Step && Form.SBNext->Enabled()) Form.SBNextClick(Form.SBNext);
  while (Form.NumSpectra() < Spectra && Form.SBSingleSteps->Enabled()) Form.SBSingleStepsClick(Form.SBSingleSteps);
  Application->ProcessMessages();
}


} // namespace sumtrace
