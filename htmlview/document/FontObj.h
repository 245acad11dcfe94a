#pragma once
// A font run of a section: from its start position on, the section's text is drawn
// in this font. Link runs carry their URL, title and the fonts of the four link
// states, and know whether they are visited or under the pointer.

#include <array>
#include <memory>
#include <string>

#include "htmlview/document/DocTypes.h"
#include "htmlview/style/HtmlFont.h"

namespace sumtrace {

class TSection;

class TFontObj {
public:
  TFontObj(TSection* Owner, int Pos, const TMyFont* Font);
  // A link run: the four fonts are normal, visited, hover, visited and hover.
  TFontObj(TSection* Owner, int Pos, const std::array<const TMyFont*, 4>& LinkFonts,
           std::shared_ptr<const TUrlTarget> Url, const std::string& Title);

  TSection* Owner;
  int Pos;                                  // the first character of the run
  std::shared_ptr<const TUrlTarget> UrlTarget;
  std::string Title;
  TAlignmentType SScript = ANone;           // ATop superscript, ABottom subscript

  const TMyFont* Font() const { return FFont; }
  bool IsLink() const { return UrlTarget != nullptr; }
  bool Visited() const { return FVisited; }
  bool Hover() const { return FHover; }
  // Switches the link state (the font changes with it).
  void SetVisited(bool Value);
  void SetHover(bool Value);

  // Metrics of the current font.
  int FontHeight() const { return FM->Height + FM->ExternalLeading; }   // line space it needs
  int TmHeight() const { return FM->Height; }
  int Ascent() const { return FM->Ascent; }
  int Descent() const { return FM->Descent; }
  int ExternalLeading() const { return FM->ExternalLeading; }
  int Overhang() const { return FItalicOverhang; }

private:
  void Update();
  const TMyFont* FFont;
  std::array<const TMyFont*, 4> FLinkFonts{};
  bool FVisited = false, FHover = false;
  const TTextMetric* FM = nullptr;
  int FItalicOverhang = 0;
};

} // namespace sumtrace
