#pragma once
// A multi-line text box. Lines holds the text line by line; Text is the same text
// with CR LF between the lines. With WordWrap (the default) long lines wrap at the
// box's width, at a space where there is one; without it they run on and the view
// scrolls sideways to the caret. A vertical scroll bar appears while the lines do not
// all fit. Return starts a new line (with WantReturns; otherwise it is left to the
// form, for its default button); Up, Down, Page Up and Page Down move between lines.

#include <memory>

#include "platform/core/Strings.h"
#include "platform/ui/CustomEdit.h"
#include "platform/ui/LineScrollBar.h"

namespace sumtrace {

class TMemo : public TCustomEdit {
  SUMTRACE_CLASS(TMemo)
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  // The text line by line; changing it changes the box (and the reverse).
  TStrings* Lines() { return &FLines; }
  void SetLines(TStrings* Value) { FLines.Assign(Value); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  // The caret as column (X) and line (Y) of Lines, from 0.
  TPoint CaretPos() const;
  // Lines as the box shows them (after wrapping), and the first one in view.
  int RowCount() const { return static_cast<int>(FRows.size()); }
  int TopRow() const { return FTopRow; }
  void SetTopRow(int Value);
  // The text of one shown line.
  std::string RowText(int Row) const;
  // The vertical scroll bar (hidden while every line fits).
  TScrollBar* VertScrollBar() const { return FScroll->Bar(); }

protected:
  void LayoutText() override;
  int PosFromPoint(TPoint P, bool& AtLineEnd) override;
  TRect CaretRect() override;
  int LineHome(int Pos) override;
  int LineEnd(int Pos) override;
  int LineStep(int Lines, bool& AtLineEnd) override;
  int PageLines() const override;
  void ScrollToCaret() override;
  void PaintText(TCanvas* Canvas) override;
  std::string FilterInsert(const std::string& S) const override;
  TRect ViewRect() const override;
  void TextChanged() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
  // One shown line: its text runs from Start to End; the next line starts at Next
  // (End + 2 after a line break, End itself where the line wraps).
  struct TRow {
    int Start, End, Next;
  };
  void WrapRows(int Width);
  int RowOf(int Pos) const;
  bool Wraps(int Row) const;
  // The position in Row nearest to X pixels from the row's start.
  int NearestInRow(int Row, int X, bool& AtLineEnd) const;
  int VisibleRows() const;
  void LinesChanged();

  TStringList FLines;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FSyncingLines = false;
  std::vector<TRow> FRows{{0, 0, 0}};
  std::vector<int> FOffs{0};
  int FTopRow = 0;
  std::unique_ptr<TLineScrollBar> FScroll;
};

} // namespace sumtrace
