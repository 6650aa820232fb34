// The engine's stop on input it cannot compute with: one error line on the
// console, the same text in the run log, and status 1 once the stop reaches
// its entry point.  A stop is better than numbers computed from nonsense.
#pragma once

#include <string_view>

namespace korva {

// Raises the engine stop (status 1) that shows " *** Error: text ***" on the
// console and writes "Error: text" to the run log at the entry point.
[[noreturn]] void stop_with_error(std::string_view text);

}  // namespace korva
