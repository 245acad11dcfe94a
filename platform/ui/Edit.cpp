/*
 * Shows the text on one line; with a PasswordChar, every character is drawn as that character.
 * FOffs holds the pixel offset of each boundary of the shown string, so it has one more entry than
 * there are characters. LayoutText rebuilds it. PosToX, PosFromPoint, CaretRect, ScrollToCaret and
 * PaintText read it, together with the horizontal scroll kept by the base class.
 */
#include "platform/ui/Edit.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

namespace {
// The password character travels in layouts as a one-character text.
std::string PasswordCharText(TEdit& E) { return E.PasswordChar() ? std::string(1, E.PasswordChar()) : std::string(); }
// An empty text clears the password character; only the first character of a longer text is used.
void SetPasswordCharText(TEdit& E, const std::string& S) { E.SetPasswordChar(S.empty() ? 0 : S[0]); }
} // namespace

const TClassInfo& TEdit::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TEdit>("TEdit", &TCustomEdit::StaticClass())
      .Creatable()
      .Text("Text", &TEdit::Text, &TEdit::SetText)
      .Text("PasswordChar", PasswordCharText, SetPasswordCharText)
      .Boolean("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize, true);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TEdit)

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  // This is the default size. With AutoSize on by default, the height is then recomputed from the
  // font.
  SetBounds(0, 0, 121, 21);
  AdjustHeight();
}

TEdit::~TEdit() = default;

void TEdit::SetPasswordChar(char Value) {
  // Setting the same character again does nothing. Otherwise the drawn widths change, so the
  // offsets and the scroll are redone.
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  LayoutText();
  ScrollToCaret();
  Invalidate();
}

void TEdit::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustHeight();
}

void TEdit::AdjustHeight() {
  // While loading, the font may not be final; Loaded makes this call again afterwards.
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  // The line, a little room above and below, and the border.
  int Border = BorderStyle() == bsSingle ? 4 : 0;
  // With a line height of 13 and the sunken border, the height is 13 + 4 + 4 = 21.
  SetHeight(LineHeight() + 4 + Border);
}

void TEdit::FontChanged() {
  TCustomEdit::FontChanged();
  AdjustHeight();
}

void TEdit::Loaded() {
  TCustomEdit::Loaded();
  AdjustHeight();
}

std::string TEdit::Shown() const {
  if (!FPasswordChar) return Text();
  // The masked string has the text's length, so its indices stay text positions.
  return std::string(Text().size(), FPasswordChar);
}

std::string TEdit::FilterInsert(const std::string& S) const {
  // One line only: a pasted text keeps its first line.
  size_t End = S.find_first_of("\r\n");
  // The cut is at the first CR or LF, so "ab\r\ncd" keeps "ab". A text with no line break is kept
  // whole.
  return End == std::string::npos ? S : S.substr(0, End);
}

void TEdit::LayoutText() { FOffs = Offsets(Shown()); }

int TEdit::TextTop() {
  TRect V = ViewRect();
  // The line is centred in the view; a line taller than the view starts at the view's top.
  return V.Top + std::max(0, (V.Height() - LineHeight()) / 2);
}

int TEdit::PosToX(int Pos) const {
  // The position is held to 0..size, so out-of-range positions map to the text's ends.
  Pos = std::clamp(Pos, 0, static_cast<int>(FOffs.size()) - 1);
  return TextRect().Left + FOffs[static_cast<size_t>(Pos)] - ScrollX();
}

int TEdit::PosFromPoint(TPoint P, bool& AtLineEnd) {
  AtLineEnd = false;
  // The client x is turned into an offset from the start of the unscrolled text.
  int X = P.X - TextRect().Left + ScrollX();
  // The nearest boundary between characters.
  auto It = std::upper_bound(FOffs.begin(), FOffs.end(), X);
  // A point left of the text gives 0; a point past the last boundary gives the text's length.
  if (It == FOffs.begin()) return 0;
  if (It == FOffs.end()) return static_cast<int>(FOffs.size()) - 1;
  int I = static_cast<int>(It - FOffs.begin());
  // With offsets {0,7,14} and X = 9, upper_bound stops at 14 (I = 2). Since 9-7 = 2 is less than
  // 14-9 = 5, the result is 1.
  return X - FOffs[static_cast<size_t>(I - 1)] < FOffs[static_cast<size_t>(I)] - X ? I - 1 : I;
}

TRect TEdit::CaretRect() {
  int X = PosToX(CaretIndex());
  int Y = TextTop();
  return Rect(X, Y, X + 1, Y + LineHeight());
}

void TEdit::ScrollToCaret() {
  TRect T = TextRect();
  // The caret's offset from the text start, with its index held to the last entry of FOffs.
  int CaretX = FOffs[static_cast<size_t>(std::min<int>(CaretIndex(), static_cast<int>(FOffs.size()) - 1))];
  // The content width is the whole shown string's width; repainting is asked for only when the
  // scroll moved.
  if (ScrollXTo(CaretX, T.Width(), FOffs.back())) Invalidate();
}

void TEdit::PaintText(TCanvas* C) {
  std::string S = Shown();
  PaintRun(C, TextRect().Left - ScrollX(), TextTop(), S, 0, static_cast<int>(S.size()), FOffs);
}

} // namespace sumtrace
