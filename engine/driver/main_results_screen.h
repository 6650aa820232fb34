// The main results of an analysis on the console: counts, the design
// displacement, the displacement statistics over the seeds and one row per
// seed.  The same lines open the results overview file.
#pragma once

#include <cstdio>

#include "engine/driver/main_results_lines.h"

namespace korva {

// Progress line "Writing main results to screen..." (console and run log),
// then the summary on standard output.
void write_main_results_screen(const MainResultsInput& input);

// The same to `out`; the progress line says "screen" when `out` is standard
// output and "file" otherwise.
void write_main_results(std::FILE* out, const MainResultsInput& input);

}  // namespace korva
