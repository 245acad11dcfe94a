// The main window used from the keyboard: its shortcuts, and saving the window's
// picture and the experiment's data where the learner finds them.

#include <exception>
#include <functional>

#include "app/Export.h"
#include "app/MainForm.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/core/CodePage.h"
#include "platform/os/LocalTime.h"
#include "platform/os/UserFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SpeedButton.h"

namespace sumtrace {

namespace {

// A button the learner could click now: shown, with everything around it, and
// enabled.
bool Offered(const TControl* Button) {
  for (const TControl* C = Button; C; C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

bool PressIfOffered(TSpeedButton* Button) {
  if (!Offered(Button)) return false;
  Button->Press();
  return true;
}

// Writes a file under a fresh name in the pictures folder and tells the learner
// where it went, or why it could not be written (the write leaves nothing behind
// then).
void SaveIntoPicturesFolder(const std::string& What, const std::string& Extension,
                            const std::function<void(const std::string&)>& Write) {
  const std::string Name = TimestampedFileName(UserPicturesFolder(), Extension, LocalDateTimeNow());
  // File names are UTF-8; the message box speaks the platform code page.
  std::string Message;
  bool Failed = false;
  try {
    Write(Name);
    Message = "Saved " + What + " as\n" + FromUtf8(Name);
  } catch (const std::exception& E) {
    Message = "Could not save " + What + ":\n" + FromUtf8(E.what());
    Failed = true;
  }
  if (Failed) ShowErrorMessage(Message);
  else ShowInfoMessage(Message);
}

} // namespace

void TForm1::KeyDown(uint16_t& Key, TShiftState Shift) {
  TForm::KeyDown(Key, Shift);
  if (!Key) return;
  // Space presses a button that has the focus, as Return does.
  if (Key == VK_SPACE && ActiveControl() && ActiveControl()->CanFocus()) return;
  if (std::optional<TShortcutAction> A = ShortcutOfKey(Key, Shift)) {
    Key = 0;
    RunShortcut(*A);
  }
}

void TForm1::KeyPress(char& Key) {
  TForm::KeyPress(Key);
  if (std::optional<TShortcutAction> A = ShortcutOfChar(Key)) {
    Key = 0;
    RunShortcut(*A);
  }
}

bool TForm1::RunShortcut(TShortcutAction Action) {
  switch (Action) {
    case saNext: return PressIfOffered(SBNext);
    case saAddSpectrum: return PressIfOffered(SBSingleSteps);
    case saAnimation: return PressIfOffered(SBAnimation);
    case saStopAnimation: return SBAnimation->Down() && PressIfOffered(SBAnimation);
    case saRestart: return PressIfOffered(SBRestart);
    case saReset: return PressIfOffered(SBReset);
    case saAbout: return PressIfOffered(SBAbout);
    case saExit: return PressIfOffered(SBExit);
    case saPageUp: ScrollExplanation(-1); return true;
    case saPageDown: ScrollExplanation(1); return true;
    case saScaleOneToOne:
      if (!S1->Enabled()) return false;
      S1->Click();
      return true;
    case saSavePicture: SaveWindowPicture(); return true;
    case saSaveData: SaveExperimentData(); return true;
  }
  return false;
}

void TForm1::ScrollExplanation(int Pages) { HTMLView->ScrollPages(Pages); }

void TForm1::SaveWindowPicture() {
  const int Scale = Application->WindowSystem()->Scale();
  SaveIntoPicturesFolder("the picture of the window", "png",
                         [this, Scale](const std::string& Name) { WriteWindowPicture(*this, Name, Scale); });
}

void TForm1::SaveExperimentData() {
  SaveIntoPicturesFolder("the experiment's data", "csv",
                         [this](const std::string& Name) { WriteExperimentCsv(*FExperiment, Name); });
}

} // namespace sumtrace
