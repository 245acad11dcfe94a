#pragma once
// A label: text on its parent, aligned, optionally word-wrapped, sized to its text
// (AutoSize) and transparent; '&' marks an accelerator letter.

#include "platform/ui/Control.h"

namespace sumtrace {

enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
extern const TEnumNames TextLayoutNames;

class TCustomLabel : public TGraphicControl {
  SUMTRACE_CLASS(TCustomLabel)
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);

  void Paint() override;
  void Loaded() override;

protected:
  void FontChanged() override;
  void TextChanged() override;
  // Fits the size to the text when AutoSize is on.
  void AdjustBounds();
  unsigned TextFlags() const;

private:
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  TTextLayout FLayout = tlTop;
  bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
  SUMTRACE_CLASS(TLabel)
  explicit TLabel(TComponent* AOwner);
};

} // namespace sumtrace
