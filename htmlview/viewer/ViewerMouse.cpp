// The pointer over the paint panel: the link and cursor under it, hover reports and
// the hover timer, presses and releases (selection, clicks on links and form images,
// middle-button panning), double clicks that select a word.

#include <algorithm>
#include <cstdlib>

#include "htmlview/document/FontObj.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/ui/Application.h"

namespace sumtrace {


// While middle-button panning is on, a move does nothing but start automatic scrolling once the
// pointer is more than 20 pixels above or below the press point. Otherwise it works out the link
// and cursor under the pointer, reports hover changes, and drags the selection while the left
// button is held.
void THTMLViewer::HTMLMouseMove(TShiftState Shift, int X, int Y) {
  if (FMiddleScrollOn) {
    if (!FAutoScrolling && std::abs(Y - FMiddleY) > 20) StartAutoScroll();
    return;
  }
  // Document coordinates: the view's offsets added.
  const int DX = X + HScrollBarPosition(), DY = Y + VScrollBarPosition();
  TSectionList& Doc = *FSectionList;
  TLinkHit Hit;
  // GetURL returns flags. guUrl together with a UrlTarget gives the URL and target to report,
  // while guControl only turns the cursor into a hand.
  const int Flags = Doc.GetURL(&FMeasure, DX, DY, Hit);
  std::string URL, Target;
  TCursor Cur = crArrow;
  if ((Flags & guUrl) && Hit.UrlTarget) {
    URL = Hit.UrlTarget->Url;
    Target = Hit.UrlTarget->Target;
    Cur = HandCursor;
  }
  if (Flags & guControl) Cur = HandCursor;
  // The document says whether its hover state changed, and the panel is repainted only then, so
  // the hover colouring of links appears or goes away.
  if (Doc.HoverChanged()) FPaintPanel->Invalidate();

  bool OnImage = false;
  if (OnImageClick || OnImageOver) {
    TFloatingObj* Obj = nullptr;
    int IX = 0, IY = 0;
    if (Doc.PtInObject(DX, DY, Obj, IX, IY) && dynamic_cast<TImageObj*>(Obj)) {
      OnImage = true;
      // Over an image the text cursor is not used, but a hand from a link around the image stays.
      if (Cur != HandCursor) Cur = crArrow;
      if (OnImageOver) OnImageOver(this, Obj, Shift, X, Y);
    }
  }
  if (!OnImage) {
    bool InText = false;
    // The viewer's own Cursor() replaces the arrow only over text that is not a link or control,
    // and only when no image was found.
    if (Doc.FindCursor(&FMeasure, DX, DY, InText) >= 0 && InText && Cur != HandCursor) Cur = Cursor();
  }
  FPaintPanel->SetCursor(Cur);
  // The timer runs only while a hand cursor is shown or an image is active, so that
  // HoverTimerTimer can clear the hover once the pointer has left the panel.
  FHoverTimer->SetEnabled(Cur == HandCursor || Doc.ActiveImage() != nullptr);

  // The report fires only on a change, so leaving a link reports an empty URL once rather than on
  // every move.
  if (URL != FURL || Target != FTarget) {
    FURL = URL;
    FTarget = Target;
    if (OnHotSpotCovered) OnHotSpotCovered(this, URL);
  }

  if (FLeftButtonDown) {
    // Dragging to or past the panel's top or bottom edge hands scrolling over to AutoScrollPass,
    // which keeps extending the selection.
    if ((Y <= 0 || Y >= FPaintPanel->Height()) && !FAutoScrolling) StartAutoScroll();
    if (!FNoSelect) ExtendSelection(X, Y);
  }
}

// This does nothing while the pointer is still over the panel. Once the pointer has left, the
// active links are cancelled, the timer stops, and an empty URL is reported if one was shown.
void THTMLViewer::HoverTimerTimer(TObject*) {
  if (Application->ControlUnderMouse() == FPaintPanel) return;
  if (FSectionList->CancelActives()) FPaintPanel->Invalidate();
  FHoverTimer->SetEnabled(false);
  if (!FURL.empty() || !FTarget.empty()) {
    FURL.clear();
    FTarget.clear();
    if (OnHotSpotCovered) OnHotSpotCovered(this, "");
  }
}

void THTMLViewer::ExtendSelection(int X, int Y) {
  // A negative anchor means no press or double click has set one, so there is nothing to extend.
  if (FSelAnchor < 0) return;
  bool InText = false;
  const int P = FSectionList->FindCursor(&FMeasure, X + HScrollBarPosition(), Y + VScrollBarPosition(), InText);
  if (P < 0) return;
  // The selection runs from whichever end comes first: an anchor of 40 with the pointer at 25
  // gives 25 to 40.
  const int B = std::min(FSelAnchor, P), E = std::max(FSelAnchor, P);
  if (B != FSectionList->SelB() || E != FSectionList->SelE()) {
    FSectionList->SetSelection(B, E);
    FPaintPanel->Invalidate();
  }
  // The caret follows the pointer's end, not the lower bound.
  FCaretPos = P;
  FSectionList->CaretPos = P;
}

void THTMLViewer::EndPanning() {
  FMiddleScrollOn = false;
  StopAutoScroll();
  FPaintPanel->SetCursor(FCursorBeforePanning);
}

void THTMLViewer::HTMLMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
  if (CanFocus()) SetFocus();
  FHotSpotClicked = false;
  // Any press while panning, including a second middle press, only ends the panning.
  if (FMiddleScrollOn) {
    EndPanning();
    return;
  }
  if (Button == mbMiddle) {
    FMiddleScrollOn = true;
    FMiddleY = Y;
    // The cursor is kept so that EndPanning can put it back.
    FCursorBeforePanning = FPaintPanel->Cursor();
    FPaintPanel->SetCursor(UpDownCursor);
    return;
  }
  if (Button != mbLeft) return;
  TSectionList& Doc = *FSectionList;
  if (Shift.Contains(ssDouble)) {
    // The press that ends a double click keeps the word the double click selected,
    // and its release is no click of its own.
    Doc.SetButtonDown(true);
    return;
  }
  // HTMLMouseUp treats a release as a click only when this flag was set by a left press that
  // reached this point.
  FWentDownHere = true;
  FLeftButtonDown = true;
  bool InText = false;
  const int P = Doc.FindCursor(&FMeasure, X + HScrollBarPosition(), Y + VScrollBarPosition(), InText);
  if (P >= 0) {
    FSelAnchor = P;
    const bool Had = Doc.HasSelection();
    // The press collapses the selection to an empty one at the pointer, and that point becomes the
    // anchor for dragging. A miss (P < 0) leaves both unchanged.
    Doc.SetSelection(P, P);
    if (Had) FPaintPanel->Invalidate();
    FCaretPos = P;
    Doc.CaretPos = P;
  }
  Doc.SetButtonDown(true);
}

void THTMLViewer::HTMLMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FMiddleScrollOn) {
    // The release of the press that started panning leaves it on; any other ends it.
    if (Button != mbMiddle || Y != FMiddleY) EndPanning();
    return;
  }
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
  TSectionList& Doc = *FSectionList;
  const int DX = X + HScrollBarPosition(), DY = Y + VScrollBarPosition();
  // OnImageClick fires for any button over any object, not only images. The right-click parameters
  // are gathered only for the right button.
  if (OnImageClick || OnRightClick) {
    TFloatingObj* Obj = nullptr;
    int IX = 0, IY = 0;
    const bool Found = Doc.PtInObject(DX, DY, Obj, IX, IY);
    if (Found && OnImageClick) OnImageClick(this, Obj, Button, Shift, X, Y);
    if (Button == mbRight && OnRightClick) {
      TRightClickParameters Params;
      if (Found && dynamic_cast<TImageObj*>(Obj)) {
        Params.Image = Obj;
        Params.ImageX = IX;
        Params.ImageY = IY;
      }
      TLinkHit Hit;
      if ((Doc.GetURL(&FMeasure, DX, DY, Hit) & guUrl) && Hit.UrlTarget) {
        Params.URL = Hit.UrlTarget->Url;
        Params.Target = Hit.UrlTarget->Target;
      }
      int Start = 0, End = 0;
      Doc.GetWordAtCursor(&FMeasure, DX, DY, Start, End, Params.ClickWord);
      // The hover timer is held off while OnRightClick runs, and it is switched on again
      // afterwards whatever its state was before.
      FHoverTimer->SetEnabled(false);
      OnRightClick(this, Params);
      FHoverTimer->SetEnabled(true);
    }
  }
  if (Button != mbLeft) return;
  StopAutoScroll();
  // Only a press made here extends the selection: the release after a double click
  // keeps the selected word.
  if (FLeftButtonDown && !FNoSelect) ExtendSelection(X, Y);
  FLeftButtonDown = false;
  Doc.SetButtonDown(false);
  const bool WentDownHere = FWentDownHere;
  FWentDownHere = false;
  // A release counts as a click only after a press made here and with nothing selected. A drag
  // that selected positions 10 to 30 follows no link.
  if (!WentDownHere || Doc.SelB() < Doc.SelE()) return;
  TLinkHit Hit;
  const int Flags = Doc.GetURL(&FMeasure, DX, DY, Hit);
  // A form control is checked before a link, and the click point is given relative to the
  // control's drawn top-left corner.
  if ((Flags & guControl) && Hit.FormControl) {
    if (const ThtmlForm* Form = Hit.FormControl->Form)
      FControlHost.Submit(*Form, Hit.FormControl, DX - Hit.FormControl->DrawX, DY - Hit.FormControl->DrawY);
  } else if ((Flags & guUrl) && Hit.UrlTarget) {
    FURL = Hit.UrlTarget->Url;
    FTarget = Hit.UrlTarget->Target;
    // This flag makes the double click that may follow skip selecting a word.
    FHotSpotClicked = true;
    HotSpotAction();
  }
}

void THTMLViewer::HTMLMouseDblClk(TShiftState Shift, int X, int Y) {
  FSectionList->SetButtonDown(true);
  // Nothing is selected while the viewer is processing or when the first click of the pair
  // followed a link.
  if (FProcessing || FHotSpotClicked) return;
  if (!FNoSelect) {
    int Start = 0, End = 0;
    std::string Word;
    if (FSectionList->GetWordAtCursor(&FMeasure, X + HScrollBarPosition(), Y + VScrollBarPosition(), Start, End,
                                      Word)) {
      // The anchor is set at the word's start and the caret at its end, so a later drag extends
      // the selection from the start of the word.
      FSectionList->SetSelection(Start, End);
      FSelAnchor = Start;
      FCaretPos = End;
      FSectionList->CaretPos = End;
      FPaintPanel->Invalidate();
    }
  }
  if (OnMouseDouble) OnMouseDouble(this, mbLeft, Shift, X, Y);
}

} // namespace sumtrace
