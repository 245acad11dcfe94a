#pragma once
// Where an image for a name comes from, in this order: the cache, the program's
// bitmap request, its image (stream) request, and last the file of that name. The
// viewer owns the events; the document calls this with them.

#include <functional>
#include <string>

#include "htmlview/images/ImageCache.h"
#include "platform/core/Stream.h"
#include "platform/gfx/Color.h"

namespace sumtrace {

class TBitmap;

// The program's answers to image requests, as the viewer passes them on.
struct TImageRequests {
  // Given the name, may set Bitmap to a picture (which stays the program's: it is
  // copied) and Color to a colour to make transparent (-1: none).
  std::function<void(const std::string& Src, TBitmap*& Bitmap, TColor& Color)> OnBitmapRequest;
  // Given the name, may set Stream to the image data (which stays the program's), to
  // WaitStream to say the image comes later, or leave it null to have the file read.
  std::function<void(const std::string& Src, TMemoryStream*& Stream)> OnImageRequest;
  // The viewer's waiting stream.
  const TMemoryStream* WaitStream = nullptr;
};

class TImageSource {
public:
  explicit TImageSource(TStringBitmapList* Cache) : FCache(Cache) {}

  // The image named Src in the page. The requests are asked with Src; when none gives
  // the image, the file FileName (Src expanded to a file name) is read. The cache keeps
  // the image under FileName. With Transp, a still picture's lower-left colour is made
  // transparent. A failure of any kind gives an invalid handle; a waiting stream gives
  // one marked Delayed. Each valid image counts one use in the cache until Release.
  TImageHandle GetImage(const std::string& Src, const std::string& FileName, bool Transp,
                        const TImageRequests& Requests);
  // The same for a name that is its own file name.
  TImageHandle GetImage(const std::string& Name, bool Transp, const TImageRequests& Requests) {
    return GetImage(Name, Name, Transp, Requests);
  }
  void Release(const std::string& FileName) { FCache->Release(FileName); }

private:
  TImageHandle Decode(const std::string& Src, const std::string& FileName, bool Transp, const TImageRequests& Requests);
  TStringBitmapList* FCache;
};

// Whether a name is read by the GIF decoder: it ends in ".gif", in any case.
bool NameIsGif(const std::string& Name);

} // namespace sumtrace
