#pragma once
// A drawing surface with the classic pixel rules:
//  - MoveTo/LineTo and Polyline draw Bresenham lines without their end pixel; a pen
//    wider than 1 draws a round-capped line centred on the path; cosmetic pen styles
//    repeat dash 18 on 6 off, dot 3/3, dash-dot 9,6,3,6, dash-dot-dot 9,3,3,3,3,3;
//    wider styled pens draw solid; psClear draws nothing. The pattern goes on across
//    the corners of a polyline and across LineTo calls until the next MoveTo. The
//    gaps of a styled pen are painted in the brush colour when the brush is solid
//    (an opaque background) and left alone when it is clear.
//  - Rectangle(l,t,r,b) and Ellipse cover columns l..r-1 and rows t..b-1: outline in
//    the pen inside that box, interior in the brush. FillRect fills l..r-1 x t..b-1
//    with the brush and draws no outline.
//  - Polygon fills in alternate mode and outlines in the pen.
//  - Pen modes combine the pen colour with the pixel (pmXor twice restores it).
//  - Coordinates are logical: device = logical - WindowOrg. The clip rectangle is in
//    logical coordinates and is always kept inside the surface.
// Every canvas draws into a TBitmap.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Persistent.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"

namespace sumtrace {

class TBitmap;

// Text alignment flags (combine one horizontal, one vertical and optionally the
// update-current-position flag).
constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// DrawText flags.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

// Raster operations for CopyRect/BitBlt (the classic codes).
using TCopyMode = uint32_t;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

// The classic text metrics of a font, in pixels.
struct TTextMetric {
  int Height = 0;            // Ascent + Descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;   // Height - the em height
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  int Overhang = 0;          // extra width of synthesised bold or italic
};

class TCanvas : public TPersistent {
  SUMTRACE_CLASS(TCanvas)
  // A canvas drawing into Target (which it does not own); a canvas with no target
  // draws nothing and measures text with its font.
  explicit TCanvas(TBitmap* Target = nullptr);
  ~TCanvas() override;

  TBitmap* Target() const { return FTarget; }
  void SetTarget(TBitmap* Target);

  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TFont* Font() { return &FFont; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  // A solid pen one pixel wide in PenColor and a solid brush in BrushColor: the
  // outline and the fill of the shapes drawn next.
  void SetSolidColors(TColor PenColor, TColor BrushColor);
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Polyline(const TPoint* Points, int Count);
  void Polyline(const std::vector<TPoint>& Points) { Polyline(Points.data(), static_cast<int>(Points.size())); }
  void Polygon(const TPoint* Points, int Count);
  void Polygon(const std::vector<TPoint>& Points) { Polygon(Points.data(), static_cast<int>(Points.size())); }
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int RX, int RY);
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);            // a one-pixel border in the brush colour
  void DrawFocusRect(const TRect& R);        // a dotted xor border; drawing it twice removes it

  TColor Pixels(int X, int Y) const;         // clNone outside the surface
  void SetPixels(int X, int Y, TColor Color);

  // Text in the platform code page, drawn with the font; the background of each
  // character cell is filled with the brush colour unless the brush is clear.
  void TextOut(int X, int Y, const std::string& Text);
  // Like TextOut but clipped to R; an opaque brush fills all of R first.
  void TextRect(const TRect& R, int X, int Y, const std::string& Text);
  int TextWidth(const std::string& Text);
  int TextHeight(const std::string& Text);
  TSize TextExtent(const std::string& Text);
  TTextMetric TextMetrics();
  unsigned TextAlign() const { return FTextAlign; }
  void SetTextAlign(unsigned Flags) { FTextAlign = Flags; }
  // Spreads BreakExtra pixels over the BreakCount spaces of the next text drawn or
  // measured (for justified lines); (0, 0) turns it off.
  void SetTextJustification(int BreakExtra, int BreakCount);
  // Lays out text in R by DT_ flags (alignment, word breaks, '&' marking the
  // underlined access character unless DT_NOPREFIX); returns the text height. With
  // DT_CALCRECT nothing is drawn and R is set to the rectangle the text needs.
  int DrawText(const std::string& Text, TRect& R, unsigned Flags);

  // Copies pixels: Draw at the bitmap's own size (honouring its Transparent colour),
  // StretchDraw scaled into R, CopyRect with CopyMode, BitBlt with a raster operation.
  void Draw(int X, int Y, const TBitmap* Source);
  void StretchDraw(const TRect& R, const TBitmap* Source);
  void CopyRect(const TRect& Dest, const TCanvas* Source, const TRect& SourceRect);
  void BitBlt(int X, int Y, int Width, int Height, const TCanvas* Source, int SX, int SY, TCopyMode Rop);
  // Copies Source at (X, Y) leaving out the pixels of TransparentColor.
  void DrawTransparent(int X, int Y, const TBitmap* Source, TColor TransparentColor);
  // Copies Source where Mask is black and keeps the destination where it is white.
  void MaskedCopy(int X, int Y, const TBitmap* Source, const TBitmap* Mask);
  // Blends a block of Width x Height words 0xAARRGGBB (straight alpha in the top byte,
  // rows from the top) over the canvas, stretched into R as StretchDraw does: alpha
  // 255 copies the colour, 0 leaves the destination, values between mix the two.
  void AlphaBlend(const TRect& R, const uint32_t* Pixels, int Width, int Height);

  // Clipping, in logical coordinates.
  TRect ClipRect() const;
  void SetClipRect(const TRect& R);
  void IntersectClipRect(const TRect& R);
  void ClearClipRect();                      // the whole surface again

  // The logical point that lands on device pixel (0, 0).
  TPoint WindowOrg() const { return FWindowOrg; }
  void SetWindowOrg(int X, int Y);

  // Pen, brush, font, pen position, text alignment, clip and origin, saved and
  // restored as a whole.
  struct TState;
  std::unique_ptr<TState> SaveState() const;
  void RestoreState(const TState& State);

  TNotifyEvent OnChange;   // fired after drawing operations

private:
  struct TImpl;
  friend struct TImpl;
  // Rectangle, Ellipse and RoundRect: a box with elliptic corners of CornerW x
  // CornerH (-1: the box's own size, an ellipse).
  void DrawShape(const TRect& LogicalBox, int CornerW, int CornerH);
  TBitmap* FTarget = nullptr;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCopyMode FCopyMode = cmSrcCopy;
  TPoint FPenPos;
  unsigned FTextAlign = TA_LEFT | TA_TOP;
  int FBreakExtra = 0;
  int FBreakCount = 0;
  TRect FClip;            // device coordinates
  bool FClipSet = false;
  TPoint FWindowOrg;
  int64_t FDashPos = 0;   // where a styled pen's pattern goes on at the next LineTo
};

// Everything SaveState keeps.
struct TCanvas::TState {
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TCopyMode CopyMode = cmSrcCopy;
  TPoint PenPos;
  unsigned TextAlign = TA_LEFT | TA_TOP;
  int BreakExtra = 0;
  int BreakCount = 0;
  TRect Clip;
  bool ClipSet = false;
  TPoint WindowOrg;
};

// Saves a canvas's state and restores it when the scope ends.
class TCanvasStateSaver {
public:
  explicit TCanvasStateSaver(TCanvas* Canvas);
  ~TCanvasStateSaver();
  TCanvasStateSaver(const TCanvasStateSaver&) = delete;
  TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
  TCanvas* FCanvas;
  std::unique_ptr<TCanvas::TState> FState;
};

} // namespace sumtrace
