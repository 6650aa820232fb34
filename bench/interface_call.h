// The arguments of one analysis through the library's entry, held as the
// entry reads them, and the call itself: the benchmarks and the storm tool
// fill the case's arrays and scalars and call run().  Header-only, since
// the storm tool links the shared library alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "KORVA_DLL.h"

namespace korva_bench {

struct InterfaceCall {
  // The entry call with every argument as it stands.  The returned series
  // (returned_time, returned[0 .. 8], returned_soil_code) are passed only
  // when return_series is set; otherwise their arguments are null.
  void run() {
    const bool series = return_series != 0;
    auto at = [&](std::size_t k) { return series ? returned[k].data() : nullptr; };
    KORVAInterface(pipe.data(), hydro.data(), hydro_options.data(), phase.data(), crest.data(),
                   soil.data(), soil_options.data(), time.data(), nullptr, &steps, &rows,
                   &samples, &ramp_up, solver_options.data(), series_time.data(),
                   flow_velocity.data(), flow_acceleration.data(), horizontal_load.data(),
                   vertical_load.data(), &return_rows, &partial, &return_step, &reserved_flag,
                   &results_mode, &waves_from_file, &return_series, &acceleration_given,
                   &reserved, &reserved, statistics.data(), maxima.data(), minima.data(),
                   abs_maxima.data(), series ? returned_time.data() : nullptr, at(0), at(1),
                   at(2), at(3), at(4), at(5), at(6), at(7), at(8),
                   series ? returned_soil_code.data() : nullptr, counters.data(), nullptr,
                   nullptr, 0, 0);
  }

  std::vector<double> pipe, hydro, soil, time, series_time, flow_velocity, flow_acceleration,
      horizontal_load, vertical_load, statistics, maxima, minima, abs_maxima;
  std::vector<std::int32_t> hydro_options, soil_options, solver_options, phase, crest, counters;
  std::vector<std::vector<double>> returned;  // 10 series, when returned
  std::vector<double> returned_time;
  std::vector<std::int32_t> returned_soil_code;
  std::int32_t steps = 0, rows = 0, samples = 0, return_rows = 0, partial = 0;
  std::int32_t reserved_flag = 1, results_mode = 2, waves_from_file = 0, reserved = 0;
  korva_logical return_series = 0, acceleration_given = 0;
  double ramp_up = 0.0, return_step = 1.0;
};

}  // namespace korva_bench
