// Construction of the chart, its published property table and the setters of the
// painter settings.

#include "chart/ZAzuva.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

// Built once, on the first call, the table names each stored and inspected property with its
// getter and setter. Only the axis settings of layers 1 to 4 appear, so layers 5 to 16 are not
// stored. LRim, RRim, TRim and BRim read and write the same fields as the four margins, so the two
// names carry one value, and both are listed with the same defaults.
const TClassInfo& TCustomZAzuva::StaticClass() {
  using C = TCustomZAzuva;
  static const TClassInfo Info =
      TClassBuilder<C>("TCustomZAzuva", &TCustomControl::StaticClass())
          // Item store
          .Integer("AllocSize", &C::AllocSize, &C::SetAllocSize)
          .Color("DataColor", &C::DataColor, &C::SetDataColor)
          .Enum("PenStyle", &C::PenStyle, &C::SetPenStyle, PenStyleNames)
          .Integer("LineWidth", &C::LineWidth, &C::SetLineWidth)
          .Integer("ClassDefault", &C::ClassDefault, &C::SetClassDefault)
          .Color("FillColor", &C::FillColor, &C::SetFillColor)
          .Component("UseDataOf", &C::UseDataOf, &C::SetUseDataOf)
          // Layers and geometry
          .Object("Scale1X", &C::Scale1X)
          .Object("Scale1Y", &C::Scale1Y)
          .Object("Scale2X", &C::Scale2X)
          .Object("Scale2Y", &C::Scale2Y)
          .Object("Scale3X", &C::Scale3X)
          .Object("Scale3Y", &C::Scale3Y)
          .Object("Scale4X", &C::Scale4X)
          .Object("Scale4Y", &C::Scale4Y)
          .Object("JointLayers", &C::JointLayers)
          // A margin equal to its declared default is not stored and keeps the
          // value the chart was created with.
          .Integer("MarginLeft", &C::MarginLeft, &C::SetMarginLeft, 50)
          .Integer("MarginRight", &C::MarginRight, &C::SetMarginRight, 10)
          .Integer("MarginTop", &C::MarginTop, &C::SetMarginTop, 16)
          .Integer("MarginBottom", &C::MarginBottom, &C::SetMarginBottom, 32)
          .Integer("LRim", &C::LRim, &C::SetLRim, 50)
          .Integer("RRim", &C::RRim, &C::SetRRim, 10)
          .Integer("TRim", &C::TRim, &C::SetTRim, 16)
          .Integer("BRim", &C::BRim, &C::SetBRim, 32)
          .Integer("ShadowWidth", &C::ShadowWidth, &C::SetShadowWidth)
          .Boolean("Isometric", &C::Isometric, &C::SetIsometric)
          .Enum("StandardLayout", &C::StandardLayout, &C::SetStandardLayout, RcLayoutNames)
          // Rendering
          .Color("WindColor", &C::WindColor, &C::SetWindColor)
          .Color("ChartColor", &C::ChartColor, &C::SetChartColor)
          .Color("ChartFrameColor", &C::ChartFrameColor, &C::SetChartFrameColor)
          .Enum("ShadowStyle", &C::ShadowStyle, &C::SetShadowStyle, ShadowStyleNames)
          .Color("ShadowColor", &C::ShadowColor, &C::SetShadowColor)
          .Color("ShadowBakColor", &C::ShadowBakColor, &C::SetShadowBakColor)
          .Text("Caption", &C::Caption, &C::SetCaption)
          .Integer("CaptionPosX", &C::CaptionPosX, &C::SetCaptionPosX)
          .Integer("CaptionPosY", &C::CaptionPosY, &C::SetCaptionPosY)
          .Enum("CaptionAlignment", &C::CaptionAlignment, &C::SetCaptionAlignment, AlignmentNames)
          .Enum("CaptionAnchorHoriz", &C::CaptionAnchorHoriz, &C::SetCaptionAnchorHoriz, CaptionAnchorHorizNames)
          .Enum("CaptionAnchorVert", &C::CaptionAnchorVert, &C::SetCaptionAnchorVert, CaptionAnchorVertNames)
          .Object("BackGroundImg", &C::BackGroundImg)
          .Boolean("AutoRedraw", &C::AutoRedraw, &C::SetAutoRedraw)
          .Object("CrossHair1", &C::CrossHair1)
          .Object("CrossHair2", &C::CrossHair2)
          .Object("CrossHair3", &C::CrossHair3)
          .Object("CrossHair4", &C::CrossHair4)
          // Mouse
          .Enum("MouseAction", &C::MouseAction, &C::SetMouseAction, MouseActModeNames)
          .Boolean("MouseCursorFixed", &C::MouseCursorFixed, &C::SetMouseCursorFixed)
          // Painter
          .Enum("GridStyle", &C::GridStyle, &C::SetGridStyle, GridStyleNames)
          .Color("GridColor", &C::GridColor, &C::SetGridColor)
          .Float("GridDx", &C::GridDx, &C::SetGridDx)
          .Float("GridDy", &C::GridDy, &C::SetGridDy)
          .Set("TextFontStyle", &C::TextFontStyle, &C::SetTextFontStyle, FontStyleNames)
          .Enum("TextBkStyle", &C::TextBkStyle, &C::SetTextBkStyle, TextBkgNames)
          .Color("TextBkColor", &C::TextBkColor, &C::SetTextBkColor)
          .Enum("TextAlignment", &C::TextAlignment, &C::SetTextAlignment, AlignmentNames)
          // Events
          .Event("OnBeforeRenderData", &C::OnBeforeRenderData)
          .Event("OnDataRendered", &C::OnDataRendered)
          .Event("OnScalesRendered", &C::OnScalesRendered)
          .Event("OnScaleTickDrawn", &C::OnScaleTickDrawn)
          .Event("OnZoomPan", &C::OnZoomPan)
          .Event("OnCrossHairMove", &C::OnCrossHairMove)
          .Event("OnTextLabelMove", &C::OnTextLabelMove)
          .Event("OnMouseMoveInChart", &C::OnMouseMoveInChart);
  return Info;
}

const TClassInfo& TZAzuva::StaticClass() {
  // Adds only the Creatable mark on top of the TCustomZAzuva table.
  static const TClassInfo Info = TClassBuilder<TZAzuva>("TZAzuva", &TCustomZAzuva::StaticClass()).Creatable();
  return Info;
}
SUMTRACE_REGISTER_CLASS(TZAzuva)

TCustomZAzuva::TCustomZAzuva(TComponent* AOwner) : TCustomControl(AOwner) {
  // Every class and every layer starts visible; zooming and panning start on layer 1 only, which
  // is index 0.
  FClassVisible.fill(true);
  FLayerVisible.fill(true);
  FZoomLayers.fill(false);
  FZoomLayers[0] = true;

  // One repaint callback is shared by the joined-layer settings, the background image, the
  // crosshairs and the text labels; it goes through RepaintRequest, so it draws only when
  // AutoRedraw is on or while designing.
  auto Repaint = [this](TObject*) { RepaintRequest(); };
  FJointLayers = std::make_unique<TJointLayers>(this);
  FJointLayers->OnChange = Repaint;
  FBackGroundImg = std::make_unique<TBakGndImg>();
  FBackGroundImg->OnChange = Repaint;
  for (int I = 1; I <= 4; ++I) {
    auto CH = std::make_unique<TCrossHair>();
    CH->SetLayer(I);
    CH->SetColor(clBlack);
    CH->SetMode(chOff);
    CH->SetLineType(psSolid);
    CH->SetLineWid(1);
    CH->SetPosX(0);
    CH->SetPosY(0);
    CH->OnChange = Repaint;
    FCrossHairs[static_cast<size_t>(I - 1)] = std::move(CH);
  }
  // Every text label starts hidden, as a white box with a black border on layer 1, with a grey
  // shadow offset 3 pixels each way and the control's font.
  for (auto& Slot : FTextLabels) {
    auto L = std::make_unique<TTextLabel>();
    L->SetPosX(0);
    L->SetPosY(0);
    L->SetLayer(1);
    L->SetAttachToData(tlamBoth);
    L->SetAlignment(taCenter);
    L->SetVerticalAlignment(vaBottom);
    L->SetColorBkg(clWhite);
    L->SetColorBorder(clBlack);
    L->SetShadowDx(3);
    L->SetShadowDy(3);
    L->SetColorShadow(clGray);
    L->SetTransparent(false);
    L->SetCaption("");
    L->SetFont(Font());
    L->SetVisible(false);
    L->SetMode(tlBox);
    L->OnChange = Repaint;
    Slot = std::move(L);
  }

  // The axis settings must exist before SetStandardLayout, which writes into ScaleX and ScaleY of
  // every layer.
  CreateScales();
  // Square pixels: one world unit is as long across as up.
  FAspectH = 1;
  FAspectV = 1;
  FConstructed = true;
  // Default size of 280 by 200 pixels, set before the layout so the layout's margins apply to that
  // size.
  SetBounds(Left(), Top(), 280, 200);
  // Layout row 0: one x axis at the bottom and one y axis at the left, with margins 50, 20, 20 and
  // 40.
  SetStandardLayout(rcl_X1Bottom_Y1Left);
  CalcScaling();
  RegisterCursors();
}

TCustomZAzuva::~TCustomZAzuva() {
  // Leaves any sharing of the item store first, while the sub-components are still alive.
  LeaveSharing();
  // The axis scales draw into this chart's image and report to it: they go first.
  DestroyComponents();
  FConstructed = false;
}

// Runs after a stored layout has been read. It clears the loading flag of all 16 layers, so the
// logarithm rule in SetLogarithmic applies from then on, and only then sizes the chart image,
// copies every settings object into its TScale, recomputes the mapping and paints.
void TCustomZAzuva::Loaded() {
  TCustomControl::Loaded();
  for (int N = 1; N <= MaxDataLayers; ++N) {
    ScaleX(N)->SetLoadingFlag(false);
    ScaleY(N)->SetLoadingFlag(false);
  }
  SizeChartImage();
  SyncAllScales();
  CalcScaling();
  Paint();
}

// ---------------------------------------------------------- Painter settings

void TCustomZAzuva::SetGridStyle(GridStyleType Value) {
  // Each painter setter stores its value and asks for a repaint, which happens only under the
  // conditions of RepaintRequest.
  FGridStyle = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetGridColor(TColor Value) {
  FGridColor = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetGridDx(double Value) {
  // Negative values down to -3 select the special grid series; for example, -2 is kept, while -3.5
  // leaves the spacing unchanged and asks for no repaint.
  if (Value < -3) return;
  FGridDx = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetGridDy(double Value) {
  // Same lower bound as GridDx.
  if (Value < -3) return;
  FGridDy = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetTextFontStyle(TFontStyles Value) {
  FTextFontStyle = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetTextBkStyle(TTextBkg Value) {
  FTextBkStyle = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetTextBkColor(TColor Value) {
  FTextBkColor = Value;
  RepaintRequest();
}

void TCustomZAzuva::SetTextAlignment(TAlignment Value) {
  FTextAlignment = Value;
  RepaintRequest();
}

} // namespace sumtrace
