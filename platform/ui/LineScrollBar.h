#pragma once
// The vertical scroll bar of a control that shows lines of equal height (a memo, a
// list box): a child bar along the right edge, inside the control's border (its
// AdjustClientRect), shown only while not every line fits. The bar takes no focus;
// moving it reports the new first line.

#include <functional>

#include "platform/ui/ScrollBar.h"

namespace sumtrace {

class TLineScrollBar {
public:
  // OnScroll receives the first line to show when the user moves the bar.
  TLineScrollBar(TWinControl* Owner, std::function<void(int Top)> OnScroll);
  TLineScrollBar(const TLineScrollBar&) = delete;
  TLineScrollBar& operator=(const TLineScrollBar&) = delete;

  // Count lines in all, PageLines of them fit, Top is the first one shown. Shows
  // or hides the bar; returns whether it shows.
  bool Update(int Count, int PageLines, int Top);
  bool Showing() const { return FBar->Visible(); }
  // The room the bar takes while it shows.
  int Width() const { return FBar->Visible() ? FBar->Width() : 0; }
  TScrollBar* Bar() const { return FBar; }

private:
  TScrollBar* FBar;   // a child of the owner, deleted with it as children are
  bool FUpdating = false;
};

} // namespace sumtrace
