#pragma once
// Pen, brush and font: the drawing attributes a canvas holds. Each reports changes
// through OnChange.

#include <cstdint>
#include <string>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/core/Set.h"
#include "platform/gfx/Color.h"

namespace sumtrace {

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle : uint8_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

extern const TEnumNames PenStyleNames;
extern const TEnumNames PenModeNames;
extern const TEnumNames BrushStyleNames;
extern const TEnumNames FontStyleNames;
extern const TEnumNames FontPitchNames;

class TGraphicsObject : public TPersistent {
  SUMTRACE_CLASS(TGraphicsObject)
  TNotifyEvent OnChange;

protected:
  void Changed();
};

class TPen : public TGraphicsObject {
  SUMTRACE_CLASS(TPen)
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);               // values below 1 give 1
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  void Assign(TPersistent* Source) override;

private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
  SUMTRACE_CLASS(TBrush)
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);            // a colour makes a clear brush solid again
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  void Assign(TPersistent* Source) override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Height is in pixels (negative: the character height without internal leading,
// positive: the cell height); Size is in points at 96 pixels per inch, with
// Height = -Size * 96 / 72 rounded.
class TFont : public TGraphicsObject {
  SUMTRACE_CLASS(TFont)
  static constexpr int PixelsPerInch = 96;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int CharSet() const { return FCharSet; }
  void SetCharSet(int Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  void Assign(TPersistent* Source) override;
  // Same face, height, style, character set and pitch (colour not compared).
  bool SameFace(const TFont& Other) const;

private:
  std::string FName = "MS Sans Serif";
  int FHeight = -11;   // 8 points
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  int FCharSet = 1;    // default character set
  TFontPitch FPitch = fpDefault;
};

} // namespace sumtrace
