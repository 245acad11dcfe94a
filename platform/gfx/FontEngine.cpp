/*
 * Turns a font description into a sized FreeType face and renders its glyphs. TFontEngine::Get
 * builds a key from the lower-cased name, the bold and italic flags, the pitch and the height, and
 * returns a cached instance when one matches. Otherwise it resolves a face file through
 * fontconfig, with family substitutions and metric-compatible aliases, and caches that match under
 * the key without the height. A TFontInstance opens the face, derives classic cell metrics in
 * pixels from the OS/2 and hhea tables, and sets the character size; Glyph then loads, optionally
 * emboldens and shears, and renders each code point into a cached 8-bit coverage map.
 * TextToCodePoints turns byte strings in a character set into the code points those lookups take.
 */
#include "platform/gfx/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

namespace {

// The instance cache evicts its least recently used entry, while the glyph cache is cleared whole
// when full.
constexpr size_t MaxInstances = 48;       // sized faces kept
constexpr size_t MaxGlyphsPerInstance = 2048;
constexpr int MaxPixelHeight = 2000;      // larger requests are capped
// The shear moves x by 0.2 per pixel of height; it is also used for the italic overhang.
constexpr double ItalicShear = 0.2;       // slant of a synthesised italic

// FreeType's library object, shared by the faces that use it so that it outlives
// the last of them.
std::shared_ptr<FT_LibraryRec_> FreeTypeLibrary() {
  // Built on first use; if FT_Init_FreeType fails the throw leaves the static uninitialised, so
  // the next call tries again.
  static std::shared_ptr<FT_LibraryRec_> Library = [] {
    FT_Library L = nullptr;
    if (FT_Init_FreeType(&L) != 0) throw Exception("The font rasteriser could not be started");
    return std::shared_ptr<FT_LibraryRec_>(L, [](FT_Library P) { FT_Done_FreeType(P); });
  }();
  return Library;
}

// Rounds halves upward, negatives included: -2.5 gives -2.
int RoundHalfUp(double V) { return static_cast<int>(std::floor(V + 0.5)); }

// The classic average character width in font units: the lower-case letters and the
// space weighted by their frequency in English text. Newer fonts fill xAvgCharWidth
// with the plain average of all glyphs instead, which would make a substitute differ
// from the face it stands for. Returns 0 when a letter is missing.
double WeightedAverageWidth(FT_Face F) {
  static const int Weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                  56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2, 166};
  double Sum = 0;
  for (int I = 0; I < 27; ++I) {
    // Entries 0 to 25 look up 'a' to 'z' and entry 26 the space, all in unscaled font units.
    const FT_UInt Index = FT_Get_Char_Index(F, I < 26 ? 'a' + I : ' ');
    FT_Fixed Advance = 0;
    // Any missing glyph or failed query returns 0, so the caller falls back to another average.
    if (Index == 0 || FT_Get_Advance(F, Index, FT_LOAD_NO_SCALE, &Advance) != 0) return 0;
    Sum += static_cast<double>(Advance) * Weights[I];
  }
  return Sum / 1000;
}

} // namespace

// Library is declared before Face, so FT_Done_Face runs in the destructor body before this face
// lets go of its hold on the library.
struct TFontInstance::TFace {
  std::shared_ptr<FT_LibraryRec_> Library;
  FT_Face Face = nullptr;
  ~TFace() {
    if (Face) FT_Done_Face(Face);
  }
};

// Throws Exception when the face file cannot be opened; TFontEngine::Get catches it and returns
// null.
TFontInstance::TFontInstance(const TFaceMatch& Match, int Height) : FFace(std::make_unique<TFace>()), FMatch(Match) {
  FFace->Library = FreeTypeLibrary();
  if (FT_New_Face(FFace->Library.get(), Match.File.c_str(), Match.Index, &FFace->Face) != 0)
    throw Exception("The font file " + Match.File + " could not be read");
  FT_Face F = FFace->Face;
  // Selecting the Unicode charmap lets FT_Get_Char_Index take code points; a failure here is
  // ignored.
  FT_Select_Charmap(F, FT_ENCODING_UNICODE);
  // A zero units_per_EM falls back to 2048.
  const double Upem = F->units_per_EM > 0 ? F->units_per_EM : 2048;

  // The classic cell: the windows ascent and descent of the OS/2 table (the hhea
  // values for fonts without one).
  const TT_OS2* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(F, FT_SFNT_OS2));
  const TT_HoriHeader* Hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(F, FT_SFNT_HHEA));
  double WinAscent = F->ascender, WinDescent = -F->descender;
  if (Os2 && Os2->version != 0xFFFF && Os2->usWinAscent + Os2->usWinDescent > 0) {
    WinAscent = Os2->usWinAscent;
    WinDescent = Os2->usWinDescent;
  }
  // A cell that is still empty takes the whole em as ascent.
  if (WinAscent + WinDescent <= 0) WinAscent = Upem, WinDescent = 0;

  // Negative heights ask for the em height, positive ones for the cell height.
  Height = std::clamp(Height, -MaxPixelHeight, MaxPixelHeight);
  // A height of 0 asks for a 16-pixel em.
  if (Height == 0) Height = -16;
  double Em, Scale;
  TTextMetric& M = FMetrics;
  // Example with em 2048, win ascent 1854 and descent 434: height -16 gives scale 0.0078125,
  // ascent 14, descent 3, cell 17 and internal leading 1.
  if (Height < 0) {
    Em = -Height;
    Scale = Em / Upem;
    M.Ascent = RoundHalfUp(WinAscent * Scale);
    M.Descent = RoundHalfUp(WinDescent * Scale);
  } else {
    Scale = Height / (WinAscent + WinDescent);
    Em = Upem * Scale;
    M.Ascent = RoundHalfUp(WinAscent * Scale);
    // The descent takes the remainder so that the cell is exactly the requested height: 20 gives
    // ascent 16 and descent 4.
    M.Descent = Height - M.Ascent;
  }
  M.Height = M.Ascent + M.Descent;
  M.InternalLeading = std::max(0, M.Height - RoundHalfUp(Em));
  if (Hhea) {
    // The line gap that is not already inside the windows cell.
    const double Gap = Hhea->Line_Gap - ((WinAscent + WinDescent) - (Hhea->Ascender - Hhea->Descender));
    // Clamped to 0 when the windows cell already covers the hhea line gap.
    M.ExternalLeading = std::max(0, RoundHalfUp(Gap * Scale));
    M.MaxCharWidth = RoundHalfUp(Hhea->advance_Width_Max * Scale);
  }
  // The size is given in 26.6 fixed point at 72 dpi, so one point equals one pixel.
  FT_Set_Char_Size(F, 0, static_cast<FT_F26Dot6>(std::lround(Em * 64)), 72, 72);
  // A synthesised bold widens each glyph by a 24th of the em, at least 1 pixel: em 16 gives 1, em
  // 48 gives 2.
  if (FMatch.SynthBold) FEmboldenPixels = std::max(1, RoundHalfUp(Em / 24));
  // Tried in order: the weighted lower-case average, the OS/2 average width, then the advance of
  // 'x'.
  if (const double Weighted = WeightedAverageWidth(F); Weighted > 0)
    M.AveCharWidth = RoundHalfUp(Weighted * Scale);
  else if (Os2 && Os2->version != 0xFFFF && Os2->xAvgCharWidth > 0)
    M.AveCharWidth = RoundHalfUp(Os2->xAvgCharWidth * Scale);
  else
    M.AveCharWidth = Advance('x');
  if (M.MaxCharWidth == 0) M.MaxCharWidth = RoundHalfUp((F->bbox.xMax - F->bbox.xMin) * Scale);
  // Example: ascent 14 with a synthesised italic leans 2.8, rounded to 3, plus any bold widening.
  M.Overhang = FEmboldenPixels + (FMatch.SynthItalic ? RoundHalfUp(M.Ascent * ItalicShear) : 0);

  // FreeType gives the underline position as negative below the baseline; negating it makes the
  // offset grow downward, and half the thickness is taken off so the bar centres on that position.
  const double UPos = F->underline_position != 0 ? -F->underline_position : Upem * 0.1;
  const double UThick = F->underline_thickness > 0 ? F->underline_thickness : Upem * 0.05;
  FUnderlineOffset = std::max(1, RoundHalfUp(UPos * Scale - UThick * Scale / 2));
  FUnderlineThickness = std::max(1, RoundHalfUp(UThick * Scale));
  const double SPos = (Os2 && Os2->yStrikeoutPosition > 0) ? Os2->yStrikeoutPosition : Upem * 0.26;
  const double SThick = (Os2 && Os2->yStrikeoutSize > 0) ? Os2->yStrikeoutSize : UThick;
  FStrikeOutThickness = std::max(1, RoundHalfUp(SThick * Scale));
  // Negative, so the strike-out sits above the baseline; the fallback position is 26 percent of
  // the em.
  FStrikeOutOffset = -RoundHalfUp(SPos * Scale);
}

TFontInstance::~TFontInstance() = default;

// The returned reference lasts only until a later miss clears a full cache, so callers must not
// hold it across another Glyph call.
const TGlyph& TFontInstance::Glyph(uint32_t CodePoint) {
  auto It = FGlyphs.find(CodePoint);
  if (It != FGlyphs.end()) return It->second;
  if (FGlyphs.size() >= MaxGlyphsPerInstance) FGlyphs.clear();
  // The entry is inserted before loading, so a failed load leaves an empty glyph cached and it is
  // not tried again.
  TGlyph& G = FGlyphs[CodePoint];
  FT_Face F = FFace->Face;
  const FT_UInt Index = FT_Get_Char_Index(F, CodePoint);
  if (FT_Load_Glyph(F, Index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return G;
  FT_GlyphSlot Slot = F->glyph;
  // Rounds the 26.6 advance to the nearest pixel: 650 gives 682 >> 6 = 10.
  G.Advance = static_cast<int>((Slot->advance.x + 32) >> 6);
  if (Slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Emboldens horizontally only, before the shear.
    if (FEmboldenPixels > 0) FT_Outline_EmboldenXY(&Slot->outline, FEmboldenPixels * 64, 0);
    if (FMatch.SynthItalic) {
      // A 16.16 matrix giving x' = x + 0.2 y with y unchanged.
      FT_Matrix Shear{0x10000, static_cast<FT_Fixed>(ItalicShear * 0x10000), 0, 0x10000};
      FT_Outline_Transform(&Slot->outline, &Shear);
    }
  }
  if (FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0) return G;
  const FT_Bitmap& Bm = Slot->bitmap;
  // Only 8-bit grey bitmaps are copied; other pixel modes keep the advance but get no coverage.
  if (Bm.pixel_mode != FT_PIXEL_MODE_GRAY) return G;
  G.Left = Slot->bitmap_left;
  G.Top = Slot->bitmap_top;
  G.Width = static_cast<int>(Bm.width);
  G.Rows = static_cast<int>(Bm.rows);
  G.Coverage.resize(static_cast<size_t>(G.Width) * static_cast<size_t>(G.Rows));
  for (int Y = 0; Y < G.Rows; ++Y) {
    // The pitch can exceed the width, so rows are copied one at a time into a tightly packed
    // buffer.
    const unsigned char* Src = Bm.buffer + static_cast<ptrdiff_t>(Y) * Bm.pitch;
    std::copy_n(Src, G.Width, G.Coverage.data() + static_cast<size_t>(Y) * static_cast<size_t>(G.Width));
  }
  return G;
}

// ---------------------------------------------------------------------------

TFontEngine& TFontEngine::Instance() {
  static TFontEngine Engine;
  return Engine;
}

TFontEngine::TFontEngine() {
  FcInit();
}

TFontEngine::~TFontEngine() = default;

std::string TFontEngine::SubstituteFamily(const std::string& Name) {
  // The classic UI faces always map to Liberation Sans, which has their widths.
  static const char* const UiFaces[] = {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma"};
  for (const char* Face : UiFaces)
    if (SameText(Name, Face)) return "Liberation Sans";
  return Name;
}

namespace {

// Metric-compatible families for the classic faces, used when fontconfig's own
// aliases do not already give a face of that family.
std::string MetricAlias(const std::string& Name) {
  static const std::pair<const char*, const char*> Table[] = {
      {"Arial", "Liberation Sans"},          {"Helvetica", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
  };
  for (const auto& [From, To] : Table)
    if (SameText(Name, From)) return To;
  return {};
}

bool IsMetricSubstitute(const std::string& Family) {
  return SameText(Family, "Liberation Sans") || SameText(Family, "Liberation Serif") ||
         SameText(Family, "Liberation Mono");
}

TFaceMatch QueryFontconfig(const std::string& Family, bool Bold, bool Italic, TFontPitch Pitch) {
  TFaceMatch Match;
  FcPattern* P = FcPatternCreate();
  // The requested family is added first and DejaVu after it, so fontconfig prefers the request and
  // falls back to DejaVu.
  FcPatternAddString(P, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  // DejaVu is the fallback when the family is unknown.
  FcPatternAddString(P, FC_FAMILY, reinterpret_cast<const FcChar8*>(Pitch == fpFixed ? "DejaVu Sans Mono" : "DejaVu Sans"));
  FcPatternAddInteger(P, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(P, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(P, FC_SCALABLE, FcTrue);
  if (Pitch == fpFixed) FcPatternAddInteger(P, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, P, FcMatchPattern);
  FcDefaultSubstitute(P);
  FcResult Result = FcResultNoMatch;
  FcPattern* Found = FcFontMatch(nullptr, P, &Result);
  FcPatternDestroy(P);
  // With no match File stays empty, and Get then returns null.
  if (!Found) return Match;
  FcChar8* File = nullptr;
  FcChar8* FoundFamily = nullptr;
  int Index = 0, Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
  if (FcPatternGetString(Found, FC_FILE, 0, &File) == FcResultMatch) Match.File = reinterpret_cast<const char*>(File);
  if (FcPatternGetString(Found, FC_FAMILY, 0, &FoundFamily) == FcResultMatch)
    Match.Family = reinterpret_cast<const char*>(FoundFamily);
  // Values that are absent keep index 0, regular weight and roman slant.
  FcPatternGetInteger(Found, FC_INDEX, 0, &Index);
  FcPatternGetInteger(Found, FC_WEIGHT, 0, &Weight);
  FcPatternGetInteger(Found, FC_SLANT, 0, &Slant);
  FcPatternDestroy(Found);
  Match.Index = Index;
  // Styles the face does not have are synthesised.
  Match.SynthBold = Bold && Weight < FC_WEIGHT_DEMIBOLD;
  Match.SynthItalic = Italic && Slant == FC_SLANT_ROMAN;
  return Match;
}

} // namespace

TFaceMatch TFontEngine::Resolve(const std::string& Name, bool Bold, bool Italic, TFontPitch Pitch) {
  const std::string Family = SubstituteFamily(Name);
  TFaceMatch Match = QueryFontconfig(Family, Bold, Italic, Pitch);
  const std::string Alias = MetricAlias(Family);
  // For example, "Arial" matched to DejaVu Sans is queried again as Liberation Sans; a match that
  // is already a Liberation face is kept.
  if (!Alias.empty() && !SameText(Match.Family, Family) && !IsMetricSubstitute(Match.Family))
    Match = QueryFontconfig(Alias, Bold, Italic, Pitch);
  return Match;
}

// A family counts as installed when the match has the substituted family's name, or when the
// family has a metric alias and the match is one of the Liberation faces.
bool TFontEngine::FamilyInstalled(const std::string& Name) {
  const std::string Family = SubstituteFamily(Name);
  const TFaceMatch Match = Resolve(Name, false, false, fpDefault);
  if (Match.File.empty()) return false;
  if (SameText(Match.Family, Family)) return true;
  return !MetricAlias(Family).empty() && IsMetricSubstitute(Match.Family);
}

std::shared_ptr<TFontInstance> TFontEngine::Get(const TFont& Font) {
  const bool Bold = Font.Style().Contains(fsBold), Italic = Font.Style().Contains(fsItalic);
  // Bold "Arial" at height -13 gives "arial|b-", then the pitch character, and Key adds "|-13".
  const std::string FaceKey = LowerCase(Font.Name()) + '|' + (Bold ? 'b' : '-') + (Italic ? 'i' : '-') +
                              static_cast<char>('0' + Font.Pitch());
  const std::string Key = FaceKey + '|' + std::to_string(Font.Height());
  // A single mutex guards the clock, the instance list and the match map; matching and face
  // loading run under it too.
  std::lock_guard<std::mutex> Guard(FLock);
  ++FClock;
  for (TEntry& E : FInstances)
    if (E.Key == Key) {
      E.LastUse = FClock;
      return E.Instance;
    }
  auto MatchIt = FMatches.find(FaceKey);
  if (MatchIt == FMatches.end()) {
    // The match cache is cleared whole once it holds more than 256 entries.
    if (FMatches.size() > 256) FMatches.clear();
    MatchIt = FMatches.emplace(FaceKey, Resolve(Font.Name(), Bold, Italic, Font.Pitch())).first;
  }
  // A failed resolve stays cached, so a missing family is not queried again until the map clears.
  if (MatchIt->second.File.empty()) return nullptr;
  std::shared_ptr<TFontInstance> Instance;
  try {
    Instance = std::make_shared<TFontInstance>(MatchIt->second, Font.Height());
  } catch (const Exception&) {
    // A face that failed to open is not cached, so the next Get tries again.
    return nullptr;
  }
  // Evicts the least recently used entry; callers holding its shared_ptr keep the instance alive.
  if (FInstances.size() >= MaxInstances) {
    auto Oldest = std::min_element(FInstances.begin(), FInstances.end(),
                                   [](const TEntry& A, const TEntry& B) { return A.LastUse < B.LastUse; });
    FInstances.erase(Oldest);
  }
  FInstances.push_back({Key, Instance, FClock});
  return Instance;
}

std::vector<uint32_t> TextToCodePoints(const std::string& Text, int CharSet) {
  std::vector<uint32_t> Out;
  Out.reserve(Text.size());
  const int CodePage = CharSetToCodePage(CharSet);
  // A platform or unsupported code page maps each byte to one code point.
  if (CodePage == CP_PLATFORM || !CodePageSupported(CodePage)) {
    for (unsigned char C : Text) Out.push_back(PlatformCharToCodePoint(C));
    return Out;
  }
  const std::string U = ToUtf8(Text, CodePage);
  for (size_t I = 0; I < U.size();) {
    const unsigned char C = static_cast<unsigned char>(U[I]);
    uint32_t Cp = C;
    size_t Len = 1;
    // The lead byte gives the length and its payload bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9;
    // bytes from 0x80 to 0xBF pass through as their own value.
    if (C >= 0xF0) Cp = C & 0x07, Len = 4;
    else if (C >= 0xE0) Cp = C & 0x0F, Len = 3;
    else if (C >= 0xC0) Cp = C & 0x1F, Len = 2;
    // A sequence cut short at the end is dropped.
    if (I + Len > U.size()) break;
    for (size_t K = 1; K < Len; ++K) Cp = (Cp << 6) | (static_cast<unsigned char>(U[I + K]) & 0x3F);
    Out.push_back(Cp);
    I += Len;
  }
  return Out;
}

} // namespace sumtrace
