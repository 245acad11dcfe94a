#pragma once
// MD5 digests, for comparing decoded pictures with reference digests: the same
// digest imgdecode prints.

#include "tools/imgdecode/Md5Hex.h"

namespace sumtrace::test {

using sumtrace::Md5Hex;

} // namespace sumtrace::test
