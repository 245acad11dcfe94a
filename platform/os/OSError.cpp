/*
 * Turns an error number into the C library's text for it, through strerror.
 */
#include "platform/os/OSError.h"

#include <cstring>

namespace sumtrace {

std::string SysErrorMessage(int ErrorCode) { return std::strerror(ErrorCode); }

} // namespace sumtrace
