#pragma once
// The viewer's vertical scroll bar. It keeps four integers of its own (position,
// page, minimum and maximum) and hands them to the platform bar in one call
// (SetScrollInfo), which it skips when nothing changed. Documents can be far taller
// than a classic bar's 16-bit range; these values are full 32-bit integers.

#include "platform/ui/ScrollBar.h"

namespace sumtrace {

class T32ScrollBar : public TScrollBar {
  SUMTRACE_CLASS(T32ScrollBar)
  explicit T32ScrollBar(TComponent* AOwner);

  int Position32() const { return FPosition; }
  int Page32() const { return FPage; }
  int Min32() const { return FMin; }
  int Max32() const { return FMax; }
  void SetPosition32(int Value) { SetParams32(Value, FPage, FMin, FMax); }
  // All four at once; the platform bar is told only when one of them changed.
  void SetParams32(int APosition, int APage, int AMin, int AMax);
  // How often the platform bar was told (SetScrollInfo calls).
  int ScrollInfoCount() const { return FScrollInfoCount; }

private:
  void SetScrollInfo();
  int FPosition = 0, FPage = 0, FMin = 0, FMax = 0;
  int FScrollInfoCount = 0;
};

} // namespace sumtrace
