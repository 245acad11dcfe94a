// The document's pictures from the image cache.

#include "htmlview/document/DocImages.h"

#include "platform/core/StrUtils.h"

namespace sumtrace {

TDocImage::TDocImage(TImageHandle Handle, std::string Key, std::weak_ptr<TStringBitmapList> Cache)
    : FHandle(std::move(Handle)), FKey(std::move(Key)), FCache(std::move(Cache)) {}

TDocImage::~TDocImage() {
  // An image made without a key counts as no use of any entry, so there is nothing to give back.
  // The weak pointer lets the cache be destroyed first, and in that case the release is skipped.
  if (FKey.empty()) return;
  if (auto Cache = FCache.lock()) Cache->Release(FKey);
}

void TDocImage::SetCurrentFrame(int Frame) {
  if (FHandle.Gif) FHandle.Gif->SetCurrentFrame(Frame);
}

void TDocImage::Restart() {
  if (!FHandle.IsAnimated()) return;
  FHandle.Gif->StopAnimation();
  // Stops the animation and shows frame 1, setting the frame only when it differs. The clock is
  // not taken here: FStartPending defers it to the next AdvanceTo.
  if (FHandle.Gif->CurrentFrame() != 1) FHandle.Gif->SetCurrentFrame(1);
  FStartPending = true;
}

bool TDocImage::AdvanceTo(uint64_t NowMs, TRect& Changed) {
  Changed = {};
  if (!FHandle.IsAnimated()) return false;
  // The GIF counts time on a 32-bit millisecond clock that may wrap.
  const auto Now = static_cast<uint32_t>(NowMs);
  // The first AdvanceTo after construction or Restart only starts the animation's clock at Now and
  // reports no change. Frames advance from the following call on.
  if (FStartPending) {
    FStartPending = false;
    FHandle.Gif->StartAnimation(Now);
    return false;
  }
  return FHandle.Gif->AdvanceTo(Now, Changed);
}

TDocImageProvider::TDocImageProvider() : TDocImageProvider(std::make_shared<TStringBitmapList>()) {}

TDocImageProvider::TDocImageProvider(std::shared_ptr<TStringBitmapList> Cache)
    : FCache(Cache ? std::move(Cache) : std::make_shared<TStringBitmapList>()), FSource(FCache.get()) {}

THtImageResult TDocImageProvider::GetImage(const std::string& Src, bool Transp) {
  return Fetch(Src, Transp, Requests);
}

THtImageResult TDocImageProvider::ImageFromStream(const std::string& Src, bool Transp, TMemoryStream& Stream) {
  TImageRequests Given;
  // The request answers any name with Stream, held by reference. Given lives only for this call.
  Given.OnImageRequest = [&Stream](const std::string&, TMemoryStream*& S) { S = &Stream; };
  return Fetch(Src, Transp, Given);
}

THtImageResult TDocImageProvider::Fetch(const std::string& Src, bool Transp, const TImageRequests& With) {
  const std::string Name = Trim(Src);
  // A blank name gives an empty result: no picture, and not delayed.
  if (Name.empty()) return {};
  std::string FileName = Name;
  try {
    if (ExpandUrl) FileName = ExpandUrl(Name);
  } catch (const std::exception&) {
    return {};   // a name that cannot be made a file name names no picture
  }
  // Whether a picture of the page already shows this image.
  const TBitmapItem* Cached = FCache->Find(FileName);
  const bool InUse = Cached && Cached->UsageCount() > 0;
  TImageHandle Handle = FSource.GetImage(Name, FileName, Transp, With);
  THtImageResult R;
  // With no picture, Delayed is passed on so the caller can wait for the picture to arrive through
  // ImageFromStream.
  if (!Handle.Valid()) {
    R.Delayed = Handle.Delayed;
    return R;
  }
  if (InUse) Handle = Handle.OwnCopy();
  // A copy still gets FileName as its key, so its destructor gives a use back like any other.
  R.Image = std::make_shared<TDocImage>(std::move(Handle), FileName, FCache);
  return R;
}

} // namespace sumtrace
