// The last step of a console run: the input series no reader supplied, the
// zeroed result arrays, the packed parameter vectors and the one call of
// the engine entry.  The console reads nothing back: the engine prints and
// writes its own results.
#pragma once

#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KORVA_DLL.h"
#include "console/case_file.h"

namespace korva::console {

// The engine entry's signature; tests pass a recording stand-in.
using EngineEntry = decltype(&KORVAInterface);

// The library's KORVAInterface.
EngineEntry default_engine_entry();

// Where the input series come from.
enum class SeriesSource {
  kLoadFile,  // time and loads from the file; velocity and acceleration zero
  kWaveFile,  // time, velocity (current added) and acceleration from the file
  kEngine,    // sine force, regular or irregular waves: a computed time vector
};

// The series a reader supplied, n rows and one column per seed,
// column-major; what the source does not supply stays empty.
struct InputSeries {
  std::vector<double> time;
  std::vector<double> velocity;
  std::vector<double> acceleration;
  std::vector<double> horizontal_load;
  std::vector<double> vertical_load;
};

// Everything the call passes besides the arrays it creates itself.
struct EngineRequest {
  CaseFileSettings settings;  // as changed by the run routine
  SeriesSource source = SeriesSource::kEngine;
  InputSeries series;
  std::int32_t result_sample_count = 0;
  std::int32_t return_sample_count = 0;
  std::int32_t return_partial_step = 0;
  double return_time_step = 1.0;
  std::int32_t reserved_option = 1;
  std::int32_t waves_from_file = 2;
  bool return_series = false;
  bool acceleration_given = false;
  bool reserved_switch_1 = false;
  bool reserved_switch_2 = true;
  std::optional<std::string> results_folder;  // absent: no results files
  std::optional<std::string> job_name;
};

// Element i (1-based) of the computed time vector: t_start + (i - 1) dt,
// each element on its own (one multiplication, one addition), so that no
// running sum drifts.
double signal_time(double t_start, double dt, std::int64_t i);

// Creates the missing series and the zeroed results (extents below 0 count
// as 0; the seed tables get max(N, numseeds) rows, zeros after the rows
// read), packs the parameter vectors and calls `entry` once.  An allocation
// that fails prints an ERROR line and stops with status 1.
void call_engine(const EngineRequest& request, EngineEntry entry, std::ostream& out = std::cout);

}  // namespace korva::console
