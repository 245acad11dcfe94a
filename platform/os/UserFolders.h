#pragma once
// The user's own folders, as the desktop names them.

#include <string>

namespace sumtrace {

// The folder for the user's pictures: what "xdg-user-dir PICTURES" names (the
// desktop's setting, in the user's language), when that is a folder that exists;
// else the home folder. Never ends with "/" (unless it is "/").
std::string UserPicturesFolder();

// The home folder: $HOME, else the user database's entry, else "/".
std::string HomeFolder();

} // namespace sumtrace
