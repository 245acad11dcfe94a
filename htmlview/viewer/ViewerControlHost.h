#pragma once
// The viewer's side of the form controls and panels a page holds: the document asks
// it to show a control at a place of the paint panel or to hide it.

#include "htmlview/document/InlineObjects.h"

namespace sumtrace {

class THTMLViewer;

class TViewerControlHost : public TControlHost {
public:
  explicit TViewerControlHost(THTMLViewer* Viewer) : FViewer(Viewer) {}
  void PlaceControl(TFormControlObj& Control, int X, int Y) override;
  void HideControl(TFormControlObj& Control) override;

private:
  THTMLViewer* FViewer;
};

} // namespace sumtrace
