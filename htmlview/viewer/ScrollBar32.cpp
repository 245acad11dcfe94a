#include "htmlview/viewer/ScrollBar32.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& T32ScrollBar::StaticClass() {
  static const TClassInfo Info = TClassBuilder<T32ScrollBar>("T32ScrollBar", &TScrollBar::StaticClass());
  return Info;
}

T32ScrollBar::T32ScrollBar(TComponent* AOwner) : TScrollBar(AOwner) {}

void T32ScrollBar::SetParams32(int APosition, int APage, int AMin, int AMax) {
  if (APosition == FPosition && APage == FPage && AMin == FMin && AMax == FMax) return;
  FPosition = APosition;
  FPage = APage;
  FMin = AMin;
  FMax = AMax;
  SetScrollInfo();
}

void T32ScrollBar::SetScrollInfo() {
  ++FScrollInfoCount;
  // The platform bar holds the same range; its own rules (position within
  // min .. max - page + 1) agree with the viewer's clamping.
  SetParams(FPosition, FMin, FMax > FMin ? FMax : FMin);
  SetPageSize(FPage);
  SetPosition(FPosition);
}

} // namespace sumtrace
