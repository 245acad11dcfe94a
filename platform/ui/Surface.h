#pragma once
// The paint surface of an outermost control: a form's back buffer, or the image of
// a control that stands alone. It collects the parts that must be painted again
// (invalid) and the parts that were drawn and must reach the screen (to present).

#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Types.h"
#include "platform/ui/Control.h"

namespace sumtrace {

class TControl;
class TNativeWindow;

struct TSurface {
  explicit TSurface(TControl* Owner);
  ~TSurface();
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;

  void Resize(int Width, int Height);
  void Invalidate(const TRect& R);
  void InvalidateAll() { Invalidate(Rect(0, 0, Buffer.Width(), Buffer.Height())); }
  void MarkPresent(const TRect& R);
  bool HasWork() const { return !Invalid.empty() || !PresentArea.IsEmpty(); }
  // Paints every invalid part, then hands what changed to the window.
  void Flush();
  void PaintInvalid();
  void Present();

  TControl* Owner;
  TBitmap Buffer;
  TCanvas PaintCanvas;
  std::vector<TRect> Invalid;   // in the owner's client coordinates
  TRect PresentArea;
  TNativeWindow* Window = nullptr;   // a form's native window, set by the form
};

// Runs a control's Paint with its own canvas pointed at the canvas being painted.
class TControlPainter {
public:
  template <class F>
  static void Run(TControl* Control, TCanvas* Own, TCanvas* Target, F Paint) {
    Own->SetTarget(Target->Target());
    Own->SetWindowOrg(Target->WindowOrg().X, Target->WindowOrg().Y);
    Own->SetClipRect(Target->ClipRect());
    Control->FBindValid = false;
    ++Control->FPaintDepth;
    try {
      Paint();
    } catch (...) {
      --Control->FPaintDepth;
      throw;
    }
    --Control->FPaintDepth;
  }
};

} // namespace sumtrace
