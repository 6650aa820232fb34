#include "engine/foundation/paths.h"

namespace korva {

std::string join_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += kPathSeparator;
  path += name;
  return path;
}

std::string folder_prefix(std::string_view folder) {
  std::string prefix(folder);
  prefix += kPathSeparator;
  return prefix;
}

}  // namespace korva
