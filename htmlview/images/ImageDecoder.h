#pragma once
// Turning image data into something the document can show: the GIF decoder for GIF
// data, the general decoder (BMP, PNG, JPEG) for everything else, and the handle to
// a decoded image that the cache and the document pass around.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "htmlview/images/AlphaImage.h"
#include "htmlview/images/GifImage.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

class TCanvas;

// Where an image's transparency comes from.
enum TTransparency : uint8_t {
  trNone,
  trLowerLeft,   // the colour of the lower-left pixel (the TRANSP attribute)
  trGif,         // the GIF's transparent colour, or a colour given with a bitmap
  trPng          // the PNG's tRNS chunk or alpha channel
};

// A decoded image: a still picture or a GIF, with its transparency kind. Copies share
// the picture. An image that is not there (failed, delayed) has neither.
struct TImageHandle {
  std::shared_ptr<const TAlphaImage> Bitmap;   // a still picture
  std::shared_ptr<TGIFImage> Gif;              // or a GIF, still or animated
  TTransparency Transparency = trNone;
  bool Delayed = false;                        // the image is still to come (a waiting stream)

  bool Valid() const { return Bitmap || Gif; }
  // The picture as it is now (a GIF's current frame); null when not valid.
  const TAlphaImage* Picture() const { return Gif ? &Gif->Bitmap() : Bitmap.get(); }
  int Width() const { return Valid() ? Picture()->Width() : 0; }
  int Height() const { return Valid() ? Picture()->Height() : 0; }
  bool IsAnimated() const { return Gif && Gif->IsAnimated(); }
  // The handle an image object keeps when another object already shows the same
  // animated GIF: a GIF copy of its own (sharing the frames), so that each animates
  // independently. Still pictures stay shared.
  TImageHandle OwnCopy() const;
  // Blends the picture over the canvas, stretched into R.
  void Draw(TCanvas* Canvas, const TRect& R) const;
};

// The general decoder: BMP (the platform bitmap reader), PNG (our chunk decoder) and
// JPEG (libjpeg-turbo), told apart by their first bytes. GIF data and data of no known
// kind are refused. With Transp, the lower-left pixel's colour becomes transparent.
// Raises EImageError (or EPNGImageException) when nothing can be shown.
TImageHandle DecodeGeneralImage(const uint8_t* Data, size_t Size, bool Transp = false);

// The GIF decoder; raises EImageError for data that is not a readable GIF.
TImageHandle DecodeGifImage(const uint8_t* Data, size_t Size);

// GIF data to the GIF decoder, anything else to the general decoder (the choice for
// data whose name says nothing, such as a stream).
TImageHandle DecodeImageByContent(const uint8_t* Data, size_t Size, bool Transp = false);

} // namespace sumtrace
