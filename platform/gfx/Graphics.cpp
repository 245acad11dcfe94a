/*
 * Registers the pen, brush and font with the class system, naming each persistent property with
 * its getter, setter and, where given, its default, and implements their setters. Every setter
 * returns early when the value is unchanged and otherwise stores it and calls Changed, so OnChange
 * fires only on a real change. Assign copies all fields of a source of the same type directly and
 * fires OnChange once, and hands any other source to the base class.
 */
#include "platform/gfx/Graphics.h"

#include <cmath>

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

// The names are listed in the order of the enumerators declared in Graphics.h; adding or
// reordering a value there needs the same change here.
const TEnumNames PenStyleNames = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
const TEnumNames PenModeNames = {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                 "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                 "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};
const TEnumNames BrushStyleNames = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                    "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
const TEnumNames FontStyleNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const TEnumNames FontPitchNames = {"fpDefault", "fpVariable", "fpFixed"};

const TClassInfo& TGraphicsObject::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TGraphicsObject>("TGraphicsObject", &TPersistent::StaticClass());
  return Info;
}

const TClassInfo& TPen::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPen>("TPen", &TGraphicsObject::StaticClass())
      .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
      .Enum("Mode", &TPen::Mode, &TPen::SetMode, PenModeNames, pmCopy)
      .Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleNames, psSolid)
      .Integer("Width", &TPen::Width, &TPen::SetWidth, 1);
  return Info;
}

const TClassInfo& TBrush::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TBrush>("TBrush", &TGraphicsObject::StaticClass())
      .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
      .Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleNames, bsSolid);
  return Info;
}

const TClassInfo& TFont::StaticClass() {
  // Size and Height are both registered although both read and write FHeight; Charset, Color,
  // Height, Name and Size pass no default.
  static const TClassInfo Info = TClassBuilder<TFont>("TFont", &TGraphicsObject::StaticClass())
      .Integer("Charset", &TFont::CharSet, &TFont::SetCharSet)
      .Color("Color", &TFont::Color, &TFont::SetColor)
      .Integer("Height", &TFont::Height, &TFont::SetHeight)
      .Text("Name", &TFont::Name, &TFont::SetName)
      .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, FontPitchNames, fpDefault)
      .Integer("Size", &TFont::Size, &TFont::SetSize)
      .Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames, 0);
  return Info;
}

void TGraphicsObject::Changed() {
  // With no handler set, every change passes silently.
  if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // Widths below 1, zero and negatives included, become 1 before the comparison, so SetWidth(0) on
  // a pen of width 1 fires nothing.
  if (Value < 1) Value = 1;
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPen*>(Source)) {
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    FMode = P->FMode;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
  // A clear brush always takes the call, even with its current colour: the style becomes solid and
  // OnChange fires.
  if (Value == FColor && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TBrush*>(Source)) {
    FColor = B->FColor;
    FStyle = B->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TFont::SetName(const std::string& Value) {
  // An empty name is ignored, so this setter never leaves a font without a name.
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

int TFont::Size() const {
  // Rounds to the nearest point and negates: Height -11 gives -11 * 72 / 96 = -8.25, rounded -8,
  // Size 8; a positive cell height such as 15 gives Size -11.
  return -static_cast<int>(std::lround(FHeight * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int Value) {
  // Size 8 gives 8 * 96 / 72 = 10.67, rounded 11, Height -11; reading Size back from that gives 8
  // again.
  SetHeight(-static_cast<int>(std::lround(Value * static_cast<double>(PixelsPerInch) / 72.0)));
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetCharSet(int Value) {
  if (Value == FCharSet) return;
  FCharSet = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* F = dynamic_cast<TFont*>(Source)) {
    // Fields are copied directly rather than through the setters, so only one OnChange fires, and
    // it fires even when nothing differs.
    FName = F->FName;
    FHeight = F->FHeight;
    FStyle = F->FStyle;
    FColor = F->FColor;
    FCharSet = F->FCharSet;
    FPitch = F->FPitch;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

bool TFont::SameFace(const TFont& Other) const {
  return FName == Other.FName && FHeight == Other.FHeight && FStyle == Other.FStyle &&
         FCharSet == Other.FCharSet && FPitch == Other.FPitch;
}

} // namespace sumtrace
