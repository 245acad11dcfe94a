#include "widgets/LumoTypes.h"

namespace sumtrace {

const TEnumNames FrameStyleNames = {"fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};
const TEnumNames ColorSchemeNames = {"csBWG", "csSystem"};

} // namespace sumtrace
