#include "app/Snapshot.h"

#include "app/Export.h"
#include "app/MainForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/SpeedButton.h"

namespace sumtrace {

void DriveExperiment(TForm1& Form, int Step, int Spectra) {
  while (Form.CurrentStep() < Step && Form.SBNext->Enabled()) Form.SBNextClick(Form.SBNext);
  while (Form.NumSpectra() < Spectra && Form.SBSingleSteps->Enabled()) Form.SBSingleStepsClick(Form.SBSingleSteps);
  Application->ProcessMessages();
}

void WriteSnapshot(TForm1& Form, const std::string& PictureFile, int Scale, const std::string& CsvFile) {
  WriteWindowPicture(Form, PictureFile, Scale);
  if (!CsvFile.empty()) WriteExperimentCsv(Form.Experiment(), CsvFile);
}

} // namespace sumtrace
