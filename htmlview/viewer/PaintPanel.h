#pragma once
// The panel the viewer shows its document on. It paints nothing of its own and
// handles no input itself: painting and the mouse go to the viewer, which draws the
// document through an off-screen bitmap of the part to be painted.

#include <functional>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Panel.h"

namespace sumtrace {

class THTMLViewer;

class TPaintPanel : public TCustomPanel {
  SUMTRACE_CLASS(TPaintPanel)
  // Viewer: the viewer it belongs to (not owned); it receives the panel's paint and
  // mouse events.
  TPaintPanel(TComponent* AOwner, THTMLViewer* Viewer);

  THTMLViewer* Viewer() const { return FViewer; }
  void Paint() override;
  // Drawn over the document on the off-screen bitmap, in panel coordinates.
  std::function<void(TPaintPanel* Sender, TCanvas* Canvas)> OnAfterPaint;

  // The off-screen bitmap of the last paint (its size is the last clip rectangle's).
  const TBitmap& OffScreen() const { return FOffScreen; }

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  friend class THTMLViewer;
  THTMLViewer* FViewer;
  TBitmap FOffScreen;
};

} // namespace sumtrace
