#pragma once
// Types shared by the component suite: its exception class, the frame styles and
// colour schemes of its controls, and the enumerations of its settings objects and
// axes.

#include <cstdint>

#include "platform/core/Exception.h"
#include "platform/core/Object.h"

namespace sumtrace {

// Raised by the suite's components for avoidable misuse and exhausted resources.
class ELumoError : public Exception {
public:
  using Exception::Exception;
};

enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
// csBWG frames with black, grey (128, 128, 128) and white; csSystem uses the system's
// button shadow and highlight colours in place of grey and white.
enum TColorScheme : uint8_t { csBWG, csSystem };

// Date and time label settings.
enum TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
enum TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
enum TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
// When a date is written beside the time-of-day labels of an axis.
enum TDateForTime : uint8_t { dtNone, dtOnePezAzuva, dtOnePerDay, dtAllTicks };

// Crosshairs and free text labels of a chart.
enum TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth };
enum TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };

// Axes: orientation and side (x bottom, x top, y left, y right), the kind of tick
// labels, and the point an axis caption is anchored to.
enum TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
enum TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum TScaleUnitAnchor : uint8_t { uaSclTopLft, uaSclCenter, uaSclBotRgt };

extern const TEnumNames FrameStyleNames;
extern const TEnumNames ColorSchemeNames;
extern const TEnumNames TimeFormatNames;
extern const TEnumNames YearLengthNames;
extern const TEnumNames DateOrderNames;
extern const TEnumNames DateForTimeNames;
extern const TEnumNames CrossHModeNames;
extern const TEnumNames TxtLblAttachModeNames;
extern const TEnumNames TxtLblModeNames;
extern const TEnumNames ScaleTypeNames;
extern const TEnumNames FigTypeNames;
extern const TEnumNames ScaleUnitAnchorNames;

} // namespace sumtrace
