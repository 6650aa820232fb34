// Environment-variable lookup with a status and its console reports.
#pragma once

#include <cstddef>
#include <string_view>

namespace korva {

// Lookup status.
inline constexpr int kEnvFound = 0;
inline constexpr int kEnvMissing = 1;
inline constexpr int kEnvTruncated = -1;
inline constexpr int kEnvEmpty = -99;  // exists but has no value

// Looks `name` up (trailing blanks ignored) into the `length` characters at
// `value` (blank-padded; blanks when missing), prints the status reports and
// returns the status.
int get_env_status(std::string_view name, char* value, std::size_t length);

// The exported lookup: into a 4096-character buffer, then cut or padded to
// the caller's `length`.
void environment_variable_value(std::string_view name, char* value,
                                std::size_t length);

}  // namespace korva
