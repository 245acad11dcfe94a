#pragma once
// TZAzuva: a two-dimensional chart control. It keeps a list of drawing items in
// world coordinates (not data series), maps them through the axis settings of up
// to 16 data layers onto the control, composes frame, background and axes
// off-screen, draws grid, items and text labels, and lets the user zoom, pan and
// drag crosshairs and labels with the mouse.
//
// The code is split by concern:
//   ItemStore.cpp       the item list, its growth and sharing between charts
//   Layers.cpp          axis settings, margins, mapping, joined layers, resizing
//   StandardLayout.cpp  the seven standard arrangements of margins and axes
//   Rendering.cpp       Paint, ShowChart, frame, shadow, caption, background, crosshairs
//   Painter.cpp         grid, items and text labels inside the chart area
//   Mouse.cpp           zoom window, panning, drag zoom, crosshair and label dragging
//   ZAzuva.cpp          construction, the published property table, simple setters

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Control.h"
#include "chart/BakGndImg.h"
#include "chart/ChartLabel.h"
#include "chart/ChartTypes.h"
#include "chart/JointLayers.h"
#include "chart/ScaleProps.h"
#include "widgets/CrossHair.h"
#include "widgets/Scale.h"

namespace sumtrace {

class TCustomZAzuva : public TCustomControl {
  SUMTRACE_CLASS(TCustomZAzuva)
  explicit TCustomZAzuva(TComponent* AOwner);
  ~TCustomZAzuva() override;

  // ================================================================ Item store
  int ItemCount() const { return FItemCount; }
  int Capacity() const { return FItems ? FItems->Capacity : 0; }
  // The first item (nullptr while the store has no slots); items 0..ItemCount-1 are
  // in use.
  TChartItem* Items() const { return FItems && FItems->Capacity > 0 ? FItems->Slots.data() : nullptr; }

  // Slots added each time the array is full: 1..1000000, other values are ignored.
  int AllocSize() const { return FAllocSize; }
  void SetAllocSize(int Value);
  // Defaults copied into every new item.
  TColor DataColor() const { return FDataColor; }
  void SetDataColor(TColor Value) { FDataColor = Value; }
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle Value) { FPenStyle = Value; }
  uint8_t LineWidth() const { return FLineWidth; }
  void SetLineWidth(uint8_t Value) { FLineWidth = Value; }
  // 0..254; 255 is ignored.
  uint8_t ClassDefault() const { return FClassDefault; }
  void SetClassDefault(uint8_t Value);
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { FFillColor = Value; }
  int DataLayer() const { return FDataLayer; }
  void SetDataLayer(int Value);
  // Items of hidden classes and layers stay in the list and are not drawn.
  bool ClassVisible(int ClassNum) const;
  void SetClassVisible(int ClassNum, bool Value);
  bool LayerVisible(int Layer) const;
  void SetLayerVisible(int Layer, bool Value);

  // Append one item; nothing is drawn until ShowChart or the next paint.
  void MoveToWorld(double X, double Y);
  void LineToWorld(double X, double Y);
  // A record of Kind filled with the chart's defaults (layer, class, colours, pen
  // style and width), for callers that add the other kinds of items.
  TChartItem MakeItem(TChartItemKind Kind) const;
  // Appends a complete record as it is.
  void AppendItem(const TChartItem& Item);
  // Empties the store (of every chart sharing it) and releases the array.
  void ClearItems();
  // Brings the screen up to date with the store: with AutoRedraw only the chart
  // area is redrawn and copied, otherwise the whole control is repainted.
  void ShowChart();

  // Displays another chart's store instead of this one's own (nullptr: its own
  // again). Conflicts are reported in an information message box and change
  // nothing.
  TCustomZAzuva* UseDataOf() const { return FDataOwner; }
  void SetUseDataOf(TCustomZAzuva* Value);
  TCustomZAzuva* DataOwner() const { return FDataOwner; }
  int DataUserCount() const { return FDataUserCount; }
  TCustomZAzuva* DataUsers(int Index) const;

  // ============================================================ Layers, mapping
  // Axis settings of layers 1..16 (clamped).
  TScalePropsHoriz* ScaleX(int Layer) const;
  TScalePropsVert* ScaleY(int Layer) const;
  TScalePropsHoriz* Scale1X() const { return ScaleX(1); }
  TScalePropsVert* Scale1Y() const { return ScaleY(1); }
  TScalePropsHoriz* Scale2X() const { return ScaleX(2); }
  TScalePropsVert* Scale2Y() const { return ScaleY(2); }
  TScalePropsHoriz* Scale3X() const { return ScaleX(3); }
  TScalePropsVert* Scale3Y() const { return ScaleY(3); }
  TScalePropsHoriz* Scale4X() const { return ScaleX(4); }
  TScalePropsVert* Scale4Y() const { return ScaleY(4); }
  // The TScale objects that draw the axes of a layer.
  TScale* AxisX(int Layer) const;
  TScale* AxisY(int Layer) const;
  TJointLayers* JointLayers() const { return FJointLayers.get(); }
  void SetJointLayers(TJointLayers* Value) { FJointLayers->Assign(Value); }

  int MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FMarginRight; }
  void SetMarginRight(int Value);
  int MarginTop() const { return FMarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int Value);
  int LRim() const { return FMarginLeft; }
  void SetLRim(int Value) { SetMarginLeft(Value); }
  int RRim() const { return FMarginRight; }
  void SetRRim(int Value) { SetMarginRight(Value); }
  int TRim() const { return FMarginTop; }
  void SetTRim(int Value) { SetMarginTop(Value); }
  int BRim() const { return FMarginBottom; }
  void SetBRim(int Value) { SetMarginBottom(Value); }
  // 0..32.
  int ShadowWidth() const { return FShadowWidth; }
  void SetShadowWidth(int Value);
  // One world unit equally long on both axes of every layer.
  bool Isometric() const { return FIsometric; }
  void SetIsometric(bool Value);
  TrcLayout StandardLayout() const { return FStandardLayout; }
  void SetStandardLayout(TrcLayout Value);

  // The chart area's width and height in pixel steps, and its rectangle in control
  // pixels (both corners included: Right and Bottom are the last column and row).
  int ChartAreaWidth() const { return Width() - FMarginLeft - FMarginRight - FShadowWidth; }
  int ChartAreaHeight() const { return Height() - FMarginTop - FMarginBottom - FShadowWidth; }
  bool InChartArea(int X, int Y) const;

  // Recomputes the mapping of all 16 layers (nothing while loading).
  virtual void CalcScaling();
  // Control pixel of a world point on a layer (clamped to 1..16).
  void WorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const;
  // World point of a control pixel on a layer.
  void PixelToWorld(int Layer, int PX, int PY, double& X, double& Y) const;
  // Sets both ranges of a layer and of every layer joined to it.
  void SetLayerRanges(int Layer, double XLow, double XHigh, double YLow, double YHigh);
  // Copies one settings object into the TScale that draws it.
  void SyncScale(TScaleProps* Props);
  // Layer takes the x (or y) range of the layer that controls it (joins).
  void FollowController(int Layer, bool IsX);

  // ================================================================== Rendering
  TColor WindColor() const { return FWindColor; }
  void SetWindColor(TColor Value);
  TColor ChartColor() const { return FChartColor; }
  void SetChartColor(TColor Value);
  TColor ChartFrameColor() const { return FChartFrameColor; }
  void SetChartFrameColor(TColor Value);
  TShadowStyle ShadowStyle() const { return FShadowStyle; }
  void SetShadowStyle(TShadowStyle Value);
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor Value);
  TColor ShadowBakColor() const { return FShadowBakColor; }
  void SetShadowBakColor(TColor Value);
  // The chart caption is the control's Caption.
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TCaptionAnchorHoriz CaptionAnchorHoriz() const { return FCaptionAnchorHoriz; }
  void SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value);
  TCaptionAnchorVert CaptionAnchorVert() const { return FCaptionAnchorVert; }
  void SetCaptionAnchorVert(TCaptionAnchorVert Value);
  TBakGndImg* BackGroundImg() const { return FBackGroundImg.get(); }
  void SetBackGroundImg(TBakGndImg* Value) { FBackGroundImg->Assign(Value); }
  bool AutoRedraw() const { return FAutoRedraw; }
  void SetAutoRedraw(bool Value) { FAutoRedraw = Value; }
  // Crosshairs 1..4 (clamped).
  TCrossHair* CrossHair(int Index) const;
  TCrossHair* CrossHair1() const { return CrossHair(1); }
  TCrossHair* CrossHair2() const { return CrossHair(2); }
  TCrossHair* CrossHair3() const { return CrossHair(3); }
  TCrossHair* CrossHair4() const { return CrossHair(4); }
  void SetCrossHair(int Index, TCrossHair* Value) { CrossHair(Index)->Assign(Value); }

  // The full repaint: frame and axes, chart area, crosshairs, then one copy to the
  // screen.
  void Paint() override;
  // Repaints when AutoRedraw is on (or while designing); otherwise nothing.
  void RepaintRequest();
  // Bulk changes: painting waits until the outermost resume, which repaints once.
  void SuspendPaint() { ++FPaintSuspended; }
  void ResumePaint();
  bool PaintSuspended() const { return FPaintSuspended > 0; }
  // The off-screen pictures: the whole control, and the chart area.
  TBitmap* ControlImage() { return &FControlImage; }
  TBitmap* ChartAreaImage() { return &FChartImage; }

  // ==================================================================== Painter
  GridStyleType GridStyle() const { return FGridStyle; }
  void SetGridStyle(GridStyleType Value);
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor Value);
  // Grid spacing in world units, or -1, -2, -3 and other negative values for the
  // special series; values below -3 are refused.
  double GridDx() const { return FGridDx; }
  void SetGridDx(double Value);
  double GridDy() const { return FGridDy; }
  void SetGridDy(double Value);
  TFontStyles TextFontStyle() const { return FTextFontStyle; }
  void SetTextFontStyle(TFontStyles Value);
  TTextBkg TextBkStyle() const { return FTextBkStyle; }
  void SetTextBkStyle(TTextBkg Value);
  TColor TextBkColor() const { return FTextBkColor; }
  void SetTextBkColor(TColor Value);
  TAlignment TextAlignment() const { return FTextAlignment; }
  void SetTextAlignment(TAlignment Value);
  // Text labels 1..30 (clamped).
  TTextLabel* TextLabel(int Index) const;

  // Draws grid, items, text labels and the frame line into the canvas of the chart
  // area image.
  void PaintItems(TCanvas* Canvas);

  // ====================================================================== Mouse
  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  bool MouseCursorFixed() const { return FMouseCursorFixed; }
  void SetMouseCursorFixed(bool Value) { FMouseCursorFixed = Value; }
  // Whether zooming and panning act on a layer (only layer 1 at creation).
  bool ZoomLayer(int Layer) const;
  void SetZoomLayer(int Layer, bool Value);
  // Zooms every zoom layer about the control pixel (X, Y): each range is Factor
  // times as wide afterwards (below 1 zooms in), and the world point under (X, Y)
  // stays under it. An axis whose new range the range rules would not accept
  // (narrower than MinRange, a logarithmic value below 1e-100, beyond the numbers)
  // keeps its range. Raises OnZoomPan. The mouse wheel zooms this way, by
  // WheelZoomStep per notch, in every MouseAction.
  void ZoomAbout(int X, int Y, double Factor);
  static constexpr double WheelZoomStep = 0.8;
  bool ZoomWindowActive() const { return FZoomWindActive; }
  bool DragInProgress() const { return FDragInProgress; }
  unsigned DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTTAB; }

  // The cursor numbers the chart registers with the screen.
  static constexpr TCursor crChartHand = 1;
  static constexpr TCursor crChartZoomWind = 2;
  static constexpr TCursor crChartZoomDrag = 3;
  static constexpr TCursor crChartZoomWindPos = 4;

  // ===================================================================== Events
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;
  TRenderEvent OnScalesRendered;
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TZoomPanEvent OnZoomPan;
  TCrossHairMoveEvent OnCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;
  TMouseMoveInChartEvent OnMouseMoveInChart;

  // ================================================================= Lifecycle
  void Loaded() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
  void CreateWnd() override;
  void TextChanged() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  // The wheel zooms about the pointer while it is over the chart area (after
  // OnMouseWheel, which may take the notch for itself).
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
  // --- Item store (ItemStore.cpp)
  TChartItem& NewSlot();
  void AppendPoint(TChartItemKind Kind, double X, double Y);
  void PropagateStore();
  void TakeStore(const TCustomZAzuva* From);
  void AddDataUser(TCustomZAzuva* User);
  void RemoveDataUser(TCustomZAzuva* User);
  void LeaveSharing();
  void DetachStore();
  void RepaintSharing();

  // --- Layers (Layers.cpp)
  void CreateScales();
  void SyncAllScales();
  void ScalePropsChanged();
  void GeometryChanged(bool Resizing);
  void ApplyIsometric(bool Resizing);
  void SizeChartImage();
  long double MapX(int Layer, double X) const;
  long double MapY(int Layer, double Y) const;

  // --- Rendering (Rendering.cpp)
  bool CanPaint() const;
  void RenderFrame();
  void RenderCaption(TCanvas* C);
  void RenderChartArea();
  void RenderBackground(TCanvas* C);
  void RenderArea(TCanvas* C);
  void DrawCrossHairs(TCanvas* C, int OriginX, int OriginY);
  void Present(const TRect& R);

  // --- Painter (Painter.cpp)
  struct TPainterState;
  void DrawItem(TCanvas* C, TPainterState& S, const TChartItem& It);
  void FlushPolyline(TCanvas* C, TPainterState& S);
  void AddPolyPoint(TCanvas* C, TPainterState& S, TPoint P);
  TPoint MapItemPoint(int Layer, double X, double Y) const;
  void DrawGrid(TCanvas* C);
  std::vector<double> GridValues(bool IsX) const;
  void DrawTextLabels(TCanvas* C);
  void DrawTextLabel(TCanvas* C, TTextLabel* L);
  TPoint LabelAnchor(const TTextLabel* L) const;

  // --- Mouse (Mouse.cpp)
  void RegisterCursors();
  void SaveDragStart(int X, int Y);
  void PanMove(int X, int Y);
  void ZoomDragMove(int X, int Y);
  void ZoomWindMove(int X, int Y);
  void StartDrag(int X, int Y);
  void DragMove(int X, int Y);
  int NearestCrossHair(int X, int Y) const;
  int NearestTextLabel(int X, int Y) const;
  void CrossHairDragMove(int X, int Y);
  void LabelDragMove(int X, int Y);
  void DrawZoomWindow();
  void UpdateCursor(int X, int Y);
  void ZoomToWindow();

  // Store. Clearing sets the capacity to 0 but keeps the memory of the slots, so
  // that a curve drawn anew after every clear (the averaged spectrum) does not
  // allocate and zero its blocks again each time.
  struct TItemArray {
    std::vector<TChartItem> Slots;   // at least Capacity long
    int Capacity = 0;
  };
  std::shared_ptr<TItemArray> FItems;
  int FItemCount = 0;
  int FAllocSize = 1000;
  TColor FDataColor = clBlack;
  TPenStyle FPenStyle = psSolid;
  uint8_t FLineWidth = 1;
  uint8_t FClassDefault = 0;
  TColor FFillColor = 12632256;
  int FDataLayer = 1;
  std::array<bool, 256> FClassVisible;
  std::array<bool, MaxDataLayers> FLayerVisible;
  TCustomZAzuva* FDataOwner = nullptr;
  std::array<TCustomZAzuva*, MaxDataUsers> FDataUsers{};
  int FDataUserCount = 0;

  // Layers and geometry
  std::array<std::unique_ptr<TScalePropsHoriz>, MaxDataLayers> FScalePropsX;
  std::array<std::unique_ptr<TScalePropsVert>, MaxDataLayers> FScalePropsY;
  std::array<TScale*, MaxDataLayers> FAxisX{};
  std::array<TScale*, MaxDataLayers> FAxisY{};
  std::array<long double, MaxDataLayers> FKx{}, FDx{}, FKy{}, FDy{};
  std::unique_ptr<TJointLayers> FJointLayers;
  int FMarginLeft = 50;
  int FMarginRight = 20;
  int FMarginTop = 20;
  int FMarginBottom = 40;
  int FShadowWidth = 0;
  bool FIsometric = false;
  double FAspectH = 1;
  double FAspectV = 1;
  TrcLayout FStandardLayout = rcl_X1Bottom_Y1Left;
  bool FConstructed = false;

  // Rendering
  TBitmap FControlImage;
  TBitmap FChartImage;
  TBitmap FPictureImage;
  TColor FWindColor = clBtnFace;
  TColor FChartColor = clWhite;
  TColor FChartFrameColor = clBlack;
  TShadowStyle FShadowStyle = ssFlying;
  TColor FShadowColor = clGrayText;
  TColor FShadowBakColor = clBtnFace;
  int FCaptionPosX = 0;
  int FCaptionPosY = -16;
  TAlignment FCaptionAlignment = taRightJustify;
  TCaptionAnchorHoriz FCaptionAnchorHoriz = cahChartRight;
  TCaptionAnchorVert FCaptionAnchorVert = cavChartTop;
  std::unique_ptr<TBakGndImg> FBackGroundImg;
  bool FAutoRedraw = true;
  std::array<std::unique_ptr<TCrossHair>, 4> FCrossHairs;
  int FPaintSuspended = 0;
  // While set, changes of the axis settings wait for one reaction at the end.
  int FBulkChange = 0;

  // Painter
  GridStyleType FGridStyle = gsNone;
  TColor FGridColor = clBlack;
  double FGridDx = 0;
  double FGridDy = 0;
  TFontStyles FTextFontStyle;
  TTextBkg FTextBkStyle = tbClear;
  TColor FTextBkColor = clWhite;
  TAlignment FTextAlignment = taCenter;
  std::array<std::unique_ptr<TTextLabel>, NumTextLabels> FTextLabels;
  static constexpr int PolyBufferSize = 200;
  std::array<TPoint, PolyBufferSize> FPolyBuffer{};
  int FPolyCount = 0;

  // Mouse
  TMouseActMode FMouseAction = maNone;
  bool FMouseCursorFixed = true;
  std::array<bool, MaxDataLayers> FZoomLayers{};
  bool FDragInProgress = false;
  TPoint FDragStart;
  std::array<double, MaxDataLayers> FSavedXLow{}, FSavedXHigh{}, FSavedYLow{}, FSavedYHigh{};
  int FDragCrossHair = 1;
  int FDragLabel = 1;
  bool FZoomWindActive = false;
  bool FZoomWindDrawn = false;
  bool FCursorSet = false;
  TPoint FZoomStart;
  TPoint FZoomCurrent;
};

class TZAzuva : public TCustomZAzuva {
  SUMTRACE_CLASS(TZAzuva)
  explicit TZAzuva(TComponent* AOwner) : TCustomZAzuva(AOwner) {}
};

} // namespace sumtrace
