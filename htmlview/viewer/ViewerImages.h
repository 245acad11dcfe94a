#pragma once
// The viewer's pictures. It keeps the image cache between documents and gives the
// document its pictures: a name is expanded to a file name, looked up in the cache,
// asked of the program (OnBitmapRequest, OnImageRequest) or read from its file, and
// handed over as a THtImage. What cannot be shown (pictures switched off, a picture
// still to come, one that failed) becomes the default or the error placeholder.

#include <memory>
#include <string>

#include "htmlview/document/InlineObjects.h"
#include "htmlview/images/ImageCache.h"
#include "htmlview/images/ImageSource.h"
#include "platform/core/Stream.h"

namespace sumtrace {

class THTMLViewer;

class TViewerImages : public THtImageProvider {
public:
  explicit TViewerImages(THTMLViewer* Viewer);
  ~TViewerImages() override;

  std::shared_ptr<THtImage> GetImage(const std::string& Src, bool Transp) override;

  // At every load: the cache is made on first use, and entries unused for too many
  // loads are freed.
  void BeginLoad();
  // Empties the cache (pictures still shown keep their own reference).
  void Clear();
  void SetMaxCount(int Value);
  // The cache, or null before the first load.
  const TStringBitmapList* Cache() const { return FCache.get(); }
  // The stream an image request hands back to say "later".
  TMemoryStream* WaitStream() { return &FWaitStream; }

  // The two placeholders (made once, shared by every document).
  std::shared_ptr<THtImage> DefaultImage();
  std::shared_ptr<THtImage> ErrorImage();

private:
  THTMLViewer* FViewer;
  std::unique_ptr<TStringBitmapList> FCache;
  std::unique_ptr<TImageSource> FSource;
  TMemoryStream FWaitStream;
  std::shared_ptr<THtImage> FDefault, FError;
  int FMaxCount = 5;
};

} // namespace sumtrace
