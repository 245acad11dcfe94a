#pragma once
// A push button with a glyph. Kind gives a standard button (caption, glyph and
// modal result of OK, Cancel ...). A click sets the form's ModalResult to the
// button's, then fires OnClick. The default button answers Return anywhere on
// its form, the cancel button Escape; a focused button answers Space and Return.

#include "platform/ui/ButtonGlyph.h"
#include "platform/ui/Control.h"
#include "platform/ui/Forms.h"

namespace sumtrace {

enum TBitBtnKind : uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
extern const TEnumNames BitBtnKindNames;

class TBitBtn : public TCustomControl {
  SUMTRACE_CLASS(TBitBtn)
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TBitmap* Glyph() { return FGlyph.Glyph(); }
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);

  // Sets the form's ModalResult, then fires OnClick.
  void Click() override;
  bool DialogChar(char Key) override;
  void Paint() override;
  // The glyph of a standard kind (drawn by the program), or nullptr for bkCustom.
  static const TBitmap* KindGlyph(TBitBtnKind Kind);

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void DoExit() override;

private:
  TButtonGlyph FGlyph;
  TBitBtnKind FKind = bkCustom;
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FPressed = false;     // held by the mouse
  bool FInside = false;
  bool FSpaceDown = false;   // held by the space bar
};

} // namespace sumtrace
