// The engine's stop on input it cannot compute with: one error line on the
// console, the same text in the run log, then the end of the process with
// status 1.  A stop is better than numbers computed from nonsense.
#pragma once

#include <string_view>

namespace korva {

// " *** Error: text ***" on the console, "Error: text" in the run log.
[[noreturn]] void stop_with_error(std::string_view text);

}  // namespace korva
