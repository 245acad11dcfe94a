#pragma once
// Failures of the operating system's services (sockets, processes, locks).

#include <string>

#include "platform/core/Exception.h"

namespace sumtrace {

class EOSError : public Exception {
public:
  using Exception::Exception;
};

// The system's text for an error number ("No such file or directory").
std::string SysErrorMessage(int ErrorCode);

} // namespace sumtrace
