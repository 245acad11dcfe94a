#pragma once
// What the single-line and the multi-line text box share: the text with a caret and
// a selection, the editing operations, the keys and mouse actions both answer, the
// blinking caret, the sunken border and the colours.
//
// The text is the control's Text. Positions are byte offsets 0..length (the text is
// 8-bit, in the platform code page). The selection runs from the anchor to the caret;
// SelStart is the smaller of the two. A line break is a CR LF pair and the caret never
// stands between the two. Typing, Backspace and Delete change the text as the user
// does (limited by MaxLength, refused while ReadOnly); OnChange fires after every
// change of the text, by the user or by the program. Setting the text from the
// program puts the caret at the start.
//
// What differs between the two boxes (where each position is drawn, what a line is,
// which characters a paste may bring) is left to the derived classes.

#include <array>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Forms.h"

namespace sumtrace {

class TCustomEdit : public TCustomControl {
  SUMTRACE_CLASS(TCustomEdit)
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  // The most characters the user may bring the text to (0: no limit). Text set by
  // the program is not cut.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // Set by every change the user makes, cleared when the program sets the text.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  // bsSingle (the sunken edge) or bsNone.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // While on, the selection is shown only while the box has the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);

  int SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
  // Puts the caret at Value with nothing selected.
  void SetSelStart(int Value);
  int SelLength() const { return FCaret < FAnchor ? FAnchor - FCaret : FCaret - FAnchor; }
  // Selects Value characters from SelStart on.
  void SetSelLength(int Value);
  std::string SelText() const;
  // Replaces the selection (as typing would, but also while ReadOnly).
  void SetSelText(const std::string& Value);
  void SelectAll();
  // Deletes the selected text (not while ReadOnly).
  void ClearSelection();
  void Clear() { SetText(""); }
  // Where the caret is: the moving end of the selection.
  int CaretIndex() const { return FCaret; }
  // The caret is drawn now: the box has the focus and the caret is in the lit half
  // of its blink.
  bool CaretShown() const;

  unsigned DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  void Paint() override;

  TNotifyEvent OnChange;

protected:
  // --- what each kind of box lays out itself ---
  // Measures the text again (after the text, the font or the size changed).
  virtual void LayoutText() = 0;
  // The position nearest to a client point; AtLineEnd tells that the point lies past
  // the end of a line that wraps onto the next one at that position.
  virtual int PosFromPoint(TPoint P, bool& AtLineEnd) = 0;
  // Where the caret is drawn, in client coordinates (empty when out of view).
  virtual TRect CaretRect() = 0;
  // Where Home and End go from Pos.
  virtual int LineHome(int Pos) = 0;
  virtual int LineEnd(int Pos) = 0;
  // The position Lines lines below (above, when negative) the caret, keeping the
  // goal column; Pos itself when the box has a single line.
  virtual int LineStep(int Lines, bool& AtLineEnd);
  // How many lines Page Up and Page Down move (0: they do nothing).
  virtual int PageLines() const { return 0; }
  // Scrolls so that the caret can be seen.
  virtual void ScrollToCaret() = 0;
  // Draws the text (and its selection) in TextRect(), with the clip set to ViewRect().
  virtual void PaintText(TCanvas* Canvas) = 0;
  // What of an inserted text the box can hold (a single line keeps its first line).
  virtual std::string FilterInsert(const std::string& S) const = 0;

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DoEnter() override;
  void DoExit() override;
  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;
  void AdjustClientRect(TRect& Rect) const override;

  // --- shared helpers ---
  // The area inside the border (where the text and a scroll bar go).
  TRect InnerRect() const;
  // The area the text is drawn in: InnerRect, less what the box keeps for itself.
  virtual TRect ViewRect() const { return InnerRect(); }
  // Where lines of text begin and end: ViewRect less a small margin on each side.
  TRect TextRect() const { return ViewRect().Inflate(-TextMargin, 0); }
  static constexpr int TextMargin = 1;
  // The height of one line of text in the box's font.
  int LineHeight() const;
  // The x offset of every position of S from its start (S.size() + 1 values).
  std::vector<int> Offsets(const std::string& S);
  // Draws the characters First..Last-1 of Shown (a string as long as the text, so
  // that its indices are text positions) with the first one at (X, Y); the selected
  // ones in the highlight colours. Offs are Offsets(Shown).
  void PaintRun(TCanvas* Canvas, int X, int Y, const std::string& Shown, int First, int Last,
                const std::vector<int>& Offs);
  // Scrolls horizontally so that CaretX (from the start of the text) is inside a
  // view Width wide, for content ContentWidth wide; returns whether it moved.
  bool ScrollXTo(int CaretX, int Width, int ContentWidth);
  int ScrollX() const { return FScrollX; }
  void SetScrollX(int Value) { FScrollX = Value; }
  // Moves the caret (and with Extend, keeps the anchor), scrolls it into view and
  // lights it. AtLineEnd: the caret belongs to the end of a wrapped line. KeepGoal:
  // an up or down move that keeps the goal column.
  void MoveCaret(int Pos, bool Extend, bool AtLineEnd = false, bool KeepGoal = false);
  bool CaretAtLineEnd() const { return FAtLineEnd; }
  // The column Up and Down aim at, in pixels from the line's start (-1: the caret's).
  int GoalX() const { return FGoalX; }
  void SetGoalX(int Value) { FGoalX = Value; }
  // Replaces the selection with S as the user does (MaxLength applies).
  void ReplaceSelection(const std::string& S);
  // The position one character before or after Pos (a CR LF pair is one step).
  int PrevPos(int Pos) const;
  int NextPos(int Pos) const;
  TColor BackColor() const;
  TColor TextColor();

private:
  int WordLeft(int Pos) const;
  int WordRight(int Pos) const;
  void SelectWordAt(int Pos);
  void DeleteRange(int From, int To);
  void RestartCaret();
  void StopCaret();
  int Clamp(int Pos) const;

  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;
  bool FHideSelection = true;
  TFormBorderStyle FBorderStyle = bsSingle;
  int FCaret = 0;
  int FAnchor = 0;
  bool FAtLineEnd = false;
  int FGoalX = -1;
  int FScrollX = 0;
  bool FUserEdit = false;     // the text is being changed by an editing operation
  bool FSelecting = false;    // the left button drags a selection
  bool FCaretOn = true;
  int FBlinkTimer = 0;
  mutable TCanvas FMeasure;   // measures text in the box's font
  std::array<int, 256> FAdvance{};
  bool FAdvanceValid = false;
};

} // namespace sumtrace
