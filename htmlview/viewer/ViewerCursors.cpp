#include "htmlview/viewer/ViewerCursors.h"

#include <vector>

#include "htmlview/viewer/HTMLViewer.h"
#include "platform/ui/Screen.h"

namespace sumtrace {

namespace {

constexpr int Size = 32;

void Prepare(TBitmap& Image) {
  Image.SetSize(Size, Size);
  TCanvas* C = Image.Canvas();
  C->Brush()->SetColor(CursorTransparentColor);
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(Rect(0, 0, Size, Size));
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(1);
}

// A shape filled in Fill with a black outline.
void Shape(TCanvas* C, const std::vector<TPoint>& Points, TColor Fill) {
  C->Brush()->SetColor(Fill);
  C->Pen()->SetColor(clBlack);
  C->Polygon(Points);
}

// A pointing hand, the index finger up; the hot spot is its tip.
void DrawHand(TCanvas* C) {
  // The finger, the three folded fingers and the thumb, as one outline.
  Shape(C,
        {{9, 1},   {11, 1},  {12, 2},  {12, 10}, {14, 9},  {16, 10}, {17, 10}, {19, 11}, {20, 11},
         {22, 12}, {23, 14}, {23, 21}, {21, 25}, {20, 28}, {10, 28}, {9, 25},  {5, 20},  {3, 16},
         {3, 14},  {5, 13},  {8, 16},  {8, 2}},
        clWhite);
  // The creases between the fingers.
  C->MoveTo(12, 10);
  C->LineTo(12, 16);
  C->MoveTo(16, 10);
  C->LineTo(16, 16);
  C->MoveTo(20, 11);
  C->LineTo(20, 16);
}

// An I-beam three pixels wide with serifs, white-edged so it shows on dark text.
void DrawThickIBeam(TCanvas* C) {
  C->Brush()->SetColor(clWhite);
  C->FillRect(Rect(10, 3, 22, 8));
  C->FillRect(Rect(13, 3, 19, 29));
  C->FillRect(Rect(10, 24, 22, 29));
  C->Brush()->SetColor(clBlack);
  C->FillRect(Rect(11, 4, 15, 6));
  C->FillRect(Rect(17, 4, 21, 6));
  C->FillRect(Rect(14, 5, 18, 27));
  C->FillRect(Rect(11, 26, 15, 28));
  C->FillRect(Rect(17, 26, 21, 28));
}

// The round mark of panning with arrows up, down or both.
void DrawPanning(TCanvas* C, bool Up, bool Down) {
  C->Brush()->SetColor(clWhite);
  C->Pen()->SetColor(clBlack);
  C->Ellipse(12, 12, 21, 21);
  C->Brush()->SetColor(clBlack);
  C->Ellipse(15, 15, 18, 18);
  if (Up) Shape(C, {{16, 1}, {23, 9}, {9, 9}}, clBlack);
  if (Down) Shape(C, {{9, 23}, {23, 23}, {16, 31}}, clBlack);
}

} // namespace

bool DrawViewerCursor(int Index, TBitmap& Image, TPoint& HotSpot) {
  switch (Index) {
    case HandCursor:
      Prepare(Image);
      DrawHand(Image.Canvas());
      HotSpot = Point(9, 1);
      return true;
    case ThickIBeamCursor:
      Prepare(Image);
      DrawThickIBeam(Image.Canvas());
      HotSpot = Point(16, 16);
      return true;
    case UpDownCursor:
    case UpOnlyCursor:
    case DownOnlyCursor:
      Prepare(Image);
      DrawPanning(Image.Canvas(), Index != DownOnlyCursor, Index != UpOnlyCursor);
      HotSpot = Point(16, 16);
      return true;
    default:
      return false;
  }
}

void RegisterViewerCursors() {
  // The screen keeps them once they are there.
  if (Screen->CustomCursor(HandCursor)) return;
  for (int Index = HandCursor; Index <= DownOnlyCursor; ++Index) {
    TBitmap Image;
    TPoint HotSpot;
    if (DrawViewerCursor(Index, Image, HotSpot)) Screen->SetCursors(Index, Image, HotSpot, CursorTransparentColor);
  }
}

} // namespace sumtrace
