/*
 * Draws one data-point mark centred on a pixel. DrawMark sends codes 48..255 to text output, looks
 * the rest up first in a table of 7 x 7 pixel patterns, and otherwise hands them to DrawShape,
 * which builds them from rectangles, ellipses, polygons and lines. Shapes with an interior set the
 * brush through SelectBrush, so DrawMark saves the brush colour around each shape UsesBrush names
 * and sets it back afterwards.
 */
#include "widgets/Marks.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/gfx/Canvas.h"

namespace sumtrace {

namespace {

// The marks drawn as 7 x 7 pixel patterns: one byte per row from the top, bit 6 for
// the column X - 3 down to bit 0 for X + 3.
struct TPixelMark {
  int Mark;
  uint8_t Rows[7];
};

// The numbers here are exactly those DrawShape has no case for, so each mark is drawn by one route
// only.
constexpr TPixelMark PixelMarks[] = {
    {1, {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00}},
    {2, {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00}},
    {3, {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08}},
    {4, {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00}},
    {5, {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00}},
    {6, {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41}},
    {18, {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55}},
    {25, {0x63, 0x77, 0x3E, 0x1C, 0x3E, 0x77, 0x63}},
};

// Sets one pixel per set bit in the pen colour and leaves the brush alone; for example column I =
// 3 tests 0x08 and lands on X itself.
void DrawPixelMark(TCanvas* C, const TPixelMark& M, int X, int Y) {
  const TColor Color = C->Pen()->Color();
  for (int J = 0; J < 7; ++J)
    for (int I = 0; I < 7; ++I)
      if (M.Rows[J] & (0x40 >> I)) C->SetPixels(X - 3 + I, Y - 3 + J, Color);
}

enum TFill { Filled, Hollow };

// Selects the brush for a shape: the pen colour for a filled one, a clear brush for
// a hollow one.
void SelectBrush(TCanvas* C, TFill Fill) {
  if (Fill == Filled) {
    C->Brush()->SetColor(C->Pen()->Color());
    C->Brush()->SetStyle(bsSolid);
  } else {
    C->Brush()->SetStyle(bsClear);
  }
}

void Polygon(TCanvas* C, TFill Fill, std::initializer_list<TPoint> Points) {
  SelectBrush(C, Fill);
  // An initializer_list keeps its points contiguous, so its begin pointer serves as the canvas's
  // point array.
  C->Polygon(Points.begin(), static_cast<int>(Points.size()));
}

void Rectangle(TCanvas* C, TFill Fill, int L, int T, int R, int B) {
  SelectBrush(C, Fill);
  C->Rectangle(L, T, R, B);
}

void Ellipse(TCanvas* C, TFill Fill, int L, int T, int R, int B) {
  SelectBrush(C, Fill);
  C->Ellipse(L, T, R, B);
}

void Line(TCanvas* C, int X1, int Y1, int X2, int Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// Numbers 1..6, 18 and 25, and any number without a case, fall to default and draw nothing here.
void DrawShape(TCanvas* C, int Mark, int X, int Y) {
  switch (Mark) {
    case 0:
      C->SetPixels(X, Y, C->Pen()->Color());
      break;
    case 7: case 8: case 9: {
      // Marks 7, 8 and 9 give half-sizes 1, 2 and 3; the right and bottom bounds are passed one
      // beyond X + D and Y + D.
      const int D = Mark - 6;
      Rectangle(C, Filled, X - D, Y - D, X + D + 1, Y + D + 1);
      break;
    }
    case 10: case 11: case 12: {
      const int D = Mark - 9;
      Rectangle(C, Hollow, X - D, Y - D, X + D + 1, Y + D + 1);
      break;
    }
    case 13: case 14: case 15: {
      const int D = Mark - 12;
      // Corners lie D pixels from the centre along each axis; marks 13..15 give D = 1..3.
      Polygon(C, Filled, {{X - D, Y}, {X, Y + D}, {X + D, Y}, {X, Y - D}});
      break;
    }
    case 16: Ellipse(C, Hollow, X - 2, Y - 2, X + 3, Y + 3); break;
    case 17: Ellipse(C, Hollow, X - 3, Y - 3, X + 4, Y + 4); break;
    case 19: {
      const TPoint P[] = {{X - 3, Y}, {X, Y + 3}, {X + 3, Y}, {X, Y - 3}, {X - 3, Y}};
      C->Polyline(P, 5);
      break;
    }
    case 20: case 21: {
      // Two strokes from the centre toward larger Y, reaching 3 pixels out for mark 20 and 4 for
      // mark 21.
      const int S = Mark - 17;
      Line(C, X, Y, X - S, Y + S);
      Line(C, X, Y, X + S, Y + S);
      break;
    }
    case 22: case 23: {
      // The same pair toward smaller Y: S is 3 for mark 22 and 4 for mark 23.
      const int S = Mark - 19;
      Line(C, X, Y, X - S, Y - S);
      Line(C, X, Y, X + S, Y - S);
      break;
    }
    case 24: Ellipse(C, Filled, X - 3, Y - 3, X + 4, Y + 4); break;
    case 26: Ellipse(C, Filled, X - 2, Y - 2, X + 3, Y + 3); break;
    case 27: Ellipse(C, Hollow, X - 2, Y - 2, X + 2, Y + 2); break;
    case 28: Ellipse(C, Filled, X - 2, Y - 2, X + 2, Y + 2); break;
    case 29: case 30: case 31: case 32: {
      // Marks 29 and 31 use size 2, 30 and 32 size 3; 29 and 30 are filled, 31 and 32 hollow.
      const int S = (Mark == 29 || Mark == 31) ? 2 : 3;
      Polygon(C, Mark <= 30 ? Filled : Hollow, {{X - S, Y}, {X, Y + S}, {X + S, Y}});
      break;
    }
    case 33: case 34:
      Polygon(C, Mark == 33 ? Hollow : Filled, {{X - 4, Y - 3}, {X, Y + 4}, {X + 4, Y - 3}});
      break;
    case 35: case 36:
      Polygon(C, Mark == 35 ? Hollow : Filled, {{X - 4, Y + 3}, {X, Y - 4}, {X + 4, Y + 3}});
      break;
    case 37:
      Line(C, X - 3, Y, X + 4, Y);
      Line(C, X, Y, X, Y - 8);
      break;
    case 38:
      Line(C, X - 3, Y - 2, X + 4, Y - 2);
      Line(C, X - 3, Y + 2, X + 4, Y + 2);
      Line(C, X, Y - 2, X, Y + 2);
      break;
    case 39:
      Ellipse(C, Hollow, X - 3, Y - 3, X + 4, Y + 4);
      Line(C, X - 3, Y, X + 4, Y);
      Line(C, X, Y - 3, X, Y + 4);
      break;
    case 40: case 41:
      Polygon(C, Mark == 40 ? Hollow : Filled, {{X + 3, Y - 2}, {X - 2, Y}, {X + 3, Y + 2}});
      break;
    case 42: case 43:
      Polygon(C, Mark == 42 ? Hollow : Filled, {{X + 4, Y - 3}, {X - 3, Y}, {X + 4, Y + 3}});
      break;
    case 44: case 45:
      Polygon(C, Mark == 44 ? Hollow : Filled, {{X - 3, Y - 2}, {X + 2, Y}, {X - 3, Y + 2}});
      break;
    case 46: case 47:
      Polygon(C, Mark == 46 ? Hollow : Filled, {{X - 4, Y - 3}, {X + 3, Y}, {X - 4, Y + 3}});
      break;
    default:
      break;
  }
}

// Shapes with an outline and an interior; the lines, pixels and characters leave the
// brush alone.
bool UsesBrush(int Mark) {
  // Must list every DrawShape case that calls SelectBrush, or DrawMark would leave the brush as
  // that shape set it.
  return (Mark >= 7 && Mark <= 17) || Mark == 24 || (Mark >= 26 && Mark <= 36) || (Mark >= 39 && Mark <= 47);
}

} // namespace

void DrawMark(TCanvas* Canvas, int Mark, int X, int Y) {
  if (!Canvas || Mark < 0 || Mark > 255) return;
  if (Mark >= 48) {
    const std::string Text(1, static_cast<char>(Mark));
    const TSize Size = Canvas->TextExtent(Text);
    // Centred by half the text extent: a character 6 by 13 pixels at (100, 50) starts at (97, 44).
    Canvas->TextOut(X - Size.cx / 2, Y - Size.cy / 2, Text);
    return;
  }
  for (const TPixelMark& M : PixelMarks) {
    if (M.Mark == Mark) {
      DrawPixelMark(Canvas, M, X, Y);
      return;
    }
  }
  if (!UsesBrush(Mark)) {
    DrawShape(Canvas, Mark, X, Y);
    return;
  }
  // Only the colour is saved, because SelectBrush may change both colour and style.
  const TColor BrushColor = Canvas->Brush()->Color();
  DrawShape(Canvas, Mark, X, Y);
  // A hollow shape leaves the brush solid; every shape gives the brush its colour back.
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(BrushColor);
}

} // namespace sumtrace
