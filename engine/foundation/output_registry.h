// The output-file registry: one line per written result file, with its
// description and variable name, in the file "<prefix><n>.map".  The
// kinematics components register their optional time-series files here.
// The registry is process state: it stays open from its set-up until it is
// closed.  Lines registered before a set-up (or after the close) go to
// standard error, so that nothing is lost silently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

// Opens (and empties) the registry "<prefix><n>.map"; the prefix is taken
// whole, n is written without blanks.  Returns false when the file cannot
// be created (the lines then go to standard error).
bool set_up_registry(std::string_view prefix, std::int64_t n);

// Appends "file@description@variable@", each text without trailing blanks.
void register_output_file(std::string_view file, std::string_view description,
                          std::string_view variable);

// Closes the registry; later lines go to standard error.
void close_registry();

// Name of the registry file of the last set-up (empty before any).
const std::string& registry_name();

}  // namespace korva
