// How the chart composes its picture: frame, shadow, caption and axes in the
// control image, background and items in the chart-area image, crosshairs on top,
// and one copy to the screen.

#include <algorithm>

#include "chart/ZAzuva.h"

namespace sumtrace {

// Paint runs only when CanPaint allows. It rebuilds the control image in RenderFrame, redraws the
// chart image through RenderChartArea, and places the chart image at the top-left margin. It then
// adds crosshairs and copies the control image to the screen canvas. ShowChart reuses the control
// image when its size still matches the control and presents only the chart rectangle. Setters
// store their value and call RepaintRequest, and a suspension counter blocks painting until
// ResumePaint brings it back to zero.
const TEnumNames ShadowStyleNames = {"ssFlying", "ssBox"};
const TEnumNames CaptionAnchorHorizNames = {"cahControlLeft", "cahChartLeft", "cahChartCenter", "cahChartRight",
                                            "cahControlRight"};
const TEnumNames CaptionAnchorVertNames = {"cavControlTop", "cavChartTop", "cavChartCenter", "cavChartBottom",
                                           "cavControlBottom"};

namespace {
constexpr int PixelClamp = 30000;
TPoint ClampPoint(int X, int Y) {
  return {std::clamp(X, -PixelClamp, PixelClamp), std::clamp(Y, -PixelClamp, PixelClamp)};
}
// Normalizes two corners into a rectangle with left at most right and top at most bottom: (10, 5,
// 2, 8) becomes (2, 5, 10, 8).
TRect Ordered(int X1, int Y1, int X2, int Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// Copies the rectangle R of Source (its pixel coordinates) to the same logical
// place on Dest, inside Dest's clip. An opaque copy of whole rows: the chart moves
// its pictures this way at every quick repaint, so it is kept to plain row copies.
void CopyPixels(TCanvas* Dest, const TBitmap& Source, TRect R) {
  TBitmap* Target = Dest->Target();
  if (!Target) return;
  // R is trimmed to the source bitmap, to Dest's clip, and to Dest's bitmap shifted by the window
  // origin. Destination rows and columns are then offset by that origin, and each pixel has its
  // top byte cleared.
  R = R.Intersect(Rect(0, 0, Source.Width(), Source.Height())).Intersect(Dest->ClipRect());
  const TPoint Org = Dest->WindowOrg();
  R = R.Intersect(Rect(Org.X, Org.Y, Org.X + Target->Width(), Org.Y + Target->Height()));
  if (R.IsEmpty()) return;
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const uint32_t* From = Source.ScanLine(Y) + R.Left;
    uint32_t* To = Target->ScanLine(Y - Org.Y) + (R.Left - Org.X);
    for (int X = 0; X < R.Width(); ++X) To[X] = From[X] & 0x00FFFFFFu;
  }
  if (Dest->OnChange) Dest->OnChange(Dest);
}

// Draws Source onto Dest with its top-left corner at (X, Y), opaquely.
void PlacePixels(TCanvas* Dest, const TBitmap& Source, int X, int Y) {
  TBitmap* Target = Dest->Target();
  if (!Target) return;
  const TPoint Org = Dest->WindowOrg();
  // Source row Row - Y feeds destination row Row, so placing a 200 by 100 image at (50, 30) fills
  // rows 30 to 129 from source rows 0 to 99. Parts outside the clip or target are skipped.
  TRect R = Bounds(X, Y, Source.Width(), Source.Height()).Intersect(Dest->ClipRect());
  R = R.Intersect(Rect(Org.X, Org.Y, Org.X + Target->Width(), Org.Y + Target->Height()));
  if (R.IsEmpty()) return;
  for (int Row = R.Top; Row < R.Bottom; ++Row) {
    const uint32_t* From = Source.ScanLine(Row - Y) + (R.Left - X);
    uint32_t* To = Target->ScanLine(Row - Org.Y) + (R.Left - Org.X);
    for (int K = 0; K < R.Width(); ++K) To[K] = From[K] & 0x00FFFFFFu;
  }
  if (Dest->OnChange) Dest->OnChange(Dest);
}
} // namespace

bool TCustomZAzuva::CanPaint() const {
  // Painting needs a zero suspension count, an allocated handle and a finished load. The control
  // must also be visible, unless it is in design mode.
  if (FPaintSuspended > 0 || !HandleAllocated()) return false;
  if (ComponentState().Contains(csLoading)) return false;
  return Visible() || ComponentState().Contains(csDesigning);
}

void TCustomZAzuva::RepaintRequest() {
  if (FAutoRedraw || ComponentState().Contains(csDesigning)) Paint();
}

void TCustomZAzuva::ResumePaint() {
  // Paints only on the step that brings the count to zero. A call when nothing is suspended does
  // nothing and leaves the count at zero.
  if (FPaintSuspended > 0 && --FPaintSuspended == 0) Paint();
}

void TCustomZAzuva::CreateWnd() {
  // The window's arrival ends the suspension of painting; the platform's first
  // request to draw the control paints it.
  TCustomControl::CreateWnd();
}

void TCustomZAzuva::TextChanged() {
  TCustomControl::TextChanged();
  RepaintRequest();
}

void TCustomZAzuva::Paint() {
  if (!CanPaint()) return;
  // RenderFrame sizes the control image and calls CalcScaling before the chart area is drawn. The
  // chart image is placed after it, and the crosshairs after that, so they lie over the items.
  RenderFrame();
  RenderChartArea();
  TCanvas* C = FControlImage.Canvas();
  PlacePixels(C, FChartImage, FMarginLeft, FMarginTop);
  DrawCrossHairs(C, 0, 0);
  Present(Rect(0, 0, Width(), Height()));
}

void TCustomZAzuva::ShowChart() {
  if (Visible()) {
    // PropagateStore runs before any painting, and RepaintSharing runs even when the control is
    // hidden.
    PropagateStore();
    if (!FAutoRedraw) {
      Paint();
    } else if (CanPaint()) {
      // A control image whose size differs from the control's needs the full paint. When the sizes
      // match, only the chart area is redrawn and only its rectangle is copied to the screen.
      if (FControlImage.Width() != Width() || FControlImage.Height() != Height()) {
        // Nothing composed yet: the whole picture is needed.
        Paint();
      } else {
        RenderChartArea();
        TCanvas* C = FControlImage.Canvas();
        PlacePixels(C, FChartImage, FMarginLeft, FMarginTop);
        DrawCrossHairs(C, 0, 0);
        Present(Bounds(FMarginLeft, FMarginTop, FChartImage.Width(), FChartImage.Height()));
      }
    }
  }
  RepaintSharing();
}

void TCustomZAzuva::Present(const TRect& R) {
  TCanvas* Screen = Canvas();
  // Without a screen canvas nothing is copied; the composed image stays for a later call.
  if (!Screen) return;
  CopyPixels(Screen, FControlImage, R);
}

void TCustomZAzuva::RenderFrame() {
  const int W = Width(), H = Height(), S = FShadowWidth;
  FControlImage.SetSize(W, H);
  TCanvas* C = FControlImage.Canvas();
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(FWindColor);
  C->Brush()->SetColor(FWindColor);
  C->Brush()->SetStyle(bsSolid);
  // Fills the whole control with FWindColor before the shadow, caption and axes go on top.
  C->Rectangle(0, 0, W, H);

  if (S > 0) {
    C->Brush()->SetColor(FShadowBakColor);
    C->FillRect(Rect(W - S, 0, W, S));
    C->FillRect(Rect(0, H - S, S, H));
    C->Brush()->SetColor(FShadowColor);
    // With W 100, H 60 and S 5, ssBox starts the bottom shadow at (0, 55) with a slanted end.
    // ssFlying starts it at (4, 55) with a straight end, and the right shadow mirrors this. The
    // two corners outside the shadow take FShadowBakColor.
    const int E = FShadowStyle == ssFlying ? S - 1 : 0;
    C->Pen()->SetColor(FShadowStyle == ssFlying ? FShadowColor : clBlack);
    const TPoint Bottom[] = {{E, H - S}, {S - 1, H - 1}, {W - 1, H - 1}, {W - S, H - S}};
    C->Polygon(Bottom, 4);
    const TPoint Right[] = {{W - S, H - S}, {W - 1, H - 1}, {W - 1, S - 1}, {W - S, E}};
    C->Polygon(Right, 4);
    C->Pen()->SetColor(clBlack);
    const TPoint Outline[] = {{0, 0}, {W - S, 0}, {W - S, H - S}, {0, H - S}, {0, 0}};
    C->Polyline(Outline, 5);
  }

  C->Pen()->SetColor(FChartFrameColor);
  // A clear brush keeps the caption text from painting a background box.
  C->Brush()->SetStyle(bsClear);
  RenderCaption(C);

  CalcScaling();
  for (TScale* A : FAxisX) A->ForceRefresh();
  for (TScale* A : FAxisY) A->ForceRefresh();
  if (OnScalesRendered) {
    TCanvas* Target = C;
    // The handler receives the control canvas; a replacement canvas it returns through Target is
    // not used.
    OnScalesRendered(this, Target, 0, 0);
  }
}

void TCustomZAzuva::RenderCaption(TCanvas* C) {
  const std::string& Text = Caption();
  if (Text.empty()) return;
  const int W = Width(), H = Height();
  int X = FCaptionPosX, Y = FCaptionPosY;
  switch (FCaptionAnchorHoriz) {
    case cahControlLeft: break;
    case cahChartLeft: X += FMarginLeft; break;
    // The anchor offsets add to FCaptionPosX and FCaptionPosY. With width 400, right margin 20 and
    // shadow 5, cahChartRight and PosX -10 give x 365; right justification with a text width of 60
    // then moves it to 305.
    case cahChartCenter: X += FMarginLeft + ChartAreaWidth() / 2; break;
    case cahChartRight: X += W - FMarginRight - FShadowWidth; break;
    case cahControlRight: X += W; break;
  }
  switch (FCaptionAnchorVert) {
    case cavControlTop: break;
    case cavChartTop: Y += FMarginTop; break;
    case cavChartCenter: Y += FMarginTop + ChartAreaHeight() / 2; break;
    case cavChartBottom: Y += H - FMarginBottom; break;
    case cavControlBottom: Y += H; break;
  }
  // The caption is written in the chart's font.
  C->SetFont(Font());
  C->SetTextAlign(TA_LEFT | TA_TOP);
  const int TW = C->TextWidth(Text);
  if (FCaptionAlignment == taRightJustify)
    X -= TW;
  else if (FCaptionAlignment == taCenter)
    X -= TW / 2;
  C->TextOut(X, Y, Text);
}

void TCustomZAzuva::RenderChartArea() {
  // The chart image is sized before the background and items are drawn into it.
  SizeChartImage();
  TCanvas* C = FChartImage.Canvas();
  RenderBackground(C);
  PaintItems(C);
}

void TCustomZAzuva::RenderBackground(TCanvas* C) {
  const int W1 = FChartImage.Width(), H1 = FChartImage.Height();
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(FChartFrameColor);
  C->Brush()->SetColor(FChartColor);
  C->Brush()->SetStyle(bsSolid);

  if (!FBackGroundImg->Name().empty()) {
    // The picture is read anew at every paint; one that cannot be read is dropped.
    try {
      // A file that fails to load gets a plain fill, and its name is cleared so later paints skip
      // the picture. With a picture, RenderArea is not drawn.
      FPictureImage.LoadFromFile(FBackGroundImg->Name());
    } catch (const Exception&) {
      C->Rectangle(0, 0, W1, H1);
      FBackGroundImg->ClearName();
      return;
    }
    const int PW = FPictureImage.Width(), PH = FPictureImage.Height();
    switch (FBackGroundImg->FillMode()) {
      case bfSimple:
        C->Rectangle(0, 0, W1, H1);
        C->Draw(0, 0, &FPictureImage);
        break;
      case bfStretch: C->StretchDraw(Rect(0, 0, W1, H1), &FPictureImage); break;
      case bfTile:
        if (PW > 0 && PH > 0) {
          // Tile counts round up: a width of 250 with 100-pixel tiles gives 3 columns, the last
          // one cut off by the image edge.
          const int Cols = (W1 - 1) / PW + 1, Rows = (H1 - 1) / PH + 1;
          for (int R = 0; R < Rows; ++R)
            for (int Col = 0; Col < Cols; ++Col) C->Draw(Col * PW, R * PH, &FPictureImage);
        }
        break;
    }
    return;
  }
  C->Rectangle(0, 0, W1, H1);
  RenderArea(C);
}

void TCustomZAzuva::RenderArea(TCanvas* C) {
  const TBakGndImg* B = FBackGroundImg.get();
  if (B->AreaMode() == bamNone) return;
  const int W1 = FChartImage.Width(), H1 = FChartImage.Height();
  int XL, YT, XR, YB;
  // The area's corners are mapped on layer 1, shifted by the margins and clamped. Ordered keeps
  // each rectangle valid when an axis is reversed; bamLeft, for example, fills from x 0 to the
  // mapped left edge at full height.
  WorldToPixel(1, B->AreaLeft(), B->AreaTop(), XL, YT);
  WorldToPixel(1, B->AreaRight(), B->AreaBottom(), XR, YB);
  const TPoint LT = ClampPoint(XL - FMarginLeft, YT - FMarginTop);
  const TPoint RB = ClampPoint(XR - FMarginLeft, YB - FMarginTop);
  C->Pen()->SetColor(B->AreaColor());
  C->Brush()->SetColor(B->AreaColor());
  C->Brush()->SetStyle(bsSolid);
  TRect R;
  switch (B->AreaMode()) {
    case bamNone: return;
    case bamLeft: R = Ordered(0, 0, LT.X, H1); break;
    case bamRight: R = Ordered(RB.X, 0, W1, H1); break;
    case bamTop: R = Ordered(0, 0, W1, LT.Y); break;
    case bamBottom: R = Ordered(0, RB.Y, W1, H1); break;
    case bamVStripe: R = Ordered(LT.X, 0, RB.X, H1); break;
    case bamHStripe: R = Ordered(0, LT.Y, W1, RB.Y); break;
    case bamRect: R = Ordered(LT.X, LT.Y, RB.X, RB.Y); break;
  }
  C->Rectangle(R);
}

void TCustomZAzuva::DrawCrossHairs(TCanvas* C, int OriginX, int OriginY) {
  bool Any = false;
  for (const auto& CH : FCrossHairs) Any = Any || CH->Mode() != chOff;
  if (!Any) return;
  const int W = Width(), H = Height(), S = FShadowWidth;
  TPen Saved;
  // The canvas pen is saved and restored, so crosshair pens do not leak into later drawing on this
  // canvas.
  Saved.Assign(C->Pen());
  for (const auto& CH : FCrossHairs) {
    if (CH->Mode() == chOff) continue;
    C->Pen()->SetColor(CH->Color());
    C->Pen()->SetWidth(CH->LineWid());
    C->Pen()->SetStyle(CH->LineType());
    C->Pen()->SetMode(pmCopy);
    int PX, PY;
    WorldToPixel(CH->Layer(), CH->PosX(), CH->PosY(), PX, PY);
    // D is half the line width. With a top margin of 20 and width 3, D is 1, and a horizontal line
    // is drawn only for PY above 21 and below H minus bottom margin, shadow and 1.
    const int D = CH->LineWid() / 2;
    // A line that would touch the chart area's edge is left out.
    if ((CH->Mode() == chHoriz || CH->Mode() == chBoth) && FMarginTop + D < PY &&
        PY < H - FMarginBottom - S - D) {
      // OriginX and OriginY shift the lines for a canvas whose origin is not the control's
      // top-left; Paint passes 0 for both.
      C->MoveTo(FMarginLeft + D + 1 - OriginX, PY - OriginY);
      C->LineTo(W - FMarginRight - S - D - OriginX, PY - OriginY);
    }
    if ((CH->Mode() == chVert || CH->Mode() == chBoth) && FMarginLeft + D < PX &&
        PX < W - FMarginRight - S - D) {
      C->MoveTo(PX - OriginX, FMarginTop + D + 1 - OriginY);
      C->LineTo(PX - OriginX, H - FMarginBottom - S - D - OriginY);
    }
  }
  C->Pen()->Assign(&Saved);
}

// ----------------------------------------------------------- Appearance setters

void TCustomZAzuva::SetWindColor(TColor Value) {
  FWindColor = Value;
  // The wind color is also pushed to every axis as its background color, so axes drawn on the
  // control image match the fill.
  for (TScale* A : FAxisX) A->SetColorBackGnd(Value);
  for (TScale* A : FAxisY) A->SetColorBackGnd(Value);
  RepaintRequest();
}

void TCustomZAzuva::SetChartColor(TColor Value) {
  FChartColor = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetChartFrameColor(TColor Value) {
  FChartFrameColor = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetShadowStyle(TShadowStyle Value) {
  FShadowStyle = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetShadowColor(TColor Value) {
  FShadowColor = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetShadowBakColor(TColor Value) {
  FShadowBakColor = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetCaptionPosX(int Value) {
  FCaptionPosX = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetCaptionPosY(int Value) {
  FCaptionPosY = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetCaptionAlignment(TAlignment Value) {
  FCaptionAlignment = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value) {
  FCaptionAnchorHoriz = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetCaptionAnchorVert(TCaptionAnchorVert Value) {
  FCaptionAnchorVert = Value;
  RepaintRequest();
}

TCrossHair* TCustomZAzuva::CrossHair(int Index) const {
  // The index is 1-based and clamped to 1 through 4, so 0 returns the first crosshair and 9 the
  // fourth.
  return FCrossHairs[static_cast<size_t>(std::clamp(Index, 1, 4) - 1)].get();
}

} // namespace sumtrace
