#pragma once
// The settings of a free text label on a chart: its anchor, alignment, style, text
// and colours. The chart draws it and points OnChange at its repaint. The chart's
// own label class derives from this one and publishes the properties.

#include <string>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/gfx/Graphics.h"
#include "platform/ui/Control.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

class TCustomTextLabel : public TPersistent {
  SUMTRACE_CLASS(TCustomTextLabel)
  TCustomTextLabel();
  ~TCustomTextLabel() override;

  // Every setter announces the change, also when the value is the same.
  double PosX() const { return FPosX; }
  void SetPosX(double Value);
  double PosY() const { return FPosY; }
  void SetPosY(double Value);
  // Only the data layers 1..16 are taken; other values are ignored.
  int Layer() const { return FLayer; }
  void SetLayer(int Value);
  TTxtLblAttachMode AttachToData() const { return FAttachToData; }
  void SetAttachToData(TTxtLblAttachMode Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  TTxtLblMode Mode() const { return FMode; }
  void SetMode(TTxtLblMode Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // The label's own font; SetFont copies the attributes of the font given, and a
  // change made inside the font is announced as well.
  TFont* Font() { return &FFont; }
  void SetFont(TFont* Value);
  TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(TColor Value);
  TColor ColorBorder() const { return FColorBorder; }
  void SetColorBorder(TColor Value);
  TColor ColorShadow() const { return FColorShadow; }
  void SetColorShadow(TColor Value);
  int ShadowDx() const { return FShadowDx; }
  void SetShadowDx(int Value);
  int ShadowDy() const { return FShadowDy; }
  void SetShadowDy(int Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // From another text label: copies every setting and announces the change once.
  void Assign(TPersistent* Source) override;

  TNotifyEvent OnChange;

protected:
  void Changed();

private:
  double FPosX = 100;
  double FPosY = 10;
  int FLayer = 1;
  TTxtLblAttachMode FAttachToData = tlamNone;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = vaBottom;
  TTxtLblMode FMode = tlsimple;
  std::string FCaption;
  TFont FFont;
  TColor FColorBkg = clSilver;
  TColor FColorBorder = clBlack;
  TColor FColorShadow = clGray;
  int FShadowDx = 0;
  int FShadowDy = 0;
  bool FTransparent = false;
  bool FVisible = true;
  bool FFontAssigning = false;
};

} // namespace sumtrace
