// Axis settings, joined layers, geometry and the mapping of world coordinates.

#include <cmath>

#include "ChartTestUtil.h"

namespace sumtrace::test {
namespace {

// ---------------------------------------------------------------- Range setters

struct RangeCase {
  const char* Name;
  bool Log;
  double Low0, High0;     // the range before
  bool SetLow;            // which end is set
  double Value;
  double Low, High;       // the range after
};

// Setting the low end above the high end is accepted and gives a descending axis. When a new end
// would leave a width under 1e-10, the other end is pushed to keep exactly 1e-10. For example, low
// 0.99999999999 against high 1 moves high to low + 1e-10. Log axes refuse ends that are zero or
// negative.
TEST(ScaleProps, RangeSettersFollowTheirRules) {
  const RangeCase Cases[] = {
      {"descending axis", false, 0, 1, true, 5, 5, 1},
      {"low nudges high", false, 0, 1, true, 0.99999999999, 0.99999999999, 0.99999999999 + 1e-10},
      {"high nudges low", false, 0, 1, false, 1e-11, 1e-11 - 1e-10, 1e-11},
      {"plain high", false, 0, 1, false, -3, 0, -3},
      {"log refuses zero low", true, 1, 1000, true, 0, 1, 1000},
      {"log refuses negative high", true, 1, 1000, false, -5, 1, 1000},
      {"log takes positive", true, 1, 1000, true, 10, 10, 1000},
  };
  for (const RangeCase& K : Cases) {
    TScalePropsHoriz P;
    P.SetRangeLow(K.Low0);
    P.SetRangeHigh(K.High0);
    // A new TScaleProps is still in its loading state (see Loading below), so Logarithmic is taken
    // here without range checks.
    P.SetLogarithmic(K.Log);
    int Changes = 0;
    // The handler is attached after the setup, so Changes counts only the setter under test,
    // including a refused call.
    P.OnChange = [&](TObject*) { ++Changes; };
    if (K.SetLow)
      P.SetRangeLow(K.Value);
    else
      P.SetRangeHigh(K.Value);
    EXPECT_DOUBLE_EQ(P.RangeLow(), K.Low) << K.Name;
    EXPECT_DOUBLE_EQ(P.RangeHigh(), K.High) << K.Name;
    EXPECT_EQ(Changes, 1) << K.Name << ": OnChange comes in every case";
  }
}

// MinRange is at least 1e-10, so 0 is refused and 1e-101 is raised to 1e-10. Raising MinRange
// above the current width widens the range about its centre. For 0..1, the centre is 0.5 and a
// width of 3 gives -1..2. OnChange fires only when the range actually changes.
TEST(ScaleProps, MinRangeWidensANarrowRangeAboutItsCentre) {
  TScalePropsVert P;
  int Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  P.SetMinRange(0);   // refused
  P.SetMinRange(1e-101);
  EXPECT_EQ(P.MinRange(), 1e-10);
  P.SetMinRange(0.5);   // 0..1 is wide enough
  EXPECT_EQ(P.MinRange(), 0.5);
  EXPECT_EQ(Changes, 0);
  P.SetMinRange(3);
  EXPECT_DOUBLE_EQ(P.RangeLow(), -1);
  EXPECT_DOUBLE_EQ(P.RangeHigh(), 2);
  EXPECT_EQ(Changes, 1);
}

// With the loading flag cleared, Logarithmic is checked. It is refused while the range includes
// zero or the labels are dates.
TEST(ScaleProps, LogarithmicDecPlacesAndLabelType) {
  TScalePropsHoriz P;
  P.SetLoadingFlag(false);
  P.SetLogarithmic(true);   // 0..1 cannot be logarithmic
  EXPECT_FALSE(P.Logarithmic());
  P.SetRangeLow(1);
  P.SetRangeHigh(100);
  P.SetLabelType(ftDateTime);
  P.SetLogarithmic(true);   // not with date labels
  EXPECT_FALSE(P.Logarithmic());
  P.SetLabelType(ftNum);
  P.SetLogarithmic(true);
  EXPECT_TRUE(P.Logarithmic());
  // Switching to date labels turns Logarithmic off.
  P.SetLabelType(ftDateTime);
  EXPECT_FALSE(P.Logarithmic());
  // Switching to time labels sets DecPlaces to 4.
  P.SetLabelType(ftTime);
  EXPECT_EQ(P.DecPlaces(), 4);
  // DecPlaces is clamped to -3..12, so 20 becomes 12 and -9 becomes -3.
  const int DecCases[][2] = {{20, 12}, {-9, -3}, {5, 5}, {-3, -3}, {12, 12}};
  for (const auto& D : DecCases) {
    P.SetDecPlaces(D[0]);
    EXPECT_EQ(P.DecPlaces(), D[1]) << D[0];
  }
  // While loading from a layout the range is not checked.
  TScalePropsHoriz Loading;
  Loading.SetLogarithmic(true);
  EXPECT_TRUE(Loading.Logarithmic());
}

// A horizontal scale starts at the bottom. Its ScalePos survives a change of side.
TEST(ScaleProps, ScalePosIsKeptPerOrientation) {
  TScalePropsHoriz P;
  P.SetScalePos(30);
  EXPECT_EQ(P.LocationCode(), slcBottom);
  P.SetScaleLocation(slTop);
  EXPECT_EQ(P.LocationCode(), slcTop);
  EXPECT_EQ(P.ScalePos(), 30);
  TScalePropsVert V;
  V.SetScaleLocation(slRight);
  EXPECT_EQ(V.LocationCode(), slcRight);
}

// ----------------------------------------------------------------------- Joins

TEST(JointLayers, RefusedJoinsRaiseTheirMessages) {
  // Refused joins throw ELumoZAzuvaError, and the lambda returns its message, or an empty string
  // if nothing was thrown. Destination layers must lie in 1..16.
  TZAzuva C(nullptr);
  TJointLayers* J = C.JointLayers();
  auto Message = [&](auto Fn) -> std::string {
    try {
      Fn();
    } catch (const ELumoZAzuvaError& E) {
      return E.Message();
    }
    return "";
  };
  EXPECT_EQ(Message([&] { J->SetXControlledBy(2, 17); }), "Destination layer 17 is out of range");
  EXPECT_EQ(Message([&] { J->SetYControlledBy(2, 0); }), "Destination layer 0 is out of range");
  J->SetXControlledBy(2, 1);
  // Layer 2 already follows layer 1, so it cannot be a destination.
  EXPECT_EQ(Message([&] { J->SetXControlledBy(3, 2); }), "Destination layer 2 is already joined");
  J->SetXControlledBy(4, 1);
  // Layer 1 has followers, so it cannot follow another layer.
  EXPECT_EQ(Message([&] { J->SetXControlledBy(1, 3); }), "Layer 1 is joined by other layers (2, 4)");
  // After a refused join the values stay, and an unjoined layer reports itself as its controller.
  EXPECT_EQ(J->XControlledBy(1), 1);
  EXPECT_EQ(J->XControlledBy(3), 3);
  // The y joins are independent of the x joins.
  J->SetYControlledBy(1, 3);
  EXPECT_EQ(J->YControlledBy(1), 3);
}

// Joining copies the controller's x range at once and keeps it in step afterwards, while y is
// untouched.
TEST(JointLayers, AJoinedLayerFollowsItsController) {
  TZAzuva C(nullptr);
  C.Scale1X()->SetRangeLow(10);
  C.Scale1X()->SetRangeHigh(20);
  C.JointLayers()->SetXControlledBy(2, 1);
  EXPECT_EQ(C.Scale2X()->RangeLow(), 10);
  EXPECT_EQ(C.Scale2X()->RangeHigh(), 20);
  EXPECT_EQ(C.Scale2Y()->RangeHigh(), 1);   // y stays
  C.Scale1X()->SetRangeHigh(30);
  EXPECT_EQ(C.Scale2X()->RangeHigh(), 30);
  // The follower's own range cannot be set any more.
  C.SetLayerRanges(2, -5, 5, 0, 2);
  EXPECT_EQ(C.Scale2X()->RangeLow(), 10);
  EXPECT_EQ(C.Scale2Y()->RangeHigh(), 2);
  const TPropInfo* P = TJointLayers::StaticClass().FindProperty("L02xControlledBy");
  ASSERT_NE(P, nullptr);
  // The join can also be read through the class's property information.
  EXPECT_EQ(P->GetOrdinal(*C.JointLayers()), 1);
}

// ------------------------------------------------------------------- Geometry

TEST(ChartGeometry, CreationValues) {
  // The chart starts at 280 x 200 with margins 50/20/20/40. LRim reads the left margin and SetBRim
  // sets the bottom one, and only layer 1's axes are visible.
  TZAzuva C(nullptr);
  EXPECT_EQ(C.Width(), 280);
  EXPECT_EQ(C.Height(), 200);
  EXPECT_EQ(C.MarginLeft(), 50);
  EXPECT_EQ(C.MarginRight(), 20);
  EXPECT_EQ(C.MarginTop(), 20);
  EXPECT_EQ(C.MarginBottom(), 40);
  EXPECT_EQ(C.LRim(), 50);
  C.SetBRim(33);
  EXPECT_EQ(C.MarginBottom(), 33);
  EXPECT_TRUE(C.Scale1X()->Visible());
  EXPECT_TRUE(C.Scale1Y()->Visible());
  EXPECT_FALSE(C.Scale2X()->Visible());
  EXPECT_FALSE(C.ScaleY(9)->Visible());
  EXPECT_EQ(C.ScaleX(5)->ColorScale(), clNavy);
  EXPECT_EQ(C.ScaleY(16)->ColorScale(), clWhite);
  // Layers beyond 4 keep their alternating sides and displacements.
  EXPECT_EQ(C.ScaleX(6)->LocationCode(), slcTop);
  EXPECT_EQ(C.ScaleX(6)->ScalePos(), 60);
  EXPECT_EQ(C.ScaleY(7)->LocationCode(), slcLeft);
  EXPECT_EQ(C.ScaleY(7)->ScalePos(), 150);
  EXPECT_EQ(C.AxisX(3)->Name(), "RC_FScale_X_3");
  EXPECT_EQ(C.AxisY(16)->Name(), "RC_FScale_Y_16");
  EXPECT_TRUE(C.AxisX(1)->Transparent());
  EXPECT_TRUE(C.AxisX(1)->Embedded());
  // The axes paint onto the chart's ControlImage canvas.
  EXPECT_EQ(C.AxisX(1)->ExternalCanvas(), C.ControlImage()->Canvas());
}

// The smallest size is 150 x 80 plus the shadow width. The shadow is capped at 32, which gives 182
// x 112.
TEST(ChartGeometry, ResizingKeepsTheMinimumSize) {
  TZAzuva C(nullptr);
  C.SetBounds(0, 0, 50, 30);
  EXPECT_EQ(C.Width(), 150);
  EXPECT_EQ(C.Height(), 80);
  C.SetShadowWidth(40);
  EXPECT_EQ(C.ShadowWidth(), 32);
  C.SetBounds(0, 0, 50, 30);
  EXPECT_EQ(C.Width(), 182);
  EXPECT_EQ(C.Height(), 112);
}

// The x axis control spans the whole chart width. Its top margin is the area's bottom edge (225 -
// 40).
TEST(ChartGeometry, ScalesSpanTheChartArea) {
  TZAzuva C(nullptr);
  C.SetBounds(0, 0, 481, 225);
  C.SetMarginLeft(40);
  TScale* X = C.AxisX(1);
  TScale* Y = C.AxisY(1);
  EXPECT_EQ(X->Width(), 481);
  EXPECT_EQ(X->ScaleType(), sctXT);   // an axis at the bottom labels downwards
  EXPECT_EQ(X->MarginLeft(), 40);
  // The far margins of both axes are one pixel less than the chart's (19 and 39). The y axis ends
  // at the area's left column (481 - 40 - 1 = 440).
  EXPECT_EQ(X->MarginRight(), 19);
  EXPECT_EQ(X->MarginTop(), 225 - 40);
  EXPECT_EQ(Y->ScaleType(), sctYR);
  EXPECT_EQ(Y->MarginRight(), 481 - 40 - 1);
  EXPECT_EQ(Y->MarginTop(), 20);
  EXPECT_EQ(Y->MarginBottom(), 39);
  // The scales map as the chart does.
  int PX, PY;
  // Both axes must land on the same pixels as the chart's own mapping.
  C.WorldToPixel(1, 0.5, 0.25, PX, PY);
  EXPECT_EQ(X->ValueToPixel(0.5), PX);
  EXPECT_EQ(Y->ValueToPixel(0.25), PY);
}

// Each standard layout sets all four margins and leaves exactly the listed axes visible. The x
// axis of layer 7, turned on beforehand, is hidden too.
TEST(ChartGeometry, StandardLayouts) {
  struct Case {
    TrcLayout Layout;
    int L, R, T, B;
    int VisibleX, VisibleY;
  };
  const Case Cases[] = {
      {rcl_X1Bottom_Y1Left, 50, 20, 20, 40, 1, 1}, {rcl_X1Bottom_Y2Left, 100, 20, 24, 40, 1, 2},
      {rcl_X1Bottom_Y3Left, 150, 20, 24, 40, 1, 3}, {rcl_X1Bottom_Y4Left, 200, 20, 24, 40, 1, 4},
      {rcl_X1Bottom_Y2Both, 50, 50, 24, 40, 1, 2}, {rcl_X2Bottom_Y2Left, 100, 20, 24, 70, 2, 2},
      {rcl_X2Both_Y2Both, 50, 50, 48, 40, 2, 2},
  };
  for (const Case& K : Cases) {
    TZAzuva C(nullptr);
    C.ScaleX(7)->SetVisible(true);
    C.SetStandardLayout(K.Layout);
    EXPECT_EQ(C.StandardLayout(), K.Layout);
    EXPECT_EQ(C.MarginLeft(), K.L);
    EXPECT_EQ(C.MarginRight(), K.R);
    EXPECT_EQ(C.MarginTop(), K.T);
    EXPECT_EQ(C.MarginBottom(), K.B);
    int VX = 0, VY = 0;
    for (int N = 1; N <= 16; ++N) {
      VX += C.ScaleX(N)->Visible();
      VY += C.ScaleY(N)->Visible();
    }
    EXPECT_EQ(VX, K.VisibleX) << int(K.Layout);
    EXPECT_EQ(VY, K.VisibleY) << int(K.Layout);
  }
  TZAzuva C(nullptr);
  C.SetStandardLayout(rcl_X2Both_Y2Both);
  EXPECT_EQ(C.Scale2X()->LocationCode(), slcTop);
  EXPECT_EQ(C.Scale2X()->CaptionPosY(), -24);
  EXPECT_EQ(C.Scale2Y()->LocationCode(), slcRight);
  EXPECT_EQ(C.Scale2Y()->CaptionAlignment(), taLeftJustify);
  EXPECT_EQ(C.Scale3Y()->CaptionPosY(), -23);
  EXPECT_EQ(C.CaptionPosY(), -46);
  EXPECT_EQ(C.CaptionAnchorHoriz(), cahChartCenter);
  // Going back to a one-x layout puts layer 2's x scale back at the bottom, with caption position
  // 10, 100.
  C.SetStandardLayout(rcl_X1Bottom_Y4Left);
  EXPECT_EQ(C.Scale4Y()->ScalePos(), 150);
  EXPECT_EQ(C.Scale2X()->CaptionPosX(), 10);
  EXPECT_EQ(C.Scale2X()->CaptionPosY(), 100);
  EXPECT_EQ(C.Scale2X()->LocationCode(), slcBottom);
}

// -------------------------------------------------------------------- Mapping

TEST(ChartMapping, WorldToPixelOnLinearLogAndDegenerateAreas) {
  // The pixel is 50 + (x - XL) / (XH - XL) * 210, rounded half to even. With 0..210, one unit is
  // one pixel, so 0.5 gives 50.5 and rounds to 50, while 1.5 gives 51.5 and rounds to 52. For the
  // log decade, 10 is a third of 1..1000, so x is 50 + 70 = 120.
  TZAzuva C(nullptr);   // 280 x 200, margins 50/20/20/40: area 210 x 140
  struct Case {
    const char* Name;
    bool LogX, LogY;
    double XL, XH, YL, YH;
    double X, Y;
    int PX, PY;
  };
  const Case Cases[] = {
      {"low corner", false, false, 0, 1, 0, 1, 0, 0, 50, 160},
      {"high corner", false, false, 0, 1, 0, 1, 1, 1, 260, 20},
      {"tie rounds to even", false, false, 0, 210, 0, 140, 0.5, 0.5, 50, 160},
      {"tie rounds to even up", false, false, 0, 210, 0, 140, 1.5, 1.5, 52, 158},
      {"descending x", false, false, 5, -0.2, 0, 1, 5, 0.5, 50, 90},
      {"descending x end", false, false, 5, -0.2, 0, 1, -0.2, 0.5, 260, 90},
      {"far away", false, false, 0, 1, 0, 1, 1e300, -1e300, 2147483647, 2147483647},
      {"log decade", true, true, 1, 1000, 1, 100, 10, 10, 120, 90},
      {"log zero ascending", true, true, 1, 1000, 1, 100, 0, 0, 0, 200},
      {"log zero descending", true, true, 1000, 1, 100, 1, 0, 0, 280, 0},
  };
  for (const Case& K : Cases) {
    // Log is turned off before the new ranges are set, since a log axis would refuse the next
    // case's zero ends.
    C.Scale1X()->SetLogarithmic(false);
    C.Scale1Y()->SetLogarithmic(false);
    C.SetLayerRanges(1, K.XL, K.XH, K.YL, K.YH);
    C.Scale1X()->SetLogarithmic(K.LogX);
    C.Scale1Y()->SetLogarithmic(K.LogY);
    int PX, PY;
    C.WorldToPixel(1, K.X, K.Y, PX, PY);
    EXPECT_EQ(PX, K.PX) << K.Name;
    EXPECT_EQ(PY, K.PY) << K.Name;
  }
  // Layer numbers are clamped.
  int A, B, PX, PY;
  // Layer 0 is clamped to layer 1.
  C.WorldToPixel(0, 1, 1, A, B);
  C.WorldToPixel(1, 1, 1, PX, PY);
  EXPECT_EQ(A, PX);
  EXPECT_EQ(B, PY);

  // An area without width maps every x to the middle of the control.
  C.Scale1X()->SetLogarithmic(false);
  C.Scale1Y()->SetLogarithmic(false);
  // A right margin of 300 leaves the area no width, so x maps to 140, half of 280.
  C.SetMarginRight(300);
  C.WorldToPixel(1, 0.7, 1, PX, PY);
  EXPECT_EQ(PX, 140);
  EXPECT_EQ(PY, 20);
}

// The corner pixel (260, 20) maps back to the high ends. On the log axis, pixel 120 gives 10 and
// the bottom row 160 gives the low y of 1.
TEST(ChartMapping, PixelToWorldInvertsTheMapping) {
  TZAzuva C(nullptr);
  C.SetLayerRanges(3, 5, -0.2, -0.1, 1.02);
  double X, Y;
  C.PixelToWorld(3, 260, 20, X, Y);
  EXPECT_NEAR(X, -0.2, 1e-12);
  EXPECT_NEAR(Y, 1.02, 1e-12);
  C.SetLayerRanges(3, 1, 1000, 1, 10);
  C.Scale3X()->SetLogarithmic(true);
  C.PixelToWorld(3, 120, 160, X, Y);
  EXPECT_NEAR(X, 10, 1e-9);
  EXPECT_NEAR(Y, 1, 1e-12);
}

// Isometric keeps x and sets the y high end so that units match, counting pixels inclusively: 211
// wide and 141 high.
TEST(ChartMapping, IsometricMakesUnitsEqual) {
  TZAzuva C(nullptr);   // area 210 x 140
  C.SetLayerRanges(1, 0, 210, 0, 1);
  C.SetIsometric(true);
  EXPECT_DOUBLE_EQ(C.Scale1Y()->RangeHigh(), 210.0 * 141 / 211);
  // Resizing keeps the units equal, with a shadow too.
  C.SetShadowWidth(4);
  C.SetBounds(0, 0, 400, 300);
  // After the resize, the shadow is subtracted from both sides: 400 - 50 - 20 - 4 + 1 = 327 and
  // 300 - 20 - 40 - 4 + 1 = 237.
  const double W1 = 400 - 50 - 20 - 4 + 1, H1 = 300 - 20 - 40 - 4 + 1;
  EXPECT_DOUBLE_EQ(C.Scale1Y()->RangeHigh(), 210 * H1 / W1);
}

// ------------------------------------------------------------ Stored layouts

class TChartHost : public TComponent {
  SUMTRACE_CLASS(TChartHost)
  explicit TChartHost(TComponent* AOwner) : TComponent(AOwner) {}
};
// This gives TChartHost the class information its SUMTRACE_CLASS declaration asks for, with
// TComponent as its parent.
const TClassInfo& TChartHost::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TChartHost>("TChartHost", &TComponent::StaticClass());
  return Info;
}

// ReadLayout creates RC under Host and sets each written property by name, with dotted names
// reaching nested objects. Properties that are not written keep their creation values.
TEST(ChartLayout, PropertiesAreSetByNameAndAbsentOnesKeepTheirCreationValues) {
  TChartHost Host(nullptr);
  ReadLayout(R"(object Host: TChartHost
  object RC: TZAzuva
    Left = 0
    Top = 42
    Width = 481
    Height = 225
    MarginLeft = 40
    DataColor = clNavy
    MouseAction = maNone
    AllocSize = 1000
    GridStyle = gsNone
    Scale1X.RangeLow = 5
    Scale1X.RangeHigh = -0.2
    Scale1X.Logarithmic = True
    Scale1Y.ShortTicks = False
    Scale2X.Visible = False
    JointLayers.L03yControlledBy = 1
  end
end
)",
             &Host, "test");
  auto* C = dynamic_cast<TZAzuva*>(Host.FindComponent("RC"));
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Width(), 481);
  EXPECT_EQ(C->MarginLeft(), 40);
  EXPECT_EQ(C->MarginRight(), 20);    // not written: its creation value
  EXPECT_EQ(C->MarginBottom(), 40);
  EXPECT_EQ(C->DataColor(), clNavy);
  EXPECT_EQ(C->Scale1X()->RangeLow(), 5);
  EXPECT_EQ(C->Scale1X()->RangeHigh(), -0.2);
  // Logarithmic is taken without checks while loading; the loading flag is gone now.
  EXPECT_TRUE(C->Scale1X()->Logarithmic());
  EXPECT_FALSE(C->Scale1X()->LoadingFlag());
  EXPECT_FALSE(C->Scale1Y()->ShortTicks());
  EXPECT_EQ(C->JointLayers()->YControlledBy(3), 1);
  const TPropInfo* P = C->ClassType().FindProperty("MarginLeft");
  ASSERT_NE(P, nullptr);
  // The property information records 50 as MarginLeft's default.
  EXPECT_EQ(P->Default, 50);
}

} // namespace
} // namespace sumtrace::test
