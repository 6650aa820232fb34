// Joining folders and file names with the platform's separator.  Every path
// the engine builds goes through here, so the separator lives in one place.
#pragma once

#include <string>
#include <string_view>

namespace korva {

inline constexpr char kPathSeparator = '/';

// `folder` + separator + `name`.
std::string join_path(std::string_view folder, std::string_view name);

// `folder` followed by one separator (a folder prefix to which file names
// are appended).
std::string folder_prefix(std::string_view folder);

}  // namespace korva
