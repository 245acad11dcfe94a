#include "htmlview/viewer/ViewerImages.h"

#include "htmlview/images/Placeholders.h"
#include "htmlview/viewer/HTMLViewer.h"
#include "platform/ui/Application.h"

namespace sumtrace {

namespace {

// A decoded picture in use by the document; the cache counts it until it goes.
class TCachedPicture : public THtImage {
public:
  TCachedPicture(TImageHandle Handle, std::string Name, TStringBitmapList* Cache)
      : FHandle(std::move(Handle)), FName(std::move(Name)), FCache(Cache) {}
  ~TCachedPicture() override {
    if (FCache) FCache->Release(FName);
  }
  int Width() const override { return FHandle.Width(); }
  int Height() const override { return FHandle.Height(); }
  void Draw(TCanvas* Canvas, const TRect& Dest) override { FHandle.Draw(Canvas, Dest); }
  bool Animated() const override { return FHandle.IsAnimated(); }
  int FrameCount() const override { return FHandle.Gif ? FHandle.Gif->FrameCount() : 1; }
  int CurrentFrame() const override { return FHandle.Gif ? FHandle.Gif->CurrentFrame() : 1; }
  void SetCurrentFrame(int Number) override {
    if (FHandle.Gif) FHandle.Gif->SetCurrentFrame(Number);
  }
  bool AdvanceTo(uint64_t TimeMs) override {
    TRect Changed;
    return FHandle.IsAnimated() && FHandle.Gif->AdvanceTo(static_cast<uint32_t>(TimeMs), Changed);
  }
  void Restart() override {
    if (!FHandle.IsAnimated()) return;
    FHandle.Gif->SetCurrentFrame(1);
    FHandle.Gif->StartAnimation(static_cast<uint32_t>(Application->TickCount()));
  }
private:
  TImageHandle FHandle;
  std::string FName;
  TStringBitmapList* FCache;
};

// The default or the error image, with its box and ALT text.
class TPlaceholderPicture : public THtImage {
public:
  explicit TPlaceholderPicture(TAlphaImage Picture) : FPicture(std::move(Picture)) {}
  int Width() const override { return FPicture.Width(); }
  int Height() const override { return FPicture.Height(); }
  void Draw(TCanvas* Canvas, const TRect& Dest) override { FPicture.Draw(Canvas, Dest); }
  bool IsPlaceholder() const override { return true; }
  TSize PlaceholderSize(TCanvas* Measure, const std::string& Alt, int GivenWidth, int GivenHeight) override {
    return PlaceholderBoxSize(Measure, Alt, GivenWidth, GivenHeight, FPicture);
  }
  void DrawPlaceholder(TCanvas* Canvas, const TRect& Box, const std::string& Alt) override {
    sumtrace::DrawPlaceholder(Canvas, Box, FPicture, Alt);
  }

private:
  TAlphaImage FPicture;
};

} // namespace

TViewerImages::TViewerImages(THTMLViewer* Viewer) : FViewer(Viewer) {}

TViewerImages::~TViewerImages() = default;

void TViewerImages::BeginLoad() {
  if (!FCache) {
    FCache = std::make_unique<TStringBitmapList>(FMaxCount);
    FSource = std::make_unique<TImageSource>(FCache.get());
  }
  FCache->BumpAndCheck();
}

void TViewerImages::Clear() {
  if (FCache) FCache->Clear();
}

void TViewerImages::SetMaxCount(int Value) {
  FMaxCount = Value;
  if (FCache) FCache->SetMaxCount(Value);
}

std::shared_ptr<THtImage> TViewerImages::DefaultImage() {
  if (!FDefault) FDefault = std::make_shared<TPlaceholderPicture>(MakeDefaultImage());
  return FDefault;
}

std::shared_ptr<THtImage> TViewerImages::ErrorImage() {
  if (!FError) FError = std::make_shared<TPlaceholderPicture>(MakeErrorImage());
  return FError;
}

std::shared_ptr<THtImage> TViewerImages::GetImage(const std::string& Src, bool Transp) {
  if (!FViewer->ViewImages()) return DefaultImage();
  if (!FCache) BeginLoad();
  const std::string Name = FViewer->ExpandUrl(Src);
  TImageRequests Requests;
  if (FViewer->OnBitmapRequest)
    Requests.OnBitmapRequest = [this](const std::string& S, TBitmap*& Bitmap, TColor& Color) {
      FViewer->OnBitmapRequest(FViewer, S, Bitmap, Color);
    };
  if (FViewer->OnImageRequest)
    Requests.OnImageRequest = [this](const std::string& S, TMemoryStream*& Stream) {
      FViewer->OnImageRequest(FViewer, S, Stream);
    };
  Requests.WaitStream = &FWaitStream;
  TImageHandle Handle = FSource->GetImage(Name, Transp, Requests);
  // FIXME: a picture still to come is shown as the default image; completing it
  // later (the waiting stream's second half) is not used by this program.
  if (Handle.Delayed) return DefaultImage();
  if (!Handle.Valid()) return ErrorImage();
  // An animated picture already shown elsewhere gets a copy of its own, so that each
  // animates by itself.
  if (const TBitmapItem* Item = FCache->Find(Name); Handle.IsAnimated() && Item && Item->UsageCount() > 1)
    Handle = Handle.OwnCopy();
  return std::make_shared<TCachedPicture>(std::move(Handle), Name, FCache.get());
}

} // namespace sumtrace
