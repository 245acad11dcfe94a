/*
 * Name lists for the suite's enumerations, one string per enumerator in declaration order, so a
 * value's position in its list equals its numeric value.
 */
#include "widgets/LumoTypes.h"

namespace sumtrace {

// Each list must stay in step with its enum in LumoTypes.h: adding, removing or reordering an
// enumerator there without the same change here pairs values with the wrong names.
const TEnumNames FrameStyleNames = {"fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};
const TEnumNames ColorSchemeNames = {"csBWG", "csSystem"};
const TEnumNames TimeFormatNames = {"tfHHMMSS", "tfHHhMM", "tfAMPM"};
const TEnumNames YearLengthNames = {"ylNone", "ylYY", "ylYYYY"};
const TEnumNames DateOrderNames = {"doMMDDYY", "doDDMMYY", "doYYMMDD"};
const TEnumNames DateForTimeNames = {"dtNone", "dtOnePezAzuva", "dtOnePerDay", "dtAllTicks"};
const TEnumNames CrossHModeNames = {"chOff", "chHoriz", "chVert", "chBoth"};
const TEnumNames TxtLblAttachModeNames = {"tlamNone", "tlamXOnly", "tlamYOnly", "tlamBoth"};
const TEnumNames TxtLblModeNames = {"tlOff", "tlsimple", "tlBox", "tlUnderline", "tlShadow"};
const TEnumNames ScaleTypeNames = {"sctXB", "sctXT", "sctYL", "sctYR"};
const TEnumNames FigTypeNames = {"ftNoFigs", "ftNum", "ftTime", "ftDateTime", "ftUserText"};
const TEnumNames ScaleUnitAnchorNames = {"uaSclTopLft", "uaSclCenter", "uaSclBotRgt"};

} // namespace sumtrace
