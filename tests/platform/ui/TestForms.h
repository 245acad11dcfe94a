#pragma once
// A small form read from a stored layout, the way the program's windows are made:
// a panel with speed buttons at the top, labels, a toggle button, a bit button, a
// timer, a popup menu and a bottom-aligned panel. Used by the headless form tests
// and by the test that runs it on a real display.

#include <string>
#include <vector>

#include "platform/platform.h"

namespace sumtrace::test {

class TDemoForm : public TForm {
  SUMTRACE_CLASS(TDemoForm)
  explicit TDemoForm(TComponent* AOwner);

  TPanel* TopPanel = nullptr;
  TSpeedButton* SBGo = nullptr;
  TSpeedButton* SBOff = nullptr;
  TSpeedButton* SBToggle = nullptr;
  TLabel* LblCount = nullptr;
  TLabel* LblTitle = nullptr;
  TBitBtn* BBOk = nullptr;
  TPanel* BottomPanel = nullptr;
  TTimer* Tick = nullptr;
  TPopupMenu* Menu = nullptr;
  TMenuItem* MIFirst = nullptr;
  TMenuItem* MISecond = nullptr;

  std::vector<std::string> Log;
  int Ticks = 0;
  bool ToggleDownInClick = false;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void SBGoClick(TObject* Sender);
  void SBOffClick(TObject* Sender);
  void SBToggleClick(TObject* Sender);
  void BBOkClick(TObject* Sender);
  void TickTimer(TObject* Sender);
  void MIFirstClick(TObject* Sender);
  void MISecondClick(TObject* Sender);
  void LblTitleMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};

// A dialog with an OK button (modal result mrOk) and a Cancel button.
class TDemoDialog : public TForm {
  SUMTRACE_CLASS(TDemoDialog)
  explicit TDemoDialog(TComponent* AOwner);
  TBitBtn* BBOk = nullptr;
  TBitBtn* BBCancel = nullptr;
  int Shows = 0;
  void FormShow(TObject*) { ++Shows; }
};

} // namespace sumtrace::test
