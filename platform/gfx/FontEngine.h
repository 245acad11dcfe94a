#pragma once
// Fonts for the canvas: fontconfig finds the face for a TFont, FreeType measures and
// rasterises it. Metrics follow the classic text metrics derived from the face's
// windows ascent and descent, so that a metric-compatible substitute measures like
// the font it stands for. The engine and its caches are the platform's, shared by
// every canvas, and bounded in size.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphics.h"

namespace sumtrace {

// One rasterised character: an 8-bit coverage image placed relative to the pen
// position on the baseline.
struct TGlyph {
  int Advance = 0;   // pixels the pen moves on
  int Left = 0;      // from the pen position to the image's left edge
  int Top = 0;       // from the baseline up to the image's top row
  int Width = 0;
  int Rows = 0;
  std::vector<uint8_t> Coverage;
};

// The face file and style a font name resolves to.
struct TFaceMatch {
  std::string File;
  int Index = 0;
  std::string Family;     // the family actually found
  bool SynthBold = false;
  bool SynthItalic = false;
};

// One face at one pixel size with its metrics and a cache of its glyphs.
class TFontInstance {
public:
  TFontInstance(const TFaceMatch& Match, int Height);   // raises Exception when the face cannot be read
  ~TFontInstance();
  TFontInstance(const TFontInstance&) = delete;
  TFontInstance& operator=(const TFontInstance&) = delete;

  const TTextMetric& Metrics() const { return FMetrics; }
  const std::string& Family() const { return FMatch.Family; }
  bool SynthBold() const { return FMatch.SynthBold; }
  bool SynthItalic() const { return FMatch.SynthItalic; }
  // Lines for underline and strike-out: offset of the top row below the baseline
  // (negative: above) and thickness, in pixels.
  int UnderlineOffset() const { return FUnderlineOffset; }
  int UnderlineThickness() const { return FUnderlineThickness; }
  int StrikeOutOffset() const { return FStrikeOutOffset; }
  int StrikeOutThickness() const { return FStrikeOutThickness; }
  // The glyph of a Unicode code point (rendered on first use).
  const TGlyph& Glyph(uint32_t CodePoint);
  int Advance(uint32_t CodePoint) { return Glyph(CodePoint).Advance; }

private:
  struct TFace;
  std::unique_ptr<TFace> FFace;
  TFaceMatch FMatch;
  TTextMetric FMetrics;
  int FUnderlineOffset = 1, FUnderlineThickness = 1, FStrikeOutOffset = 0, FStrikeOutThickness = 1;
  int FEmboldenPixels = 0;
  std::unordered_map<uint32_t, TGlyph> FGlyphs;
};

class TFontEngine {
public:
  static TFontEngine& Instance();

  // The sized face for a font (shared; stays valid while held). Null only when the
  // system has no usable font at all.
  std::shared_ptr<TFontInstance> Get(const TFont& Font);
  // Which face a family name with a style resolves to.
  TFaceMatch Resolve(const std::string& Name, bool Bold, bool Italic, TFontPitch Pitch);
  // The family a classic face name is looked up as (the classic UI faces map to
  // their metric-compatible substitutes).
  static std::string SubstituteFamily(const std::string& Name);
  // Whether a family counts as installed: fontconfig resolves it to that family or
  // to a metric-compatible substitute of it (not merely to the fallback face).
  bool FamilyInstalled(const std::string& Name);

private:
  TFontEngine();
  ~TFontEngine();
  struct TEntry {
    std::string Key;
    std::shared_ptr<TFontInstance> Instance;
    uint64_t LastUse = 0;
  };
  std::mutex FLock;
  std::vector<TEntry> FInstances;
  std::unordered_map<std::string, TFaceMatch> FMatches;
  uint64_t FClock = 0;
};

// Unicode code points of 8-bit text in the code page of a font character set.
std::vector<uint32_t> TextToCodePoints(const std::string& Text, int CharSet);

} // namespace sumtrace
