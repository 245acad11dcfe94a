#pragma once
// The screen: its size and density, the forms on it and the cursor that overrides
// every control's own (Screen->Cursor = crHourGlass while busy).

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/os/InputTypes.h"
#include "platform/os/WindowSystem.h"

namespace sumtrace {

class TCustomForm;
class TBitmap;

class TScreen : public TComponent {
  SUMTRACE_CLASS(TScreen)
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  // crDefault lets each control show its own cursor.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // Custom cursors are registered under positive numbers; Image is copied.
  void SetCursors(TCursor Index, const TBitmap& Image, TPoint HotSpot, TColor TransparentColor = clNone);
  const TCursorImage* CustomCursor(TCursor Index) const;

  int PixelsPerInch() const { return 96; }
  // How many lines one notch of the mouse wheel scrolls (0 or less: scroll by the
  // wheel's own distance).
  int WheelScrollLines() const { return FWheelScrollLines; }
  void SetWheelScrollLines(int Value) { FWheelScrollLines = Value; }
  int Width() const;
  int Height() const;

  int FormCount() const;
  TCustomForm* Forms(int Index) const;
  // The form that took input last (the innermost modal form while one runs).
  TCustomForm* ActiveForm() const;

private:
  TCursor FCursor = 0;
  int FWheelScrollLines = 3;
  std::map<TCursor, TCursorImage> FCursors;
};

extern TScreen* Screen;

} // namespace sumtrace
