#pragma once
// MD5 digests, for comparing decoded pictures with reference digests.

#include <string>

namespace sumtrace::test {

// The MD5 of Bytes as 32 lower-case hex digits.
std::string Md5Hex(const std::string& Bytes);

} // namespace sumtrace::test
