#include "engine/foundation/paths.h"

namespace korva {
namespace {
bool ends_with_separator(std::string_view folder) {
  return !folder.empty() && (folder.back() == kPathSeparator || folder.back() == '\\');
}
}  // namespace

std::string folder_prefix(std::string_view folder) {
  // An empty folder is the working folder: its prefix is empty, never the
  // file-system root.
  std::string prefix(folder);
  if (!prefix.empty() && !ends_with_separator(prefix)) prefix += kPathSeparator;
  return prefix;
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string path = folder_prefix(folder);
  path += name;
  return path;
}

}  // namespace korva
