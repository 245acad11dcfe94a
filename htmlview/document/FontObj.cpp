// Font runs.

#include "htmlview/document/FontObj.h"

namespace sumtrace {

TFontObj::TFontObj(TSection* AOwner, int APos, const TMyFont* Font) : Owner(AOwner), Pos(APos), FFont(Font) {
  // A plain run fills all four state fonts with Font, so Update always keeps it.
  FLinkFonts.fill(Font);
  Update();
}

TFontObj::TFontObj(TSection* AOwner, int APos, const std::array<const TMyFont*, 4>& LinkFonts,
                   std::shared_ptr<const TUrlTarget> Url, const std::string& ATitle)
    : Owner(AOwner), Pos(APos), UrlTarget(std::move(Url)), Title(ATitle), FFont(LinkFonts[0]),
      FLinkFonts(LinkFonts) {
  Update();
}

void TFontObj::SetVisited(bool Value) {
  FVisited = Value;
  Update();
}

void TFontObj::SetHover(bool Value) {
  FHover = Value;
  Update();
}

void TFontObj::Update() {
  // State indexes FLinkFonts: 0 normal, 1 visited, 2 hover, 3 both. For example, a visited link
  // under the pointer gives 1 + 2 = 3.
  const int State = (FVisited ? 1 : 0) + (FHover ? 2 : 0);
  // A null font for a state keeps the font already in use.
  if (FLinkFonts[static_cast<size_t>(State)]) FFont = FLinkFonts[static_cast<size_t>(State)];
  FM = &FFont->Metrics();
  // For an italic font the overhang is a tenth of its height: a 23-pixel font gives 2.
  FItalicOverhang = FFont->Font.Style().Contains(fsItalic) ? FM->Height / 10 : 0;
}

} // namespace sumtrace
