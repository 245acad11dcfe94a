#pragma once
// Types shared by the component suite: its exception class and the frame styles and
// colour schemes of its controls.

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

extern const TEnumNames FrameStyleNames;
extern const TEnumNames ColorSchemeNames;

} // namespace sumtrace
