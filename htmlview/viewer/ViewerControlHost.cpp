#include "htmlview/viewer/ViewerControlHost.h"

#include "htmlview/viewer/HTMLViewer.h"

namespace sumtrace {

// FIXME: the platform has no edit, memo, button, check box, radio button, list box or
// combo box yet. Until it does, form controls keep their place in the layout (their
// size comes from the document) but no platform control is shown over them.
void TViewerControlHost::PlaceControl(TFormControlObj&, int, int) { (void)FViewer; }

void TViewerControlHost::HideControl(TFormControlObj&) {}

} // namespace sumtrace
