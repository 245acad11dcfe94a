#pragma once
// The user's private directory of endpoints and named locks, and what programs find
// in it: Unix stream sockets "<handle>.sock", each with "<handle>.id" beside it that
// holds two lines, the endpoint's class name and title.
//
// Whatever lies in the directory is treated as untrusted: another program of the same
// user may have put anything there (a FIFO, a link to a device, a file of any size),
// and programs that crashed leave their files behind.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sumtrace {

// The user's private directory for endpoints and named locks:
// $XDG_RUNTIME_DIR/sumtrace, else /tmp/sumtrace-<uid>; created with mode 0700 and
// made private again when its mode is looser. Raises EOSError, naming the directory
// and the reason, when it cannot be made or is not a directory of this user (a link,
// a file, another user's directory: those are never used).
std::string EndpointDirectory();

// A handle as it appears in file names: 8 lower-case hex digits.
std::string EndpointHandleName(uint32_t Handle);
// The socket file of a handle.
std::string EndpointSocketPath(uint32_t Handle);

// The largest .id file that is read; a larger one is ignored.
constexpr size_t MaxEndpointIdSize = 4096;

// Reads the class name and title an endpoint published. The file is read only when it
// is a regular file (opened without following links and without waiting, so a FIFO
// or a device cannot hold the reader up) of at most MaxEndpointIdSize bytes with at
// least one complete line; false otherwise.
bool ReadEndpointId(const std::string& Path, std::string& ClassName, std::string& Title);

// The handle of a live endpoint whose class name and title equal these (ignoring
// case, as window look-ups do), or 0; 0 as well when there is no usable directory.
uint32_t FindEndpoint(const std::string& ClassName, const std::string& Title);
// Whether an endpoint with this handle exists and accepts connections.
bool EndpointAlive(uint32_t Handle);
// Removes the files of every endpoint in Dir whose socket refuses connections (or
// is missing): what programs left behind that ended without tidying up.
void RemoveStaleEndpoints(const std::string& Dir);

// Starts a non-blocking connection to the socket of Handle in Dir. Returns the
// descriptor, or -1 with Err set: EAGAIN when the receiver's queue is full (try
// again), ECONNREFUSED or ENOENT when nobody listens there, ENOTSOCK when the file is
// no socket of this user.
int ConnectEndpoint(const std::string& Dir, uint32_t Handle, int& Err);

} // namespace sumtrace
