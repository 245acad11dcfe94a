#pragma once
// Text, stream and registry helpers of the component suite: searching and replacing
// in 8-bit texts, reading a stream up to a marker, and reading a registry string.
// Character positions count from 1; 0 means "not found".

#include <cstdint>
#include <string>

#include "platform/core/Stream.h"
#include "platform/os/Registry.h"

namespace sumtrace {

// Position of the Count-th non-overlapping occurrence of Sub in Source, searching
// from Start (below 1 counts as 1); 0 when there are fewer or Count <= 0. With
// IgnoreCase the letters A..Z compare equal to a..z. An empty Sub is never found.
int FindOccurrence(const std::string& Sub, const std::string& Source, int Start, int Count,
                   bool IgnoreCase);

// Replaces every occurrence of Find, left to right, resuming after each inserted
// Replace (so Replace is never searched again). An empty Find changes nothing.
std::string ReplaceAllOccurrences(const std::string& Source, const std::string& Find,
                                  const std::string& Replace, bool IgnoreCase);

// Reads Stream in blocks of 256 bytes from its current position until the text read
// contains Marker (ignoring case) or the stream ends. Found: 0 when the marker was
// found (the result then ends with the marker and the stream stands right after
// it), -1 when not (the stream is then at its end). An empty marker is never found.
std::string ReadStreamUntil(TStream& Stream, const std::string& Marker, int& Found);

// The string value ValueName of KeyPath below RootKey (the current user's root
// when RootKey is 0); empty when the key or the value is missing. A value of
// another type raises ERegistryException.
std::string ReadRegistryString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName);

} // namespace sumtrace
