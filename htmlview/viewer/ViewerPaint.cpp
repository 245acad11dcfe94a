// Painting the paint panel: the part to be painted is drawn off-screen (background,
// then the document) and copied to the panel in one step.

#include <new>

#include "htmlview/viewer/HTMLViewer.h"
#include "platform/ui/Application.h"

namespace sumtrace {

namespace {
// The palette-relative flag the background colour carries (drawing ignores it).
constexpr TColor PaletteRelative = 0x02000000;
} // namespace

void THTMLViewer::UpdateFrame() {
  const bool Frame = FBorderStyle == htSingle || (FBorderStyle == htFocused && Focused()) ||
                     ComponentState().Contains(csDesigning);
  FBorderPanel->SetBorderStyle(Frame ? bsSingle : bsNone);
}

void THTMLViewer::HTMLPaint(TPaintPanel* Panel) {
  if (FLayoutRunning) return;
  UpdateFrame();
  TCanvas* Target = Panel->Canvas();
  const TRect Clip = Target->ClipRect().Intersect(Rect(0, 0, Panel->Width(), Panel->Height()));
  if (Clip.IsEmpty()) return;
  TBitmap& OffScreen = Panel->FOffScreen;
  try {
    OffScreen.SetSize(Clip.Width(), Clip.Height());
  } catch (const std::bad_alloc&) {
    throw EOutOfResources("Out of Resources");
  }
  TCanvas* Canvas = OffScreen.Canvas();
  {
    // Panel coordinates on the bitmap of the clip rectangle.
    TCanvasStateSaver Save(Canvas);
    Canvas->SetWindowOrg(Clip.Left, Clip.Top);
    Canvas->SetClipRect(Clip);
    DrawBackground(Canvas, Clip);
    FSectionList->Draw(Canvas, Rect(0, 1, Panel->Width(), Panel->Height()), 6000, -HScrollBarPosition(), 0);
    if (Panel->OnAfterPaint) Panel->OnAfterPaint(Panel, Canvas);
  }
  Target->CopyRect(Clip, Canvas, Rect(0, 0, Clip.Width(), Clip.Height()));
}

void THTMLViewer::DrawBackground(TCanvas* Canvas, const TRect& Clip) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(FSectionList->Background | PaletteRelative);
  Canvas->FillRect(Clip);
  THtImage* Image = FSectionList->BackgroundImage();
  if (!FViewImages || FSectionList->Printing || !Image) return;
  try {
    // The tiles are fixed to the document, so that they scroll with the text. Under
    // them lies the plain colour just filled, so the first tile is drawn once and
    // copied where it can be.
    const TRect Page = Rect(-HScrollBarPosition(), -VScrollBarPosition(), Clip.Right, Clip.Bottom);
    TileImage(Canvas, Image, Page, Clip, true);
  } catch (const std::exception&) {
    Canvas->FillRect(Clip);
  }
}

} // namespace sumtrace
