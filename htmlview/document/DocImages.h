#pragma once
// The document's pictures from the image cache: TDocImageProvider answers the
// document's requests through the image sources (cache, the program's bitmap and image
// requests, files) and hands out each picture as a TDocImage.
//
// How the viewer uses it (through TViewerImages, which adds the viewer's ExpandUrl,
// its events and its waiting stream): it keeps one provider for its life (the cache
// lives in it between documents, or is handed in), sets the document's ImageProvider to
// it, calls AgeCache at every load right after clearing the document, ClearCache when
// the document is cleared without a new load, and SetImageCacheCount when
// ImageCacheCount changes. A picture that was delayed reaches the images waiting for it
// through ImageFromStream.
//
// Each TDocImage counts as one use of its cache entry while it lives, so an image
// stays cached while a page shows it and ages once the page is gone. An animated GIF
// that another picture of the page already shows is handed out as a copy of its own,
// so that the two animate independently.

#include <functional>
#include <memory>
#include <string>

#include "htmlview/document/HtImage.h"
#include "htmlview/images/ImageSource.h"

namespace sumtrace {

// A decoded picture from the cache as the document sees it.
class TDocImage : public THtImage {
public:
  // Key: the cache entry it counts as a use of (empty: none); Cache: where to give the
  // use back when it goes (the cache may be gone by then).
  TDocImage(TImageHandle Handle, std::string Key = {}, std::weak_ptr<TStringBitmapList> Cache = {});
  ~TDocImage() override;
  TDocImage(const TDocImage&) = delete;
  TDocImage& operator=(const TDocImage&) = delete;

  const TImageHandle& Handle() const { return FHandle; }

  int Width() const override { return FHandle.Width(); }
  int Height() const override { return FHandle.Height(); }
  void Draw(TCanvas* Canvas, const TRect& Dest) override { FHandle.Draw(Canvas, Dest); }
  int FrameCount() const override { return FHandle.Gif ? FHandle.Gif->FrameCount() : 1; }
  int CurrentFrame() const override { return FHandle.Gif ? FHandle.Gif->CurrentFrame() : 1; }
  void SetCurrentFrame(int Frame) override;
  void Restart() override;
  bool AdvanceTo(uint64_t NowMs, TRect& Changed) override;

private:
  TImageHandle FHandle;
  std::string FKey;
  std::weak_ptr<TStringBitmapList> FCache;
  bool FStartPending = true;   // the animation's clock starts at the next AdvanceTo
};

class TDocImageProvider : public THtImageProvider {
public:
  // With a cache of its own (ImageCacheCount 5).
  TDocImageProvider();
  // With a cache handed in, which it shares with whoever handed it.
  explicit TDocImageProvider(std::shared_ptr<TStringBitmapList> Cache);

  TStringBitmapList& Cache() const { return *FCache; }
  // The number of images kept between documents, 0..20.
  int ImageCacheCount() const { return FCache->MaxCount(); }
  void SetImageCacheCount(int Value) { FCache->SetMaxCount(Value); }

  // Turns an image's name in the page into the name of the file to read (the viewer's
  // ExpandUrl). Unset: names are file names as they stand.
  std::function<std::string(const std::string&)> ExpandUrl;
  // The program's bitmap and image requests and the viewer's waiting stream; they are
  // asked with the name as the page gives it.
  TImageRequests Requests;

  // Upkeep at every load, after the old document has been cleared: each cached image
  // is one load older, and those unused for more than ImageCacheCount loads go.
  void AgeCache() { FCache->BumpAndCheck(); }
  void ClearCache() { FCache->Clear(); }

  // Cached under the expanded name. A failure of any kind gives no picture.
  THtImageResult GetImage(const std::string& Src, bool Transp) override;
  // The picture named Src from the data in Stream, in place of the requests and the
  // file: how a picture that was delayed arrives. It is cached like any other.
  THtImageResult ImageFromStream(const std::string& Src, bool Transp, TMemoryStream& Stream);

private:
  THtImageResult Fetch(const std::string& Src, bool Transp, const TImageRequests& With);

  std::shared_ptr<TStringBitmapList> FCache;
  TImageSource FSource;
};

} // namespace sumtrace
