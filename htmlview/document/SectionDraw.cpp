// Drawing a section and finding things in it.

#include <algorithm>
#include <cstdio>

#include "htmlview/document/Section.h"
#include "htmlview/document/SectionList.h"

namespace sumtrace {

// The index just past the last drawn character of the line; trailing spaces and line-break markers
// are trimmed, so they are neither drawn nor hit as text. A line "ab  " with Start 0 and Ln 4
// gives 2.
int TSection::DrawEnd(const TLineRec& L) const {
  int E = L.Start + L.Ln;
  while (E > L.Start && (FText[static_cast<size_t>(E - 1)] == ' ' || FText[static_cast<size_t>(E - 1)] == BrkCh)) --E;
  return E;
}

// Justified lines spread their extra pixels over their spaces, the first ones one
// pixel more.
int TSection::SpaceExtra(const TLineRec& L, int SpaceNo) const {
  if (L.Spaces <= 0 || L.Extra == 0) return 0;
  // Each space gets the integer share, and the first Extra % Spaces spaces get one more; Extra 7
  // over 3 spaces gives 3, 2, 2, which sums back to 7.
  return L.Extra / L.Spaces + (SpaceNo < L.Extra % L.Spaces ? 1 : 0);
}

// The left edge of character Index is the measured width of the characters before it plus the
// justification extra of each space passed. Spaces are numbered in the same order DrawLine and
// XToIndex use.
int TSection::IndexToX(const TLineRec& L, int Index) const {
  int X = L.X + RangeWidth(L.Start, Index);
  if (L.Spaces > 0) {
    int SpaceNo = 0;
    for (int I = L.Start; I < Index; ++I)
      if (FText[static_cast<size_t>(I)] == ' ') X += SpaceExtra(L, SpaceNo++);
  }
  return X;
}

// Walks the line one character at a time and returns the first character whose right edge lies
// beyond X. A point left of L.X gives L.Start, and a point past the last character gives the
// line's end.
int TSection::XToIndex(const TLineRec& L, int X) const {
  const int End = L.Start + L.Ln;
  size_t Run = 0;
  int Pos = L.X, SpaceNo = 0;
  for (int I = L.Start; I < End; ++I) {
    int W = CharWidth(I, Run);
    if (FText[static_cast<size_t>(I)] == ' ') W += SpaceExtra(L, SpaceNo++);
    if (X < Pos + W) return I;
    Pos += W;
  }
  return End;
}

const TLineRec* TSection::LineAtY(int Y) const {
  // FLines is in increasing Y because layout appends lines downward. The line before the first one
  // starting below Y is the only candidate, and it is kept only when Y falls inside its height; a
  // point above the first line or below the last gives null.
  auto It = std::upper_bound(FLines.begin(), FLines.end(), Y, [](int V, const TLineRec& L) { return V < L.Y; });
  if (It == FLines.begin()) return nullptr;
  --It;
  return Y < It->Y + It->LineHt ? &*It : nullptr;
}

void TSection::DrawLine(TCanvas* Canvas, const TLineRec& L, const TDrawArgs& Args) {
  const int End = DrawEnd(L);
  const int SelB = FDoc->SelB() - StartCurs, SelE = FDoc->SelE() - StartCurs;
  const int Baseline = L.Baseline();
  size_t Run = 0;
  int X = L.X, SpaceNo = 0, I = L.Start;
  Canvas->SetTextAlign(TA_BASELINE);
  while (I < End) {
    while (Run + 1 < FFonts.size() && FFonts[Run + 1]->Pos <= I) ++Run;
    const char C = FText[static_cast<size_t>(I)];
    // Object markers and line breaks are not text; objects are drawn separately by Draw, so here
    // only their width advances X.
    if (C == ImgPan || C == BrkCh) {
      X += CharWidth(I, Run);
      ++I;
      continue;
    }
    const TFontObj& F = *FFonts[Run];
    const int RunEnd = Run + 1 < FFonts.size() ? std::min(End, FFonts[Run + 1]->Pos) : End;
    const bool Sel = I >= SelB && I < SelE;
    // A piece stops at a run change, a marker or a selection edge, so one font and one brush serve
    // the whole piece.
    int J = I + 1;
    while (J < RunEnd && FText[static_cast<size_t>(J)] != ImgPan && FText[static_cast<size_t>(J)] != BrkCh &&
           (J >= SelB && J < SelE) == Sel)
      ++J;
    int Spaces = 0, Extra = 0;
    if (L.Spaces > 0)
      for (int K = I; K < J; ++K)
        if (FText[static_cast<size_t>(K)] == ' ') Extra += SpaceExtra(L, SpaceNo + Spaces++);
    const int Width = F.Font()->TextWidth(FText.data() + I, J - I) + Extra;
    const int CX = Args.ToCanvasX(X);
    // Pieces outside the clip are skipped, but they still advance X and the space count below.
    if (CX < Args.Clip.Right && CX + Width >= Args.Clip.Left) {
      int Y = Baseline;
      // Subscripts drop by half the descent plus one pixel; superscripts rise by a third of the
      // font height.
      if (F.SScript == ABottom) Y += F.Descent() / 2 + 1;
      else if (F.SScript == ATop) Y -= F.FontHeight() / 3;
      const TMyFont* MF = F.Font();
      Canvas->SetFont(const_cast<TFont*>(&MF->Font));
      const TColor Ink = ColorToRGB(MF->Font.Color());
      // Selected text without its own background is drawn inverted: the brush takes the ink colour
      // and the text takes its complement, so black ink 0x000000 gives white 0xFFFFFF text.
      // Selected text that has a background colour keeps that background.
      if (Sel && MF->BgColor == clNone) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Ink);
        Canvas->Font()->SetColor(Ink ^ 0xFFFFFF);
      } else if (MF->BgColor != clNone) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(MF->BgColor);
      } else {
        Canvas->Brush()->SetStyle(bsClear);
      }
      // The canvas spreads Extra pixels over this piece's spaces, and the setting is reset
      // afterwards so later text output is unaffected.
      Canvas->SetTextJustification(Extra, Spaces);
      Canvas->TextOut(CX, Args.ToCanvasY(Y), FText.substr(static_cast<size_t>(I), static_cast<size_t>(J - I)));
      Canvas->SetTextJustification(0, 0);
    }
    X += Width;
    SpaceNo += Spaces;
    I = J;
  }
}

int TSection::Draw(TCanvas* Canvas, const TDrawArgs& Args) {
  const int Bottom = YDraw + SectionHeight;
  // The flow bottom is returned even for a skipped section. The visibility test uses the larger of
  // the two heights so that floats hanging below still draw.
  if (YDraw > Args.DocBottom() || YDraw + std::max(SectionHeight, DrawHeight) < Args.DocTop()) return Bottom;
  for (const TLineRec& L : FLines)
    if (L.Ln > 0 && L.Y + L.LineHt >= Args.DocTop() && L.Y <= Args.DocBottom()) DrawLine(Canvas, L, Args);
  for (const auto& O : FObjects)
    if (O->Placed && O->Floating == ANone) {
      if (const TFontObj* F = FontAt(O->Pos)) Canvas->Font()->SetColor(F->Font()->Font.Color());
      O->Draw(Canvas, Args);
    }
  // A one-pixel black bar marks the caret, only when nothing is selected.
  if (FDoc->ShowDummyCaret && !FDoc->HasSelection()) {
    const int P = FDoc->CaretPos - StartCurs;
    if (P >= 0 && P <= Len)
      for (const TLineRec& L : FLines)
        if (L.Ln > 0 && P >= L.Start && (P < L.Start + L.Ln || P == Len)) {
          const int X = Args.ToCanvasX(IndexToX(L, P));
          Canvas->Brush()->SetStyle(bsSolid);
          Canvas->Brush()->SetColor(clBlack);
          Canvas->FillRect(Rect(X, Args.ToCanvasY(L.Y), X + 1, Args.ToCanvasY(L.Y + L.LineHt)));
          break;
        }
  }
  return Bottom;
}

int TSection::GetURL(TCanvas*, int X, int Y, TLinkHit& Hit) {
  int Flags = 0;
  for (const auto& O : FObjects) {
    // Objects are tested first, against the rectangle layout gave them. The first one under the
    // point decides the answer, even when it carries no link.
    if (!O->Placed || X < O->DrawX || X >= O->DrawX + O->ObjWidth || Y < O->DrawY || Y >= O->DrawY + O->ObjHeight)
      continue;
    if (auto* Img = dynamic_cast<TImageObj*>(O.get())) {
      Hit.Image = Img;
      if (!Img->Title.empty()) Hit.Title = Img->Title, Flags |= guTitle;
    }
    if (auto* Ctl = dynamic_cast<TImageFormControlObj*>(O.get())) {
      Hit.FormControl = Ctl;
      // A form control ends the search at once; the image and title flags already gathered for it
      // are kept.
      return Flags | guControl;
    }
    if (auto* Img = dynamic_cast<TImageObj*>(O.get()); Img && !Img->Attrs().UseMap.empty()) {
      // An image map: the area under the point gives the link.
      if (const TMapItem* Map = FDoc->FindMap(Img->Attrs().UseMap)) {
        auto U = std::make_shared<TUrlTarget>();
        if (Map->GetURL(X - O->DrawX, Y - O->DrawY, *U)) {
          Hit.UrlTarget = std::move(U);
          Flags |= guUrl;
        }
      }
      return Flags;
    }
    TFontObj* Run = FontAt(O->Pos);
    if (Run && Run->IsLink()) {
      auto* Img = dynamic_cast<TImageObj*>(O.get());
      if (Img && Img->Attrs().IsMap) {
        // The target is copied so that the run's shared target keeps its URL. The point inside the
        // image is appended, so a click at 10,5 within it adds "?10,5".
        auto U = std::make_shared<TUrlTarget>(*Run->UrlTarget);
        U->Url += "?" + std::to_string(X - O->DrawX) + "," + std::to_string(Y - O->DrawY);
        Hit.UrlTarget = std::move(U);
      } else {
        Hit.UrlTarget = Run->UrlTarget;
      }
      Hit.LinkRun = Run;
      Flags |= guUrl;
    }
    return Flags;
  }
  const TLineRec* L = LineAtY(Y);
  // No text lies under the point here: it is above or below every line, on a spacer line, or left
  // of the line's start.
  if (!L || L->Ln == 0 || X < L->X) return 0;
  const int I = XToIndex(*L, X);
  // Points past the drawn end, on trailing spaces, or on an object marker not caught by the object
  // rectangles give nothing.
  if (I >= DrawEnd(*L) || FText[static_cast<size_t>(I)] == ImgPan) return 0;
  TFontObj* Run = FontAt(I);
  if (!Run) return 0;
  if (Run->IsLink()) {
    Hit.UrlTarget = Run->UrlTarget;
    Hit.LinkRun = Run;
    Flags |= guUrl;
  }
  if (!Run->Title.empty()) Hit.Title = Run->Title, Flags |= guTitle;
  return Flags;
}

bool TSection::PtInObject(int X, int Y, TFloatingObj*& Obj, int& IX, int& IY) {
  for (const auto& O : FObjects) {
    auto* F = dynamic_cast<TFloatingObj*>(O.get());
    // The first placed object whose rectangle holds the point wins; IX and IY give the point
    // relative to its top-left corner.
    if (F && F->Placed && X >= F->DrawX && X < F->DrawX + F->ObjWidth && Y >= F->DrawY &&
        Y < F->DrawY + F->ObjHeight) {
      Obj = F;
      IX = X - F->DrawX;
      IY = Y - F->DrawY;
      return true;
    }
  }
  return false;
}

int TSection::FindCursor(TCanvas*, int X, int Y, int& XR, int& YR, int& CaretHt, bool& InText) {
  InText = false;
  const TLineRec* L = LineAtY(Y);
  if (!L) {
    // Only a point above the section gives -1; a point below the last line snaps to the last line.
    if (FLines.empty() || Y < YDraw) return -1;
    L = &FLines.back();
  }
  YR = L->Y;
  CaretHt = L->LineHt;
  if (X < L->X) {
    // Left of the line, the caret goes to the line's start and is not counted as inside text.
    XR = L->X;
    return StartCurs + L->Start;
  }
  const int I = XToIndex(*L, X);
  const int E = DrawEnd(*L);
  if (I < E) {
    InText = true;
    XR = IndexToX(*L, I);
    return StartCurs + I;
  }
  // Right of the text, the caret goes after the last drawn character, before any trailing space.
  XR = IndexToX(*L, E);
  return StartCurs + E;
}

int TSection::PosToY(int Pos) {
  const int P = Pos - StartCurs;
  // The position just past the last character belongs to the next section, except in an empty
  // section, where it is the only position.
  if (P < 0 || P > Len || (P == Len && Len > 0)) return -1;
  for (const TLineRec& L : FLines)
    if (P >= L.Start && P < L.Start + std::max(1, L.Ln)) return L.Y;
  return YDraw;
}

bool TSection::CursorToXY(TCanvas*, int Pos, int& X, int& Y) {
  const int P = Pos - StartCurs;
  if (P < 0 || P > Len) return false;
  for (const TLineRec& L : FLines)
    if (L.Ln > 0 && P >= L.Start && (P < L.Start + L.Ln || P == Len)) {
      X = IndexToX(L, P);
      Y = L.Y;
      return true;
    }
  return false;
}

bool TSection::GetChAtPos(int Pos, char& Ch, TInlineObject*& Obj) {
  const int P = Pos - StartCurs;
  if (P < 0 || P >= Len) return false;
  Ch = FText[static_cast<size_t>(P)];
  // An object marker also yields its object; any other character yields null.
  Obj = Ch == ImgPan ? ObjectAt(P) : nullptr;
  return true;
}

void TSection::CopyToBuffer(std::string& Buffer) {
  // The selection is clipped to the section: with StartCurs 100, Len 10, SelB 95 and SelE 104, B
  // is 0 and E is 4, so indexes 0 to 3 are copied.
  const int B = std::max(FDoc->SelB(), StartCurs) - StartCurs;
  const int E = std::min(FDoc->SelE(), StartCurs + Len) - StartCurs;
  // An empty section lying inside the selection still goes on, so it can contribute its newline.
  if (B >= E && !(FDoc->SelB() < StartCurs && FDoc->SelE() > StartCurs + Len)) return;
  for (int I = B; I < E; ++I) {
    const char C = FText[static_cast<size_t>(I)];
    if (C == ImgPan) continue;
    Buffer += C == BrkCh ? '\n' : C;
  }
  // A selection that continues past this section ends the copied text with one newline, and never
  // doubles one already there.
  if (FDoc->SelE() > StartCurs + Len && !Buffer.empty() && Buffer.back() != '\n') Buffer += '\n';
}

namespace {

void AppendGeometry(std::string& Out, int X, int Y, int W, int H) {
  char B[80];
  std::snprintf(B, sizeof B, " x=%d y=%d w=%d h=%d", X, Y, W, H);
  Out += B;
}

} // namespace

void TSection::Dump(std::string& Out, int Indent) const {
  Out.append(static_cast<size_t>(Indent), ' ');
  Out += Preformatted() ? "Pre" : "Section";
  // The header holds X, top, available width and flow height; full= follows only when floats hang
  // below.
  AppendGeometry(Out, FX, YDraw, FAvailWidth, SectionHeight);
  if (DrawHeight != SectionHeight) Out += " full=" + std::to_string(DrawHeight);
  Out += '\n';
  for (const TLineRec& L : FLines) {
    Out.append(static_cast<size_t>(Indent + 2), ' ');
    Out += "Line";
    AppendGeometry(Out, L.X, L.Y, L.DrawWidth, L.LineHt);
    Out += " \"";
    const int E = L.Start + L.Ln;
    for (int I = L.Start; I < E; ++I) {
      const char C = FText[static_cast<size_t>(I)];
      if (C == ImgPan) Out += "[obj]";
      else if (C == BrkCh) Out += "[br]";
      else Out += C;
    }
    Out += "\"\n";
  }
  for (const auto& O : FObjects) {
    Out.append(static_cast<size_t>(Indent + 2), ' ');
    Out += O->Kind();
    AppendGeometry(Out, O->DrawX, O->DrawY, O->ObjWidth, O->ObjHeight);
    if (O->Floating == ALeft) Out += " float=left";
    if (O->Floating == ARight) Out += " float=right";
    if (!O->Placed) Out += " unplaced";
    O->DumpDetails(Out);
    Out += '\n';
  }
  // Font runs are listed only when the document asks for them.
  if (FDoc && FDoc->DumpsFontRuns()) {
    for (const auto& F : FFonts) {
      Out.append(static_cast<size_t>(Indent + 2), ' ');
      Out += "Run pos=" + std::to_string(F->Pos);
      if (const TMyFont* M = F->Font()) {
        char B[120];
        const TFontStyles St = M->Font.Style();
        const TColor C = ColorToRGB(M->Font.Color());
        // The colour's low byte is printed first, so a C of 0x0000FF prints #FF0000.
        std::snprintf(B, sizeof B, " %s %dpt%s%s%s%s color=#%02X%02X%02X", M->Font.Name().c_str(), M->Font.Size(),
                      St.Contains(fsBold) ? " bold" : "", St.Contains(fsItalic) ? " italic" : "",
                      St.Contains(fsUnderline) ? " underline" : "", St.Contains(fsStrikeOut) ? " strike" : "",
                      static_cast<unsigned>(C & 0xFF), static_cast<unsigned>((C >> 8) & 0xFF),
                      static_cast<unsigned>((C >> 16) & 0xFF));
        Out += B;
      }
      if (F->SScript == ATop) Out += " super";
      if (F->SScript == ABottom) Out += " sub";
      if (F->UrlTarget) Out += " link=\"" + F->UrlTarget->Url + "\" #" + std::to_string(F->UrlTarget->ID);
      Out += '\n';
    }
  }
}

} // namespace sumtrace
