// Scrolling: the bars and the paint panel's place, the vertical and horizontal
// positions, the keyboard, the wheel, the bars' own messages, and the automatic
// scrolling of a selection dragged past the edge or of middle-button panning.

#include <algorithm>
#include <cstdlib>

#include "htmlview/viewer/HTMLViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Screen.h"

namespace sumtrace {

namespace {
// How often automatic scrolling looks at the pointer, and how often at most it moves.
constexpr unsigned AutoScrollPassMs = 20;
// A value of 0 in FLastAutoScroll means no step has been taken yet.
constexpr uint64_t AutoScrollStepMs = 100;
} // namespace

void THTMLViewer::UpdateScrollBars() {
  if (!FSectionList) return;
  // While this flag is set, HScrollBarChange ignores the bar changes made here.
  FUpdatingBars = true;
  // The horizontal extent is capped at 6000, the same width HTMLPaint gives the document's Draw.
  FMaxHScroll = std::min(FMaxHScroll, 6000);
  int B;
  if (FBorderStyle == htNone) {
    FPaintPanel->SetLeft(0);
    FPaintPanel->SetTop(0);
    FBorderPanel->SetVisible(false);
    B = 0;
  } else {
    FPaintPanel->SetLeft(1);
    FPaintPanel->SetTop(1);
    // The frame is drawn afresh: only its ring, since the paint panel covers the rest.
    FBorderPanel->SetVisible(true);
    const int W = FBorderPanel->Width(), H = FBorderPanel->Height();
    for (const TRect& Edge : {Rect(0, 0, W, 1), Rect(0, H - 1, W, H), Rect(0, 0, 1, H), Rect(W - 1, 0, W, H)})
      FBorderPanel->InvalidateRect(Edge);
    B = 1;
  }
  const int W = Width(), H = Height(), T = FBarThickness;
  const bool HAllowed = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const bool VAllowed = FScrollBars == ssVertical || FScrollBars == ssBoth;
  const bool ShowV = FOptions.Contains(htShowVScroll);
  bool VNeeded = false, VShown = false, HNeeded;
  if (!VAllowed) {
    HNeeded = HAllowed && W < FMaxHScroll;
  } else {
    // With H=400, T=16, FScrollHeight=390, W=500 and FMaxHScroll=490, the content fits (390 <
    // 398). But a horizontal bar is needed (484 < 490), and it leaves 382 or less, so the vertical
    // bar is needed too.
    VNeeded = FScrollHeight >= H - 2 || (HAllowed && FScrollHeight >= H - T - 2 && W - T < FMaxHScroll);
    VShown = VNeeded || ShowV;
    // The horizontal bar is left out only when the content fits the full width and also fits
    // beside any vertical bar shown.
    HNeeded = HAllowed && !(W >= FMaxHScroll && (!VShown || W - T >= FMaxHScroll));
  }
  // The panel gives up the bar's width whenever the vertical bar is shown or kept by
  // htShowVScroll.
  const int PW = VShown || (ShowV && VAllowed) ? W - T : W;
  FPaintPanel->SetBounds(B, B, std::max(0, PW - 2 * B), std::max(0, H - 2 * B - (HNeeded ? T : 0)));

  FHScrollBar->SetVisible(HNeeded);
  FHScrollBar->SetLargeChange(std::max(1, PW - 20));
  FHScrollBar->SetBounds(B, H - T - B, std::max(0, PW - B), T);
  // The range is at least the panel's width.
  FHScrollBar->SetParams(FHScrollBar->Position(), 0, std::max(0, std::max(FMaxHScroll, PW - 2 * B)));
  FHScrollBar->SetPageSize(PW);

  const int PanelH = FPaintPanel->Height();
  FVScrollBar->SetBounds(W - T - B, B, T, std::max(0, H - 2 * B));
  // A page moves the panel height less one small step, so that much of the old view stays in
  // sight.
  FVScrollBar->SetLargeChange(PanelH - FVScrollBar->SmallChange());
  if (ShowV) {
    FVScrollBar->SetVisible(VAllowed);
    FVScrollBar->SetEnabled(VNeeded);
  } else {
    FVScrollBar->SetVisible(VShown);
  }
  FVScrollBar->SetParams32(FVScrollBar->Position32(), PanelH + 1, 0, FScrollHeight);
  FUpdatingBars = false;
}

// The result is 0 when the content is shorter than the panel.
int THTMLViewer::MaxVertical() const { return std::max(0, FScrollHeight - FPaintPanel->Height()); }

// The bar and the document's offset are kept in step.
void THTMLViewer::SetVertical(int Y) {
  FVScrollBar->SetPosition32(Y);
  FSectionList->SetYOffset(Y);
}

void THTMLViewer::ScrollToY(int Y) {
  // min comes before max, so content shorter than the panel gives 0.
  Y = std::min(Y, FScrollHeight - FPaintPanel->Height());
  Y = std::max(Y, 0);
  SetVertical(Y);
  FPaintPanel->Invalidate();
}

// ScrollPixels moves the painted pixels by Old - Y. Otherwise the whole panel is repainted.
void THTMLViewer::ScrollVertical(int Y, bool ScrollPixels) {
  Y = std::clamp(Y, 0, MaxVertical());
  const int Old = VScrollBarPosition();
  if (Y == Old) return;
  SetVertical(Y);
  if (ScrollPixels)
    FPaintPanel->ScrollContents(0, Old - Y);
  else
    FPaintPanel->Invalidate();
}

// Moving the bar here would re-enter HScrollBarChange without the FUpdatingBars guard.
void THTMLViewer::ClampHorizontal() {
  const int Max = std::max(0, FHScrollBar->Max() - FPaintPanel->Width());
  const int Pos = std::clamp(FHScrollBar->Position(), 0, Max);
  if (Pos != FHScrollBar->Position()) {
    FUpdatingBars = true;
    FHScrollBar->SetPosition(Pos);
    FUpdatingBars = false;
  }
}

// Scrolls as little as possible. With Top=100 and Height=300, a control at DrawY=380 that is 40
// high ends at 420, which is past 400, so the view scrolls to 120.
void THTMLViewer::ScrollIntoView(const TFormControlObj& Control) {
  const int Top = VScrollBarPosition(), Height = FPaintPanel->Height();
  if (Control.DrawY < Top)
    ScrollToY(Control.DrawY);
  else if (Control.DrawY + Control.ObjHeight > Top + Height)
    ScrollToY(Control.DrawY + Control.ObjHeight - Height);
}

// Changes made by the viewer itself, under FUpdatingBars, are ignored.
void THTMLViewer::HScrollBarChange(TObject*) {
  if (FUpdatingBars) return;
  ClampHorizontal();
  if (CanFocus()) SetFocus();
  FPaintPanel->Invalidate();
}

void THTMLViewer::VScrollBarScroll(TObject*, TScrollCode Code, int& ScrollPos) {
  if (CanFocus()) SetFocus();
  const int Old = VScrollBarPosition();
  int New = Old;
  switch (Code) {
    case scLineUp: New = Old - FVScrollBar->SmallChange(); break;
    case scLineDown: New = Old + FVScrollBar->SmallChange(); break;
    case scPageUp: New = Old - FVScrollBar->LargeChange(); break;
    case scPageDown: New = Old + FVScrollBar->LargeChange(); break;
    case scTop: New = 0; break;
    case scBottom: New = FScrollHeight - FPaintPanel->Height(); break;
    case scTrack:
    case scPosition: New = ScrollPos; break;
    default: break;
  }
  // The clamped value is written back through ScrollPos, and unchanged positions skip the repaint.
  New = std::clamp(New, 0, MaxVertical());
  ScrollPos = New;
  if (New == Old) return;
  SetVertical(New);
  FPaintPanel->ScrollContents(0, Old - New);
  FPaintPanel->Update();
}

// Setting Key to 0 marks it as used. Any key that the base class leaves ends panning.
void THTMLViewer::KeyDown(uint16_t& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  if (!Key) return;
  if (FMiddleScrollOn) {
    EndPanning();
    Key = 0;
    return;
  }
  if (Shift.Contains(ssCtrl) && (Key == 'C' || Key == VK_INSERT)) {
    CopyToClipboard();
    Key = 0;
    return;
  }
  if (Key == VK_LEFT || Key == VK_RIGHT) {
    const int Step = FHScrollBar->SmallChange();
    const int Max = std::max(0, FHScrollBar->Max() - FPaintPanel->Width());
    FUpdatingBars = true;
    FHScrollBar->SetPosition(std::clamp(FHScrollBar->Position() + (Key == VK_LEFT ? -Step : Step), 0, Max));
    FUpdatingBars = false;
    FPaintPanel->Invalidate();
    Key = 0;
    return;
  }
  if (Key == VK_PRIOR || Key == VK_NEXT) {
    ScrollPages(Key == VK_PRIOR ? -1 : 1);
    Key = 0;
    return;
  }
  const int Pos = VScrollBarPosition();
  int New;
  switch (Key) {
    case VK_END: New = FScrollHeight; break;
    case VK_HOME: New = 0; break;
    case VK_UP: New = Pos - FVScrollBar->SmallChange(); break;
    case VK_DOWN: New = Pos + FVScrollBar->SmallChange(); break;
    default: return;
  }
  New = std::clamp(New, 0, MaxVertical());
  // Pixels are shifted only for an exact one-line step. A step shortened by the clamp near an end
  // repaints the whole panel.
  ScrollVertical(New, std::abs(New - Pos) == FVScrollBar->SmallChange());
  Key = 0;
}

void THTMLViewer::ScrollPages(int Pages) {
  const int Pos = VScrollBarPosition();
  ScrollVertical(std::clamp(Pos + Pages * FVScrollBar->LargeChange(), 0, MaxVertical()), false);
}

bool THTMLViewer::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // With no lines setting, the view moves half the delta in pixels. Otherwise it moves 16 pixels
  // per line per notch: a delta of 120 with 3 lines moves up 48.
  const int Lines = Screen->WheelScrollLines();
  int Move;
  if (Lines <= 0) {
    Move = -(WheelDelta / 2);
  } else {
    // A fine-grained wheel reports parts of a notch; each report moves at least one.
    int Notches = WheelDelta / 120;
    // A delta of 40 gives 0 notches, which becomes 1.
    if (Notches == 0 && WheelDelta != 0) Notches = WheelDelta > 0 ? 1 : -1;
    Move = -16 * Lines * Notches;
  }
  const int New = std::clamp(VScrollBarPosition() + Move, 0, MaxVertical());
  if (New != VScrollBarPosition()) ScrollToY(New);
  return true;
}

void THTMLViewer::CopyToClipboard() {
  const std::string Text = FSectionList->SelectedText();
  if (!Text.empty()) Clipboard()->SetAsText(Text);
}

// --- automatic scrolling ---

TPoint THTMLViewer::PointerInPanel() const { return FPaintPanel->ScreenToClient(Application->CursorPos()); }

// Dragging counts above y=1 or below the panel. Panning counts more than 20 pixels from the press
// point.
bool THTMLViewer::AutoScrollWanted(TPoint P) const {
  return (FLeftButtonDown && (P.Y < 1 || P.Y > FPaintPanel->Height())) ||
         (FMiddleScrollOn && std::abs(P.Y - FMiddleY) > 20);
}

// Scrolling is started through a posted message, and FLastAutoScroll = 0 lets the first pass move
// at once.
void THTMLViewer::StartAutoScroll() {
  if (FAutoScrolling) return;
  FAutoScrolling = true;
  FLastAutoScroll = 0;
  PostMessage(WM_MOUSESCROLL);
}

// One pass of the automatic scrolling. The passes follow each other through a short
// timer, so that input and painting go on between them as the loop runs.
void THTMLViewer::AutoScrollPass() {
  // A pass that arrives after StopAutoScroll does nothing.
  if (!FAutoScrolling) return;
  const TPoint P = PointerInPanel();
  if (!AutoScrollWanted(P)) {
    StopAutoScroll();
    return;
  }
  // The timer is made once and repeats the pass every 20 ms until StopAutoScroll kills it.
  if (!FAutoScrollTimer) FAutoScrollTimer = Application->SetTimer(AutoScrollPassMs, [this] { AutoScrollPass(); });
  const uint64_t Now = Application->TickCount();
  // Passes within 100 ms of the last move only check whether to stop. A tick of 0 is stored as 1,
  // because 0 means no step yet.
  if (FLastAutoScroll != 0 && Now - FLastAutoScroll < AutoScrollStepMs) return;
  FLastAutoScroll = Now == 0 ? 1 : Now;
  const int Small = FVScrollBar->SmallChange();
  const int H = FPaintPanel->Height();
  int Move = 0;
  if (FLeftButtonDown) {
    // Dragging more than 15 pixels past an edge moves 8 small steps per pass. Panning moves 8
    // pixels for 21 to 60 pixels of distance and 32 beyond that: D=-30 gives -8.
    if (P.Y < -15) Move = -8 * Small;
    else if (P.Y <= 0) Move = -Small;
    else if (P.Y > H + 15) Move = 8 * Small;
    else Move = Small;
  } else {
    const int D = P.Y - FMiddleY;
    if (D < -60) Move = -32;
    else if (D < -20) Move = -8;
    else if (D > 60) Move = 32;
    else if (D <= 20) Move = 0;
    else Move = 8;
    FPaintPanel->SetCursor(Move < 0 ? UpOnlyCursor : DownOnlyCursor);
  }
  const int New = std::clamp(VScrollBarPosition() + Move, 0, MaxVertical());
  SetVertical(New);
  // The selection follows the pointer as the view moves under it.
  if (FLeftButtonDown && !FNoSelect) ExtendSelection(P.X, P.Y);
  FPaintPanel->Invalidate();
  FPaintPanel->Update();
}

void THTMLViewer::StopAutoScroll() {
  // The timer is killed whenever one is set, even if scrolling had already stopped. Ending while
  // still panning brings back the plain up-and-down cursor.
  if (FAutoScrollTimer && Application) Application->KillTimer(FAutoScrollTimer);
  FAutoScrollTimer = 0;
  if (!FAutoScrolling) return;
  FAutoScrolling = false;
  if (FMiddleScrollOn) FPaintPanel->SetCursor(UpDownCursor);
}

} // namespace sumtrace
