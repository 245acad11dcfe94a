#pragma once
// A single-line text box. With a PasswordChar every character is shown as that
// character. A text longer than the box scrolls sideways to keep the caret in view.
// With AutoSize the height follows the font.

#include "platform/ui/CustomEdit.h"

namespace sumtrace {

class TEdit : public TCustomEdit {
  SUMTRACE_CLASS(TEdit)
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;

  // 0: the text is shown as it is.
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // How far the text is scrolled to the left, in pixels.
  int TextScroll() const { return ScrollX(); }
  // The x (client coordinates) where the character at Pos begins.
  int PosToX(int Pos) const;

protected:
  void LayoutText() override;
  int PosFromPoint(TPoint P, bool& AtLineEnd) override;
  TRect CaretRect() override;
  int LineHome(int) override { return 0; }
  int LineEnd(int) override { return static_cast<int>(Text().size()); }
  void ScrollToCaret() override;
  void PaintText(TCanvas* Canvas) override;
  std::string FilterInsert(const std::string& S) const override;
  void FontChanged() override;
  void Loaded() override;

private:
  // What is drawn: the text, or as many password characters.
  std::string Shown() const;
  int TextTop();
  void AdjustHeight();
  char FPasswordChar = 0;
  bool FAutoSize = true;
  std::vector<int> FOffs{0};
};

} // namespace sumtrace
