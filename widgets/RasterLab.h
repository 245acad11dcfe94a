#pragma once
// TRasterLab: one line of text shown the way a dot-matrix display panel shows it.
// Every character is a pattern of square dots; lit dots, unlit dots and the gaps
// between them each have their own colour. The text can be moved by a pixel offset,
// centred, and scrolled in four directions by a timer, with or without wrap-around.

#include <cstdint>
#include <string>

#include "platform/core/Events.h"
#include "platform/core/Exception.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/Control.h"
#include "widgets/DotFont.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

// Raised when the display cannot get the timer it scrolls with.
class ELumoRasterLabError : public ELumoError {
public:
  using ELumoError::ELumoError;
};

// rdbmOff: only the lit dots on a plain background; rdbmRaster: a full raster of
// unlit dots behind the text; rdbmOn: the raster with one blank dot column between
// characters.
enum TRDBlockMode : uint8_t { rdbmOff, rdbmOn, rdbmRaster };
enum TRDScrollMode : uint8_t { rdsmOff, rdsmLeft, rdsmRight, rdsmDown, rdsmUp };

extern const TEnumNames RDBlockModeNames;
extern const TEnumNames RDScrollModeNames;

class TRasterLab : public TGraphicControl {
  SUMTRACE_CLASS(TRasterLab)
  explicit TRasterLab(TComponent* AOwner);
  ~TRasterLab() override;

  // The text shown is the control's Text (Text() / SetText() of the base); the font
  // is the control's Font, whose name "default" selects the built-in dot font.

  int DotSize() const { return FDotSize; }
  void SetDotSize(int Value);          // clamped to 1..32
  int DotSpacing() const { return FDotSpacing; }
  void SetDotSpacing(int Value);       // clamped to 0..3
  TColor ColorDotOn() const { return FColorDotOn; }
  void SetColorDotOn(TColor Value);
  TColor ColorDotOff() const { return FColorDotOff; }
  void SetColorDotOff(TColor Value);
  TColor ColorLabBakG() const { return FColorLabBakG; }
  void SetColorLabBakG(TColor Value);
  TRDBlockMode CharBlockMode() const { return FCharBlockMode; }
  void SetCharBlockMode(TRDBlockMode Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  int PosX() const { return FPosX; }
  void SetPosX(int Value);
  int PosY() const { return FPosY; }
  void SetPosY(int Value);
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool Value);
  bool AutoCenter() const { return FAutoCenter; }
  void SetAutoCenter(bool Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);

  TRDScrollMode ScrollMode() const { return FScrollMode; }
  void SetScrollMode(TRDScrollMode Value);
  int ScrollInterval() const { return FScrollInterval; }
  void SetScrollInterval(int Value);   // at least 10 ms
  int ScrollIncrement() const { return FScrollIncrement; }
  void SetScrollIncrement(int Value);  // 0 gives 1, a negative value its magnitude
  bool ScrollLoop() const { return FScrollLoop; }
  void SetScrollLoop(bool Value);

  // Fired after every scroll step.
  TNotifyEvent OnScrollTimer;
  // Fired when the scrolling text wraps around to the other side.
  TNotifyEvent OnScrollLoopRestart;

  // Read-only state.
  const TDotFont& DotFont() const { return FDotFont; }
  int ScrollOffsetX() const { return FScrollOffsetX; }
  int ScrollOffsetY() const { return FScrollOffsetY; }
  // Width in pixels of the text at the last painting (scrolling wraps by it).
  int RenderedWidth() const { return FRenderedWidth; }
  bool ScrollActive() const { return FScrollActive; }
  bool ScrollTimerRunning() const { return FTimerId != 0; }
  TColor FrameDark() const { return FFrameDark; }
  TColor FrameShadow() const { return FFrameShadow; }
  TColor FrameLight() const { return FFrameLight; }

  // Copies frame style, text, backdrop and lit-dot colours, colour scheme and frame
  // colours from another display.
  void Assign(TPersistent* Source) override;

  // Rebuilds the dot patterns from the font.
  void BuildDotFont();
  // Dot pitch: the distance from one dot to the next.
  int Pitch() const { return FDotSize + FDotSpacing; }
  // Width of Text in pixels, a blank dot column after every character.
  int DotTextWidth(const std::string& Text) const;
  // The frame's width as the automatic height and centring count it.
  int FrameWidth() const;
  // Height just fitting the font's rows.
  void AdjustHeight();
  // Moves PosX so that the text stands in the middle.
  void CenterText();
  // Draws the lit dots of one character at (X, Y); returns its advance in pixels.
  int DrawDotChar(TCanvas* Canvas, uint8_t Code, int X, int Y, TColor Color);
  // Draws Text with its top-left dot at (X0, Y0) and records RenderedWidth.
  void DrawDotText(TCanvas* Canvas, const std::string& Text, int X0, int Y0);
  // Builds the whole picture (raster, text, frame) in Image at the control's size.
  void Render(TBitmap& Image);

  // (Re)starts the scroll timer as the scroll settings ask. Raises
  // ELumoRasterLabError when the platform refuses the timer.
  void RestartScrollTimer();
  // Moves the text one step in the scroll direction and repaints; what each timer
  // tick does before OnScrollTimer.
  void ScrollStep();

  void Paint() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
  void FontChanged() override;
  void TextChanged() override;

private:
  void StopScrollTimer();
  void ScrollTick();
  // Draws the control now when it is on a window and not being loaded.
  void RepaintNow();
  void SetFrameColors();

  TDotFont FDotFont;
  TFont FBuiltFace;           // the face FDotFont was built from
  bool FDotFontBuilt = false;
  TBitmap FImage;

  int FDotSize = 3;
  int FDotSpacing = 1;
  TColor FColorDotOn = clLime;
  TColor FColorDotOff = RGB(64, 64, 64);
  TColor FColorLabBakG = clBlack;
  TRDBlockMode FCharBlockMode = rdbmOn;
  bool FProportional = true;
  int FPosX = 1;
  int FPosY = 1;
  bool FAutoHeight = false;
  bool FAutoCenter = false;
  TFrameStyle FFrameStyle = fsLowered;
  TColorScheme FColorScheme = csBWG;
  TColor FFrameDark = clBlack;
  TColor FFrameShadow = RGB(128, 128, 128);
  TColor FFrameLight = clWhite;

  TRDScrollMode FScrollMode = rdsmOff;
  int FScrollInterval = 100;
  int FScrollIncrement = 1;
  bool FScrollLoop = true;
  bool FScrollActive = false;
  int FScrollOffsetX = 0;
  int FScrollOffsetY = 0;
  int FRenderedWidth = 0;
  int FTimerId = 0;
};

} // namespace sumtrace
