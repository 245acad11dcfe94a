// Client-side image maps.

#include "htmlview/document/ImageMap.h"

#include <cstdlib>

#include "platform/core/StrUtils.h"

namespace sumtrace {

void TMapItem::AddArea(const std::string& Shape, const std::string& Coords, const std::string& HRef,
                       const std::string& Target, bool NoHRef) {
  TArea A;
  const std::string S = LowerCase(Trim(Shape));
  // Only the first four letters count, so "circle" and "circ" match, as do "polygon" and "poly".
  // An empty or other value makes a rectangle.
  A.Shape = S.compare(0, 4, "circ") == 0 ? shCircle : S.compare(0, 4, "poly") == 0 ? shPoly : shRect;
  const char* P = Coords.c_str();
  while (*P) {
    char* End = nullptr;
    const long V = std::strtol(P, &End, 10);
    // Any character that cannot start a number is skipped, so any separators work: "1, 2;30 40"
    // gives 1, 2, 30, 40. strtol also reads a sign, so "-5" is kept as negative.
    if (End == P) {
      ++P;
      continue;
    }
    A.Coords.push_back(static_cast<int>(V));
    P = End;
  }
  A.HRef = HRef;
  A.Target = Target;
  A.NoHRef = NoHRef;
  Areas.push_back(std::move(A));
}

namespace {

bool Inside(const TMapItem::TArea& A, int X, int Y) {
  const std::vector<int>& C = A.Coords;
  switch (A.Shape) {
    case TMapItem::shRect:
      // The right and bottom edges are exclusive. Coordinates beyond the fourth are ignored, and
      // fewer than four never hit.
      return C.size() >= 4 && X >= C[0] && X < C[2] && Y >= C[1] && Y < C[3];
    case TMapItem::shCircle: {
      if (C.size() < 3) return false;
      const long DX = X - C[0], DY = Y - C[1];
      // Squared distances are compared in long, with no square root. A point exactly at the radius
      // counts as inside.
      return DX * DX + DY * DY <= static_cast<long>(C[2]) * C[2];
    }
    case TMapItem::shPoly: {
      // Even-odd rule over the polygon's edges.
      const size_t N = C.size() / 2;
      bool In = false;
      // With N = 0, N - 1 wraps, but the loop never runs because I < N fails first.
      for (size_t I = 0, J = N - 1; I < N; J = I++) {
        const int XI = C[2 * I], YI = C[2 * I + 1], XJ = C[2 * J], YJ = C[2 * J + 1];
        // An edge counts when it straddles Y and the point lies left of its crossing. A horizontal
        // edge never straddles, so YJ - YI is never zero in the division.
        if ((YI > Y) != (YJ > Y) && X < static_cast<long>(XJ - XI) * (Y - YI) / (YJ - YI) + XI) In = !In;
      }
      return N >= 3 && In;
    }
  }
  return false;
}

} // namespace

bool TMapItem::GetURL(int X, int Y, TUrlTarget& Url) const {
  for (const TArea& A : Areas)
    if (Inside(A, X, Y)) {
      // The first containing area wins, so a NOHREF area hides any area listed after it.
      if (A.NoHRef) return false;
      Url.Url = A.HRef;
      Url.Target = A.Target;
      return true;
    }
  return false;
}

} // namespace sumtrace
