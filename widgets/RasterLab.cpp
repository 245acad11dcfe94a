/*
 * Draws Text as a dot-matrix display. Font is turned into FDotFont by BuildDotFont; Render paints
 * background, raster gaps, dots and frame onto the off-screen FImage, which Paint copies to the
 * control. Setters clamp and store values, rerun AdjustHeight and CenterText when those options
 * are on, and call RepaintNow, which stays quiet while loading or destroying. An application timer
 * drives scrolling: each tick ScrollStep moves the offsets that Render adds to PosX and PosY, and
 * wraps horizontally on FRenderedWidth, the width DrawDotText measured at the last paint.
 */
#include "widgets/RasterLab.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Application.h"

namespace sumtrace {

const TEnumNames RDBlockModeNames = {"rdbmOff", "rdbmOn", "rdbmRaster"};
const TEnumNames RDScrollModeNames = {"rdsmOff", "rdsmLeft", "rdsmRight", "rdsmDown", "rdsmUp"};

// Built once, on first call; each property names its getter, setter and registry default, and Font
// is registered as an object property without a setter.
const TClassInfo& TRasterLab::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TRasterLab>("TRasterLab", &TGraphicControl::StaticClass())
      .Creatable()
      .Text("Text", &TRasterLab::Text, &TRasterLab::SetText)
      .Object("Font", &TRasterLab::Font)
      .Integer("DotSize", &TRasterLab::DotSize, &TRasterLab::SetDotSize, 3)
      .Integer("DotSpacing", &TRasterLab::DotSpacing, &TRasterLab::SetDotSpacing, 1)
      .Color("ColorDotOn", &TRasterLab::ColorDotOn, &TRasterLab::SetColorDotOn, clLime)
      .Color("ColorDotOff", &TRasterLab::ColorDotOff, &TRasterLab::SetColorDotOff, RGB(64, 64, 64))
      .Color("ColorLabBakG", &TRasterLab::ColorLabBakG, &TRasterLab::SetColorLabBakG, clBlack)
      .Enum("CharBlockMode", &TRasterLab::CharBlockMode, &TRasterLab::SetCharBlockMode, RDBlockModeNames, rdbmOn)
      .Boolean("Proportional", &TRasterLab::Proportional, &TRasterLab::SetProportional, true)
      .Integer("PosX", &TRasterLab::PosX, &TRasterLab::SetPosX, 1)
      .Integer("PosY", &TRasterLab::PosY, &TRasterLab::SetPosY, 1)
      .Boolean("AutoHeight", &TRasterLab::AutoHeight, &TRasterLab::SetAutoHeight, false)
      .Boolean("AutoCenter", &TRasterLab::AutoCenter, &TRasterLab::SetAutoCenter, false)
      .Enum("FrameStyle", &TRasterLab::FrameStyle, &TRasterLab::SetFrameStyle, FrameStyleNames, fsLowered)
      .Enum("ColorScheme", &TRasterLab::ColorScheme, &TRasterLab::SetColorScheme, ColorSchemeNames, csBWG)
      .Enum("ScrollMode", &TRasterLab::ScrollMode, &TRasterLab::SetScrollMode, RDScrollModeNames, rdsmOff)
      .Integer("ScrollInterval", &TRasterLab::ScrollInterval, &TRasterLab::SetScrollInterval, 100)
      .Integer("ScrollIncrement", &TRasterLab::ScrollIncrement, &TRasterLab::SetScrollIncrement, 1)
      .Boolean("ScrollLoop", &TRasterLab::ScrollLoop, &TRasterLab::SetScrollLoop, true)
      .Event("OnScrollTimer", &TRasterLab::OnScrollTimer)
      .Event("OnScrollLoopRestart", &TRasterLab::OnScrollLoopRestart);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TRasterLab)

namespace {

constexpr int MinDotSize = 1;
constexpr int MaxDotSize = 32;
constexpr int MaxDotSpacing = 3;
constexpr int MinScrollInterval = 10;

// Clamps 64-bit pixel arithmetic into int, so a huge pitch product ends at INT_MIN or INT_MAX
// instead of wrapping.
int SaturateInt(int64_t Value) {
  return static_cast<int>(std::clamp<int64_t>(Value, INT_MIN, INT_MAX));
}

// Dots far outside any image are left out before their coordinates could overflow.
constexpr int64_t CoordinateLimit = int64_t{1} << 30;

void DrawPath(TCanvas* Canvas, TColor Color, std::initializer_list<TPoint> Points) {
  Canvas->Pen()->SetColor(Color);
  auto P = Points.begin();
  Canvas->MoveTo(P->X, P->Y);
  for (++P; P != Points.end(); ++P) Canvas->LineTo(P->X, P->Y);
}

// A one-pixel outline through the corners (L, T) and (R, B), both included.
void DrawOutline(TCanvas* Canvas, TColor Color, int L, int T, int R, int B) {
  DrawPath(Canvas, Color, {{L, T}, {R, T}, {R, B}, {L, B}, {L, T}});
}

} // namespace

// The dot font is built before the bounds and text are set, so any measuring those calls trigger
// finds FDotFont filled.
TRasterLab::TRasterLab(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The display keeps its own font: taking the parent's would replace the dot font.
  SetParentFont(false);
  Font()->SetName("default");
  Font()->SetSize(8);
  BuildDotFont();
  SetBounds(Left(), Top(), 400, 68);
  SetText("Text");
}

TRasterLab::~TRasterLab() {
  // The timer callback captures this, so the timer must be killed before the object goes away.
  StopScrollTimer();
}

// --- Properties --------------------------------------------------------------------

void TRasterLab::SetDotSize(int Value) {
  Value = std::clamp(Value, MinDotSize, MaxDotSize);
  if (Value == FDotSize) return;
  FDotSize = Value;
  if (FAutoHeight) AdjustHeight();
  if (FAutoCenter) CenterText();
  RepaintNow();
}

void TRasterLab::SetDotSpacing(int Value) {
  Value = std::clamp(Value, 0, MaxDotSpacing);
  if (Value == FDotSpacing) return;
  FDotSpacing = Value;
  if (FAutoHeight) AdjustHeight();
  if (FAutoCenter) CenterText();
  RepaintNow();
}

void TRasterLab::SetColorDotOn(TColor Value) {
  if (Value == FColorDotOn) return;
  FColorDotOn = Value;
  RepaintNow();
}

void TRasterLab::SetColorDotOff(TColor Value) {
  if (Value == FColorDotOff) return;
  FColorDotOff = Value;
  RepaintNow();
}

void TRasterLab::SetColorLabBakG(TColor Value) {
  if (Value == FColorLabBakG) return;
  FColorLabBakG = Value;
  RepaintNow();
}

void TRasterLab::SetCharBlockMode(TRDBlockMode Value) {
  if (Value == FCharBlockMode) return;
  FCharBlockMode = Value;
  RepaintNow();
}

void TRasterLab::SetProportional(bool Value) {
  if (Value == FProportional) return;
  FProportional = Value;
  RepaintNow();
}

void TRasterLab::SetPosX(int Value) {
  if (Value == FPosX) return;
  FPosX = Value;
  RepaintNow();
}

void TRasterLab::SetPosY(int Value) {
  if (Value == FPosY) return;
  FPosY = Value;
  RepaintNow();
}

void TRasterLab::SetAutoHeight(bool Value) {
  if (Value == FAutoHeight) return;
  FAutoHeight = Value;
  if (FAutoHeight) AdjustHeight();
  RepaintNow();
}

void TRasterLab::SetAutoCenter(bool Value) {
  if (Value == FAutoCenter) return;
  FAutoCenter = Value;
  // Switching centring off puts the text back at column 1, the registry default, not where it
  // stood before centring.
  if (FAutoCenter)
    CenterText();
  else
    FPosX = 1;
  RepaintNow();
}

void TRasterLab::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle) return;
  FFrameStyle = Value;
  RepaintNow();
}

void TRasterLab::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  SetFrameColors();
  RepaintNow();
}

void TRasterLab::SetFrameColors() {
  FFrameDark = clBlack;
  if (FColorScheme == csSystem) {
    FFrameShadow = clBtnShadow;
    FFrameLight = clBtnHighlight;
  } else {
    FFrameShadow = RGB(128, 128, 128);
    FFrameLight = clWhite;
  }
}

void TRasterLab::SetScrollMode(TRDScrollMode Value) {
  // There is no early return: setting the same mode again still restarts the timer, and Changed
  // only decides the repaint.
  const bool Changed = Value != FScrollMode;
  FScrollMode = Value;
  if (Value == rdsmOff) {
    FScrollOffsetX = 0;
    FScrollOffsetY = 0;
  }
  // At design time the timer is never armed and FScrollActive keeps its value, so scrolling does
  // not run in the designer.
  if (!ComponentState().Contains(csDesigning)) {
    FScrollActive = Value != rdsmOff;
    RestartScrollTimer();
  }
  if (Value == rdsmOff && Changed) RepaintNow();
}

void TRasterLab::SetScrollInterval(int Value) {
  Value = std::max(Value, MinScrollInterval);
  if (Value == FScrollInterval) return;
  FScrollInterval = Value;
  RestartScrollTimer();
}

void TRasterLab::SetScrollIncrement(int Value) {
  if (Value == 0) Value = 1;
  // Only the magnitude is kept, since ScrollMode gives the direction: -3 becomes 3, 0 becomes 1,
  // and INT_MIN, whose negation overflows, becomes INT_MAX.
  if (Value < 0) Value = Value == INT_MIN ? INT_MAX : -Value;
  if (Value == FScrollIncrement) return;
  FScrollIncrement = Value;
  RestartScrollTimer();
}

void TRasterLab::SetScrollLoop(bool Value) {
  if (Value == FScrollLoop) return;
  FScrollLoop = Value;
  RepaintNow();
}

void TRasterLab::Assign(TPersistent* Source) {
  // Copies frame style, background and lit-dot colours, colour scheme, the three frame colours and
  // the text; other settings keep their values. Fields are written directly, so only SetText runs
  // its reactions.
  auto* Other = dynamic_cast<TRasterLab*>(Source);
  if (!Other) {
    TGraphicControl::Assign(Source);
    return;
  }
  FFrameStyle = Other->FFrameStyle;
  FColorLabBakG = Other->FColorLabBakG;
  FColorDotOn = Other->FColorDotOn;
  FColorScheme = Other->FColorScheme;
  FFrameDark = Other->FFrameDark;
  FFrameShadow = Other->FFrameShadow;
  FFrameLight = Other->FFrameLight;
  SetText(Other->Text());
  RepaintNow();
}

// --- Reactions of the base control ---------------------------------------------------

void TRasterLab::FontChanged() {
  TGraphicControl::FontChanged();
  // The colour is not part of the dot patterns; only a new face needs new dots.
  if (FDotFontBuilt && FBuiltFace.SameFace(*Font())) return;
  // A new face changes glyph widths and height, so height and centring are recomputed from the new
  // dots before repainting.
  BuildDotFont();
  if (FAutoHeight) AdjustHeight();
  if (FAutoCenter) CenterText();
  RepaintNow();
}

void TRasterLab::TextChanged() {
  TGraphicControl::TextChanged();
  if (FAutoCenter) CenterText();
  RepaintNow();
}

void TRasterLab::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool WidthChanged = AWidth != Width();
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // A centred text stays centred when the display changes its width.
  if (WidthChanged && FAutoCenter) CenterText();
}

// --- Geometry -----------------------------------------------------------------------

void TRasterLab::BuildDotFont() {
  ::sumtrace::BuildDotFont(FDotFont, Font());
  FBuiltFace.Assign(Font());
  FDotFontBuilt = true;
}

int TRasterLab::DotTextWidth(const std::string& Text) const {
  // Column count times pitch: three proportional characters of 5 columns give 3 x (5 + 1) = 18
  // columns, 72 pixels at a pitch of 4.
  return SaturateInt(FDotFont.TextColumns(Text, FProportional) * Pitch());
}

int TRasterLab::FrameWidth() const {
  switch (FFrameStyle) {
    case fsNone: return 0;
    case fsSimple:
    case fsLowered:
    case fsRaised: return 1;
    case fsEmbossed:
    case fsEngraved: return 2;
  }
  return 0;
}

void TRasterLab::AdjustHeight() {
  // Frame width plus one pitch per glyph row: 12 rows at a pitch of 4 under a lowered frame give 1
  // + 48 = 49.
  const int NewHeight = SaturateInt(FrameWidth() + int64_t{Pitch()} * FDotFont.GlyphHeight);
  if (NewHeight != Height()) SetHeight(NewHeight);
}

void TRasterLab::CenterText() {
  // Integer division rounds toward zero, also for a text wider than the display.
  const int64_t Free = int64_t{Width()} - DotTextWidth(Text());
  // Half the free width plus the frame and one column: width 400 and text 300 give 50 + 1 + 1 = 52
  // under a lowered frame; a text of 410 gives -5 + 2 = -3.
  FPosX = SaturateInt(Free / 2 + FrameWidth() + 1);
}

// --- Painting -----------------------------------------------------------------------

int TRasterLab::DrawDotChar(TCanvas* Canvas, uint8_t Code, int X, int Y, TColor Color) {
  // Paints the lit dots of one character with column First at X and returns its advance, one pitch
  // per span column; the brush is set solid in Color for the FillRect squares.
  int First = 0, Last = 0;
  FDotFont.Span(Code, FProportional, First, Last);
  const int P = Pitch();
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  const uint32_t* Rows = FDotFont.GlyphRows[Code];
  const int Height = std::min(FDotFont.GlyphHeight, TDotFont::MaxDots);
  for (int Row = 0; Row < Height; ++Row) {
    const uint32_t Bits = Rows[Row];
    if (Bits == 0) continue;
    const int64_t DY = int64_t{Y} + int64_t{Row} * P;
    if (DY < -CoordinateLimit || DY > CoordinateLimit) continue;
    for (int Col = First; Col <= Last; ++Col) {
      if (((Bits >> Col) & 1u) == 0) continue;
      const int64_t DX = int64_t{X} + int64_t{Col - First} * P;
      if (DX < -CoordinateLimit || DX > CoordinateLimit) continue;
      const int PX = static_cast<int>(DX), PY = static_cast<int>(DY);
      // A dot of size 1 is one pixel; larger dots are FDotSize squares from (PX, PY).
      if (FDotSize == 1)
        Canvas->SetPixels(PX, PY, Color);
      else
        Canvas->FillRect(Rect(PX, PY, PX + FDotSize, PY + FDotSize));
    }
  }
  return P * (Last - First + 1);
}

void TRasterLab::DrawDotText(TCanvas* Canvas, const std::string& Text, int X0, int Y0) {
  const int P = Pitch();
  const int W = Width(), H = Height();
  int64_t X = X0;
  // In rdbmOn the dot column before each character is blanked, so that characters
  // stand in blocks of their own.
  auto BlankColumn = [&] {
    // Nothing is blanked outside rdbmOn, when the band lies wholly right of the image, or when X -
    // 1 <= 0 so the band would end at or before the left edge.
    if (FCharBlockMode != rdbmOn || X - P >= W || X - 1 <= 0) return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FColorLabBakG);
    Canvas->FillRect(Rect(static_cast<int>(X - P), 0, static_cast<int>(X - 1), H));
  };
  BlankColumn();
  for (char Ch : Text) {
    const auto Code = static_cast<uint8_t>(Ch);
    int First = 0, Last = 0;
    FDotFont.Span(Code, FProportional, First, Last);
    const int64_t Advance = int64_t{P} * (Last - First + 1);
    // Characters outside the image are only measured.
    if (X < W && X + Advance > 0) DrawDotChar(Canvas, Code, static_cast<int>(X), Y0, FColorDotOn);
    // The extra pitch per character is the blank column that TextColumns also counts.
    X += P + Advance;
    BlankColumn();
  }
  // Pixels from X0 to just past the last blank column: two characters of 5 columns at a pitch of 4
  // give 2 x 24 + 1 = 49. ScrollStep uses it as the wrap distance.
  FRenderedWidth = SaturateInt(X - X0 + 1);
}

void TRasterLab::Render(TBitmap& Image) {
  const int W = Width(), H = Height();
  Image.SetSize(W, H);
  if (W <= 0 || H <= 0) return;
  TCanvas* C = Image.Canvas();
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetWidth(1);
  C->Brush()->SetStyle(bsSolid);
  if (FFrameStyle != fsNone) {
    // The frame is drawn over a white ring, so the corners a frame style leaves out
    // show white, as on a fresh image.
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, W, 1));
    C->FillRect(Rect(0, H - 1, W, H));
    C->FillRect(Rect(0, 1, 1, H - 1));
    C->FillRect(Rect(W - 1, 1, W, H - 1));
  }

  const int P = Pitch();
  // In rdbmOff the interior is plain background; otherwise it starts in the unlit-dot colour and
  // the gap lines below cut it into dots.
  C->Brush()->SetColor(FCharBlockMode == rdbmOff ? FColorLabBakG : FColorDotOff);
  C->FillRect(FFrameStyle == fsNone ? Rect(0, 0, W, H) : Rect(1, 1, W - 1, H - 1));

  const int X0 = SaturateInt(int64_t{FPosX} + FScrollOffsetX);
  const int Y0 = SaturateInt(int64_t{FPosY} + FScrollOffsetY);
  if (FCharBlockMode != rdbmOff && FDotSpacing > 0) {
    // The gaps of the raster, on the same grid as the text: what stays of the fill
    // are the unlit dots.
    C->Brush()->SetColor(FColorLabBakG);
    // The % keeps the sign of X0 and Y0, so text scrolled off the left or top still gets gaps on
    // its own grid. Each B paints the FDotSpacing lines just before OY + B x P: pitch 4, spacing 1
    // and Y0 = 1 give gap rows 0, 4, 8 and so on.
    const int OY = Y0 % P, OX = X0 % P;
    for (int B = 0; B <= H / P + 1; ++B)
      for (int I = 1; I <= FDotSpacing; ++I) {
        const int Y = OY + B * P + I - FDotSpacing - 1;
        C->FillRect(Rect(0, Y, W, Y + 1));
      }
    for (int B = 0; B <= W / P + 1; ++B)
      for (int I = 1; I <= FDotSpacing; ++I) {
        const int X = OX + B * P + I - FDotSpacing - 1;
        C->FillRect(Rect(X, 0, X + 1, H));
      }
  }

  // Text comes after the raster so its lit dots cover the gap lines, and before the frame so the
  // frame covers dots at the edges.
  DrawDotText(C, Text(), X0, Y0);

  switch (FFrameStyle) {
    case fsNone:
      break;
    case fsSimple:
      DrawOutline(C, FFrameShadow, 0, 0, W - 1, H - 1);
      break;
    case fsLowered:
    case fsRaised: {
      // Lowered draws dark on the inner top and left and light on the outer bottom and right;
      // raised puts light inside and dark outside. Both then add shadow on the outer top-left and
      // inner bottom-right.
      const bool Lowered = FFrameStyle == fsLowered;
      DrawPath(C, Lowered ? FFrameDark : FFrameLight, {{1, H - 3}, {1, 1}, {W - 2, 1}});
      if (Lowered)
        DrawPath(C, FFrameLight, {{2, H - 1}, {W - 1, H - 1}, {W - 1, -1}});
      else
        DrawPath(C, FFrameDark, {{0, H - 1}, {W - 1, H - 1}, {W - 1, -1}});
      DrawPath(C, FFrameShadow, {{0, H - 2}, {0, 0}, {W - 1, 0}});
      DrawPath(C, FFrameShadow, {{W - 2, 1}, {W - 2, H - 2}, {0, H - 2}});
      break;
    }
    case fsEmbossed:
      DrawOutline(C, FFrameShadow, 1, 1, W - 1, H - 1);
      DrawOutline(C, FFrameLight, 0, 0, W - 2, H - 2);
      break;
    case fsEngraved:
      DrawOutline(C, FFrameLight, 1, 1, W - 1, H - 1);
      DrawOutline(C, FFrameShadow, 0, 0, W - 2, H - 2);
      break;
  }
}

void TRasterLab::Paint() {
  if (!Visible() && !ComponentState().Contains(csDesigning)) return;
  if (Width() <= 0 || Height() <= 0) return;
  Render(FImage);
  Canvas()->Draw(0, 0, &FImage);
}

void TRasterLab::RepaintNow() {
  const TComponentState State = ComponentState();
  // While loading, each property setter would otherwise repaint in turn; destruction skips
  // painting as well.
  if (State.Contains(csLoading) || State.Contains(csDestroying)) return;
  Repaint();
}

// --- Scrolling ----------------------------------------------------------------------

void TRasterLab::RestartScrollTimer() {
  // Stopping first leaves at most one timer. One is armed only with a positive interval, a mode
  // other than rdsmOff and FScrollActive set, which only SetScrollMode sets, outside the designer.
  StopScrollTimer();
  if (FScrollInterval <= 0 || FScrollMode == rdsmOff || !FScrollActive) return;
  try {
    FTimerId = Application->SetTimer(static_cast<unsigned>(FScrollInterval), [this] { ScrollTick(); });
  } catch (const EOutOfResources&) {
    throw ELumoRasterLabError("Component \"" + Name() + "\": no timer available");
  }
}

void TRasterLab::StopScrollTimer() {
  if (FTimerId == 0) return;
  if (Application) Application->KillTimer(FTimerId);
  FTimerId = 0;
}

// Exceptions derived from std::exception, from the step or the OnScrollTimer handler, go to
// Application->HandleException instead of leaving the timer callback.
void TRasterLab::ScrollTick() {
  try {
    ScrollStep();
    if (OnScrollTimer) OnScrollTimer(this);
  } catch (const std::exception& E) {
    Application->HandleException(this, E);
  }
}

void TRasterLab::ScrollStep() {
  // Step is always positive after SetScrollIncrement; each mode picks its sign, and the 64-bit
  // sums cannot overflow before saturation.
  const int64_t Step = FScrollIncrement;
  const int64_t TextHeight = int64_t{FDotFont.GlyphHeight} * Pitch();
  int64_t X = FScrollOffsetX, Y = FScrollOffsetY;
  bool Wrapped = false;
  switch (FScrollMode) {
    case rdsmOff:
      FScrollActive = false;
      X = 0;
      Y = 0;
      break;
    case rdsmLeft:
      X -= Step;
      // Wraps once the offset has moved more than the rendered width to the left, restarting at
      // the right edge: width 400, rendered width 49 and step 1 jump from -50 to 400. The test
      // uses the offset alone, not PosX plus offset.
      if (FScrollLoop && X < -int64_t{FRenderedWidth}) {
        X = Width();
        Wrapped = true;
      }
      break;
    case rdsmRight:
      X += Step;
      if (FScrollLoop && X > Width()) {
        X = -int64_t{FRenderedWidth};
        Wrapped = true;
      }
      break;
    case rdsmDown:
      Y += Step;
      if (FScrollLoop && Y > Height()) {
        Y = -TextHeight;
        Wrapped = true;
      }
      break;
    case rdsmUp:
      Y -= Step;
      if (FScrollLoop && Y < -TextHeight) {
        Y = Height();
        Wrapped = true;
      }
      break;
  }
  // Without wrap-around the text may travel on for ever; the offsets stop at the
  // ends of their range instead of overflowing.
  FScrollOffsetX = SaturateInt(X);
  FScrollOffsetY = SaturateInt(Y);
  // The event runs after the new offsets are stored and before the repaint that shows them.
  if (Wrapped && OnScrollLoopRestart) OnScrollLoopRestart(this);
  RepaintNow();
}

} // namespace sumtrace
