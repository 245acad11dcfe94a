/*
 * Keeps the scale arithmetic shared by the window systems and chooses which window system to make.
 * ChooseDisplayScale picks a scale from the screen's density and room, SetScale keeps it within 1
 * to MaxScale, and DesktopToProgram and MapDesktopInput turn desktop pixels back into the
 * program's.
 */
#include "platform/os/WindowSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/os/HeadlessWindowSystem.h"
#include "platform/os/SdlWindowSystem.h"

namespace sumtrace {

namespace {
// Screens denser than this are "high density": the window would look small there.
constexpr int DenseDpi = 144;
} // namespace

void TWindowSystem::SetScale(int Value) { FScale = std::clamp(Value, 1, MaxScale); }

int TWindowSystem::FittingScale(TSize ClientSize, TSize FrameSize) const {
  return ChooseDisplayScale(ClientSize, FrameSize, ScreenDpi(), UsableArea());
}

int ChooseDisplayScale(TSize ClientSize, TSize FrameSize, int Dpi, const TRect& Usable) {
  // The scale is the largest N up to MaxScale at which the enlarged client plus the frame fits the
  // usable area. With a 640x480 client, a 0x30 frame and a 1920x1050 area, N = 2 gives 1280x990,
  // which fits, and N = 3 gives 1920x1470, which does not, so the result is 2.
  if (Dpi <= DenseDpi || ClientSize.cx <= 0 || ClientSize.cy <= 0) return 1;
  int Best = 1;
  for (int N = 2; N <= TWindowSystem::MaxScale; ++N)
    if (ClientSize.cx * N + FrameSize.cx <= Usable.Width() && ClientSize.cy * N + FrameSize.cy <= Usable.Height())
      Best = N;
  return Best;
}

int DesktopToProgram(int Value, int Scale) {
  if (Scale <= 1) return Value;
  // Floors rather than truncates: -5 at scale 2 gives -((5 + 1) / 2) = -3.
  return Value >= 0 ? Value / Scale : -((-Value + Scale - 1) / Scale);
}

void MapDesktopInput(TInputEvent& E, int Scale) {
  if (Scale <= 1) return;
  E.X = DesktopToProgram(E.X, Scale);
  E.Y = DesktopToProgram(E.Y, Scale);
  // X and Y are divided for every kind of event; Bounds only for moves and resizes, with sizes
  // truncated.
  if (E.Kind == ikMoved || E.Kind == ikResized)
    E.Bounds = Bounds(DesktopToProgram(E.Bounds.Left, Scale), DesktopToProgram(E.Bounds.Top, Scale),
                      E.Bounds.Width() / Scale, E.Bounds.Height() / Scale);
}

std::unique_ptr<TWindowSystem> CreateWindowSystem(TWindowSystemKind Kind) {
  if (Kind == wskAuto) {
    const char* H = std::getenv("SUMTRACE_HEADLESS");
    // Headless only when SUMTRACE_HEADLESS is exactly "1"; any other value gives SDL.
    Kind = H && std::strcmp(H, "1") == 0 ? wskHeadless : wskSdl;
  }
  if (Kind == wskHeadless) return std::make_unique<THeadlessWindowSystem>();
  return std::make_unique<TSdlWindowSystem>();
}

} // namespace sumtrace
