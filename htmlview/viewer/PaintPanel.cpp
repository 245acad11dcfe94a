#include "htmlview/viewer/PaintPanel.h"

#include "htmlview/viewer/HTMLViewer.h"
#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& TPaintPanel::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPaintPanel>("TPaintPanel", &TCustomPanel::StaticClass());
  return Info;
}

TPaintPanel::TPaintPanel(TComponent* AOwner, THTMLViewer* Viewer) : TCustomPanel(AOwner), FViewer(Viewer) {
  // Every pixel comes from the viewer's paint; nothing is erased first.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
}

void TPaintPanel::Paint() { FViewer->HTMLPaint(this); }

void TPaintPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click comes with ssDouble: the viewer sees the
  // double click first, then the press, as a classic control does.
  if (Button == mbLeft && Shift.Contains(ssDouble)) FViewer->HTMLMouseDblClk(Shift, X, Y);
  FViewer->HTMLMouseDown(Button, Shift, X, Y);
}

void TPaintPanel::MouseMove(TShiftState Shift, int X, int Y) { FViewer->HTMLMouseMove(Shift, X, Y); }

void TPaintPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FViewer->HTMLMouseUp(Button, Shift, X, Y);
}

} // namespace sumtrace
