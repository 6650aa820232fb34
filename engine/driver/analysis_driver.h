// The one routine through which every analysis of the engine runs, and the
// argument record both engine entries hand it.  Arrays are the caller's:
// contiguous, column-major, extents from the counts of the record; the
// driver writes only the outputs and the series it generates, and keeps no
// reference after returning.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/foundation/engine_codes.h"

namespace korva {

// Input side of an analysis, in the entries' argument order (positions 1 to
// 27; positions 28 and 29 are reserved and never reach the driver).
// n = *nr_of_timesteps_signal, nseeds = HydroOptions element 8.
struct CaseInputRecord {
  const double* pipe_properties = nullptr;           //  1 PipeProperties (12)
  const double* hydro_parameters = nullptr;          //  2 HydroParameters (17)
  const std::int32_t* hydro_options = nullptr;       //  3 HydroOptions (10)
  const std::int32_t* seed_array_phase = nullptr;    //  4 seedArray_phase (nseeds)
  const std::int32_t* seed_array_crest = nullptr;    //  5 seedArray_crest (nseeds)
  const double* soil_parameters = nullptr;           //  6 SoilParameters (22)
  const std::int32_t* soil_options = nullptr;        //  7 SoilOptions (9)
  const double* time_settings = nullptr;             //  8 TimeSettings (4) [s]
  const void* reserved_record = nullptr;             //  9 reserved, not read
  const std::int32_t* nr_of_timesteps = nullptr;     // 10 NrOfTimesteps
  const std::int32_t* nr_of_timesteps_signal = nullptr;  // 11 n
  const std::int32_t* result_sample_count = nullptr;     // 12 m
  const double* ramp_up_period = nullptr;            // 13 RampUpPeriod [s]
  const std::int32_t* solver_options = nullptr;      // 14 SolverOptions (2)
  double* series_time = nullptr;                     // 15 t (n) [s], in/out
  double* flow_velocity = nullptr;                   // 16 U (n x nseeds) [m/s], in/out
  double* flow_acceleration = nullptr;               // 17 dU/dt (n x nseeds) [m/s2], in/out
  const double* horizontal_load = nullptr;           // 18 F_h (n x nseeds) [N/m]
  const double* vertical_load = nullptr;             // 19 F_v (n x nseeds) [N/m]
  const std::int32_t* return_sample_count = nullptr; // 20 n_ret
  const std::int32_t* return_partial_step = nullptr; // 21 1: last row is the last sample
  const double* return_time_step = nullptr;          // 22 [s]
  const std::int32_t* reserved_flag = nullptr;       // 23 reserved
  const std::int32_t* results_mode = nullptr;        // 24 1 detailed, 3 overview, 2 none
  const std::int32_t* waves_from_file = nullptr;     // 25 1: series 15-17 read from a file
  const Logical* return_series = nullptr;            // 26 fill positions 34-44
  const Logical* acceleration_given = nullptr;       // 27 position 17 is the acceleration
};

// Output side of an analysis, positions 30 to 45.
struct ResultSet {
  double* seed_statistics = nullptr;                 // 30 (2 x 6)
  double* seed_maxima = nullptr;                     // 31 (10 x nseeds)
  double* seed_minima = nullptr;                     // 32 (10 x nseeds)
  double* seed_abs_maxima = nullptr;                 // 33 (10 x nseeds)
  double* returned_time = nullptr;                   // 34 (n_ret x 1)
  double* returned_displacement = nullptr;           // 35 (n_ret x nseeds)
  double* returned_penetration = nullptr;            // 36
  double* returned_velocity = nullptr;               // 37
  double* returned_acceleration = nullptr;           // 38
  double* returned_soil_force = nullptr;             // 39
  double* returned_soil_force_undamped = nullptr;    // 40
  double* returned_horizontal_load = nullptr;        // 41
  double* returned_vertical_load = nullptr;          // 42
  double* returned_plastic_displacement = nullptr;   // 43
  std::int32_t* returned_soil_code = nullptr;        // 44 (int32)
  std::int32_t* seed_counters = nullptr;             // 45 (5 x nseeds)
};

// Texts and caller code of an analysis; a null pointer is an absent
// argument.  The lengths are the declared lengths of the two texts.
struct CallerArguments {
  const std::int32_t* caller_code = nullptr;
  const char* results_folder = nullptr;
  const char* job_name = nullptr;
  std::int64_t results_folder_length = 0;
  std::int64_t job_name_length = 0;
};

// Runs one complete analysis.  Without given series it generates them: a
// regular wave in column 1, or irregular waves for every seed from the sea
// state, the current added to the velocities.  Ends the process (status 1)
// for an unidentified caller code, a missing required argument, a regular
// wave without a positive period, or a sea state the irregular generation
// cannot compute with (including a spectrum type other than JONSWAP).
void run_analysis(const CaseInputRecord& input, const ResultSet& results,
                  const CallerArguments& caller);

// The mean wave direction handed to the irregular generation [deg]: within
// 5 degrees of the pipe axis (|sin theta_w| < sin 5 deg) in a long-crested
// sea (n_spreading >= 100) it becomes 5 degrees.
struct WaveDirection {
  double degrees;
  bool replaced;
};
WaveDirection wave_direction_used(double theta_w, double n_spreading);

// Where the input series of an analysis come from; the first match wins in
// this order.
enum class InputSeriesSource { loads_given, sine_force, waves_from_file, regular_wave, irregular_waves };
InputSeriesSource input_series_source(std::int32_t hydromodel, std::int32_t waves_from_file,
                                      std::int32_t generate_regular_wave);

// The input-series phase of an analysis: logs where the series come from
// and, for a regular wave, writes column 1 of the flow velocity and
// acceleration from series_time (the current included); for irregular waves
// every seed's columns (the current included).
InputSeriesSource prepare_input_series(const CaseInputRecord& input);

// The results-folder prefix (absent folder: nullopt, no files): empty for a
// text of length 0 or of blanks only (the working folder), else the trimmed
// text ending in a separator.
std::optional<std::string> results_folder_prefix(const char* folder, std::int64_t length);

// The job name, trimmed and cut at 4096 characters; "KORVA" when absent.
std::string job_name_text(const char* job_name, std::int64_t length);

}  // namespace korva
