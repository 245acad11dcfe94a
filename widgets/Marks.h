#pragma once
// Data-point marks: small symbols drawn centred on a pixel in the pen colour, and
// marks 48..255 drawn as the character of that code in the canvas's font.

namespace sumtrace {

class TCanvas;

// Draws mark Mark (0..255; other numbers draw nothing) centred at (X, Y). The
// canvas's pen is used as it is; the brush colour is restored afterwards, and a
// hollow shape leaves the brush solid.
void DrawMark(TCanvas* Canvas, int Mark, int X, int Y);

} // namespace sumtrace
