// Pictures that parts of the document ask for by name.

#include "htmlview/document/HtImage.h"

#include "htmlview/document/SectionList.h"
#include "platform/gfx/Canvas.h"

namespace sumtrace {

void THtImageRef::Reset(std::string Src, bool Transp) {
  FSrc = std::move(Src);
  FTransp = Transp;
  // Clearing FRequested lets the next Load ask the provider for the new name.
  FRequested = FDelayed = false;
  FImage.reset();
}

void THtImageRef::Load(TSectionList& Doc) {
  // While images are hidden, the call returns without marking a request, so a later Load asks once
  // images are shown. Once requested, the provider is never asked again, even after a failure.
  if (FRequested || !Doc.ViewImages) return;
  FRequested = true;
  // The request counts as made even with no name or no provider, so Failed reports it and no retry
  // happens.
  if (FSrc.empty() || !Doc.ImageProvider) return;
  THtImageResult R = Doc.ImageProvider->GetImage(FSrc, FTransp);
  FImage = std::move(R.Image);
  FDelayed = !FImage && R.Delayed;
}

void THtImageRef::Set(std::shared_ptr<THtImage> Image) {
  FImage = std::move(Image);
  FRequested = true;
  FDelayed = false;
}

TPlaceholderKind THtImageRef::Placeholder(bool ViewImages) const {
  if (!ViewImages) return phDefault;
  // A picture of zero width or height counts as not shown. It falls through to phError unless the
  // request was delayed.
  if (FImage && FImage->Width() > 0 && FImage->Height() > 0) return phNone;
  return FDelayed ? phDefault : phError;
}

void TileImage(TCanvas* Canvas, THtImage* Picture, const TRect& Area, const TRect& Clip, bool CopyTiles) {
  if (!Picture || Picture->Width() <= 0 || Picture->Height() <= 0) return;
  const TRect Visible = Area.Intersect(Clip);
  if (Visible.IsEmpty()) return;
  TCanvasStateSaver Save(Canvas);
  Canvas->IntersectClipRect(Visible);
  const int W = Picture->Width(), H = Picture->Height();
  // Only the tiles that reach the visible part are drawn.
  const int X0 = Area.Left + (Visible.Left - Area.Left) / W * W;
  const int Y0 = Area.Top + (Visible.Top - Area.Top) / H * H;
  const TRect First = Bounds(X0, Y0, W, H);
  // Copying reads the first tile back from the canvas, so it is only used when that tile lies
  // wholly inside the clip and is fully drawn.
  const bool Copy = CopyTiles && Visible.Intersect(First) == First;
  if (Copy) Picture->Draw(Canvas, First);
  for (int Y = Y0; Y < Visible.Bottom; Y += H)
    for (int X = X0; X < Visible.Right; X += W) {
      const TRect Tile = Bounds(X, Y, W, H);
      if (!Copy) Picture->Draw(Canvas, Tile);
      else if (X != X0 || Y != Y0) Canvas->CopyRect(Tile, Canvas, First);
    }
}

std::string CssUrlName(const std::string& Value) {
  const size_t P = Value.find("url(");
  if (P == std::string::npos) return {};
  const size_t B = P + 4;
  size_t E = Value.find(')', B);
  // An unclosed "url(" takes the rest of the value.
  if (E == std::string::npos) E = Value.size();
  std::string U = Value.substr(B, E - B);
  while (!U.empty() && (U.front() == ' ' || U.front() == '"' || U.front() == '\'')) U.erase(0, 1);
  while (!U.empty() && (U.back() == ' ' || U.back() == '"' || U.back() == '\'')) U.pop_back();
  return U;
}

} // namespace sumtrace
