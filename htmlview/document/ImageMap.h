#pragma once
// Client-side image maps (MAP and its AREA elements): regions of an image that link
// somewhere. An image with USEMAP finds its map in the document by name.

#include <memory>
#include <string>
#include <vector>

#include "htmlview/document/DocTypes.h"

namespace sumtrace {

class TMapItem {
public:
  enum TShape : uint8_t { shRect, shCircle, shPoly };
  struct TArea {
    TShape Shape = shRect;
    std::vector<int> Coords;
    std::string HRef, Target;
    bool NoHRef = false;
  };

  explicit TMapItem(const std::string& Name) : MapName(Name) {}
  std::string MapName;          // upper-cased, without "#"
  std::vector<TArea> Areas;

  // Adds an AREA: SHAPE ("rect", "circle", "poly"; anything else is a rectangle)
  // and COORDS as written ("1,2,30,40").
  void AddArea(const std::string& Shape, const std::string& Coords, const std::string& HRef,
               const std::string& Target, bool NoHRef);
  // The link of the first area containing (X, Y) relative to the image; false when
  // none does (or the area has NOHREF).
  bool GetURL(int X, int Y, TUrlTarget& Url) const;
};

} // namespace sumtrace
