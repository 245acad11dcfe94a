/*
 * Fills and frames rectangles with the system 3-D colours, keeping the canvas's brush and font
 * settings as they were. FillSolid is the base for the others. Frame3D draws nested one-pixel
 * rings and shrinks the rectangle it is given, so two calls make a two-line edge. DrawButtonFace,
 * DrawClientEdge and DrawThinEdge return what is left inside that edge.
 */
#include "platform/ui/Draw3D.h"

namespace sumtrace {

void FillSolid(TCanvas* Canvas, const TRect& R, TColor Color) {
  // An empty rectangle draws nothing and leaves the brush untouched.
  if (R.IsEmpty()) return;
  TBrush* B = Canvas->Brush();
  TColor OldColor = B->Color();
  TBrushStyle OldStyle = B->Style();
  B->SetColor(Color);
  B->SetStyle(bsSolid);
  Canvas->FillRect(R);
  B->SetColor(OldColor);
  B->SetStyle(OldStyle);
}

void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width) {
  // Each pass draws one ring and moves inward by a pixel. A rectangle too small to shrink further
  // is held at zero size, which ends the loop early.
  for (; Width > 0 && !R.IsEmpty(); --Width) {
    FillSolid(Canvas, Rect(R.Left, R.Top, R.Right - 1, R.Top + 1), TopColor);          // top
    FillSolid(Canvas, Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1), TopColor);        // left
    // The right and bottom sides run the full length, so the top-right and bottom-left corner
    // pixels take BottomColor.
    FillSolid(Canvas, Rect(R.Right - 1, R.Top, R.Right, R.Bottom), BottomColor);       // right
    FillSolid(Canvas, Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), BottomColor);     // bottom
    R = R.Inflate(-1, -1);
    if (R.Right < R.Left) R.Right = R.Left;
    if (R.Bottom < R.Top) R.Bottom = R.Top;
  }
}

TRect DrawButtonFace(TCanvas* Canvas, const TRect& R0, bool Pushed, TColor Face) {
  TRect R = R0;
  if (Pushed) {
    Frame3D(Canvas, R, cl3DDkShadow, clBtnHighlight, 1);
    Frame3D(Canvas, R, clBtnShadow, cl3DLight, 1);
  } else {
    Frame3D(Canvas, R, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(Canvas, R, cl3DLight, clBtnShadow, 1);
  }
  FillSolid(Canvas, R, Face);
  return R;
}

TRect DrawClientEdge(TCanvas* Canvas, const TRect& R0) {
  TRect R = R0;
  Frame3D(Canvas, R, clBtnShadow, clBtnHighlight, 1);
  Frame3D(Canvas, R, cl3DDkShadow, cl3DLight, 1);
  return R;
}

TRect DrawThinEdge(TCanvas* Canvas, const TRect& R0, bool Raised) {
  TRect R = R0;
  if (Raised) Frame3D(Canvas, R, clBtnHighlight, clBtnShadow, 1);
  else Frame3D(Canvas, R, clBtnShadow, clBtnHighlight, 1);
  return R;
}

void FillDithered(TCanvas* Canvas, const TRect& R, TColor A, TColor B) {
  FillSolid(Canvas, R, A);
  TColor Other = ColorToRGB(B);
  // Whole rows of single pixels are cheap enough for the small areas this covers.
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left + ((Y + R.Left) & 1); X < R.Right; X += 2) Canvas->SetPixels(X, Y, Other);
}

void DrawCaption(TCanvas* Canvas, const std::string& Text, TRect R, unsigned Flags, bool Enabled) {
  TBrushStyle OldStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsClear);
  if (Enabled) {
    Canvas->DrawText(Text, R, Flags);
  } else {
    TColor Old = Canvas->Font()->Color();
    // The highlight copy is drawn first, one pixel down and right, and the shadow copy is drawn
    // over it.
    TRect Shifted = R.Offset(1, 1);
    Canvas->Font()->SetColor(clBtnHighlight);
    Canvas->DrawText(Text, Shifted, Flags);
    Canvas->Font()->SetColor(clBtnShadow);
    Canvas->DrawText(Text, R, Flags);
    Canvas->Font()->SetColor(Old);
  }
  Canvas->Brush()->SetStyle(OldStyle);
}

void DrawArrow(TCanvas* Canvas, const TRect& R, int Direction, TColor Color) {
  // For a 16x16 rectangle, Size is 16/4+1 = 5. Rows 0..4 sit at offsets -2..2 from the centre,
  // with half widths 0..4, so the tip is the row with half width 0.
  int Size = std::max(2, std::min(R.Width(), R.Height()) / 4 + 1);   // the triangle's half width
  int CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
  TColor C = ColorToRGB(Color);
  // Rows (or columns) of a triangle that grows one pixel on each side per step.
  for (int I = 0; I < Size; ++I) {
    int Half = I;
    int Pos = I - Size / 2;
    for (int J = -Half; J <= Half; ++J) {
      switch (Direction) {
        case 0: Canvas->SetPixels(CX + Pos, CY + J, C); break;
        case 1: Canvas->SetPixels(CX + J, CY + Pos, C); break;
        case 2: Canvas->SetPixels(CX - Pos, CY + J, C); break;
        default: Canvas->SetPixels(CX + J, CY - Pos, C); break;
      }
    }
  }
}

} // namespace sumtrace
