#pragma once
// A push button with a caption. A click sets the form's ModalResult to the button's,
// then fires OnClick. It looks pressed while the mouse holds it down inside or the
// space bar is held on it; a focused button shows a dotted frame and answers Space
// (on release) and Return. The default button answers Return anywhere on its form
// and is drawn with a dark outline; the cancel button answers Escape.

#include "platform/ui/Control.h"
#include "platform/ui/MousePress.h"
#include "platform/ui/Forms.h"

namespace sumtrace {

class TButton : public TCustomControl {
  SUMTRACE_CLASS(TButton)
  explicit TButton(TComponent* AOwner);
  ~TButton() override;

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  // Held down now by the mouse (with the pointer inside) or by the space bar.
  bool Pressed() const { return FPress.Shown() || FSpaceDown; }

  // Sets the form's ModalResult, then fires OnClick.
  void Click() override;
  bool DialogChar(char Key) override;
  void Paint() override;

protected:
  // Draws what the face shows inside Content (already moved when pressed): the
  // caption here; a bit button adds its glyph.
  virtual void PaintContent(TCanvas* Canvas, const TRect& Content, bool Down);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;

private:
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
  TMousePress FPress;
  bool FSpaceDown = false;   // held by the space bar
};

} // namespace sumtrace
