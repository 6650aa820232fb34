// Joining folders and file names with the platform's separator.  Every path
// the engine builds goes through here, so the separator lives in one place.
#pragma once

#include <string>
#include <string_view>

namespace korva {

inline constexpr char kPathSeparator = '/';

// `folder` followed by one separator, unless it already ends with one (a
// folder prefix to which file names are appended); an empty folder (the
// working folder) gives the empty prefix.
std::string folder_prefix(std::string_view folder);

// folder_prefix(folder) + name.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace korva
