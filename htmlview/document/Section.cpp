// Building and finishing a section.

#include "htmlview/document/Section.h"

#include <algorithm>
#include <cctype>

#include "htmlview/document/SectionList.h"
#include "platform/core/StrUtils.h"

namespace sumtrace {

int TChPosObj::YPosition() const {
  // The anchor's position is relative to the section, so StartCurs is added to give the cursor
  // position PosToY expects; a negative result means no line holds it.
  const int Y = FSection->PosToY(FSection->StartCurs + FPos);
  if (Y >= 0) return Y;
  // An anchor after the section's last character stands on its last line.
  return FSection->Lines().empty() ? FSection->YDraw : FSection->Lines().back().Y;
}

TSection::TSection(TCellBasic* Parent, const TProperties& Prop) : TSectionBase(Parent) {
  Justify = Prop.GetTextAlign();
  // With no alignment given, text is left-aligned.
  if (Justify == ANone) Justify = ALeft;
  ClearAttr = Prop.GetClear();
  TextIndent = Prop.Props[piTextIndent];
  const TMyFont* F = Prop.GetFont();
  // Normal line height is the font's height plus its external leading, passed through the
  // line-height property. IntNull is used when there is no font.
  LineHeight = F ? Prop.GetLineHeight(F->Metrics().Height + F->Metrics().ExternalLeading) : IntNull;
  // Opens the first font run at position 0.
  ChangeFont(Prop);
}

TSection::~TSection() = default;

void TSection::ChangeFont(const TProperties& Prop, std::shared_ptr<const TUrlTarget> Link, TAlignmentType SScript) {
  const int Pos = static_cast<int>(FText.size());
  const TMyFont* F = Prop.GetFont();
  // If both fonts are missing, no run is added.
  if (!F) F = FDoc->Styles().DefaultProps()->GetFont();   // properties made outside a style list
  if (!F) return;
  std::unique_ptr<TFontObj> Run;
  // A link run takes the property's four link fonts when the first is set; otherwise it repeats
  // the plain font four times.
  if (Link && Prop.HasLinkFonts() && Prop.LinkFonts()[0])
    Run = std::make_unique<TFontObj>(this, Pos, Prop.LinkFonts(), std::move(Link), Prop.PropTitle);
  else if (Link)
    Run = std::make_unique<TFontObj>(this, Pos, std::array<const TMyFont*, 4>{F, F, F, F}, std::move(Link),
                                     Prop.PropTitle);
  else
    Run = std::make_unique<TFontObj>(this, Pos, F);
  // An explicit SScript wins over vertical-align.
  Run->SScript = SScript != ANone ? SScript : Prop.GetVertAlign();
  if (!Run->IsLink()) Run->Title = Prop.PropTitle;
  FTransform = Prop.GetTextTransform();
  // A run that has no text yet is replaced, and a run that looks like the one
  // before it is not needed.
  if (!FFonts.empty() && FFonts.back()->Pos == Pos) FFonts.pop_back();
  if (!FFonts.empty()) {
    const TFontObj& Prev = *FFonts.back();
    if (Prev.Font() == Run->Font() && Prev.UrlTarget == Run->UrlTarget && Prev.SScript == Run->SScript &&
        Prev.Title == Run->Title)
      return;
  }
  FFonts.push_back(std::move(Run));
}

void TSection::AddChar(char C, int SourceIndex, bool CanBreak) {
  // Casing is done through unsigned char, so bytes above 127 are never passed in as negative
  // values.
  if (FTransform == txUpper) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  else if (FTransform == txLower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  FText += C;
  // A break flag is kept per character. It is 'y' only when CanBreak is set outside NOBR.
  FBrk += CanBreak && !FNoBreak ? 'y' : 'n';
  FSourceIndex.push_back(SourceIndex);
}

void TSection::AddText(const std::string& Text, int SourceIndex) {
  // A text transform has to treat each character, so the text goes through AddChar. Without one,
  // the whole string is appended at once.
  if (FTransform != txNone) {
    for (size_t I = 0; I < Text.size(); ++I) AddChar(Text[I], SourceIndex + static_cast<int>(I), true);
    return;
  }
  FText += Text;
  FBrk.append(Text.size(), FNoBreak ? 'n' : 'y');
  const size_t From = FSourceIndex.size();
  FSourceIndex.resize(From + Text.size());
  for (size_t I = 0; I < Text.size(); ++I) FSourceIndex[From + I] = SourceIndex + static_cast<int>(I);
}

void TSection::AddText(const std::string& Text, const std::vector<int>& Indexes) {
  if (FTransform != txNone) {
    for (size_t I = 0; I < Text.size(); ++I) AddChar(Text[I], I < Indexes.size() ? Indexes[I] : -1, true);
    return;
  }
  FText += Text;
  FBrk.append(Text.size(), FNoBreak ? 'n' : 'y');
  const size_t From = FSourceIndex.size();
  // Characters beyond the end of Indexes get source index -1.
  FSourceIndex.resize(From + Text.size(), -1);
  std::copy_n(Indexes.begin(), std::min(Indexes.size(), Text.size()), FSourceIndex.begin() + static_cast<long>(From));
}

// A line break is breakable even inside NOBR.
void TSection::AddBreak(int SourceIndex) {
  FText += BrkCh;
  FBrk += 'y';
  FSourceIndex.push_back(SourceIndex);
}

TInlineObject* TSection::AddObject(std::unique_ptr<TInlineObject> Obj, int SourceIndex) {
  Obj->Pos = static_cast<int>(FText.size());
  Obj->Owner = this;
  // An image added while the last run is a link is marked as inside that link.
  if (auto* Img = dynamic_cast<TImageObj*>(Obj.get()); Img && !FFonts.empty() && FFonts.back()->IsLink())
    Img->InLink = true;
  FText += ImgPan;
  FBrk += FNoBreak ? 'n' : 'y';
  FSourceIndex.push_back(SourceIndex);
  FObjects.push_back(std::move(Obj));
  return FObjects.back().get();
}

void TSection::AddAnchor(const std::string& Name) {
  auto Anchor = std::make_unique<TChPosObj>(this, static_cast<int>(FText.size()));
  FAnchors.push_back(Anchor.get());
  // The document owns the anchor. The section keeps a pointer so that Finish can move its
  // position.
  FDoc->AddID(Name, FDoc->Own(std::move(Anchor)));
}

bool TSection::IsEmpty() const {
  // A clear attribute keeps an otherwise empty section, because clearing still affects layout.
  return FText.empty() && FAnchors.empty() && ClearAttr == clrNone;
}

void TSection::Added() {}

// Runs only once. Outside preformatted text it drops leading spaces and character 173, merges runs
// of spaces into one, and drops spaces after a break or a float marker and spaces just before a
// break.
void TSection::Finish() {
  if (FFinished) return;
  FFinished = true;
  const size_t N = FText.size();
  std::vector<char> Keep(N, 1);
  if (!Preformatted()) {
    auto IsFloatMarker = [&](size_t I) {
      if (FText[I] != ImgPan) return false;
      const TInlineObject* O = ObjectAt(static_cast<int>(I));
      return O && O->Floating != ANone;
    };
    size_t I = 0;
    while (I < N && FText[I] == ' ') Keep[I++] = 0;
    long Prev = -1;   // the last character kept
    for (; I < N; ++I) {
      const char C = FText[I];
      if (C == static_cast<char>(173)) {
        Keep[I] = 0;
        continue;
      }
      if (C == ' ') {
        if (Prev >= 0 && FText[static_cast<size_t>(Prev)] == ' ') {
          // Two spaces become one: the one that allows a break stays.
          if (FBrk[I] == 'y' && FBrk[static_cast<size_t>(Prev)] != 'y') Keep[static_cast<size_t>(Prev)] = 0;
          else {
            Keep[I] = 0;
            continue;
          }
        } else if (Prev >= 0 && (FText[static_cast<size_t>(Prev)] == BrkCh || IsFloatMarker(static_cast<size_t>(Prev)))) {
          Keep[I] = 0;
          continue;
        } else if (I + 1 < N && FText[I + 1] == BrkCh) {
          Keep[I] = 0;
          continue;
        }
      }
      Prev = static_cast<long>(I);
    }
  }
  // Compact the text and move every position that points into it.
  std::vector<int> NewPos(N + 1, 0);
  std::string Text, Brk;
  std::vector<int> Src;
  Text.reserve(N), Brk.reserve(N), Src.reserve(N);
  for (size_t I = 0; I < N; ++I) {
    NewPos[I] = static_cast<int>(Text.size());
    if (!Keep[I]) continue;
    char C = FText[I];
    char B = FBrk[I];
    // A non-breaking space becomes a plain space that no line may end after.
    if (C == NbspCh) C = ' ', B = 'n';
    Text += C, Brk += B;
    Src.push_back(FSourceIndex[I]);
  }
  NewPos[N] = static_cast<int>(Text.size());
  FText = std::move(Text), FBrk = std::move(Brk);
  for (auto& Run : FFonts) Run->Pos = NewPos[static_cast<size_t>(Run->Pos)];
  // Runs left without text give way to the run that follows them.
  for (size_t R = 0; R + 1 < FFonts.size();)
    if (FFonts[R]->Pos >= FFonts[R + 1]->Pos) FFonts.erase(FFonts.begin() + static_cast<long>(R));
    else ++R;
  // The first run is set to start at 0 so that every position has a run.
  if (!FFonts.empty()) FFonts.front()->Pos = 0;
  // Objects and anchors move to the new index of the first kept character at or after them.
  for (auto& O : FObjects) O->Pos = NewPos[static_cast<size_t>(O->Pos)];
  for (auto* A : FAnchors) A->SetPos(NewPos[static_cast<size_t>(A->Pos())]);
  // Source indexes, compressed into runs of consecutive numbers.
  FIndexes.clear();
  // Source indexes are stored as runs of consecutive numbers. For example, 10,11,12,20,21 become
  // {0,10},{3,20}.
  for (size_t I = 0; I < Src.size(); ++I)
    if (I == 0 || Src[I] != Src[I - 1] + 1) FIndexes.push_back({static_cast<int>(I), Src[I]});
  FSourceIndex.clear();
  FSourceIndex.shrink_to_fit();

  Len = static_cast<int>(FText.size());
  // Reserves Len cursor positions for the section in the document and gives it the next section
  // number.
  StartCurs = FDoc->NextCursor(Len);
  SectionNumber = FDoc->NextSectionNumber();
  // Links and objects are registered only when text is left, and only link runs that start before
  // its end.
  if (Len > 0) {
    for (auto& Run : FFonts)
      if (Run->IsLink() && Run->Pos < Len) FDoc->RegisterLink(Run.get());
    for (auto& O : FObjects) FDoc->RegisterObject(O.get());
  }
}

void TPreFormated::Finish() {
  // Preformatted() returning true is what skips the space rules; the rest is shared.
  TSection::Finish();
}

int TSection::SourceIndex(int Pos) const {
  // Finds the last run starting at or before Pos. Continuing the example above, position 4 gives
  // 20 + 1 = 21. A position before the first run, or with no runs at all, gives -1.
  auto It = std::upper_bound(FIndexes.begin(), FIndexes.end(), Pos,
                             [](int P, const TIndexObj& I) { return P < I.Pos; });
  if (It == FIndexes.begin()) return -1;
  --It;
  return It->Index + (Pos - It->Pos);
}

TFontObj* TSection::FontAt(int Pos) const {
  // Finds the last run starting at or before Pos; positions before it fall back to the first run.
  // Returns null only when there are no runs.
  auto It = std::upper_bound(FFonts.begin(), FFonts.end(), Pos,
                             [](int P, const std::unique_ptr<TFontObj>& F) { return P < F->Pos; });
  if (It == FFonts.begin()) return FFonts.empty() ? nullptr : FFonts.front().get();
  return (--It)->get();
}

TInlineObject* TSection::ObjectAt(int Pos) const {
  // The binary search relies on FObjects being sorted by Pos. AddObject appends them in text
  // order, and Finish keeps that order because NewPos never decreases.
  auto It = std::lower_bound(FObjects.begin(), FObjects.end(), Pos,
                             [](const std::unique_ptr<TInlineObject>& O, int P) { return O->Pos < P; });
  return It != FObjects.end() && (*It)->Pos == Pos ? It->get() : nullptr;
}

} // namespace sumtrace
