#pragma once
// Types of the chart control: the drawing item record, the item kinds, the
// enumerations of the chart's settings, its exception class and its event types.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/Events.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Graphics.h"
#include "platform/ui/Control.h"
#include "widgets/LumoTypes.h"

namespace sumtrace {

class TCrossHair;
class TTextLabel;

// Raised for joins of data layers that cannot be made.
class ELumoZAzuvaError : public ELumoError {
public:
  using ELumoError::ELumoError;
};

// The number of data layers of a chart, and the largest number of charts that may
// display one chart's items.
constexpr int MaxDataLayers = 16;
constexpr int MaxDataUsers = 4;
constexpr int NumTextLabels = 30;

// What one drawing item is. Other values of the Kind byte stay in the list and
// draw nothing.
enum TChartItemKind : uint8_t {
  ikMark = 1,
  ikLine = 2,
  ikLineTo = 3,
  ikRect = 4,
  ikFramedRect = 5,
  ikBar3D = 6,
  ikText = 7,
  ikMoveTo = 8,
  ikEllipse = 9,
  ikMoveRel = 12,
  ikLineRel = 13,
  ikArrow = 14
};

// A short text kept inside the item record: a length byte and up to 17 characters.
struct TItemText {
  static constexpr int MaxLength = 17;
  uint8_t Length = 0;
  char Chars[MaxLength] = {};

  std::string Get() const { return std::string(Chars, Length); }
  // Longer texts are cut to MaxLength characters.
  void Set(const std::string& Value) {
    Length = static_cast<uint8_t>(Value.size() < MaxLength ? Value.size() : MaxLength);
    std::memcpy(Chars, Value.data(), Length);
  }
};

// One drawing item, in world coordinates of its data layer. A plain record: the
// chart keeps arrays of them and fills only the fields a kind needs.
struct TChartItem {
  double X;              // reference point (ikMoveRel, ikLineRel: a pixel offset)
  double Y;
  double X2;             // far corner, end point, or half axes of an ellipse
  double Y2;
  TColor Color;          // pen colour (text colour of ikText)
  TColor FillColor;      // brush colour of the filled kinds
  TColor EdgeColor1;     // edge colours of ikFramedRect
  TColor EdgeColor2;
  TPenStyle PenStyle;
  int32_t LineWidth;
  uint8_t ClassNum;      // items of hidden classes are skipped
  uint8_t Kind;          // a TChartItemKind value
  int32_t Layer;         // data layer 1..16 whose scales map the item
  bool Hollow;           // ikRect, ikEllipse, ikArrow: no fill
  uint8_t FrameStyle;    // ikFramedRect: 2..5
  TItemText Text;        // ikText
  int32_t Size;          // text size, mark font size, bar depth angle, arrow head length
  int32_t Depth;         // ikBar3D: depth in pixels
  uint8_t MarkType;      // ikMark: mark symbol
};

// What dragging the mouse over the chart does.
enum TMouseActMode : uint8_t {
  maNone, maPan, maPanHoriz, maPanVert, maRubberBand, maZoom, maZoomWind, maZoomWindPos,
  maZoomDrag, maDragCrossH, maDragLabel, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly
};

enum GridStyleType : uint8_t {
  gsNone, gsPoints, gsVertLines, gsHorizLines, gsLines, gsHorizDotLines, gsVertDotLines, gsDotLines
};
enum TTextBkg : uint8_t { tbClear, tbSolid };
enum TShadowStyle : uint8_t { ssFlying, ssBox };
enum TCaptionAnchorHoriz : uint8_t { cahControlLeft, cahChartLeft, cahChartCenter, cahChartRight, cahControlRight };
enum TCaptionAnchorVert : uint8_t { cavControlTop, cavChartTop, cavChartCenter, cavChartBottom, cavControlBottom };
enum TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
enum TBGAreaMode : uint8_t { bamNone, bamLeft, bamRight, bamTop, bamBottom, bamVStripe, bamHStripe, bamRect };
enum TScaleLocationHoriz : uint8_t { slTop, slBottom };
enum TScaleLocationVert : uint8_t { slLeft, slRight };
// The seven standard arrangements of margins and axes.
enum TrcLayout : uint8_t {
  rcl_X1Bottom_Y1Left, rcl_X1Bottom_Y2Left, rcl_X1Bottom_Y3Left, rcl_X1Bottom_Y4Left,
  rcl_X1Bottom_Y2Both, rcl_X2Bottom_Y2Left, rcl_X2Both_Y2Both
};

extern const TEnumNames MouseActModeNames;
extern const TEnumNames GridStyleNames;
extern const TEnumNames TextBkgNames;
extern const TEnumNames ShadowStyleNames;
extern const TEnumNames CaptionAnchorHorizNames;
extern const TEnumNames CaptionAnchorVertNames;
extern const TEnumNames BkgFillNames;
extern const TEnumNames BGAreaModeNames;
extern const TEnumNames ScaleLocationHorizNames;
extern const TEnumNames ScaleLocationVertNames;
extern const TEnumNames RcLayoutNames;

// Raised around the drawing of items and after the axes: the canvas of the image
// drawn into (a handler may replace it) and the image's place in the control.
using TRenderEvent = std::function<void(TObject* Sender, TCanvas*& Canvas, int Top, int Left)>;
using TZoomPanEvent = std::function<void(TObject* Sender)>;
using TCrossHairMoveEvent = std::function<void(TObject* Sender, TCrossHair* WhichCrossHair)>;
using TTextLabelMoveEvent = std::function<void(TObject* Sender, TTextLabel* WhichTextLabel)>;
using TMouseMoveInChartEvent =
    std::function<void(TObject* Sender, bool InChart, TShiftState Shift, double rMousePosX, double rMousePosY)>;

} // namespace sumtrace
