#pragma once
// A shown form with a known font, a stopped clock and helpers that drive the
// standard input controls placed on it with injected input and read its pixels.

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace sumtrace::test {

class ControlsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Application->SetManualClock(true);
    Form = new TForm(nullptr);
    Form->SetClientSize(320, 240);
    Form->Font()->SetName("Arial");
    Form->Font()->SetHeight(-13);
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    Application->SetManualClock(false);
  }
  // Places a new control of class T on the form.
  template <class T>
  T* Place(int Left, int Top, int Width, int Height) {
    auto* C = new T(Form);
    C->SetParent(Form);
    C->SetBounds(Left, Top, Width, Height);
    Application->ProcessMessages();
    return C;
  }
  // A point of a control, in the form's client coordinates.
  static TPoint At(TControl* C, int X, int Y) {
    TPoint O = C->FormOffset();
    return Point(O.X + X, O.Y + Y);
  }
  void ClickAt(TControl* C, int X, int Y, TShiftState Shift = {}) {
    TPoint P = At(C, X, Y);
    Form->SendMouseMove(P.X, P.Y);
    Form->SendMouseDown(mbLeft, P.X, P.Y, Shift);
    Form->SendMouseUp(mbLeft, P.X, P.Y, Shift);
  }
  // Presses at one point of a control, moves to another and releases there.
  void DragOn(TControl* C, TPoint From, TPoint To) {
    TPoint A = At(C, From.X, From.Y), B = At(C, To.X, To.Y);
    Form->SendMouseMove(A.X, A.Y);
    Form->SendMouseDown(mbLeft, A.X, A.Y);
    Form->SendMouseMove(B.X, B.Y);
    Form->SendMouseUp(mbLeft, B.X, B.Y);
  }
  void Type(const std::string& S) {
    for (char C : S) Form->SendChar(C);
  }
  // A pixel of a control as shown, in its own client coordinates.
  TColor Pixel(TControl* C, int X, int Y) {
    Application->ProcessMessages();
    return Shown(C, X, Y);
  }
  TColor Shown(TControl* C, int X, int Y) {
    TPoint P = At(C, X, Y);
    return Form->BackBuffer()->Canvas()->Pixels(P.X, P.Y);
  }
  // How many pixels of R (a control's client coordinates) have the colour.
  int Count(TControl* C, const TRect& R, TColor Colour) {
    Application->ProcessMessages();
    TColor Want = ColorToRGB(Colour);
    int N = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (Shown(C, X, Y) == Want) ++N;
    return N;
  }
  // The height of a line of text in a control's font.
  static int LineHeight(TControl* C) {
    TCanvas Measure;
    Measure.SetFont(C->Font());
    return Measure.TextHeight("Wg");
  }
  // The pixels of a control's area, row by row.
  std::vector<TColor> Image(TControl* C) {
    Application->ProcessMessages();
    std::vector<TColor> V;
    for (int Y = 0; Y < C->Height(); ++Y)
      for (int X = 0; X < C->Width(); ++X) V.push_back(Shown(C, X, Y));
    return V;
  }
  TForm* Form = nullptr;
};

} // namespace sumtrace::test
