/*
 * A text box drawn on its own canvas: the text lives in Text(), and two positions, FCaret and
 * FAnchor, mark the caret and the other end of the selection. Keys and mouse presses move these
 * positions through MoveCaret, or change the text through ReplaceSelection, which calls SetText
 * with FUserEdit raised. TextChanged then clamps both positions, lays the text out again, scrolls
 * to the caret, repaints and fires OnChange. Painting draws the border and background, then the
 * text runs and the caret clipped to the view rectangle, while a timer makes the caret blink only
 * while the box has the focus.
 */
#include "platform/ui/CustomEdit.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Draw3D.h"
#include "platform/ui/Panel.h"

namespace sumtrace {

namespace {
// Half the caret's blink period, as classic desktops have it.
constexpr unsigned CaretBlinkMs = 530;

// Everything except CR, LF, space and tab counts as part of a word, so punctuation joins the word
// next to it.
bool IsBreak(char C) { return C == '\r' || C == '\n'; }
bool IsWordChar(char C) { return !IsBreak(C) && C != ' ' && C != '\t'; }
} // namespace

// The published properties and their defaults; a MaxLength of 0 puts no limit on the length,
// because ReplaceSelection truncates only when it is above 0.
const TClassInfo& TCustomEdit::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TCustomEdit>("TCustomEdit", &TCustomControl::StaticClass())
      .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
      .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
      .Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, PanelBorderStyleNames, bsSingle)
      .Boolean("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true)
      .Event("OnChange", &TCustomEdit::OnChange);
  return Info;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetCursor(crIBeam);
  // The box decides itself what a press and a release mean.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  // The measuring canvas must share the control's font before any advance is measured; FontChanged
  // sets it again.
  FMeasure.SetFont(Font());
}

// The blink timer's callback captures this, so it has to be killed before the object goes away.
TCustomEdit::~TCustomEdit() { StopCaret(); }

// --- properties ---

void TCustomEdit::SetBorderStyle(TFormBorderStyle Value) {
  // Any style other than bsSingle is stored as bsNone, so only two borders exist; Realign follows
  // because InnerRect, and so AdjustClientRect, depends on the border.
  if (Value != bsSingle) Value = bsNone;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  Realign();
  LayoutText();
  ScrollToCaret();
  Invalidate();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  Invalidate();
}

// With Text "ab\r\nc" (length 5), Pos 3 falls between the CR and the LF and becomes 2, while Pos 9
// becomes 5.
int TCustomEdit::Clamp(int Pos) const {
  int Len = static_cast<int>(Text().size());
  Pos = std::clamp(Pos, 0, Len);
  // Never between the CR and the LF of a line break.
  if (Pos > 0 && Pos < Len && Text()[static_cast<size_t>(Pos - 1)] == '\r' && Text()[static_cast<size_t>(Pos)] == '\n')
    --Pos;
  return Pos;
}

void TCustomEdit::SetSelStart(int Value) { MoveCaret(Value, false); }

// The anchor stays at the current start, and a negative Value gives an empty selection there.
void TCustomEdit::SetSelLength(int Value) {
  int Start = SelStart();
  FAnchor = Start;
  MoveCaret(Start + std::max(0, Value), true);
}

std::string TCustomEdit::SelText() const {
  return Text().substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

// Inserted text passes through FilterInsert first, and then through ReplaceSelection's MaxLength
// limit.
void TCustomEdit::SetSelText(const std::string& Value) { ReplaceSelection(FilterInsert(Value)); }

void TCustomEdit::SelectAll() {
  FAnchor = 0;
  MoveCaret(static_cast<int>(Text().size()), true);
}

// Nothing happens when the box is read-only or the selection is empty.
void TCustomEdit::ClearSelection() {
  if (!FReadOnly && SelLength() > 0) DeleteRange(SelStart(), SelStart() + SelLength());
}

// --- editing ---

int TCustomEdit::PrevPos(int Pos) const {
  // A CRLF counts as one step, so in "a\r\nb" Pos 3 goes back to 1; Pos 0 stays at 0.
  const std::string& T = Text();
  if (Pos >= 2 && T[static_cast<size_t>(Pos - 2)] == '\r' && T[static_cast<size_t>(Pos - 1)] == '\n') return Pos - 2;
  return std::max(0, Pos - 1);
}

// In "a\r\nb" Pos 1 goes forward to 3; the result never passes the end of the text.
int TCustomEdit::NextPos(int Pos) const {
  const std::string& T = Text();
  int Len = static_cast<int>(T.size());
  if (Pos + 1 < Len && T[static_cast<size_t>(Pos)] == '\r' && T[static_cast<size_t>(Pos + 1)] == '\n') return Pos + 2;
  return std::min(Len, Pos + 1);
}

// Skips the separators to the left (a CRLF as a whole), then the word. In "ab  cd", Pos 4 goes to
// 0.
int TCustomEdit::WordLeft(int Pos) const {
  const std::string& T = Text();
  while (Pos > 0 && !IsWordChar(T[static_cast<size_t>(Pos - 1)])) Pos = PrevPos(Pos);
  while (Pos > 0 && IsWordChar(T[static_cast<size_t>(Pos - 1)])) --Pos;
  return Pos;
}

// Skips the rest of the word, then the separators, so it lands on the next word's start. In "ab
// cd", Pos 0 goes to 4.
int TCustomEdit::WordRight(int Pos) const {
  const std::string& T = Text();
  int Len = static_cast<int>(T.size());
  while (Pos < Len && IsWordChar(T[static_cast<size_t>(Pos)])) ++Pos;
  while (Pos < Len && !IsWordChar(T[static_cast<size_t>(Pos)])) Pos = NextPos(Pos);
  return Pos;
}

// Selects the run of word characters touching Pos on either side; when none touch it, the
// selection is empty at Pos.
void TCustomEdit::SelectWordAt(int Pos) {
  const std::string& T = Text();
  int Len = static_cast<int>(T.size());
  int A = Pos, B = Pos;
  while (A > 0 && IsWordChar(T[static_cast<size_t>(A - 1)])) --A;
  while (B < Len && IsWordChar(T[static_cast<size_t>(B)])) ++B;
  FAnchor = A;
  MoveCaret(B, true);
}

// With MaxLength 10, 8 characters of text and 2 of them selected, Room is 4, so a 6-character
// insert is cut to 4; a CR left last is dropped so that no CRLF is split. The caret ends after the
// inserted text, and FUserEdit tells TextChanged to keep it there and to set Modified.
void TCustomEdit::ReplaceSelection(const std::string& S) {
  int From = SelStart(), To = From + SelLength();
  std::string Insert = S;
  if (FMaxLength > 0) {
    int Room = FMaxLength - (static_cast<int>(Text().size()) - (To - From));
    if (Room < static_cast<int>(Insert.size())) {
      Insert.resize(static_cast<size_t>(std::max(0, Room)));
      // A line break is kept whole or not at all.
      if (!Insert.empty() && Insert.back() == '\r') Insert.pop_back();
    }
  }
  if (Insert.empty() && From == To) return;
  std::string T = Text();
  T.replace(static_cast<size_t>(From), static_cast<size_t>(To - From), Insert);
  FAnchor = FCaret = From + static_cast<int>(Insert.size());
  FAtLineEnd = false;
  FGoalX = -1;
  FUserEdit = true;
  SetText(T);
  FUserEdit = false;
  RestartCaret();
}

// Selects the range and replaces it with nothing; it does not check ReadOnly, so its callers do
// that.
void TCustomEdit::DeleteRange(int From, int To) {
  if (From >= To) return;
  FAnchor = From;
  FCaret = To;
  ReplaceSelection("");
}

// Text set by the program resets the caret, the scroll and Modified; OnChange fires after both
// kinds of change, once layout and scrolling are up to date.
void TCustomEdit::TextChanged() {
  TCustomControl::TextChanged();
  if (FUserEdit) {
    FModified = true;
  } else {
    // Text from the program: start again at the beginning.
    FModified = false;
    FAnchor = FCaret = 0;
    FScrollX = 0;
    FAtLineEnd = false;
    FGoalX = -1;
  }
  FAnchor = Clamp(FAnchor);
  FCaret = Clamp(FCaret);
  LayoutText();
  ScrollToCaret();
  Invalidate();
  if (OnChange) OnChange(this);
}

// The advance table is dropped before anything lays out again, so that Offsets measures with the
// new font.
void TCustomEdit::FontChanged() {
  FMeasure.SetFont(Font());
  FAdvanceValid = false;
  TCustomControl::FontChanged();
  LayoutText();
  ScrollToCaret();
}

// Layout and scrolling depend on the width, so both are redone after each resize.
void TCustomEdit::Resize() {
  TCustomControl::Resize();
  LayoutText();
  ScrollToCaret();
}

// --- caret ---

void TCustomEdit::MoveCaret(int Pos, bool Extend, bool AtLineEnd, bool KeepGoal) {
  // Extend keeps the anchor, so the selection grows; KeepGoal keeps FGoalX for Up/Down-style
  // moves, and -1 means no goal column. RestartCaret makes the caret lit right after any move.
  FCaret = Clamp(Pos);
  if (!Extend) FAnchor = FCaret;
  FAtLineEnd = AtLineEnd;
  if (!KeepGoal) FGoalX = -1;
  ScrollToCaret();
  RestartCaret();
  Invalidate();
}

// Ignores the count and returns the caret unchanged with its line-end flag, so the vertical keys
// only collapse or keep the selection here.
int TCustomEdit::LineStep(int, bool& AtLineEnd) {
  AtLineEnd = FAtLineEnd;
  return FCaret;
}

bool TCustomEdit::CaretShown() const { return FCaretOn && Focused(); }

// The caret is lit first and any old timer is killed, so at most one timer runs, and only while
// focused. Each tick (530 ms) flips the caret and repaints.
void TCustomEdit::RestartCaret() {
  FCaretOn = true;
  StopCaret();
  if (!Focused() || !Application) return;
  try {
    FBlinkTimer = Application->SetTimer(CaretBlinkMs, [this] {
      FCaretOn = !FCaretOn;
      Invalidate();
    });
  } catch (const EOutOfResources&) {
    // Without a timer the caret simply stays lit.
    FBlinkTimer = 0;
  }
}

void TCustomEdit::StopCaret() {
  if (FBlinkTimer && Application) Application->KillTimer(FBlinkTimer);
  FBlinkTimer = 0;
}

void TCustomEdit::DoEnter() {
  TCustomControl::DoEnter();
  RestartCaret();
}

// Losing the focus ends any mouse drag of the selection.
void TCustomEdit::DoExit() {
  StopCaret();
  FSelecting = false;
  TCustomControl::DoExit();
}

// --- keyboard and mouse ---

void TCustomEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The inherited call fires OnKeyDown first; a key handled here is set to 0, and any other key
  // returns untouched for later handlers. With characters 3 to 7 selected, Left without Shift puts
  // the caret at 3.
  TCustomControl::KeyDown(Key, Shift);
  bool Extend = Shift.Contains(ssShift);
  bool Ctrl = Shift.Contains(ssCtrl);
  int Len = static_cast<int>(Text().size());
  bool AtEnd = false;
  switch (Key) {
    case VK_LEFT:
      // Without Shift, a selection collapses to its start.
      if (!Extend && SelLength() > 0 && !Ctrl) MoveCaret(SelStart(), false);
      else MoveCaret(Ctrl ? WordLeft(FCaret) : PrevPos(FCaret), Extend);
      break;
    case VK_RIGHT:
      if (!Extend && SelLength() > 0 && !Ctrl) MoveCaret(SelStart() + SelLength(), false);
      else MoveCaret(Ctrl ? WordRight(FCaret) : NextPos(FCaret), Extend);
      break;
    case VK_HOME:
      MoveCaret(Ctrl ? 0 : LineHome(FCaret), Extend);
      break;
    case VK_END:
      if (Ctrl) MoveCaret(Len, Extend);
      else MoveCaret(LineEnd(FCaret), Extend, true);
      break;
    case VK_UP:
    case VK_DOWN: {
      int P = LineStep(Key == VK_UP ? -1 : 1, AtEnd);
      MoveCaret(P, Extend, AtEnd, true);
      break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      // With no whole page of lines the key is left unconsumed.
      int N = PageLines();
      if (N <= 0) return;
      int P = LineStep(Key == VK_PRIOR ? -N : N, AtEnd);
      MoveCaret(P, Extend, AtEnd, true);
      break;
    }
    case VK_DELETE:
      if (FReadOnly) break;
      if (SelLength() > 0) ClearSelection();
      else DeleteRange(FCaret, Ctrl ? WordRight(FCaret) : NextPos(FCaret));
      break;
    // A plain 'A' is left alone so that KeyPress can type it.
    case 'A':
      if (!Ctrl) return;
      SelectAll();
      break;
    default:
      return;
  }
  Key = 0;
}

// Backspace removes the selection or the previous position, a CRLF as a whole, and is consumed
// even when the box is read-only. Bytes 128 to 255 count as text, and only bytes below space and
// 127 are passed on.
void TCustomEdit::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  auto Ch = static_cast<unsigned char>(Key);
  if (Ch == '\b') {
    if (!FReadOnly) {
      if (SelLength() > 0) ClearSelection();
      else DeleteRange(PrevPos(FCaret), FCaret);
    }
    Key = 0;
    return;
  }
  // Other control characters (Return, Tab, Escape ...) are not text.
  if (Ch < ' ' || Ch == 127) return;
  if (!FReadOnly) ReplaceSelection(std::string(1, Key));
  Key = 0;
}

// A double press selects the word and starts no drag; otherwise Shift extends the selection and a
// drag begins.
void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  bool AtEnd = false;
  int P = PosFromPoint(Point(X, Y), AtEnd);
  if (Shift.Contains(ssDouble)) {
    SelectWordAt(P);
    FSelecting = false;
    return;
  }
  MoveCaret(P, Shift.Contains(ssShift), AtEnd);
  FSelecting = true;
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FSelecting) return;
  // Past an edge the view scrolls along, one step per movement.
  bool AtEnd = false;
  int P = PosFromPoint(Point(X, Y), AtEnd);
  // Moves only on a real change of position or line-end flag, so holding the mouse still causes no
  // repaint.
  if (P != FCaret || AtEnd != FAtLineEnd) MoveCaret(P, true, AtEnd);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FSelecting = false;
}

// --- measuring and drawing ---

void TCustomEdit::AdjustClientRect(TRect& Rect) const { Rect = InnerRect(); }

// The single border takes 2 pixels on each side; a control only 3 wide gives Left 2 and Right 1,
// so Right is raised to 2 to keep the width at zero.
TRect TCustomEdit::InnerRect() const {
  int B = FBorderStyle == bsSingle ? 2 : 0;
  TRect R = ClientRect().Inflate(-B, -B);
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
  return R;
}

int TCustomEdit::LineHeight() const { return FMeasure.TextHeight("Wg"); }

// Offs[i] is the x of position i: with advances of 7 for 'a' and 6 for 'b', "ab" gives {0, 7, 13}.
std::vector<int> TCustomEdit::Offsets(const std::string& S) {
  if (!FAdvanceValid) {
    // Text is drawn glyph after glyph without kerning, so a position's offset is the
    // sum of the advances before it; each character is measured once per font.
    int Overhang = FMeasure.TextMetrics().Overhang;
    for (int C = 0; C < 256; ++C)
      FAdvance[static_cast<size_t>(C)] = FMeasure.TextWidth(std::string(1, static_cast<char>(C))) - Overhang;
    FAdvanceValid = true;
  }
  std::vector<int> Offs(S.size() + 1, 0);
  for (size_t I = 0; I < S.size(); ++I) Offs[I + 1] = Offs[I] + FAdvance[static_cast<unsigned char>(S[I])];
  return Offs;
}

// With Width 100, FScrollX 0, CaretX 150 and content 300 wide, FScrollX becomes 51. If the text
// shrinks to 120 wide with FScrollX 80 and CaretX 90, the clamp brings it back to 21. Returns
// whether the scroll changed.
bool TCustomEdit::ScrollXTo(int CaretX, int Width, int ContentWidth) {
  int Old = FScrollX;
  Width = std::max(1, Width);
  if (CaretX < FScrollX) FScrollX = CaretX;
  else if (CaretX > FScrollX + Width - 1) FScrollX = CaretX - Width + 1;
  // No empty room on the right while the content could fill it.
  FScrollX = std::clamp(FScrollX, 0, std::max(0, ContentWidth + 1 - Width));
  if (CaretX < FScrollX) FScrollX = CaretX;
  return FScrollX != Old;
}

// A disabled box takes the button face colour and grey text, whatever its own colours.
TColor TCustomEdit::BackColor() const { return Enabled() ? Color() : clBtnFace; }

TColor TCustomEdit::TextColor() { return Enabled() ? Font()->Color() : clGrayText; }

// Draws Shown[First, Last) from X. With First 0, Last 10 and selection 3..6, the pieces are 0..3,
// 3..6 and 6..10, placed by Offs relative to First. Only the selected piece fills its background;
// the brush is left solid for later drawing.
void TCustomEdit::PaintRun(TCanvas* C, int X, int Y, const std::string& Shown, int First, int Last,
                           const std::vector<int>& Offs) {
  if (First >= Last) return;
  int SelA = SelStart(), SelB = SelA + SelLength();
  if (FHideSelection && !Focused()) SelA = SelB = 0;
  // Up to three pieces: before, inside and after the selection.
  int Cuts[4] = {First, std::clamp(SelA, First, Last), std::clamp(SelB, First, Last), Last};
  for (int I = 0; I < 3; ++I) {
    int A = Cuts[I], B = Cuts[I + 1];
    if (A >= B) continue;
    bool Selected = I == 1;
    std::string Piece = Shown.substr(static_cast<size_t>(A), static_cast<size_t>(B - A));
    int PX = X + Offs[static_cast<size_t>(A)] - Offs[static_cast<size_t>(First)];
    if (Selected) {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(clHighlight);
      C->Font()->SetColor(clHighlightText);
    } else {
      C->Brush()->SetStyle(bsClear);
      C->Font()->SetColor(TextColor());
    }
    C->TextOut(PX, Y, Piece);
  }
  C->Brush()->SetStyle(bsSolid);
}

// The text and caret are drawn inside a saved canvas state, so the view clip and the font do not
// outlast Paint on the shared canvas.
void TCustomEdit::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  if (FBorderStyle == bsSingle) R = DrawClientEdge(C, R);
  FillSolid(C, R, BackColor());
  TRect View = ViewRect();
  {
    TCanvasStateSaver Saver(C);
    C->IntersectClipRect(View);
    C->Font()->Assign(Font());
    PaintText(C);
    if (CaretShown()) FillSolid(C, CaretRect(), TextColor());
  }
}

} // namespace sumtrace
