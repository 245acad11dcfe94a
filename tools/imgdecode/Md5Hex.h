#pragma once
// MD5 digests as hex text: what imgdecode prints for each frame, and what the tests
// compare decoded pictures with.

#include <string>

namespace sumtrace {

// The MD5 of Bytes as 32 lower-case hex digits.
std::string Md5Hex(const std::string& Bytes);

} // namespace sumtrace
