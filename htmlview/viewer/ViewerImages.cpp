#include "htmlview/viewer/ViewerImages.h"

#include "htmlview/viewer/HTMLViewer.h"

namespace sumtrace {

TViewerImages::TViewerImages(THTMLViewer* Viewer) : FViewer(Viewer) {
  ExpandUrl = [this](const std::string& Name) { return FViewer->ExpandUrl(Name); };
  Requests.WaitStream = &FWaitStream;
}

THtImageResult TViewerImages::GetImage(const std::string& Src, bool Transp) {
  // The events are plain members of the viewer that the program may set at any time.
  Requests.OnBitmapRequest = nullptr;
  Requests.OnImageRequest = nullptr;
  if (FViewer->OnBitmapRequest)
    Requests.OnBitmapRequest = [this](const std::string& S, TBitmap*& Bitmap, TColor& Color) {
      FViewer->OnBitmapRequest(FViewer, S, Bitmap, Color);
    };
  if (FViewer->OnImageRequest)
    Requests.OnImageRequest = [this](const std::string& S, TMemoryStream*& Stream) {
      FViewer->OnImageRequest(FViewer, S, Stream);
    };
  return TDocImageProvider::GetImage(Src, Transp);
}

} // namespace sumtrace
