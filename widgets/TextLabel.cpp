/*
 * Stores a chart text label's settings and reports each change through OnChange via Changed. The
 * embedded font's change event also leads to Changed, except while FFontAssigning is set, so a
 * whole-font copy in SetFont or Assign is announced only by their own Changed call.
 */
#include "widgets/TextLabel.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& TCustomTextLabel::StaticClass() {
  // Built once, on the first call, with TPersistent's class info as its parent.
  static const TClassInfo Info = TClassBuilder<TCustomTextLabel>("TCustomTextLabel", &TPersistent::StaticClass());
  return Info;
}

TCustomTextLabel::TCustomTextLabel() {
  // The handler captures this, so it must not run once the label is destroyed.
  FFont.OnChange = [this](TObject*) {
    if (!FFontAssigning) Changed();
  };
}

// Detaches the handler that captures this before the font outlives its use.
TCustomTextLabel::~TCustomTextLabel() { FFont.OnChange = nullptr; }

void TCustomTextLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TCustomTextLabel::SetPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TCustomTextLabel::SetPosY(double Value) {
  FPosY = Value;
  Changed();
}

void TCustomTextLabel::SetLayer(int Value) {
  // An out-of-range layer leaves the value as it was and fires no change.
  if (Value < 1 || Value > 16) return;
  FLayer = Value;
  Changed();
}

void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode Value) {
  FAttachToData = Value;
  Changed();
}

void TCustomTextLabel::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed();
}

void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment Value) {
  FVerticalAlignment = Value;
  Changed();
}

void TCustomTextLabel::SetMode(TTxtLblMode Value) {
  FMode = Value;
  Changed();
}

void TCustomTextLabel::SetCaption(const std::string& Value) {
  FCaption = Value;
  Changed();
}

void TCustomTextLabel::SetFont(TFont* Value) {
  // A null font or the label's own font copies nothing, yet Changed still fires.
  if (Value && Value != &FFont) {
    FFontAssigning = true;
    FFont.Assign(Value);
    FFontAssigning = false;
  }
  Changed();
}

void TCustomTextLabel::SetColorBkg(TColor Value) {
  FColorBkg = Value;
  Changed();
}

void TCustomTextLabel::SetColorBorder(TColor Value) {
  FColorBorder = Value;
  Changed();
}

void TCustomTextLabel::SetColorShadow(TColor Value) {
  FColorShadow = Value;
  Changed();
}

void TCustomTextLabel::SetShadowDx(int Value) {
  FShadowDx = Value;
  Changed();
}

void TCustomTextLabel::SetShadowDy(int Value) {
  FShadowDy = Value;
  Changed();
}

void TCustomTextLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Changed();
}

void TCustomTextLabel::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TCustomTextLabel::Assign(TPersistent* Source) {
  // Only another text label is copied field by field.
  if (auto* S = dynamic_cast<TCustomTextLabel*>(Source)) {
    FPosX = S->FPosX;
    FPosY = S->FPosY;
    FLayer = S->FLayer;
    FAttachToData = S->FAttachToData;
    FAlignment = S->FAlignment;
    FVerticalAlignment = S->FVerticalAlignment;
    FMode = S->FMode;
    FCaption = S->FCaption;
    FFontAssigning = true;
    FFont.Assign(&S->FFont);
    FFontAssigning = false;
    FColorBkg = S->FColorBkg;
    FColorBorder = S->FColorBorder;
    FColorShadow = S->FColorShadow;
    FShadowDx = S->FShadowDx;
    FShadowDy = S->FShadowDy;
    FTransparent = S->FTransparent;
    FVisible = S->FVisible;
    // Fires once, after every field is copied, so listeners never see a half-copied label.
    Changed();
    return;
  }
  // Any other source is handed to the base class's Assign.
  TPersistent::Assign(Source);
}

} // namespace sumtrace
