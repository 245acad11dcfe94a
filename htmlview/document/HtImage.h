#pragma once
// Pictures as the document sees them.
//
// The document does not decode anything: it asks its THtImageProvider for a picture
// by name (the SRC of an IMG, a background or a list-style image) and gets a THtImage
// to size, draw and animate. The viewer hands the document a provider over its image
// cache (TDocImageProvider); tests may hand it any other. A part of the document that
// shows a picture keeps a THtImageRef, which asks the provider once, at layout, and
// only while images are shown.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/Types.h"

namespace sumtrace {

class TCanvas;
class TSectionList;

// A picture, still or animated.
class THtImage {
public:
  virtual ~THtImage() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Draws the frame on show, stretched into Dest and blended over what lies below.
  virtual void Draw(TCanvas* Canvas, const TRect& Dest) = 0;

  virtual int FrameCount() const { return 1; }
  bool Animated() const { return FrameCount() > 1; }
  // The frame on show, from 1.
  virtual int CurrentFrame() const { return 1; }
  virtual void SetCurrentFrame(int Frame) { (void)Frame; }
  // Back to the first frame; the animation starts again, its clock taken at the next
  // AdvanceTo.
  virtual void Restart() {}
  // One step of the animation at the millisecond clock NowMs: true when the frame on
  // show changed, with Changed the part of the picture that changed (picture pixels).
  virtual bool AdvanceTo(uint64_t NowMs, TRect& Changed) {
    (void)NowMs;
    Changed = {};
    return false;
  }
};

// The answer to a request for a picture.
struct THtImageResult {
  std::shared_ptr<THtImage> Image;   // null: there is none
  bool Delayed = false;              // none yet: it is to come later
};

// Where the document's pictures come from. Transp asks for the colour of the lower-left
// pixel to become transparent. Every request gets a picture of its own to hold (an
// animated one may not be shared with another part of the page).
class THtImageProvider {
public:
  virtual ~THtImageProvider() = default;
  virtual THtImageResult GetImage(const std::string& Src, bool Transp) = 0;
};

// What stands where a picture is not shown.
enum TPlaceholderKind : uint8_t {
  phNone,      // the picture is shown
  phDefault,   // images are not shown, or the picture is still to come
  phError      // the picture could not be had
};

// A picture that part of the document shows, named by Src. Load asks the document's
// provider the first time it is called while the document shows images; until then,
// and when the request failed or was delayed, there is no picture.
class THtImageRef {
public:
  THtImageRef() = default;
  explicit THtImageRef(std::string Src, bool Transp = false) : FSrc(std::move(Src)), FTransp(Transp) {}

  const std::string& Src() const { return FSrc; }
  bool Transp() const { return FTransp; }
  // Another name: the picture of the old one is let go.
  void Reset(std::string Src, bool Transp = false);

  void Load(TSectionList& Doc);
  // Gives the picture directly (a delayed picture that has come, or a test's).
  void Set(std::shared_ptr<THtImage> Image);

  THtImage* Picture() const { return FImage.get(); }
  bool Requested() const { return FRequested; }
  bool Delayed() const { return FDelayed; }
  // Asked for, and nothing came: no name, no provider, or the provider had none.
  bool Failed() const { return FRequested && !FImage && !FDelayed; }
  // What shows in its place while images are shown or not (ViewImages).
  TPlaceholderKind Placeholder(bool ViewImages) const;

private:
  std::string FSrc;
  bool FTransp = false;
  bool FRequested = false;
  bool FDelayed = false;
  std::shared_ptr<THtImage> FImage;
};

// Tiles Picture (null: nothing) over Area from its top-left corner, within Clip
// (canvas coordinates). With CopyTiles, where the first tile lies wholly within the
// clip, it is drawn once and copied to the other places: only right when what lies
// below the tiles is the same everywhere (a plain colour), as under the page's own
// background.
void TileImage(TCanvas* Canvas, THtImage* Picture, const TRect& Area, const TRect& Clip, bool CopyTiles = false);

// The name in a style sheet's "url(...)" reference (blanks and quotes around it
// removed); empty when the value holds none.
std::string CssUrlName(const std::string& Value);

} // namespace sumtrace
