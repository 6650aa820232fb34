// The hydrodynamic-load time-series file: a short header (seeds, steps, time
// step, lift word) and one row per time step with the time and, per seed,
// the horizontal and optionally the vertical load.
#pragma once

#include <cstdint>
#include <iostream>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace korva::console {

struct LoadTimeSeries {
  std::int32_t seeds = 0;
  std::int32_t steps = 0;        // rows n
  double time_step = 0.0;        // [s], as written in the header
  std::vector<double> time;             // [s], n
  std::vector<double> horizontal_load;  // [N/m], n x seeds, column-major
  std::vector<double> vertical_load;    // [N/m], all 0 unless the lift word is yes
};

// Reads the load file `path` (trailing blanks ignored).  Read failures are
// reported after the pass and a re-read is offered on `in`; a no stops with
// status 1, a missing file or folder with status 2 or 3.
LoadTimeSeries read_load_series(std::string_view path, std::istream& in = std::cin,
                                std::ostream& out = std::cout);

}  // namespace korva::console
