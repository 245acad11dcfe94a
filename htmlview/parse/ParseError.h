#pragma once
// The error the HTML parser raises for a page it cannot read to its end. The parser
// catches it itself: the parse ends quietly and what was built so far stays.

#include "platform/core/Exception.h"

namespace sumtrace {

class EParseError : public Exception {
public:
  using Exception::Exception;
};

} // namespace sumtrace
