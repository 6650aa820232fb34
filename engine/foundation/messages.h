// Console message lines, the banner of every text file the engine writes,
// and the stamp that begins every run-log line.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

// " *** text ***", " *** Warning: text ***", " *** Error: text ***" on
// standard output (text without trailing blanks).  None of them stops.
void print_message(std::string_view text);
void print_warning(std::string_view text);
void print_error(std::string_view text);

// The three banner lines: "KORVA V2.0.0 - Marovine", "File generated: " with
// the short stamp, an empty line.
void append_banner(std::string& out);

// Banner switch absent or true: the banner; banner false with the stamp-only
// switch present: the long stamp without ending the line; banner false and
// stamp-only absent: nothing.
void write_banner_or_stamp(std::FILE* unit, bool stamp_only_present,
                           std::optional<bool> banner);

}  // namespace korva
