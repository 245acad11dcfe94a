#pragma once
// Small types shared by the document's classes.

#include <memory>
#include <string>

#include "htmlview/style/StyleTypes.h"
#include "platform/core/Exception.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

class TFormControlObj;
class TFontObj;
class TFloatingObj;

// A layout failure that drops one section (reported to the user, the layout goes on).
class EProcessError : public Exception {
public:
  using Exception::Exception;
};

// Characters of a section's text that stand for something else.
constexpr char ImgPan = 4;    // an inline object (image, panel, form control)
constexpr char BrkCh = 8;     // a line break from BR
constexpr char NbspCh = 5;    // a non-breaking space, a space once the section is finished

// A link: its URL, its target, and the number of the A element it came from (the
// pieces of one link share it).
struct TUrlTarget {
  std::string Url;
  std::string Target;
  int ID = 0;
};

// Flags of a link query.
constexpr int guUrl = 1;       // a link was found
constexpr int guControl = 2;   // an image form control was found
constexpr int guTitle = 4;     // a title was found

// What a link query found under a point.
struct TLinkHit {
  std::shared_ptr<const TUrlTarget> UrlTarget;
  TFormControlObj* FormControl = nullptr;
  std::string Title;
  TFontObj* LinkRun = nullptr;        // the link's font run under the point
  TFloatingObj* Image = nullptr;      // the image under the point
};

// The point where drawing maps document coordinates to the canvas: canvas X =
// document X + XOffset, canvas Y = document Y - YOffset. Clip is in canvas coordinates.
struct TDrawArgs {
  TRect Clip;
  int XOffset = 0;
  int YOffset = 0;
  int ClipWidth = 6000;
  int ToCanvasX(int X) const { return X + XOffset; }
  int ToCanvasY(int Y) const { return Y - YOffset; }
  // The document rows the clip covers.
  int DocTop() const { return Clip.Top + YOffset; }
  int DocBottom() const { return Clip.Bottom + YOffset; }
};

} // namespace sumtrace
