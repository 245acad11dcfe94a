#pragma once
// The viewer's pictures: the document's provider over the image cache
// (TDocImageProvider), asked with the viewer's own events and names. It keeps the cache
// between documents and the waiting stream an OnImageRequest handler hands back to
// say that a picture comes later.

#include "htmlview/document/DocImages.h"
#include "platform/core/Stream.h"

namespace sumtrace {

class THTMLViewer;

class TViewerImages : public TDocImageProvider {
public:
  explicit TViewerImages(THTMLViewer* Viewer);

  // Names are expanded with the viewer's ExpandUrl; OnBitmapRequest and OnImageRequest
  // are asked as they are set at the time of the request.
  THtImageResult GetImage(const std::string& Src, bool Transp) override;
  TMemoryStream* WaitStream() { return &FWaitStream; }

private:
  THTMLViewer* FViewer;
  TMemoryStream FWaitStream;
};

} // namespace sumtrace
