/*
 * Extends TButton with standard kinds and a picture. SetKind takes one row of KindInfo, indexed by
 * the kind, and from it sets the Default and Cancel flags, the modal result and the caption.
 * KindGlyph draws the picture for each kind once and keeps it in a static array. Painting goes
 * through TButtonGlyph::Draw, with the kind's picture used only while the button's own Glyph is
 * empty. StaticClass lists the published properties and their defaults.
 */
#include "platform/ui/BitBtn.h"

#include <array>
#include <memory>

#include "platform/core/ClassBuilder.h"
#include "platform/ui/Draw3D.h"

namespace sumtrace {

// The names are listed in enum order: the index of each string is its TBitBtnKind value, so all 11
// must stay in step with the enum.
const TEnumNames BitBtnKindNames = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                    "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

namespace {

struct TKindInfo {
  const char* Caption;
  TModalResult Result;
};
// Indexed by TBitBtnKind, so the row order must match the enum. Help and Close carry mrNone, so
// clicking them leaves the form's ModalResult alone.
constexpr TKindInfo KindInfo[] = {
    {"", mrNone},          {"OK", mrOk},        {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},       {"&No", mrNo},       {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry},   {"&Ignore", mrIgnore}, {"&All", mrAll}};

// The standard glyphs: 18 x 18 pictures on an olive background (the bottom-left
// pixel, so olive is transparent), drawn once with the canvas.
std::unique_ptr<TBitmap> MakeKindGlyph(TBitBtnKind Kind) {
  auto B = std::make_unique<TBitmap>(18, 18);
  TCanvas* C = B->Canvas();
  C->Brush()->SetColor(clOlive);
  // The fill makes the bottom-left pixel olive, and that pixel's colour is the one drawn as
  // transparent.
  C->FillRect(Rect(0, 0, 18, 18));
  C->Pen()->SetWidth(3);
  // Sets the pen colour, then draws one polyline through the points; the list is copied into a
  // vector for Polyline.
  auto Line = [C](TColor Color, std::initializer_list<TPoint> Pts) {
    C->Pen()->SetColor(Color);
    std::vector<TPoint> V(Pts);
    C->Polyline(V);
  };
  switch (Kind) {
    case bkOK:
    case bkYes:
    case bkAll:
      Line(clGreen, {{3, 9}, {7, 13}, {15, 4}});
      // bkAll adds a second, shorter stroke to the right of the tick.
      if (Kind == bkAll) Line(clGreen, {{9, 13}, {15, 7}});
      break;
    case bkCancel:
    case bkNo:
    case bkAbort:
      Line(clRed, {{4, 4}, {14, 14}});
      Line(clRed, {{14, 4}, {4, 14}});
      break;
    case bkHelp:
      Line(clBlue, {{5, 6}, {7, 3}, {11, 3}, {13, 6}, {9, 9}, {9, 11}});
      Line(clBlue, {{9, 14}, {9, 15}});
      break;
    case bkClose:
      C->Pen()->SetWidth(1);
      C->Pen()->SetColor(clBlack);
      C->Brush()->SetColor(clTeal);
      C->Rectangle(4, 2, 14, 16);
      C->Brush()->SetColor(clYellow);
      C->FillRect(Rect(10, 8, 12, 10));
      break;
    case bkRetry:
      Line(clGreen, {{13, 5}, {9, 3}, {5, 5}, {3, 9}, {5, 13}, {9, 15}, {13, 13}});
      Line(clGreen, {{13, 2}, {13, 6}, {9, 6}});
      break;
    case bkIgnore:
      Line(clNavy, {{3, 12}, {9, 6}, {15, 12}});
      break;
    default:
      break;
  }
  // Only bkClose sets the pen back to 1 itself; this leaves the canvas pen at width 1 for every
  // kind.
  C->Pen()->SetWidth(1);
  B->SetTransparent(true);
  return B;
}

} // namespace

const TBitmap* TBitBtn::KindGlyph(TBitBtnKind Kind) {
  // The range check keeps Glyphs[Kind] inside its 11 slots; bkCustom never gets a picture.
  if (Kind == bkCustom || Kind > bkAll) return nullptr;
  // Drawn once per kind and kept for the program's life.
  static std::array<std::unique_ptr<TBitmap>, 11> Glyphs;
  auto& G = Glyphs[Kind];
  // The first call for a kind draws it. Later calls return the same pointer, which stays valid
  // while the program runs.
  if (!G) G = MakeKindGlyph(Kind);
  return G.get();
}

const TClassInfo& TBitBtn::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TBitBtn>("TBitBtn", &TButton::StaticClass())
      .Creatable()
      .Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindNames, bkCustom)
      .Object("Glyph", &TBitBtn::Glyph)
      .Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1)
      .Enum("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, ButtonLayoutNames, blGlyphLeft)
      .Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1)
      .Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
  return Info;
}
SUMTRACE_REGISTER_CLASS(TBitBtn)

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetKind(TBitBtnKind Value) {
  // Setting the same kind again returns here, so a caption or flags changed after the kind was set
  // are kept.
  if (Value == FKind) return;
  FKind = Value;
  // bkCustom leaves Default, Cancel, ModalResult and Caption as they are.
  if (Value != bkCustom) {
    // Example: bkYes gives Default true, Cancel false, ModalResult mrYes and caption "&Yes". Going
    // from bkOK to bkHelp clears Default again.
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    SetModalResult(KindInfo[Value].Result);
    // While a layout is read, a caption it already gave wins over the kind's.
    if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(KindInfo[Value].Caption);
  }
  Invalidate();
}

void TBitBtn::SetGlyph(TBitmap* Value) {
  FGlyph.SetGlyph(Value);
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int Value) {
  FGlyph.SetNumGlyphs(Value);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  // Anything below -1 is clamped to the automatic setting -1; for example -5 becomes -1.
  if (Value < -1) Value = -1;
  FMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  if (Value < -1) Value = -1;
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::PaintContent(TCanvas* Canvas, const TRect& Content, bool Down) {
  // Disabled wins over pressed. The state picks which image of the glyph strip is drawn.
  TButtonState S = !Enabled() ? bsDisabled : (Down ? bsDown : bsUp);
  // The offset is zero because TButton::Paint already moves Content one pixel when the button is
  // down.
  FGlyph.Draw(Canvas, Content, Point(0, 0), Caption(), FLayout, FMargin, FSpacing, S, KindGlyph(FKind));
}

} // namespace sumtrace
