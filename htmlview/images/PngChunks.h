#pragma once
// The chunks a PNG file is made of, as the PNG decoder reads them, and the decoder's
// error with its fixed messages.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlview/images/ImageError.h"

namespace sumtrace {

// Raised by the PNG decoder with one of the messages below. The viewer catches it
// and shows the image as missing.
class EPNGImageException : public EImageError {
public:
  using EImageError::EImageError;
};

// The decoder's messages, word for word as the program has always shown them.
namespace png_messages {
inline constexpr const char* ChunkClassIndex = "The chunk class index especified is  out of range.";
inline constexpr const char* CorruptedData = "Can't read the PNG image, it has corrupted data. ";
inline constexpr const char* HeaderNotFirst =
    "This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk.";
inline constexpr const char* NoImageData = "The current image being loaded has no data and could not be loaded.";
inline constexpr const char* InvalidPalette = "The current image being loaded has an invalid palette!";
inline constexpr const char* UnknownColorType = "Could not read the image because it has an unknown color type.";
inline constexpr const char* UnknownFilter =
    "The image could not be loaded because it uses an unknown set of filter types.";
inline constexpr const char* UnknownInterlace = "The image has an unknown interlace method.";
inline constexpr const char* UnknownCriticalChunk =
    "The currently being loaded image contains critical(s) chunk(s) not reconized by the decoder.";
inline constexpr const char* PaletteMissing = "The current image requeries a palette but it is not avaliable.";
inline constexpr const char* TransparencyNotPalette =
    "Can not get transparency information because the current image color type is not RGB (value 3)";
inline constexpr const char* ChunkNotInList =
    "The especified chunk is not inside the chunk list containing the method being used. The funcion could not be "
    "completed.";
} // namespace png_messages

// The PNG colour types.
enum TPngColorType : uint8_t {
  pctGrayscale = 0,
  pctRGB = 2,
  pctPalette = 3,
  pctGrayscaleAlpha = 4,
  pctRGBAlpha = 6
};

// A chunk as read from the file: its four-letter name and its data. Ancillary chunks
// the decoder does not use are kept with their data as plain TChunk.
class TChunk {
public:
  TChunk(std::string Name, const uint8_t* Data, size_t Length);
  virtual ~TChunk() = default;
  const std::string& Name() const { return FName; }
  size_t Length() const { return FLength; }
  const std::vector<uint8_t>& Data() const { return FData; }
  // A critical chunk's name begins with a capital letter.
  bool Critical() const { return !FName.empty() && FName[0] >= 'A' && FName[0] <= 'Z'; }

protected:
  // For chunks that do not keep their data (the image data is read in place).
  TChunk(std::string Name, size_t Length);

private:
  std::string FName;
  size_t FLength = 0;
  std::vector<uint8_t> FData;
};

class TChunkIHDR : public TChunk {
public:
  TChunkIHDR(const uint8_t* Data, size_t Length);   // checks the fields
  uint32_t Width() const { return FWidth; }
  uint32_t Height() const { return FHeight; }
  uint8_t BitDepth() const { return FBitDepth; }
  uint8_t ColorType() const { return FColorType; }
  uint8_t CompressionMethod() const { return FCompression; }
  uint8_t FilterMethod() const { return FFilter; }
  uint8_t InterlaceMethod() const { return FInterlace; }
  int Channels() const;
  int BitsPerPixel() const { return Channels() * FBitDepth; }

private:
  uint32_t FWidth = 0, FHeight = 0;
  uint8_t FBitDepth = 0, FColorType = 0, FCompression = 0, FFilter = 0, FInterlace = 0;
};

class TChunkPLTE : public TChunk {
public:
  TChunkPLTE(const uint8_t* Data, size_t Length);   // 1..256 entries of three bytes
  int Count() const { return static_cast<int>(Length() / 3); }
  // Entry I as 0x00RRGGBB.
  uint32_t Entry(int Index) const;
};

// Image data: read in place while the image is decoded, so only its length is kept.
class TChunkIDAT : public TChunk {
public:
  explicit TChunkIDAT(size_t Length) : TChunk("IDAT", Length) {}
};

class TChunkIEND : public TChunk {
public:
  TChunkIEND() : TChunk("IEND", nullptr, 0) {}
};

class TChunkTEXT : public TChunk {
public:
  TChunkTEXT(const uint8_t* Data, size_t Length);
  const std::string& Keyword() const { return FKeyword; }
  const std::string& Text() const { return FText; }

private:
  std::string FKeyword, FText;
};

class TChunkGAMA : public TChunk {
public:
  TChunkGAMA(const uint8_t* Data, size_t Length);
  // The file gamma times 100000.
  uint32_t Gamma() const { return FGamma; }

private:
  uint32_t FGamma = 0;
};

// Transparency: a colour key for greyscale and RGB images, alphas of the first
// palette entries for palette images.
class TChunkTRNS : public TChunk {
public:
  TChunkTRNS(const uint8_t* Data, size_t Length, uint8_t ColorType);
  uint8_t ColorType() const { return FColorType; }
  // The alphas of the first palette entries; raises EPNGImageException for an image
  // that has no palette.
  const std::vector<uint8_t>& PaletteAlphas() const;
  // The grey (in all three) or RGB samples of the transparent colour, at the image's
  // own sample depth.
  uint16_t KeyRed() const { return FKey[0]; }
  uint16_t KeyGreen() const { return FKey[1]; }
  uint16_t KeyBlue() const { return FKey[2]; }

private:
  uint8_t FColorType;
  uint16_t FKey[3] = {};
};

// The chunks of one file in their order.
class TChunkList {
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EPNGImageException for an index out of range.
  TChunk* Item(int Index) const;
  // The first chunk of the name; raises EPNGImageException when there is none.
  TChunk* Find(const std::string& Name) const;
  bool Has(const std::string& Name) const;
  void Add(std::unique_ptr<TChunk> Chunk) { FItems.push_back(std::move(Chunk)); }
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TChunk>> FItems;
};

} // namespace sumtrace
