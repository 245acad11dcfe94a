#pragma once
// A scale that records the texts it writes, and a harness that draws it onto an
// off-screen bitmap the way the chart does (external canvas, updates suspended while
// properties are set).

#include <string>
#include <vector>

#include "widgets/widgets.h"

namespace sumtrace::scaletest {

struct TWrittenText {
  std::string Text;
  int X = 0;
  int Y = 0;
};

class TRecordingScale : public TScale {
public:
  explicit TRecordingScale(TComponent* AOwner = nullptr) : TScale(AOwner) {}
  std::vector<TWrittenText> Texts;

  std::vector<std::string> TextsOnly() const {
    std::vector<std::string> R;
    for (const TWrittenText& T : Texts) R.push_back(T.Text);
    return R;
  }
  std::vector<double> TickList() const {
    std::vector<double> R;
    for (int I = 1; I <= NumTicks(); ++I) R.push_back(TickValue(I));
    return R;
  }

protected:
  void DrawLabelText(TCanvas* Canvas, int X, int Y, const std::string& Text) override {
    Texts.push_back({Text, X, Y});
    TScale::DrawLabelText(Canvas, X, Y, Text);
  }
};

// A scale of the given size drawing onto a white bitmap of that size.
class TScaleHarness {
public:
  TScaleHarness(int W, int H, TScaleType Type = sctXB) : Image(W, H) {
    Scale.SetExternalCanvas(Image.Canvas(), 0, 0);
    Scale.SuspendUpdates(true);
    // Embedded, as in a chart: transparent scales then draw at once too.
    Scale.SetEmbedded(true);
    Scale.SetBounds(0, 0, W, H);
    Scale.SetScaleType(Type);
    Scale.Font()->SetName("Arial");
    Scale.Font()->SetHeight(-11);
    Scale.Font()->SetColor(clBlack);
  }
  // Draws once and returns the texts written.
  std::vector<std::string> Draw() {
    Scale.Texts.clear();
    Image.Canvas()->Brush()->SetStyle(bsSolid);
    Image.Canvas()->Brush()->SetColor(clWhite);
    Image.Canvas()->FillRect(Rect(0, 0, Image.Width(), Image.Height()));
    Scale.ForceRefresh();
    return Scale.TextsOnly();
  }

  TBitmap Image;
  TRecordingScale Scale;
};

} // namespace sumtrace::scaletest
