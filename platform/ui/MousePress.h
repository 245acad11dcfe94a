#pragma once
// What a push-style control remembers while the left mouse button holds it: that the
// press began on it, and whether the pointer is still inside. The control looks
// pressed only while both hold, and a release outside is no click.

namespace sumtrace {

struct TMousePress {
  bool Held = false;
  bool Inside = false;

  void Begin() { Held = Inside = true; }
  // The pointer is at X,Y of a control Width x Height: true when this changes whether
  // it is inside, so that the control must be drawn again.
  bool Track(int X, int Y, int Width, int Height) {
    if (!Held) return false;
    const bool Now = X >= 0 && Y >= 0 && X < Width && Y < Height;
    if (Now == Inside) return false;
    Inside = Now;
    return true;
  }
  void End() { Held = Inside = false; }
  // The press shows: held and inside.
  bool Shown() const { return Held && Inside; }
};

} // namespace sumtrace
