/*
 * Shows a vertical bar only while lines overflow; Update sets range and page, and user moves reach
 * OnScroll.
 */
#include "platform/ui/LineScrollBar.h"

#include <algorithm>

namespace sumtrace {

TLineScrollBar::TLineScrollBar(TWinControl* Owner, std::function<void(int Top)> OnScroll)
    : FBar(new TScrollBar(nullptr)) {
  FBar->SetKind(sbVertical);
  FBar->SetTabStop(false);
  FBar->SetVisible(false);
  FBar->SetAlign(alRight);
  FBar->SetParent(Owner);
  FBar->OnChange = [this, OnScroll](TObject*) {
    // FUpdating mutes this while Update sets the position itself.
    if (!FUpdating && OnScroll) OnScroll(FBar->Position());
  };
}

bool TLineScrollBar::Update(int Count, int PageLines, int Top) {
  // Count 10, PageLines 4: range 0 to 9, page 4, large step 3.
  bool Need = PageLines > 0 && Count > PageLines;
  FUpdating = true;
  if (Need) {
    FBar->SetParams(Top, 0, Count - 1);
    FBar->SetPageSize(PageLines);
    FBar->SetLargeChange(std::max(1, PageLines - 1));
    FBar->SetPosition(Top);
  }
  FBar->SetVisible(Need);
  FUpdating = false;
  return Need;
}

} // namespace sumtrace
