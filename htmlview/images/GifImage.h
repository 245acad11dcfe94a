#pragma once
// GIF pictures, still and animated: the block reader, the frames with their colour
// tables, transparency, disposal and delays, and the animation that composes the
// frames one after another on an off-screen picture with an alpha channel.
//
// The animation has no timer of its own: whoever shows the picture calls AdvanceTo
// with the millisecond clock (the document does so from its 50 ms timer), and learns
// which part of the picture changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/images/AlphaImage.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

class TCanvas;

// What happens to a frame's area before the next frame is drawn.
enum TgfDisposal : uint8_t {
  dmNone,                // 0: nothing said; the frame stays
  dmLeave,               // 1: the frame stays
  dmRestoreBackground,   // 2 (and the undefined 4-7): its rectangle is cleared
  dmRestorePrevious      // 3: what was under it comes back
};

// At most this many frames are read; later ones are ignored.
constexpr int MaxGifFrames = 256;

class TgfFrame {
public:
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool LocalColorTable = false;   // its own colour table, else the global one
  bool Interlaced = false;
  TgfDisposal Disposal = dmNone;
  int DelayMs = 0;                // the file's delay x 10
  bool Transparent = false;
  uint8_t TransparentIndex = 0;
  // The frame's colour table as pixel words: opaque colours, alpha 0 at the
  // transparent index; indices past the file's table are opaque black.
  std::array<uint32_t, 256> Colors{};
  // Colour indices in the order of the data (an interlaced frame's rows in pass
  // order). Pixels past DecodedPixels were not in the data and are not drawn.
  std::vector<uint8_t> Pixels;
  size_t DecodedPixels = 0;
  std::string Comment;            // the comment text that came before the frame

  TRect Bounds() const { return sumtrace::Bounds(Left, Top, Width, Height); }
};

class TGIFImage {
public:
  TGIFImage() = default;
  // A copy of its own (the frames are shared; the picture and the animation state
  // are the copy's), so that two image objects animate independently.
  TGIFImage(const TGIFImage& Other) = default;
  TGIFImage& operator=(const TGIFImage& Other) = default;
  std::unique_ptr<TGIFImage> Clone() const { return std::make_unique<TGIFImage>(*this); }

  // Reads a GIF file held in memory and shows its first frame. Raises EImageError
  // for data that is not a GIF, holds no frame, is damaged in its first frame or is
  // too large; damage in a later frame ends the picture with the frames before it.
  void LoadFromData(const uint8_t* Data, size_t Size);

  bool IsGIF89a() const { return FGIF89a; }
  int LogicalWidth() const { return FLogicalWidth; }
  int LogicalHeight() const { return FLogicalHeight; }
  // The larger of the logical screen and every frame's right and bottom edge.
  int Width() const { return FBitmap.Width(); }
  int Height() const { return FBitmap.Height(); }

  int FrameCount() const { return FFrames ? static_cast<int>(FFrames->size()) : 0; }
  const TgfFrame& Frame(int Number) const;   // from 1
  bool IsAnimated() const { return FrameCount() > 1; }
  // Whether any frame has a transparent colour (parts of the picture may show what
  // lies below it).
  bool IsTransparent() const { return FTransparent; }
  // From the NETSCAPE2.0 extension (0: forever); 1 when the file has none.
  int LoopCount() const { return FLoopCount; }
  int LoopsDone() const { return FLoopsDone; }

  // The frame on show, from 1. Going to a frame composes the frames up to it afresh.
  int CurrentFrame() const { return FCurrent + 1; }
  void SetCurrentFrame(int Number);
  // Undoes the frame on show and draws the next one (after the last, the first);
  // returns the rectangle that changed, in picture pixels.
  TRect NextFrame();

  // Animation speed in percent (100: the file's own delays).
  int AnimationSpeed() const { return FSpeed; }
  void SetAnimationSpeed(int Percent) { FSpeed = Percent > 0 ? Percent : 1; }
  bool Animate() const { return FAnimate; }
  // Starts (loops done := 1, the current frame's interval from Now) or stops the
  // animation. A still picture does not animate.
  void StartAnimation(uint32_t NowMs);
  void StopAnimation() { FAnimate = false; }
  // The animation's step at the millisecond clock NowMs: once the current frame's
  // interval has passed the next frame is shown (or, after the last loop, the
  // animation stops). Returns whether the picture changed, and where.
  bool AdvanceTo(uint32_t NowMs, TRect& Changed);
  // How long the current frame stays: max(1, delay x 100 / speed) milliseconds.
  uint32_t CurrentInterval() const;

  // The composed picture as it is now.
  const TAlphaImage& Bitmap() const { return FBitmap; }
  void Draw(TCanvas* Canvas, const TRect& R) const { FBitmap.Draw(Canvas, R); }

private:
  void DrawFrame(int Index);
  TRect UndoFrame(int Index);

  std::shared_ptr<const std::vector<TgfFrame>> FFrames;
  bool FGIF89a = false;
  bool FTransparent = false;
  int FLogicalWidth = 0, FLogicalHeight = 0;
  int FLoopCount = 1;
  int FLoopsDone = 0;
  int FCurrent = 0;
  int FSpeed = 100;
  bool FAnimate = false;
  uint32_t FLastChange = 0;
  TAlphaImage FBitmap;
  std::vector<uint32_t> FSaved;   // the area under the current frame, for restore previous
};

} // namespace sumtrace
