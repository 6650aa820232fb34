// The stop of a load model whose input it cannot turn into loads (a code or
// flow type without coefficients, a non-positive diameter or period, a
// series that gives no finite load).  Such a seed must not run on loads
// left over from elsewhere or on zero loads.
#pragma once

#include <string_view>

namespace korva {

// " *** Error: text ***" on the console, the text in the run log, then the
// end of the process with status 1.
[[noreturn]] void refuse_load_model_input(std::string_view text);

}  // namespace korva
