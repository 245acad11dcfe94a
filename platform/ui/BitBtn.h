#pragma once
// A push button with a glyph. Kind gives a standard button (caption, glyph and
// modal result of OK, Cancel ...). Everything else it does as a push button does.

#include "platform/ui/Button.h"
#include "platform/ui/ButtonGlyph.h"

namespace sumtrace {

enum TBitBtnKind : uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
extern const TEnumNames BitBtnKindNames;

class TBitBtn : public TButton {
  SUMTRACE_CLASS(TBitBtn)
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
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

  // The glyph of a standard kind (drawn by the program), or nullptr for bkCustom.
  static const TBitmap* KindGlyph(TBitBtnKind Kind);

protected:
  void PaintContent(TCanvas* Canvas, const TRect& Content, bool Down) override;

private:
  TButtonGlyph FGlyph;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
};

} // namespace sumtrace
