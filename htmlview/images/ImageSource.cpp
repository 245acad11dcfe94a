/*
 * Finds an image for a page name and decodes it. The cache is tried first, then the program's
 * bitmap request, then its stream request, and last the file itself. Each valid result is added to
 * the cache. Every failure inside decoding is turned into an invalid handle, so callers only test
 * Valid and Delayed. A delayed handle is not valid, so it is never cached and is asked for again
 * on a later load.
 */
#include "htmlview/images/ImageSource.h"

#include <filesystem>

#include "htmlview/images/ImageError.h"
#include "platform/core/StrUtils.h"
#include "platform/gfx/Bitmap.h"

namespace sumtrace {

namespace {

// Matches the request's "-1: none" convention for Color.
constexpr TColor NoColor = static_cast<TColor>(-1);

TImageHandle FromBitmap(const TBitmap& Bitmap, TColor Color, bool Transp) {
  // The bitmap's pixels are read as one block of Width x Height words starting at Bits, then made
  // opaque.
  std::vector<uint32_t> Pixels(Bitmap.Bits(), Bitmap.Bits() + static_cast<size_t>(Bitmap.Width()) * static_cast<size_t>(Bitmap.Height()));
  for (uint32_t& P : Pixels) P |= OpaqueAlpha;
  TAlphaImage Picture(Bitmap.Width(), Bitmap.Height(), std::move(Pixels));
  TImageHandle H;
  // An explicit colour from the program wins over Transp; only without one does the lower-left
  // pixel decide.
  if (Color != NoColor) {
    Picture.MakeColorTransparent(TBitmap::ColorToPixel(ColorToRGB(Color)));
    H.Transparency = trGif;
  } else if (Transp) {
    Picture.MakeLowerLeftTransparent();
    H.Transparency = trLowerLeft;
  }
  H.Bitmap = std::make_shared<const TAlphaImage>(std::move(Picture));
  return H;
}

// No picture the decoders accept needs a file larger than this.
constexpr uintmax_t MaxImageFileBytes = uintmax_t{1} << 30;

TImageHandle FromFile(const std::string& Name, bool Transp) {
  // Only regular files of a sane size are read: a page naming a device, a pipe or a
  // directory as a picture must not hang or exhaust memory.
  std::error_code Ec;
  if (!std::filesystem::is_regular_file(Name, Ec)) throw EImageError("not a picture file");
  const uintmax_t Size = std::filesystem::file_size(Name, Ec);
  // A failed size query is refused like an oversized file, since Size is not meaningful when Ec is
  // set.
  if (Ec || Size > MaxImageFileBytes) throw EImageError("the picture file is too large");
  const std::string Data = ReadFileToString(Name);
  const auto* Bytes = reinterpret_cast<const uint8_t*>(Data.data());
  // The choice of decoder follows the name, not the content: a ".gif" file is always read by the
  // GIF decoder.
  if (NameIsGif(Name)) return DecodeGifImage(Bytes, Data.size());
  return DecodeGeneralImage(Bytes, Data.size(), Transp);
}

} // namespace

bool NameIsGif(const std::string& Name) {
  // Compares the last four characters case-insensitively, so "a.GIF" counts and the bare name
  // ".gif" also counts.
  return Name.size() >= 4 && LowerCase(Name.substr(Name.size() - 4)) == ".gif";
}

TImageHandle TImageSource::GetImage(const std::string& Src, const std::string& FileName, bool Transp,
                                    const TImageRequests& Requests) {
  // A cache hit skips decoding, and Use counts the new user itself.
  if (TImageHandle Cached = FCache->Use(FileName); Cached.Valid()) return Cached;
  TImageHandle H;
  try {
    H = Decode(Src, FileName, Transp, Requests);
  } catch (const std::exception&) {
    // Damaged, unreadable, missing or too large: the image is simply not there.
    return {};
  }
  // Only a valid image is cached; invalid and delayed handles are not.
  if (H.Valid()) FCache->Add(FileName, H);
  return H;
}

TImageHandle TImageSource::Decode(const std::string& Src, const std::string& FileName, bool Transp,
                                  const TImageRequests& Requests) {
  // When a bitmap request exists it alone decides: a null or empty answer gives no image, and the
  // stream request and the file are not tried.
  if (Requests.OnBitmapRequest) {
    TBitmap* Bitmap = nullptr;
    TColor Color = NoColor;
    Requests.OnBitmapRequest(Src, Bitmap, Color);
    if (!Bitmap || Bitmap->Empty()) return {};
    return FromBitmap(*Bitmap, Color, Transp);
  }
  if (Requests.OnImageRequest) {
    TMemoryStream* Stream = nullptr;
    Requests.OnImageRequest(Src, Stream);
    // The waiting stream yields a handle with no picture, marked Delayed.
    if (Stream && Stream == Requests.WaitStream) {
      TImageHandle H;
      H.Delayed = true;
      return H;
    }
    // A stream is decoded by its content, since its name says nothing about its kind.
    if (Stream) return DecodeImageByContent(Stream->Memory(), static_cast<size_t>(Stream->Size()), Transp);
  }
  // Reached with no requests, or when the stream request left Stream null.
  return FromFile(FileName, Transp);
}

} // namespace sumtrace
