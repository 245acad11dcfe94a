// Text on the canvas: measuring, TextOut with the text-alignment flags, TextRect and
// DrawText's layout of lines and words.

#include <algorithm>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasImpl.h"
#include "platform/gfx/FontEngine.h"

namespace sumtrace {

// Returns the process-wide engine's instance for the font, or null when no face file resolves or
// the face cannot be opened; every caller here treats null as nothing to draw.
std::shared_ptr<TFontInstance> TCanvas::TImpl::FontInstance(const TCanvas& C) {
  return TFontEngine::Instance().Get(C.FFont);
}

TTextLine TCanvas::TImpl::Layout(const TCanvas& C, TFontInstance* F, const std::string& Text, int TabWidth,
                                 const std::vector<bool>* Marks) {
  TTextLine L;
  L.CodePoints = TextToCodePoints(Text, C.FFont.CharSet());
  const size_t N = L.CodePoints.size();
  L.Advances.resize(N, 0);
  L.Marked.assign(N, false);
  // Marks index bytes of Text, so they are copied only when each byte became exactly one code
  // point; with a multi-byte code page nothing is marked.
  if (Marks && Marks->size() == Text.size() && N == Text.size()) L.Marked = *Marks;
  // Without a face the line keeps its code points but has zero advances and width 0.
  if (!F) return L;
  // Justification spreads BreakExtra over the spaces: each gets the same share, the
  // first ones one pixel of the remainder.
  const int Breaks = C.FBreakCount, Extra = C.FBreakExtra;
  // C++ division truncates toward zero: Extra 7 over 3 breaks gives Share 2 and Rest 1, so the
  // first space gets 3 extra and the rest 2; Extra -7 gives Share -2 and Rest -1, so the first
  // space shrinks by 3.
  const int Share = Breaks > 0 ? Extra / Breaks : 0, Rest = Breaks > 0 ? Extra % Breaks : 0;
  int SpaceNo = 0, X = 0;
  for (size_t I = 0; I < N; ++I) {
    const uint32_t Cp = L.CodePoints[I];
    int A;
    // A tab runs to the next multiple of TabWidth measured from the running X: at X 13 with
    // TabWidth 8 its advance is 3.
    if (Cp == '\t' && TabWidth > 0)
      A = TabWidth - (X % TabWidth);
    else
      A = F->Advance(Cp);
    if (Cp == ' ' && Breaks > 0) {
      A += Share;
      // The first |Rest| spaces get one more pixel in Rest's direction, which spreads the
      // remainder exactly.
      if (SpaceNo < std::abs(Rest)) A += Rest > 0 ? 1 : -1;
      ++SpaceNo;
    }
    L.Advances[I] = A;
    X += A;
  }
  // The overhang is added once, only for non-empty text, so the cell covers the emboldened or
  // sheared last glyph while empty text stays at width 0.
  L.Width = X + (N > 0 ? F->Metrics().Overhang : 0);
  return L;
}

// Blends glyph coverage straight into the surface rows in device coordinates; each glyph reference
// is used before the next Glyph call, because a cache miss may clear the glyph cache.
void TCanvas::TImpl::DrawLine(TCanvas& C, TFontInstance& F, const TTextLine& Line, int X, int Top, bool Opaque,
                              const TRect* Clip) {
  raster::TSurface S = Surface(C);
  // An empty combined clip returns before anything is drawn, background fill included.
  if (Clip) S.Clip = S.Clip.Intersect(*Clip);
  if (S.Empty()) return;
  const TTextMetric& M = F.Metrics();
  // Glyph bitmaps are placed relative to the baseline, which is the cell top plus the font's
  // ascent.
  const int DX = DevX(C, X), DTop = DevY(C, Top), Baseline = DTop + M.Ascent;
  // The background covers Line.Width by the font height, overhang included, and always copies the
  // brush whatever the pen mode.
  if (Opaque) raster::FillRect(S, sumtrace::Bounds(DX, DTop, Line.Width, M.Height), BrushFill(C, false));

  // The channel shifts below treat the pixel as red in bits 16 to 23, green in 8 to 15 and blue in
  // 0 to 7.
  const uint32_t Ink = TBitmap::ColorToPixel(ColorToRGB(C.FFont.Color()));
  const uint32_t InkR = (Ink >> 16) & 0xFF, InkG = (Ink >> 8) & 0xFF, InkB = Ink & 0xFF;
  int PenX = DX;
  for (size_t I = 0; I < Line.CodePoints.size(); ++I) {
    const int Advance = Line.Advances[I];
    // Once the pen passes the right clip edge no later glyph can show, so the loop stops there.
    if (PenX > S.Clip.Right) break;
    const uint32_t Cp = Line.CodePoints[I];
    const TGlyph& G = F.Glyph(Cp);
    const int GX = PenX + G.Left, GY = Baseline - G.Top;
    // Skips glyphs with no coverage, tabs whose advance was widened to a tab stop (so their glyph
    // is not drawn) and glyphs lying wholly outside the clip horizontally; the vertical clip is
    // applied through Y0 and Y1.
    if (!G.Coverage.empty() && !(Cp == '\t' && Advance != G.Advance) && GX < S.Clip.Right && GX + G.Width > S.Clip.Left) {
      const int Y0 = std::max(GY, S.Clip.Top), Y1 = std::min(GY + G.Rows, S.Clip.Bottom);
      const int X0 = std::max(GX, S.Clip.Left), X1 = std::min(GX + G.Width, S.Clip.Right);
      for (int Y = Y0; Y < Y1; ++Y) {
        // Coverage rows are G.Width bytes apart; this row is Y - GY of the glyph.
        const uint8_t* Cov = G.Coverage.data() + static_cast<size_t>(Y - GY) * static_cast<size_t>(G.Width);
        uint32_t* Row = &S.At(0, Y);
        for (int XX = X0; XX < X1; ++XX) {
          const uint32_t A = Cov[XX - GX];
          if (A == 0) continue;
          // Full coverage writes the ink; partial coverage blends each channel with rounding, so
          // coverage 128 of ink 255 over 0 gives (32640 + 127) / 255 = 128.
          if (A == 255) {
            Row[XX] = Ink;
            continue;
          }
          const uint32_t D = Row[XX], NA = 255 - A;
          const uint32_t R = (InkR * A + ((D >> 16) & 0xFF) * NA + 127) / 255;
          const uint32_t Gr = (InkG * A + ((D >> 8) & 0xFF) * NA + 127) / 255;
          const uint32_t B = (InkB * A + (D & 0xFF) * NA + 127) / 255;
          Row[XX] = (R << 16) | (Gr << 8) | B;
        }
      }
    }
    // A marked character gets its own underline as wide as its advance, at the font's underline
    // offset.
    if (Line.Marked[I])
      raster::FillRect(S, sumtrace::Bounds(PenX, Baseline + F.UnderlineOffset(), Advance, F.UnderlineThickness()),
                       {Ink, pmCopy, bsSolid});
    PenX += Advance;
  }
  const TFontStyles Style = C.FFont.Style();
  // Underline and strike-out run over the whole line width, overhang included, and are drawn after
  // the glyphs so that they lie on top.
  if (Style.Contains(fsUnderline))
    raster::FillRect(S, sumtrace::Bounds(DX, Baseline + F.UnderlineOffset(), Line.Width, F.UnderlineThickness()),
                     {Ink, pmCopy, bsSolid});
  if (Style.Contains(fsStrikeOut))
    raster::FillRect(S, sumtrace::Bounds(DX, Baseline + F.StrikeOutOffset(), Line.Width, F.StrikeOutThickness()),
                     {Ink, pmCopy, bsSolid});
}

// ---------------------------------------------------------------------------

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  // With no face nothing is drawn and OnChange is not raised.
  auto F = TImpl::FontInstance(*this);
  if (!F) return;
  const TTextLine Line = TImpl::Layout(*this, F.get(), Text);
  const TTextMetric& M = F->Metrics();
  const bool UpdateCP = (FTextAlign & TA_UPDATECP) != 0;
  // With TA_UPDATECP the current pen position replaces the X and Y arguments.
  if (UpdateCP) X = FPenPos.X, Y = FPenPos.Y;
  int Left = X;
  // Masking with TA_CENTER gives the horizontal choice; any result other than TA_CENTER or
  // TA_RIGHT means left-aligned.
  const unsigned Horz = FTextAlign & TA_CENTER;
  if (Horz == TA_CENTER)
    Left = X - Line.Width / 2;
  else if (Horz == TA_RIGHT)
    Left = X - Line.Width;
  int Top = Y;
  const unsigned Vert = FTextAlign & TA_BASELINE;
  // For example, baseline alignment at Y 100 with ascent 13 puts the cell top at 87.
  if (Vert == TA_BASELINE)
    Top = Y - M.Ascent;
  else if (Vert == TA_BOTTOM)
    Top = Y - M.Height;
  TImpl::DrawLine(*this, *F, Line, Left, Top, TImpl::BrushVisible(*this), nullptr);
  // The pen moves past the text: left by its width for right alignment, right for left alignment,
  // and not at all when centred.
  if (UpdateCP) {
    if (Horz == TA_RIGHT)
      FPenPos.X = X - Line.Width;
    else if (Horz != TA_CENTER)
      FPenPos.X = X + Line.Width;
  }
  TImpl::Changed(*this);
}

// Fills R with the brush before any text, even without a face; the text is then clipped to R
// without its own background, and TA_UPDATECP is ignored.
void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
  auto F = TImpl::FontInstance(*this);
  const TRect DevR = TImpl::Dev(*this, R);
  raster::TSurface S = TImpl::Surface(*this);
  if (TImpl::BrushVisible(*this) && !S.Empty()) raster::FillRect(S, DevR, TImpl::BrushFill(*this, false));
  if (F) {
    const TTextLine Line = TImpl::Layout(*this, F.get(), Text);
    const TTextMetric& M = F->Metrics();
    int Left = X, Top = Y;
    const unsigned Horz = FTextAlign & TA_CENTER, Vert = FTextAlign & TA_BASELINE;
    if (Horz == TA_CENTER)
      Left = X - Line.Width / 2;
    else if (Horz == TA_RIGHT)
      Left = X - Line.Width;
    if (Vert == TA_BASELINE)
      Top = Y - M.Ascent;
    else if (Vert == TA_BOTTOM)
      Top = Y - M.Height;
    TImpl::DrawLine(*this, *F, Line, Left, Top, false, &DevR);
  }
  TImpl::Changed(*this);
}

int TCanvas::TextWidth(const std::string& Text) {
  return TextExtent(Text).cx;
}

int TCanvas::TextHeight(const std::string& Text) {
  return TextExtent(Text).cy;
}

TSize TCanvas::TextExtent(const std::string& Text) {
  auto F = TImpl::FontInstance(*this);
  // With no face the width is 0 and the height falls back to the magnitude of the font's height.
  if (!F) return {0, std::abs(FFont.Height())};
  return {TImpl::Layout(*this, F.get(), Text).Width, F->Metrics().Height};
}

TTextMetric TCanvas::TextMetrics() {
  auto F = TImpl::FontInstance(*this);
  if (!F) return {};
  return F->Metrics();
}

void TCanvas::SetTextJustification(int BreakExtra, int BreakCount) {
  // A non-positive count turns justification off and zeroes the extra, so Layout's Breaks > 0 test
  // never divides by zero.
  if (BreakCount <= 0) BreakExtra = 0, BreakCount = 0;
  FBreakExtra = BreakExtra;
  FBreakCount = BreakCount;
}

namespace {

// Marks runs parallel to Text, with one flag per byte.
struct TPlainLine {
  std::string Text;
  std::vector<bool> Marks;
};

// Removes the '&' prefixes: "&x" marks x, "&&" is a plain '&'.
TPlainLine StripPrefixes(const std::string& Text) {
  TPlainLine L;
  for (size_t I = 0; I < Text.size(); ++I) {
    bool Mark = false;
    // "&File" gives "File" with F marked, "a&&b" gives "a&b" unmarked, and a lone trailing '&' is
    // dropped.
    if (Text[I] == '&' && I + 1 < Text.size()) {
      ++I;
      Mark = Text[I] != '&';
    } else if (Text[I] == '&') {
      continue;
    }
    L.Text += Text[I];
    L.Marks.push_back(Mark);
  }
  return L;
}

// Requires From <= To <= the text's size; the marks are sliced alongside the bytes.
TPlainLine Slice(const TPlainLine& L, size_t From, size_t To) {
  return {L.Text.substr(From, To - From),
          std::vector<bool>(L.Marks.begin() + static_cast<ptrdiff_t>(From), L.Marks.begin() + static_cast<ptrdiff_t>(To))};
}

} // namespace

// Returns the height drawn, or the height computed under DT_CALCRECT, and 0 when there is no face.
int TCanvas::DrawText(const std::string& Text, TRect& R, unsigned Flags) {
  auto F = TImpl::FontInstance(*this);
  if (!F) return 0;
  const TTextMetric& M = F->Metrics();
  // Tab stops fall every eight average character widths, and at least every 8 pixels.
  const int TabWidth = (Flags & DT_EXPANDTABS) ? 8 * std::max(1, M.AveCharWidth) : 0;
  // DT_NOPREFIX keeps every '&' literal and marks nothing.
  const TPlainLine All = (Flags & DT_NOPREFIX) ? TPlainLine{Text, std::vector<bool>(Text.size(), false)} : StripPrefixes(Text);
  auto Measure = [&](const TPlainLine& L) { return TImpl::Layout(*this, F.get(), L.Text, TabWidth, &L.Marks).Width; };

  // Paragraphs at line breaks (a single line drops them), then words wrapped to
  // the rectangle's width.
  std::vector<TPlainLine> Paragraphs;
  // A single line drops CR and LF characters instead of splitting at them.
  if (Flags & DT_SINGLELINE) {
    TPlainLine L;
    for (size_t I = 0; I < All.Text.size(); ++I)
      if (All.Text[I] != '\r' && All.Text[I] != '\n') L.Text += All.Text[I], L.Marks.push_back(All.Marks[I]);
    Paragraphs.push_back(std::move(L));
  } else {
    size_t Start = 0;
    for (size_t I = 0; I <= All.Text.size(); ++I) {
      if (I == All.Text.size() || All.Text[I] == '\n' || All.Text[I] == '\r') {
        Paragraphs.push_back(Slice(All, Start, I));
        // CR LF counts as one break, while a lone CR or LF each end a paragraph: "a\r\nb" gives
        // "a" and "b", and "a\n" gives "a" and "".
        if (I + 1 < All.Text.size() && All.Text[I] == '\r' && All.Text[I + 1] == '\n') ++I;
        Start = I + 1;
      }
    }
  }
  std::vector<TPlainLine> Lines;
  const bool Wrap = (Flags & DT_WORDBREAK) && !(Flags & DT_SINGLELINE);
  for (const TPlainLine& P : Paragraphs) {
    if (!Wrap) {
      Lines.push_back(P);
      continue;
    }
    size_t LineStart = 0, I = 0;
    const size_t N = P.Text.size();
    // The second condition lets an empty paragraph through once, so it becomes an empty line.
    while (LineStart < N || (LineStart == 0 && N == 0)) {
      if (N == 0) {
        Lines.push_back(P);
        break;
      }
      // Take words while they fit; a word wider than the rectangle stands alone.
      size_t End = LineStart, Best = LineStart;
      I = LineStart;
      // Each step takes the leading spaces and one word; Best keeps the end of the longest prefix
      // that fits.
      while (I < N) {
        while (I < N && P.Text[I] == ' ') ++I;
        while (I < N && P.Text[I] != ' ') ++I;
        // With 10-pixel characters and width 50, "aa bbbbbbbb" measures 110, so the line ends
        // after "aa"; the long word is then taken alone by the check below.
        if (Best != LineStart && Measure(Slice(P, LineStart, I)) > R.Width()) break;
        Best = I;
        if (Measure(Slice(P, LineStart, I)) > R.Width()) break;
      }
      End = Best;
      size_t TrimEnd = End;
      while (TrimEnd > LineStart && P.Text[TrimEnd - 1] == ' ') --TrimEnd;
      Lines.push_back(Slice(P, LineStart, TrimEnd));
      // Trailing spaces are trimmed from the drawn line, and leading spaces after the break are
      // skipped.
      LineStart = End;
      while (LineStart < N && P.Text[LineStart] == ' ') ++LineStart;
    }
  }

  const int LineHeight = M.Height;
  // Lines are spaced by the font height alone, without external leading.
  const int Total = LineHeight * static_cast<int>(Lines.size());
  int MaxWidth = 0;
  std::vector<TTextLine> Laid;
  for (const TPlainLine& L : Lines) {
    Laid.push_back(TImpl::Layout(*this, F.get(), L.Text, TabWidth, &L.Marks));
    MaxWidth = std::max(MaxWidth, Laid.back().Width);
  }
  // DT_CALCRECT only resizes R to the widest line and the total height; nothing is drawn and
  // OnChange is not raised.
  if (Flags & DT_CALCRECT) {
    R.Right = R.Left + MaxWidth;
    R.Bottom = R.Top + Total;
    return Total;
  }
  int Y = R.Top;
  // Vertical centring and bottom alignment apply only to a single line; several lines start at the
  // top.
  if (Flags & DT_SINGLELINE) {
    if (Flags & DT_VCENTER)
      Y = R.Top + (R.Height() - LineHeight) / 2;
    else if (Flags & DT_BOTTOM)
      Y = R.Bottom - LineHeight;
  }
  const TRect DevR = TImpl::Dev(*this, R);
  const bool Opaque = TImpl::BrushVisible(*this);
  for (const TTextLine& L : Laid) {
    int X = R.Left;
    // With R 100 wide and a 40-pixel line, centring gives X = R.Left + 30.
    if (Flags & DT_CENTER)
      X = R.Left + (R.Width() - L.Width) / 2;
    else if (Flags & DT_RIGHT)
      X = R.Right - L.Width;
    TImpl::DrawLine(*this, *F, L, X, Y, Opaque, (Flags & DT_NOCLIP) ? nullptr : &DevR);
    Y += LineHeight;
  }
  TImpl::Changed(*this);
  // A vertically centred single line counts its offset: R 30 high with line height 16 starts at
  // Top + 7 and returns 23.
  return Y - R.Top;
}

} // namespace sumtrace
