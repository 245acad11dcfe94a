// The seven standard arrangements of margins, chart caption and axes.

#include <vector>

#include "chart/ZAzuva.h"

namespace sumtrace {

// Streamed names of the seven layouts, in the order of the LayoutTable rows, which
// SetStandardLayout indexes by the TrcLayout value.
const TEnumNames RcLayoutNames = {"rcl_X1Bottom_Y1Left", "rcl_X1Bottom_Y2Left", "rcl_X1Bottom_Y3Left",
                                  "rcl_X1Bottom_Y4Left", "rcl_X1Bottom_Y2Both", "rcl_X2Bottom_Y2Left",
                                  "rcl_X2Both_Y2Both"};

namespace {

// Caption placement of one axis: offsets from the anchor, text alignment and anchor, which
// ApplyAxis copies into the axis settings.
struct TAxisCaption {
  int PosX, PosY;
  TAlignment Alignment;
  TScaleUnitAnchor Anchor;
};

// One visible axis of a layout: its layer, side, displacement and caption.
struct TLayoutAxis {
  // 1-based layer number handed to ScaleX or ScaleY.
  int Layer;
  bool IsX;
  TScaleLocationCode Location;
  // Outward displacement from the chart area's edge; stacked left axes use 0, 50, 100 and 150.
  int ScalePos;
  TAxisCaption Caption;
};

// Margins in pixels, the chart caption placement, then the axes that are made visible.
struct TLayoutRow {
  int Left, Right, Top, Bottom;
  int CaptionPosX, CaptionPosY;
  TAlignment CaptionAlignment;
  TCaptionAnchorHoriz AnchorHoriz;
  TCaptionAnchorVert AnchorVert;
  std::vector<TLayoutAxis> Axes;
};

constexpr TAxisCaption XCentred{0, 22, taCenter, uaSclCenter};
constexpr TAxisCaption XTwoLeft{-20, 7, taRightJustify, uaSclTopLft};
constexpr TAxisCaption YSingle{0, -16, taLeftJustify, uaSclTopLft};
constexpr TAxisCaption YRight{0, -23, taRightJustify, uaSclTopLft};
constexpr TAxisCaption YLeftAligned{0, -23, taLeftJustify, uaSclTopLft};

// Invisible axes of layers 1..4.
constexpr TAxisCaption XHidden{10, 100, taCenter, uaSclCenter};
constexpr TAxisCaption YHidden{10, 100, taRightJustify, uaSclTopLft};

// Built once; row N holds layout N. Each extra left y axis adds 50 pixels to the left margin and
// 50 to its ScalePos, so four y axes need a margin of 200 and sit at 0, 50, 100 and 150. A second
// bottom x axis raises the bottom margin from 40 to 70 and sits at 30.
const std::vector<TLayoutRow>& LayoutTable() {
  static const std::vector<TLayoutRow> Table = {
      {50, 20, 20, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
       {{1, true, slcBottom, 0, XCentred}, {1, false, slcLeft, 0, YSingle}}},
      {100, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
       {{1, true, slcBottom, 0, XCentred}, {1, false, slcLeft, 0, YRight}, {2, false, slcLeft, 50, YRight}}},
      {150, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
       {{1, true, slcBottom, 0, XCentred},
        {1, false, slcLeft, 0, YRight},
        {2, false, slcLeft, 50, YRight},
        {3, false, slcLeft, 100, YRight}}},
      {200, 20, 24, 40, 0, -16, taRightJustify, cahChartRight, cavChartTop,
       {{1, true, slcBottom, 0, XCentred},
        {1, false, slcLeft, 0, YRight},
        {2, false, slcLeft, 50, YRight},
        {3, false, slcLeft, 100, YRight},
        {4, false, slcLeft, 150, YRight}}},
      {50, 50, 24, 40, 0, -20, taCenter, cahChartCenter, cavChartTop,
       {{1, true, slcBottom, 0, XCentred}, {1, false, slcLeft, 0, YRight}, {2, false, slcRight, 0, YLeftAligned}}},
      {100, 20, 24, 70, 0, -16, taRightJustify, cahChartRight, cavChartTop,
       {{1, true, slcBottom, 0, XTwoLeft},
        {2, true, slcBottom, 30, XTwoLeft},
        {1, false, slcLeft, 0, YRight},
        {2, false, slcLeft, 50, YRight}}},
      {50, 50, 48, 40, 0, -46, taCenter, cahChartCenter, cavChartTop,
       {{1, true, slcBottom, 0, XTwoLeft},
        {2, true, slcTop, 0, {-20, -24, taRightJustify, uaSclTopLft}},
        {1, false, slcLeft, 0, {0, -40, taRightJustify, uaSclTopLft}},
        {2, false, slcRight, 0, {0, -40, taLeftJustify, uaSclTopLft}}}},
  };
  return Table;
}

void ApplyAxis(TScaleProps* P, TScaleLocationCode Location, int ScalePos, const TAxisCaption& C, bool Visible) {
  // The side is set first because SetScalePos stores into the slot chosen by the current side; a
  // horizontal axis takes slTop only for slcTop, and a vertical axis takes slRight only for
  // slcRight.
  if (auto* X = dynamic_cast<TScalePropsHoriz*>(P))
    X->SetScaleLocation(Location == slcTop ? slTop : slBottom);
  else if (auto* Y = dynamic_cast<TScalePropsVert*>(P))
    Y->SetScaleLocation(Location == slcRight ? slRight : slLeft);
  P->SetScalePos(ScalePos);
  P->SetCaptionPosX(C.PosX);
  P->SetCaptionPosY(C.PosY);
  P->SetCaptionAlignment(C.Alignment);
  P->SetCaptionAnchor(C.Anchor);
  P->SetVisible(Visible);
}

} // namespace

void TCustomZAzuva::SetStandardLayout(TrcLayout Value) {
  const auto& Table = LayoutTable();
  // Values past the last row leave everything unchanged, including FStandardLayout; a negative
  // value wraps to a huge size_t and is refused as well.
  if (static_cast<size_t>(Value) >= Table.size()) return;
  const TLayoutRow& Row = Table[Value];
  FStandardLayout = Value;
  // Painting is suspended and FBulkChange raised, so the many setter calls below do not each
  // trigger a reaction; the chart is brought up to date once at the end.
  SuspendPaint();
  ++FBulkChange;
  // Margins and caption are written to the fields directly, so their setters' reactions do not
  // run.
  FMarginLeft = Row.Left;
  FMarginRight = Row.Right;
  FMarginTop = Row.Top;
  FMarginBottom = Row.Bottom;
  FCaptionPosX = Row.CaptionPosX;
  FCaptionPosY = Row.CaptionPosY;
  FCaptionAlignment = Row.CaptionAlignment;
  FCaptionAnchorHoriz = Row.AnchorHoriz;
  FCaptionAnchorVert = Row.AnchorVert;
  // Layers 1 to 4 are first reset to hidden axes at the bottom and left with displacement 0; the
  // row's axes then override this.
  for (int N = 1; N <= 4; ++N) {
    ApplyAxis(ScaleX(N), slcBottom, 0, XHidden, false);
    // In the layout with axes on all four sides the hidden y axes 3 and 4 keep their
    // captions close to the axis.
    const bool Near = Value == rcl_X2Both_Y2Both && N >= 3;
    ApplyAxis(ScaleY(N), slcLeft, 0, Near ? YRight : YHidden, false);
  }
  for (const TLayoutAxis& A : Row.Axes)
    ApplyAxis(A.IsX ? static_cast<TScaleProps*>(ScaleX(A.Layer)) : ScaleY(A.Layer), A.Location, A.ScalePos,
              A.Caption, true);
  // Layers above 4 are only hidden; their other settings stay as they were.
  for (int N = 5; N <= MaxDataLayers; ++N) {
    ScaleX(N)->SetVisible(false);
    ScaleY(N)->SetVisible(false);
  }
  // Lowered before the final pass, so sizing, syncing and scaling run once with the new settings,
  // and ResumePaint then repaints if it is the outermost resume.
  --FBulkChange;
  SizeChartImage();
  SyncAllScales();
  CalcScaling();
  ResumePaint();
}

} // namespace sumtrace
