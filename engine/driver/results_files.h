// The results files of one analysis, written from one read-only view of
// the analysis's inputs and results:
//   <prefix><job>_ResultsOverview.txt  main results, then the input-data echo
//   <prefix><job>_WaveCurrentData.txt  the flow kinematics of every seed
//   <prefix><job>_Results_Seed_<s>.txt  counters, extremes and series of seed s
// Each file is built in memory and written in one pass.  A file that cannot
// be opened or written gives one error line on the console and in the run
// log naming the file, and the files after it are not written.  Within an
// analysis the files go to a staging folder first (results_set.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/driver/main_results_lines.h"
#include "engine/driver/results_output.h"
#include "engine/foundation/engine_codes.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/foundation/result_layout.h"

namespace korva {


namespace results_context_detail {
// Zero vectors behind default-constructed views: a context that the caller
// has not filled reads zeros, never foreign memory.
inline constexpr std::array<double, kSoilParametersCount> kZeroReals{};
inline constexpr std::array<std::int32_t, kHydroOptionsCount> kZeroIntegers{};
}  // namespace results_context_detail

// The per-seed result matrices of the analysis, each column-major with m
// rows (m = result_sample_count): element (j, s), j = 1..m, s = 1..nseeds, is
// at index (s - 1) * m + (j - 1).  `time` has one column of m values.
struct SeedResultMatricesView {
  std::span<const double> time;                  // [s], m
  std::span<const double> displacement;          // [m], m x nseeds
  std::span<const double> penetration;           // [m], m x nseeds
  std::span<const double> velocity;              // [m/s], m x nseeds
  std::span<const double> acceleration;          // [m/s2], m x nseeds
  std::span<const double> soil_force;            // total, [N/m], m x nseeds
  std::span<const double> soil_force_undamped;   // without damping, [N/m], m x nseeds
  std::span<const double> horizontal_load;       // [N/m], m x nseeds
  std::span<const double> vertical_load;         // [N/m], m x nseeds
  std::span<const double> plastic_displacement;  // total, [m], m x nseeds
  std::span<const std::int32_t> soil_code;       // 1 sticking, 2 sliding, m x nseeds
};

// Everything the four writers read.  Views only: the driver keeps the data
// alive for the duration of the writer calls.  The writers read a span only
// within the extents stated here.  A span shorter than its stated extent is
// never read past: the wave and current file, the echo (seed tables of
// HydroOptions element 8 entries) and a per-seed file are then reported as
// not written; the main-results lines write a missing statistic as zero and
// end the seed rows at the last complete seed, as on the console.
struct ResultsContext {
  // --- where the files go -------------------------------------------------
  // Folder prefix, trimmed, put directly before the job name: empty (the
  // working folder) or the caller's folder ending in its separator.
  std::string_view results_folder;
  // Job name, trimmed ("KORVA" when the caller gave none; may be empty).
  std::string_view job_name = "KORVA";
  // Where the files are written instead, put before the file name suffix
  // ("_ResultsOverview.txt", ...): the staging folder and the base of the
  // set.  Empty: the files are written under their final names.
  std::string_view staging_prefix;
  // Results mode as the caller passed it: 1 detailed, 3 overview, 2 none;
  // the echo writes it as "Yes", "overview", "No" or "ERROR".
  std::int32_t results_mode = RESULTS_NONE;

  // --- the case's parameter vectors, as the caller passed them ------------
  PipePropertiesView pipe_properties{results_context_detail::kZeroReals.data()};
  HydroParametersView hydro_parameters{results_context_detail::kZeroReals.data()};
  HydroOptionsView hydro_options{results_context_detail::kZeroIntegers.data()};
  SoilParametersView soil_parameters{results_context_detail::kZeroReals.data()};
  SoilOptionsView soil_options{results_context_detail::kZeroIntegers.data()};
  TimeSettingsView time_settings{results_context_detail::kZeroReals.data()};
  SolverOptionsView solver_options{results_context_detail::kZeroIntegers.data()};
  double ramp_up_period = 0.0;  // RampUpPeriod [s]

  // Fixed solver switches of the analysis (echoed only when they differ
  // from the driver's values false / true).
  bool brelox_alignment = false;
  bool reduced_penetration_build_up = true;

  // --- counts -------------------------------------------------------------
  std::int32_t nseeds = 0;                 // HydroOptions element 8, seeds
  std::int32_t nr_of_timesteps = 0;        // NrOfTimesteps, analysis steps
  std::int32_t nr_of_timesteps_signal = 0; // n, rows of the input series
  std::int32_t result_sample_count = 0;    // m, stored samples per seed

  // Time settings as the driver keeps its copies of them [s] (TimeSettings
  // elements 1, 3, 4).  The wave and current file writes delta_t_signal; the
  // echo writes TimeSettings elements 1 to 3 from `time_settings`.
  double t_start = 0.0;
  double delta_t_signal = 0.0;
  double delta_t_plot = 0.0;

  // Fields of the case that the writers receive but do not write; kept so
  // that the context is the complete record of what the writers were given.
  std::int32_t return_sample_count = 0;
  std::int32_t return_partial_step = 0;
  double return_time_step = 0.0;
  std::int32_t waves_from_file = 0;
  std::int32_t return_series = 0;  // logical, -1 true / 0 false
  std::int32_t reserved_flag = 0;

  // --- seed tables, nseeds each ------------------------------------------
  std::span<const std::int32_t> seed_array_phase;  // seedArray_phase
  std::span<const std::int32_t> seed_array_crest;  // seedArray_crest

  // --- input series as they stand after the driver obtained them ---------
  // (read, regular wave, or generated with the current added), column-major
  // n x nseeds: element (i, s) at (s - 1) * n + (i - 1).
  std::span<const double> series_time;        // [s], n
  std::span<const double> flow_velocity;      // U [m/s], n x nseeds
  std::span<const double> flow_acceleration;  // dU/dt [m/s2], n x nseeds

  // --- results ------------------------------------------------------------
  SeedResultMatricesView series;                         // m rows each
  std::span<const double> seed_statistics;               // kStatisticsCount
  std::span<const double> seed_maxima;                   // 10 x nseeds
  std::span<const double> seed_minima;                   // 10 x nseeds
  std::span<const double> seed_abs_maxima;               // 10 x nseeds
  std::span<const std::int32_t> seed_counters;           // 5 x nseeds
  std::span<const std::int32_t> steps_without_convergence;  // nseeds
};

// Paths of the files: the folder prefix, then "<job>_ResultsOverview.txt",
// "<job>_WaveCurrentData.txt" or "<job>_Results_Seed_<seed>.txt".
std::string results_overview_path(const ResultsContext& context);
std::string wave_current_data_path(const ResultsContext& context);
std::string seed_results_path(const ResultsContext& context, std::int32_t seed);

// Writes `text` for the file whose final path is `path` (one of the three
// above), under the staging prefix when there is one; false after
// reporting a failure.
bool write_results_file(const ResultsContext& context, const std::string& path, std::string_view text,
                        results_output::WriteMode mode);

// Reports the file at `path` as not written because its data is incomplete
// (saying that the earlier results were kept when the context stages).
bool report_incomplete_results(const ResultsContext& context, const std::string& path);

// The console summary's inputs taken from the context (the overview file
// repeats the summary).
MainResultsInput main_results_input(const ResultsContext& context);

// Each writer returns true when its file was written completely; false
// after it has reported the failure (the caller just goes on).

// Creates the overview file: banner and the main-results lines of the
// console summary.  Progress line "Writing main results to file...".
bool write_results_overview(const ResultsContext& context);

// Appends the INPUT DATA section to the overview file written just before
// (call it only after write_results_overview succeeded); it never creates
// that file.
bool write_input_data_echo(const ResultsContext& context);

// The wave and current data file.  Progress line "Writing wave and current
// data to file..." before the file is opened.  With no seeds: header lines
// and the time column only.
bool write_wave_current_data(const ResultsContext& context);

// Progress line "Writing detailed results to file...", then one file per
// seed 1..nseeds (none when nseeds < 1), up to the first that fails.  True
// when every file was written.
bool write_seed_results(const ResultsContext& context);

// The file of one seed (1-based), without the progress line.
bool write_seed_results_file(const ResultsContext& context, std::int32_t seed);

// True for the results modes that write files: 1 detailed, 3 overview.
bool writes_results_files(std::int32_t results_mode);

// The writers of one analysis by results mode, in their order: 1 overview,
// echo, wave and current data, per-seed files; 3 overview and echo; any
// other mode nothing (the caller logs "No results written to file." for 2).
// Call only when the caller gave a results folder.  False when a file could
// not be written (the failure already reported); the writers after it do
// not run.
bool write_results_files(const ResultsContext& context);

}  // namespace korva
