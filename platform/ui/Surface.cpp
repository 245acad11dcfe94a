#include "platform/ui/Surface.h"

#include "platform/os/WindowSystem.h"
#include "platform/ui/Application.h"

namespace sumtrace {

namespace {
// Regions are kept as a few rectangles; past this many they merge into one.
constexpr size_t MaxInvalidRects = 8;

bool Touching(const TRect& A, const TRect& B) {
  return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}
} // namespace

TSurface::TSurface(TControl* AOwner) : Owner(AOwner), PaintCanvas(&Buffer) {
  if (Application) Application->RegisterSurface(this);
}

TSurface::~TSurface() {
  if (Application) Application->UnregisterSurface(this);
}

void TSurface::Resize(int Width, int Height) {
  if (Width == Buffer.Width() && Height == Buffer.Height()) return;
  Buffer.SetSize(Width, Height);
  PaintCanvas.SetTarget(&Buffer);
  Invalid.clear();
  PresentArea = {};
  InvalidateAll();
}

void TSurface::Invalidate(const TRect& R0) {
  TRect R = R0.Intersect(Rect(0, 0, Buffer.Width(), Buffer.Height()));
  if (R.IsEmpty()) return;
  // Merge with every rectangle it touches, repeatedly, so the list stays disjoint-ish.
  bool Merged = true;
  while (Merged) {
    Merged = false;
    for (size_t I = 0; I < Invalid.size(); ++I) {
      if (Touching(Invalid[I], R)) {
        R = R.Union(Invalid[I]);
        Invalid.erase(Invalid.begin() + static_cast<std::ptrdiff_t>(I));
        Merged = true;
        break;
      }
    }
  }
  Invalid.push_back(R);
  if (Invalid.size() > MaxInvalidRects) {
    TRect All;
    for (const TRect& Q : Invalid) All = All.Union(Q);
    Invalid.assign(1, All);
  }
}

void TSurface::MarkPresent(const TRect& R) {
  PresentArea = PresentArea.Union(R.Intersect(Rect(0, 0, Buffer.Width(), Buffer.Height())));
}

void TSurface::PaintInvalid() {
  while (!Invalid.empty()) {
    std::vector<TRect> Work;
    Work.swap(Invalid);
    for (const TRect& R : Work) {
      TCanvasStateSaver Saver(&PaintCanvas);
      PaintCanvas.SetWindowOrg(0, 0);
      PaintCanvas.SetClipRect(R);
      Owner->PaintControl(&PaintCanvas);
      MarkPresent(R);
    }
    // Painting may invalidate again (a control that resizes itself); one more round
    // is enough for that, and a control that always invalidates cannot hang us.
    if (!Invalid.empty()) {
      std::vector<TRect> Again;
      Again.swap(Invalid);
      for (const TRect& R : Again) {
        TCanvasStateSaver Saver(&PaintCanvas);
        PaintCanvas.SetWindowOrg(0, 0);
        PaintCanvas.SetClipRect(R);
        Owner->PaintControl(&PaintCanvas);
        MarkPresent(R);
      }
      Invalid.clear();
    }
  }
}

void TSurface::Present() {
  if (PresentArea.IsEmpty()) return;
  if (Window && Window->Visible()) Window->Present(Buffer, PresentArea);
  if (!Window || Window->Visible()) PresentArea = {};
}

void TSurface::Flush() {
  PaintInvalid();
  Present();
}

} // namespace sumtrace
