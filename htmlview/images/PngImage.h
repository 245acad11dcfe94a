#pragma once
// The PNG decoder: reads the signature and the chunks in order, inflates the image
// data with zlib, undoes the five row filters and Adam7 interlacing, and delivers a
// picture with a full alpha channel (tRNS colour keys and palette alphas, grey+alpha
// and RGBA samples; 16-bit samples keep their high byte).

#include <cstddef>
#include <cstdint>

#include "htmlview/images/AlphaImage.h"
#include "htmlview/images/PngChunks.h"

namespace sumtrace {

// The description under which the PNG file format is known.
inline constexpr const char* PngFormatDescription = "Portable Network Graphics";

class TPNGImage {
public:
  // Decodes a PNG file held in memory. Raises EPNGImageException (or EImageError
  // for a picture past the size limit) and keeps nothing of a failed file.
  void LoadFromData(const uint8_t* Data, size_t Size);

  const TChunkList& Chunks() const { return FChunks; }
  // The header of the loaded file (raises EPNGImageException when nothing is loaded).
  const TChunkIHDR& Header() const;
  int Width() const { return FImage.Width(); }
  int Height() const { return FImage.Height(); }
  // Whether the file gives transparency: a tRNS chunk or an alpha channel.
  bool Transparent() const { return FTransparent; }

  const TAlphaImage& Image() const { return FImage; }
  TAlphaImage TakeImage() { return std::move(FImage); }

private:
  void ReadChunks(const uint8_t* Data, size_t Size);
  void DecodeImageData(const uint8_t* Data);

  TChunkList FChunks;
  TAlphaImage FImage;
  bool FTransparent = false;
  // Where each IDAT chunk's data lies in the file being loaded.
  struct TSpan {
    size_t Offset;
    size_t Length;
  };
  std::vector<TSpan> FImageData;
};

} // namespace sumtrace
