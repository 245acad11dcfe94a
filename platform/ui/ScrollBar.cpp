/*
 * Implements the scroll bar: a Position within Min..Max, shown as two arrow buttons and a thumb on
 * a track. Mouse and keyboard changes all go through Scroll, which reports a scroll code to
 * OnScroll and then sets the position. SetParams clamps the range and position and fires OnChange.
 * A left press records the part it hit. Arrows and page areas step at once and then repeat from a
 * timer, the thumb is dragged by MouseMove, and MouseUp stops the repeating and sends scEndScroll.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Draw3D.h"

namespace sumtrace {

const TEnumNames ScrollBarKindNames = {"sbHorizontal", "sbVertical"};

namespace {
constexpr unsigned FirstRepeatDelay = 400;
constexpr unsigned RepeatInterval = 50;
}

const TClassInfo& TScrollBar::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TScrollBar>("TScrollBar", &TCustomControl::StaticClass())
      .Creatable()
      .Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, ScrollBarKindNames, sbHorizontal)
      .Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
      .Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
      .Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
      .Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
      .Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
      .Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
      .Event("OnChange", &TScrollBar::OnChange)
      .Event("OnScroll", &TScrollBar::OnScroll);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TScrollBar)

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 121, 17);
}

TScrollBar::~TScrollBar() { StopRepeat(); }

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  // Turning the bar turns its size too, as the classic control does.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  // A reversed range collapses to one value. SetParams(5, 10, 3) gives Min = Max = 10 and Position
  // 10.
  if (AMax < AMin) AMax = AMin;
  bool RangeChanged = AMin != FMin || AMax != FMax;
  FMin = AMin;
  FMax = AMax;
  // The page can never be larger than the number of positions, Max-Min+1.
  if (FPageSize > FMax - FMin + 1) FPageSize = FMax - FMin + 1;
  APosition = std::clamp(APosition, FMin, MaxPosition());
  bool Changed = APosition != FPosition;
  FPosition = APosition;
  // A range change alone repaints, because the thumb's size and place depend on the range.
  // OnChange fires only when Position moves.
  if (Changed || RangeChanged) Invalidate();
  if (Changed && OnChange) OnChange(this);
}

void TScrollBar::SetPageSize(int Value) {
  Value = std::clamp(Value, 0, FMax - FMin + 1);
  if (Value == FPageSize) return;
  FPageSize = Value;
  // A larger page lowers MaxPosition, so Position is clamped again. SetParams repaints only on a
  // position or range change, hence the Invalidate here.
  SetParams(FPosition, FMin, FMax);
  Invalidate();
}

// With Min 0, Max 100 and PageSize 10 this gives 91, so the last page shows 91..100. With PageSize
// 0 it gives 100.
int TScrollBar::MaxPosition() const { return std::max(FMin, FMax - (FPageSize > 0 ? FPageSize - 1 : 0)); }

// The two arrows never overlap: each is at most half of Length.
int TScrollBar::ArrowSize() const { return std::min(Thickness(), Length() / 2); }

TRect TScrollBar::ArrowRect(bool Second) const {
  int A = ArrowSize();
  int Start = Second ? Length() - A : 0;
  return FKind == sbHorizontal ? Rect(Start, 0, Start + A, Height()) : Rect(0, Start, Width(), Start + A);
}

TRect TScrollBar::ThumbRect() const {
  int A = ArrowSize();
  int Track = Length() - 2 * A;
  int Span = FMax - FMin + 1;
  // Example: a horizontal bar 121 by 17 has arrows 17 long and a track of 87. With PageSize 50 and
  // a span of 101, the thumb is 87*50/101 = 43. Without a page size the thumb is square.
  int Size = FPageSize > 0 ? std::max(8, Track * FPageSize / std::max(1, Span)) : Thickness();
  // An empty rectangle means no thumb: it does not fit, the bar is disabled, or Min equals Max.
  // PartAt and Paint both rely on this.
  if (Size > Track || !Enabled() || FMax == FMin) return {};
  int Range = MaxPosition() - FMin;
  // The product is taken in 64 bits so that it cannot overflow. With the numbers above, Position
  // 25 and MaxPosition 51 give an Offset of 44*25/51 = 21, so the thumb starts at 38.
  int Offset = Range > 0 ? static_cast<int>(static_cast<long long>(Track - Size) * (FPosition - FMin) / Range) : 0;
  int Start = A + Offset;
  return FKind == sbHorizontal ? Rect(Start, 0, Start + Size, Height()) : Rect(0, Start, Width(), Start + Size);
}

TScrollBar::TPart TScrollBar::PartAt(TPoint P) const {
  if (!ClientRect().Contains(P)) return spNone;
  if (ArrowRect(false).Contains(P)) return spArrow1;
  if (ArrowRect(true).Contains(P)) return spArrow2;
  TRect T = ThumbRect();
  if (T.IsEmpty()) return spNone;
  if (T.Contains(P)) return spThumb;
  // A press on the track before the thumb's leading edge pages back; one after it pages forward.
  // When there is no thumb, the track gives spNone.
  return Along(P) < (FKind == sbHorizontal ? T.Left : T.Top) ? spPage1 : spPage2;
}

void TScrollBar::Scroll(TScrollCode Code, int Pos) {
  // OnScroll receives the requested value before SetPosition is called, so it can see a value
  // outside Min..MaxPosition.
  if (OnScroll) OnScroll(this, Code, Pos);
  SetPosition(Pos);
}

void TScrollBar::StepPressed() {
  // A page press repeats only while the thumb has not reached the pointer.
  TPart Now = PartAt(FLastMouse);
  if (!FPressedInside) return;
  switch (FPressed) {
    case spArrow1: Scroll(scLineUp, FPosition - FSmallChange); break;
    case spArrow2: Scroll(scLineDown, FPosition + FSmallChange); break;
    case spPage1:
      if (Now == spPage1) Scroll(scPageUp, FPosition - FLargeChange);
      break;
    case spPage2:
      if (Now == spPage2) Scroll(scPageDown, FPosition + FLargeChange);
      break;
    default: break;
  }
}

void TScrollBar::StopRepeat() {
  // Application may be gone when the bar is destroyed. A value of 0 means no timer is running.
  if (FRepeatTimer && Application) Application->KillTimer(FRepeatTimer);
  FRepeatTimer = 0;
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  FLastMouse = Point(X, Y);
  FPressed = PartAt(FLastMouse);
  FPressedInside = true;
  if (FPressed == spThumb) {
    TRect T = ThumbRect();
    // Keeps the point where the thumb was grabbed, so that dragging does not make the thumb jump
    // to the pointer.
    FDragOffset = Along(FLastMouse) - (FKind == sbHorizontal ? T.Left : T.Top);
  } else if (FPressed != spNone) {
    StepPressed();
    // Cancels any timer left from an earlier press. When the first timer fires it is replaced by
    // one that repeats every RepeatInterval.
    StopRepeat();
    // The first repeat waits a little longer, as keyboards do.
    FRepeatTimer = Application->SetTimer(FirstRepeatDelay, [this] {
      StopRepeat();
      FRepeatTimer = Application->SetTimer(RepeatInterval, [this] { StepPressed(); });
      StepPressed();
    });
  }
  Invalidate();
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (FPressed == spNone) return;
  FLastMouse = Point(X, Y);
  if (FPressed == spThumb) {
    int A = ArrowSize();
    TRect T = ThumbRect();
    int Size = FKind == sbHorizontal ? T.Width() : T.Height();
    int Track = Length() - 2 * A - Size;
    int Offset = std::clamp(Along(FLastMouse) - FDragOffset - A, 0, std::max(0, Track));
    int Range = MaxPosition() - FMin;
    // Maps the free track onto the range, rounding to the nearest position. With a free track of
    // 44 and a Range of 51, an Offset of 22 gives (22*51+22)/44 = 26.
    int Pos = Track > 0 ? FMin + static_cast<int>((static_cast<long long>(Offset) * Range + Track / 2) / Track) : FMin;
    if (Pos != FPosition) Scroll(scTrack, Pos);
    return;
  }
  // Page parts always count as inside, so their repeat goes on and StepPressed alone decides.
  // Arrows look pushed only while the pointer is on them.
  bool Inside = PartAt(FLastMouse) == FPressed || FPressed == spPage1 || FPressed == spPage2;
  if (Inside != FPressedInside) {
    FPressedInside = Inside;
    Invalidate();
  }
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || FPressed == spNone) return;
  StopRepeat();
  // A thumb drag ends with scPosition at the final value, then scEndScroll.
  if (FPressed == spThumb) Scroll(scPosition, FPosition);
  FPressed = spNone;
  int Pos = FPosition;
  if (OnScroll) OnScroll(this, scEndScroll, Pos);
  Invalidate();
}

void TScrollBar::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Left and Up step back for their own kind of bar. Key is cleared only for keys the bar uses;
  // other keys return with Key unchanged.
  bool Back = FKind == sbHorizontal ? Key == VK_LEFT : Key == VK_UP;
  bool Forward = FKind == sbHorizontal ? Key == VK_RIGHT : Key == VK_DOWN;
  if (Back) Scroll(scLineUp, FPosition - FSmallChange);
  else if (Forward) Scroll(scLineDown, FPosition + FSmallChange);
  else if (Key == VK_PRIOR) Scroll(scPageUp, FPosition - FLargeChange);
  else if (Key == VK_NEXT) Scroll(scPageDown, FPosition + FLargeChange);
  else if (Key == VK_HOME) Scroll(scTop, FMin);
  else if (Key == VK_END) Scroll(scBottom, MaxPosition());
  else return;
  Key = 0;
}

void TScrollBar::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  FillDithered(C, R, clBtnFace, clBtnHighlight);
  TRect T = ThumbRect();
  // The part of the track being paged is darkened while pressed.
  if ((FPressed == spPage1 || FPressed == spPage2) && !T.IsEmpty()) {
    TRect P = R;
    if (FKind == sbHorizontal) {
      // Darkens the track from the edge of the arrow to the edge of the thumb, on the side being
      // paged.
      if (FPressed == spPage1) P.Right = T.Left, P.Left = ArrowRect(false).Right;
      else P.Left = T.Right, P.Right = ArrowRect(true).Left;
    } else {
      if (FPressed == spPage1) P.Bottom = T.Top, P.Top = ArrowRect(false).Bottom;
      else P.Top = T.Bottom, P.Bottom = ArrowRect(true).Top;
    }
    FillSolid(C, P, cl3DDkShadow);
  }
  for (int I = 0; I < 2; ++I) {
    TRect A = ArrowRect(I == 1);
    bool Pushed = FPressedInside && FPressed == (I == 0 ? spArrow1 : spArrow2);
    TRect Inner = DrawButtonFace(C, A, Pushed);
    if (Pushed) Inner = Inner.Offset(1, 1);
    int Dir = FKind == sbHorizontal ? (I == 0 ? 0 : 2) : (I == 0 ? 1 : 3);
    // The arrows are grey when the bar is disabled or its range holds a single value.
    TColor Color = Enabled() && FMax > FMin ? clBtnText : clGrayText;
    DrawArrow(C, Inner, Dir, Color);
  }
  // The thumb is painted last and never looks pushed.
  if (!T.IsEmpty()) DrawButtonFace(C, T, false);
}

} // namespace sumtrace
