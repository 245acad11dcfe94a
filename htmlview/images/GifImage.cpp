/*
 * Decodes a GIF file into a list of frames of colour indices and composes them, one at a time,
 * into a single 32-bit canvas large enough for every frame. LoadFromData walks the blocks,
 * carrying each graphic control extension and comment into the frame that follows. It stops at the
 * trailer, at damaged or truncated data, or at the frame and pixel limits. DrawFrame paints a
 * frame over the canvas and UndoFrame applies its disposal; NextFrame pairs them, and AdvanceTo
 * steps the animation by the clock and the loop count once StartAnimation has been called.
 */
#include "htmlview/images/GifImage.h"

#include <algorithm>
#include <cstring>

#include "htmlview/images/ByteReader.h"
#include "htmlview/images/GifLzw.h"

namespace sumtrace {

namespace {

constexpr uint32_t OpaqueBlack = OpaqueAlpha;
// All frames together keep at most this many colour indices.
constexpr uint64_t MaxGifFramePixels = 4 * static_cast<uint64_t>(MaxImagePixels);

// Reads a run of sub-blocks up to its terminator, appending their bytes to Out (or
// skipping them when Out is null). Returns false when the data ends first.
bool ReadSubBlocks(TByteReader& R, std::string* Out) {
  // Each sub-block is a length byte and that many bytes, and a zero length ends the run; a short
  // last block still hands over the bytes there are and leaves the reader at the end.
  for (;;) {
    if (R.AtEnd()) return false;
    const uint8_t Len = R.U8();
    if (Len == 0) return true;
    if (!R.Has(Len)) {
      if (Out) Out->append(reinterpret_cast<const char*>(R.Current()), R.Remaining());
      R.Skip(R.Remaining());
      return false;
    }
    const uint8_t* P = R.Take(Len);
    if (Out) Out->append(reinterpret_cast<const char*>(P), Len);
  }
}

void ReadColorTable(TByteReader& R, int Entries, std::array<uint32_t, 256>& Table) {
  Table.fill(OpaqueBlack);
  // Take raises EImageError when the table runs past the data; entries past Entries stay opaque
  // black.
  const uint8_t* P = R.Take(3 * static_cast<size_t>(Entries));
  for (int I = 0; I < Entries; ++I, P += 3)
    Table[static_cast<size_t>(I)] = OpaqueAlpha | (uint32_t{P[0]} << 16) | (uint32_t{P[1]} << 8) | P[2];
}

TgfDisposal DisposalOf(int Code) {
  switch (Code) {
    case 0: return dmNone;
    case 1: return dmLeave;
    case 3: return dmRestorePrevious;
    // Codes 2 and 4 to 7 all restore the background.
    default: return dmRestoreBackground;
  }
}

// The picture row of data row R of an interlaced frame Height rows high: rows 0, 8,
// 16 ... first, then 4, 12 ..., then 2, 6 ..., then the odd rows.
int InterlacedRow(int R, int Height) {
  // Example for Height 10: Pass1 is 2 (rows 0, 8), Pass2 is 1 (row 4), Pass3 is 2 (rows 2, 6), and
  // data rows 5 to 9 land on rows 1, 3, 5, 7, 9.
  const int Pass1 = (Height + 7) / 8, Pass2 = (Height + 3) / 8, Pass3 = (Height + 1) / 4;
  if (R < Pass1) return R * 8;
  R -= Pass1;
  if (R < Pass2) return 4 + R * 8;
  R -= Pass2;
  if (R < Pass3) return 2 + R * 4;
  R -= Pass3;
  return 1 + R * 2;
}

// What the graphic control extension says about the next frame.
struct TGraphicControl {
  TgfDisposal Disposal = dmNone;
  int DelayMs = 0;
  bool Transparent = false;
  uint8_t TransparentIndex = 0;
};

} // namespace

const TgfFrame& TGIFImage::Frame(int Number) const {
  if (Number < 1 || Number > FrameCount()) throw EImageError("no such frame");
  return (*FFrames)[static_cast<size_t>(Number - 1)];
}

void TGIFImage::LoadFromData(const uint8_t* Data, size_t Size) {
  TByteReader R(Data, Size);
  // Bytes 0 to 2 must read GIF; byte 4 tells an 89a file from an 87a one.
  if (!R.Has(6) || std::memcmp(R.Current(), "GIF", 3) != 0) throw EImageError("not a GIF picture");
  const bool Is89a = R.Current()[4] == '9';
  R.Skip(6);
  const int LogicalW = R.U16LE(), LogicalH = R.U16LE();
  const uint8_t Flags = R.U8();
  R.Skip(2);   // background colour index, pixel aspect ratio
  std::array<uint32_t, 256> Global;
  Global.fill(OpaqueBlack);
  // 2 << (Flags & 7) gives from 2 up to 256 entries.
  if (Flags & 0x80) ReadColorTable(R, 2 << (Flags & 7), Global);

  auto Frames = std::make_shared<std::vector<TgfFrame>>();
  int LoopCount = 1;
  bool AnyTransparent = false;
  TGraphicControl Control;
  std::string Comment;
  uint64_t KeptPixels = 0;
  // The canvas grows past the logical screen to hold any frame that reaches beyond it.
  int Right = LogicalW, Bottom = LogicalH;
  std::string Lzw;

  bool Done = false;
  while (!Done && !R.AtEnd() && static_cast<int>(Frames->size()) < MaxGifFrames) {
    const uint8_t Block = R.U8();
    if (Block == '!') {
      if (R.AtEnd()) break;
      const uint8_t Label = R.U8();
      if (Label == 0xF9) {
        std::string Body;
        if (!ReadSubBlocks(R, &Body)) Done = true;
        // A body shorter than four bytes leaves Control as it was.
        if (Body.size() >= 4) {
          const auto* B = reinterpret_cast<const uint8_t*>(Body.data());
          Control.Disposal = DisposalOf((B[0] >> 2) & 7);
          // The delay is stored in hundredths of a second, hence the factor of 10.
          Control.DelayMs = (B[1] | (B[2] << 8)) * 10;
          Control.Transparent = (B[0] & 1) != 0;
          Control.TransparentIndex = B[3];
        }
      } else if (Label == 0xFE) {
        if (!ReadSubBlocks(R, &Comment)) Done = true;
      } else if (Label == 0xFF) {
        // An application extension: the first sub-block names it.
        if (R.AtEnd()) break;
        const uint8_t Len = R.U8();
        std::string Name;
        if (Len > 0) {
          if (!R.Has(Len)) break;
          Name.assign(reinterpret_cast<const char*>(R.Take(Len)), Len);
          std::string Body;
          if (!ReadSubBlocks(R, &Body)) Done = true;
          // Bytes 1 and 2 are a little-endian loop count; 0 keeps AdvanceTo looping for ever, and
          // without this block the animation runs once.
          if (Name == "NETSCAPE2.0" && Body.size() >= 3 && Body[0] == 1)
            LoopCount = static_cast<uint8_t>(Body[1]) | (static_cast<uint8_t>(Body[2]) << 8);
        }
      } else {
        if (!ReadSubBlocks(R, nullptr)) Done = true;   // plain text and unknown extensions
      }
    } else if (Block == ',') {
      if (!R.Has(9)) break;   // the file ends inside an image descriptor
      TgfFrame F;
      F.Left = R.U16LE();
      F.Top = R.U16LE();
      F.Width = R.U16LE();
      F.Height = R.U16LE();
      const uint8_t FrameFlags = R.U8();
      F.Interlaced = (FrameFlags & 0x40) != 0;
      F.LocalColorTable = (FrameFlags & 0x80) != 0;
      // A local table takes 3 bytes per entry, and one more byte, the LZW minimum code size, must
      // follow it.
      const size_t TableBytes = F.LocalColorTable ? 3 * (size_t{2} << (FrameFlags & 7)) : 0;
      // A file that ends inside the frame's colour table or before its data still
      // has the frame, with nothing to draw.
      const bool Truncated = !R.Has(TableBytes + 1);
      if (F.LocalColorTable && !Truncated)
        ReadColorTable(R, 2 << (FrameFlags & 7), F.Colors);
      else
        F.Colors = Global;
      F.Disposal = Control.Disposal;
      F.DelayMs = Control.DelayMs;
      F.Transparent = Control.Transparent;
      F.TransparentIndex = Control.TransparentIndex;
      if (F.Transparent) {
        // Setting the transparent entry to 0 marks it: every real colour carries opaque alpha, so
        // DrawFrame skips exactly the words that are 0.
        F.Colors[F.TransparentIndex] = 0;
        AnyTransparent = true;
      }
      F.Comment = std::move(Comment);
      Comment.clear();
      // Control and Comment apply to this frame only.
      Control = TGraphicControl();

      Lzw.clear();
      int MinCodeSize = 2;
      // A truncated frame is kept with no data and ends the loop.
      if (Truncated) {
        Done = true;
      } else {
        MinCodeSize = R.U8();
        if (!ReadSubBlocks(R, &Lzw)) Done = true;   // a truncated file ends with this frame
      }
      // The frame's pixels are kept only as far as its data can reach.
      const uint64_t Area = static_cast<uint64_t>(F.Width) * static_cast<uint64_t>(F.Height);
      // Room is the smaller of the frame's area and the pixels its LZW bytes could yield, so a
      // large frame with little data allocates little.
      const uint64_t Room = std::min<uint64_t>(Area, MaxGifLzwPixels(Lzw.size()));
      // A frame past the single-image limit, or one that would take the kept pixels past four
      // times that limit, fails the file if it is the first frame and otherwise ends it with the
      // frames so far.
      if (Area > static_cast<uint64_t>(MaxImagePixels) || KeptPixels + Room > MaxGifFramePixels) {
        if (Frames->empty()) throw EImageError("the picture is larger than 64 megapixels");
        break;
      }
      F.Pixels.resize(static_cast<size_t>(Room));
      if (Room > 0) {
        const TLzwResult Result = DecodeGifLzw(reinterpret_cast<const uint8_t*>(Lzw.data()), Lzw.size(), MinCodeSize,
                                               F.Pixels.data(), F.Pixels.size(), F.DecodedPixels);
        // A damaged first frame fails the load; a later one ends the animation with the frames
        // before it.
        if (Result == lzwInvalid) {
          if (Frames->empty()) throw EImageError("the GIF picture data is damaged");
          break;
        }
      }
      KeptPixels += Room;
      Right = std::max(Right, F.Left + F.Width);
      Bottom = std::max(Bottom, F.Top + F.Height);
      Frames->push_back(std::move(F));
    } else {
      break;   // the trailer ';', or bytes that begin no block
    }
  }
  if (Frames->empty()) throw EImageError("the GIF file holds no picture");
  // The canvas size is checked against the limits for any image before it is compared with the
  // file length.
  CheckedImageArea(Right, Bottom);
  // A picture larger than its data could ever fill is not allocated.
  if (static_cast<uint64_t>(Right) * static_cast<uint64_t>(Bottom) > MaxGifLzwPixels(Size))
    throw EImageError("the GIF file is too short for its size");

  FFrames = std::move(Frames);
  FGIF89a = Is89a;
  FTransparent = AnyTransparent;
  FLogicalWidth = LogicalW;
  FLogicalHeight = LogicalH;
  FLoopCount = LoopCount;
  FLoopsDone = 0;
  FAnimate = false;
  // The canvas starts fully transparent, and frame 0 is then drawn on it.
  FBitmap = TAlphaImage(Right, Bottom);
  FSaved.clear();
  FCurrent = 0;
  DrawFrame(0);
}

void TGIFImage::SetCurrentFrame(int Number) {
  if (FrameCount() == 0) return;
  Number = std::clamp(Number, 1, FrameCount());
  // Each frame's look depends on every earlier frame's disposal, so the canvas is cleared and the
  // frames are replayed from the first; Number is 1-based while FCurrent is 0-based.
  std::fill(FBitmap.Bits(), FBitmap.Bits() + FBitmap.PixelCount(), 0u);
  FCurrent = 0;
  DrawFrame(0);
  while (FCurrent + 1 < Number) NextFrame();
}

TRect TGIFImage::NextFrame() {
  if (FrameCount() == 0) return {};
  // The current frame's disposal is applied before the next frame is drawn, and the result joins
  // the undone area with the drawn area clipped to the canvas; after the last frame it wraps to
  // frame 0 without clearing the canvas.
  const TRect Undone = UndoFrame(FCurrent);
  FCurrent = (FCurrent + 1) % FrameCount();
  DrawFrame(FCurrent);
  const TRect Drawn = (*FFrames)[static_cast<size_t>(FCurrent)].Bounds().Intersect({0, 0, Width(), Height()});
  return Undone.Union(Drawn);
}

void TGIFImage::StartAnimation(uint32_t NowMs) {
  if (!IsAnimated()) return;
  FAnimate = true;
  // The first pass counts as loop 1.
  FLoopsDone = 1;
  FLastChange = NowMs;
}

uint32_t TGIFImage::CurrentInterval() const {
  if (FrameCount() == 0) return 1;
  const int64_t Delay = (*FFrames)[static_cast<size_t>(FCurrent)].DelayMs;
  // The delay is scaled by 100 / FSpeed and never drops below 1 ms: a 100 ms delay at FSpeed 200
  // waits 50 ms, and a delay of 0 waits 1 ms.
  return static_cast<uint32_t>(std::max<int64_t>(1, Delay * 100 / FSpeed));
}

bool TGIFImage::AdvanceTo(uint32_t NowMs, TRect& Changed) {
  Changed = {};
  if (!FAnimate || !IsAnimated()) return false;
  if (NowMs - FLastChange < CurrentInterval()) return false;   // unsigned: the clock may wrap
  FLastChange = NowMs;
  // At the last frame with a finite loop count, the animation stops once FLoopsDone reaches
  // FLoopCount; otherwise the count goes up and frame 0 follows.
  if (FCurrent == FrameCount() - 1 && FLoopCount > 0) {
    if (FLoopsDone >= FLoopCount) {
      FAnimate = false;
      return false;
    }
    ++FLoopsDone;
  }
  Changed = NextFrame();
  return true;
}

void TGIFImage::DrawFrame(int Index) {
  const TgfFrame& F = (*FFrames)[static_cast<size_t>(Index)];
  if (F.Disposal == dmRestorePrevious) {
    // Keep what lies under the frame to bring it back afterwards.
    const TRect B = F.Bounds();
    // Only one saved area is kept, and UndoFrame uses it only while its size still matches the
    // frame's bounds.
    FSaved.resize(static_cast<size_t>(B.Width()) * static_cast<size_t>(B.Height()));
    for (int Y = 0; Y < B.Height(); ++Y)
      std::copy_n(FBitmap.ScanLine(B.Top + Y) + B.Left, B.Width(), FSaved.data() + static_cast<size_t>(Y) * static_cast<size_t>(B.Width()));
  }
  if (F.Width == 0) return;
  const size_t FW = static_cast<size_t>(F.Width);
  // Rows stop where the decoded pixels do: a frame 10 wide with 25 decoded pixels draws 3 rows,
  // the last with 5 pixels.
  const int Rows = static_cast<int>(std::min<size_t>(static_cast<size_t>(F.Height), (F.DecodedPixels + FW - 1) / FW));
  const uint32_t* Colors = F.Colors.data();
  for (int R = 0; R < Rows; ++R) {
    const int Y = F.Top + (F.Interlaced ? InterlacedRow(R, F.Height) : R);
    const size_t Start = static_cast<size_t>(R) * FW;
    const size_t Count = std::min(FW, F.DecodedPixels - Start);
    const uint8_t* Src = F.Pixels.data() + Start;
    uint32_t* Dst = FBitmap.ScanLine(Y) + F.Left;
    if (F.Transparent) {
      for (size_t X = 0; X < Count; ++X) {
        const uint32_t C = Colors[Src[X]];
        if (C) Dst[X] = C;
      }
    } else {
      for (size_t X = 0; X < Count; ++X) Dst[X] = Colors[Src[X]];
    }
  }
}

TRect TGIFImage::UndoFrame(int Index) {
  const TgfFrame& F = (*FFrames)[static_cast<size_t>(Index)];
  const TRect B = F.Bounds();
  if (B.IsEmpty()) return {};
  if (F.Disposal == dmRestoreBackground) {
    // Restoring the background clears the area to transparent.
    for (int Y = B.Top; Y < B.Bottom; ++Y) std::fill_n(FBitmap.ScanLine(Y) + B.Left, B.Width(), 0u);
    return B;
  }
  if (F.Disposal == dmRestorePrevious && FSaved.size() == static_cast<size_t>(B.Width()) * static_cast<size_t>(B.Height())) {
    for (int Y = 0; Y < B.Height(); ++Y)
      std::copy_n(FSaved.data() + static_cast<size_t>(Y) * static_cast<size_t>(B.Width()), B.Width(), FBitmap.ScanLine(B.Top + Y) + B.Left);
    return B;
  }
  // dmNone and dmLeave keep the frame on the canvas, so nothing changes.
  return {};
}

} // namespace sumtrace
