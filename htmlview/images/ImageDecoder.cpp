/*
 * Turns raw image bytes into a TImageHandle by choosing a decoder from the data's first bytes. GIF
 * data becomes a TGIFImage that can animate. BMP, JPEG and PNG become one still TAlphaImage shared
 * by every copy of the handle. The handle's Transparency records where any transparency came from.
 */
#include "htmlview/images/ImageDecoder.h"

#include "htmlview/images/ImageError.h"
#include "htmlview/images/ImageKind.h"
#include "htmlview/images/JpegDecoder.h"
#include "htmlview/images/PngImage.h"
#include "platform/gfx/BmpCodec.h"

namespace sumtrace {

namespace {

// Errors from the platform BMP reader are re-raised as EImageError so callers handle a single
// error type.
TAlphaImage DecodeBmpPicture(const uint8_t* Data, size_t Size) {
  TDecodedBmp Bmp;
  try {
    Bmp = DecodeBmp(Data, Size);
  } catch (const Exception& E) {
    throw EImageError(E.Message());
  }
  // BMP pixels are forced fully opaque by setting the alpha bits of every pixel word.
  for (uint32_t& P : Bmp.Pixels) P |= OpaqueAlpha;
  return TAlphaImage(Bmp.Width, Bmp.Height, std::move(Bmp.Pixels));
}

} // namespace

void TImageHandle::Draw(TCanvas* Canvas, const TRect& R) const {
  if (const TAlphaImage* P = Picture()) P->Draw(Canvas, R);
}

TImageHandle TImageHandle::OwnCopy() const {
  TImageHandle Copy = *this;
  // Only an animated GIF gets a TGIFImage of its own; a still GIF and a still bitmap stay shared
  // with the original handle.
  if (IsAnimated()) Copy.Gif = std::make_shared<TGIFImage>(*Gif);
  return Copy;
}

TImageHandle DecodeGeneralImage(const uint8_t* Data, size_t Size, bool Transp) {
  TImageHandle H;
  TAlphaImage Picture;
  switch (DetectImageKind(Data, Size)) {
    case ikBMP: Picture = DecodeBmpPicture(Data, Size); break;
    case ikJPEG: Picture = DecodeJpeg(Data, Size); break;
    case ikPNG: {
      TPNGImage Png;
      Png.LoadFromData(Data, Size);
      // A PNG's own transparency is recorded here, which also keeps the lower-left rule below from
      // overriding it.
      if (Png.Transparent()) H.Transparency = trPng;
      Picture = Png.TakeImage();
      break;
    }
    // GIF data reaches this point only by being passed in directly, and it is refused along with
    // unknown kinds.
    default: throw EImageError("not a picture the general decoder reads");
  }
  // Transp applies only to pictures with no transparency of their own, so a transparent PNG keeps
  // its alpha.
  if (Transp && H.Transparency == trNone) {
    Picture.MakeLowerLeftTransparent();
    H.Transparency = trLowerLeft;
  }
  H.Bitmap = std::make_shared<const TAlphaImage>(std::move(Picture));
  return H;
}

TImageHandle DecodeGifImage(const uint8_t* Data, size_t Size) {
  auto Gif = std::make_shared<TGIFImage>();
  Gif->LoadFromData(Data, Size);
  TImageHandle H;
  H.Transparency = Gif->IsTransparent() ? trGif : trNone;
  H.Gif = std::move(Gif);
  return H;
}

TImageHandle DecodeImageByContent(const uint8_t* Data, size_t Size, bool Transp) {
  if (IsGifKind(DetectImageKind(Data, Size))) return DecodeGifImage(Data, Size);
  return DecodeGeneralImage(Data, Size, Transp);
}

} // namespace sumtrace
