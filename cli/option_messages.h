// The numbered error messages of options (codes 1 to 22) and groups (23,
// 24).  Each message is the caller's prefix, the program name and the
// code's own text; the raising record keeps it and reports it at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/command_line_argument.h"

namespace korva::cli {

// The message of `code` (1 to 22) for `option`, with the optional texts of
// the raiser; empty for any other code.
std::string option_message_text(const command_line_argument& option, std::int32_t code,
                                std::string_view prefix, std::string_view switch_text,
                                std::string_view value_text, std::string_view logical_text);

// Message of error 15: the prefix, the program name and the token trimmed
// on both sides.  It names no field of an option, so a group can raise it
// for a token beyond its options.
std::string unknown_switch_message(std::string_view prefix, std::string_view program_name,
                                   std::string_view switch_text);

}  // namespace korva::cli
