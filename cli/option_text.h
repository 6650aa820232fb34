// Small readers of the parser records' optional texts, shared by the option
// and group modules: an unset text reads as the empty text.
#pragma once

#include <string_view>

#include "cli/base_object.h"
#include "engine/foundation/fixed_text.h"

namespace korva::cli {

// The stored text, or the empty text when it is unset.
inline std::string_view text_of(const optional_text& text) {
  return text ? std::string_view(*text) : std::string_view();
}

// A set text equal to `keyword`, trailing blanks ignored.
inline bool is_set_to(const optional_text& text, std::string_view keyword) {
  return text && equal_ignoring_trailing(*text, keyword);
}

}  // namespace korva::cli
