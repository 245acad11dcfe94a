/*
 * Converts Japanese text in 7-bit JIS or EUC-JP to Shift-JIS. Both converters reduce each
 * double-byte character to a JIS row/cell pair and pass it through the one shared pair conversion.
 * JIS text is rebuilt into a new string, with escape sequences switching a double-byte mode on and
 * off; EUC-JP is rewritten in place.
 */
#include "htmlview/parse/JapaneseText.h"

namespace sumtrace {

namespace {

constexpr char Esc = 27;

// One JIS X 0208 row/cell pair (each 0x21..0x7E) as its Shift-JIS pair.
void JisPairToShiftJis(unsigned char J1, unsigned char J2, char& S1, char& S2) {
  // Example: the pair 0x30 0x21 gives S1 = (0x31 >> 1) + 0x70 = 0x88, and since the row is even,
  // S2 = 0x21 + 0x7E = 0x9F.
  S1 = static_cast<char>(((J1 + 1) >> 1) + (J1 <= 0x5E ? 0x70 : 0xB0));
  if (J1 & 1)
    S2 = static_cast<char>(J2 + (J2 < 0x60 ? 0x1F : 0x20));
  else
    S2 = static_cast<char>(J2 + 0x7E);
}

bool IsJisByte(unsigned char C) { return C >= 0x21 && C <= 0x7E; }

} // namespace

bool HasJisEscapes(std::string_view Text) {
  return Text.find("\x1B$@") != std::string_view::npos || Text.find("\x1B$B") != std::string_view::npos;
}

std::string JisToShiftJis(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  bool Double = false;
  size_t I = 0;
  while (I < Text.size()) {
    const char C = Text[I];
    // Both bytes after ESC must exist, so an ESC near the end is copied as an ordinary byte.
    if (C == Esc && I + 2 < Text.size()) {
      const std::string_view Seq = Text.substr(I + 1, 2);
      if (Seq == "$@" || Seq == "$B") {
        Double = true;
        I += 3;
        continue;
      }
      if (Seq == "(B" || Seq == "(J") {
        Double = false;
        I += 3;
        continue;
      }
    }
    // In double-byte mode, a lone trailing byte or a byte outside 0x21..0x7E is copied unchanged,
    // and the mode stays on.
    if (Double && I + 1 < Text.size() && IsJisByte(Text[I]) && IsJisByte(Text[I + 1])) {
      char S1, S2;
      JisPairToShiftJis(Text[I], Text[I + 1], S1, S2);
      Out += S1;
      Out += S2;
      I += 2;
      continue;
    }
    Out += C;
    ++I;
  }
  return Out;
}

void EucJpToShiftJis(char* Begin, char* End) {
  for (char* P = Begin; P < End; ++P) {
    const unsigned char C1 = static_cast<unsigned char>(*P);
    if (C1 <= 160 || P + 1 >= End) continue;
    const unsigned char C2 = static_cast<unsigned char>(P[1]);
    if (C2 <= 160) continue;
    // Subtracting 0x80 turns EUC bytes into the JIS pair. The ++P skips the second byte, so it is
    // never read as a new lead byte.
    JisPairToShiftJis(C1 - 0x80, C2 - 0x80, P[0], P[1]);
    ++P;
  }
}

} // namespace sumtrace
