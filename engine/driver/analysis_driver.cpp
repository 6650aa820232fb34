/*
 * Turns one caller's input record into a finished analysis: it tests the arguments, readies the
 * input series, simulates the seeds one after another, evaluates statistics over them, then
 * prints, writes and returns the results. The order of these steps is held by run_analysis, and
 * later steps rely on earlier ones: the counts from read_case decide which arrays must be present,
 * and the extremes gathered in the seed loop feed the statistics. AnalysisCase carries the counts,
 * AnalysisContext the working arrays, while the record and the ResultSet point at the caller's
 * memory. Seeds are numbered from 1, and per-seed data lies in consecutive blocks of the caller's
 * arrays.
 */
#include "engine/driver/analysis_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>

#include "KORVA_DLL.h"
#include "engine/driver/analysis_checks.h"
#include "engine/driver/analysis_context.h"
#include "engine/driver/irregular_branch.h"
#include "engine/driver/main_results_screen.h"
#include "engine/driver/results_files.h"
#include "engine/driver/results_set.h"
#include "engine/driver/returned_series.h"
#include "engine/driver/seed_statistics.h"
#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/message_buffer.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/foundation/paths.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/run_log.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"

namespace korva {

namespace {

// Compared with the absolute sine of the wave direction, so one test covers directions near 0, 180
// and 360 degrees as well as negative ones.
constexpr double kSinFiveDegrees = 0.08715574274765817;
// An n_spreading below this value keeps the caller's direction, however close to the pipe axis it
// is.
constexpr double kLongCrestedSpreading = 100.0;
constexpr double kMinimumDirection = 5.0;

// Fixed solver switches of every analysis.
constexpr Logical kBreloxAlignment = kFalse;
// Both the solver inputs and the results context read these two constants, so the written results
// state the switches the seeds were simulated with. Change them here, not at one of the uses.
constexpr Logical kReducedPenetrationBuildUp = kTrue;

void show_and_log(std::string_view text) { report_message(text, MessageTarget::console_and_log); }
void log_only(std::string_view text) { report_message(text, MessageTarget::log_only); }

// A negative count becomes 0 here. Cast directly, -1 would turn into the largest std::size_t and
// every size derived from it would be meaningless.
std::size_t extent(std::int32_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

// Runs before the caller code is examined, so the log folder is already set when the first message
// is reported, even if that message refuses the caller.
void start_run_log() {
  set_log_folder();
  add_to_log("", true);
}

// An absent code and an unknown code are different cases: a null pointer means a command-line or
// API caller and the analysis goes on, while a code that is present but is not the spreadsheet's
// ends the run with the fatal status.
void identify_caller(const std::int32_t* caller_code) {
  if (caller_code == nullptr) {
    show_and_log("Running KORVA (from CLI or API)...");
  } else if (*caller_code == SPREADSHEET_CALLER_CODE) {
    show_and_log("Running KORVA (from Excel GUI)...");
  } else {
    show_and_log("Unidentified caller code. KORVA is shutting down.");
    engine_exit(kFatalExitStatus);
  }
}

// A missing argument that the analysis would read or write ends the run
// with a clear line instead of a crash.
void require(const void* argument, bool needed, std::string_view name) {
  // Only the pointer is tested, not how many elements lie behind it; the caller's arrays must be
  // as long as the counts in the record say.
  if (needed && argument == nullptr) {
    stop_with_error("Argument " + std::string(name) + " is missing; the analysis cannot run.");
  }
}

// Later code dereferences these pointers without a further test, so a new scalar or parameter
// vector that the analysis reads belongs in this list. The one optional scalar, reserved_flag, is
// left out because results_context replaces it with 0 when it is absent. Arrays whose need depends
// on the counts are handled by require_arrays.
void require_scalars(const CaseInputRecord& in) {
  require(in.pipe_properties, true, "PipeProperties");
  require(in.hydro_parameters, true, "HydroParameters");
  require(in.hydro_options, true, "HydroOptions");
  require(in.soil_parameters, true, "SoilParameters");
  require(in.soil_options, true, "SoilOptions");
  require(in.time_settings, true, "TimeSettings");
  require(in.nr_of_timesteps, true, "NrOfTimesteps");
  require(in.nr_of_timesteps_signal, true, "NrOfTimesteps_signal");
  require(in.result_sample_count, true, "result_sample_count");
  require(in.ramp_up_period, true, "RampUpPeriod");
  require(in.solver_options, true, "SolverOptions");
  require(in.return_sample_count, true, "return_sample_count");
  require(in.return_partial_step, true, "return_partial_step");
  require(in.return_time_step, true, "return_time_step");
  require(in.results_mode, true, "results_mode");
  require(in.waves_from_file, true, "waves_from_file");
  require(in.return_series, true, "return_series");
  require(in.acceleration_given, true, "acceleration_given");
}

// The presence test comes first because the lines after it dereference the record. The field
// keep_series stays false here; run_analysis sets it, since it also depends on the results folder,
// which is not part of the record.
AnalysisCase read_case(const CaseInputRecord& in) {
  require_scalars(in);
  AnalysisCase c;
  c.nseeds = extent(HydroOptionsView(in.hydro_options)[hydro_option::numseeds]);
  c.n = extent(*in.nr_of_timesteps_signal);
  c.m = extent(*in.result_sample_count);
  c.n_ret = extent(*in.return_sample_count);
  c.return_series = is_true(*in.return_series);
  return c;
}

// An array is demanded only when the counts mean it will be used, so an analysis with no seeds may
// leave the per-seed pointers null. With results_needed false the output set is not looked at,
// which lets the public prepare_input_series pass an empty one.
void require_arrays(const CaseInputRecord& in, const ResultSet& out, const AnalysisCase& c,
                    bool results_needed = true) {
  const bool seeds = c.nseeds > 0;
  const bool series = seeds && c.n > 0;
  require(in.seed_array_phase, seeds, "seedArray_phase");
  require(in.seed_array_crest, seeds, "seedArray_crest");
  require(in.series_time, c.n > 0, "series_time");
  require(in.flow_velocity, series, "flow_velocity");
  require(in.flow_acceleration, series, "flow_acceleration");
  require(in.horizontal_load, series, "horizontal_load");
  require(in.vertical_load, series, "vertical_load");
  if (!results_needed) return;
  require(out.seed_statistics, true, "seed_statistics");
  require(out.seed_maxima, seeds, "seed_maxima");
  require(out.seed_minima, seeds, "seed_minima");
  require(out.seed_abs_maxima, seeds, "seed_abs_maxima");
  require(out.seed_counters, seeds, "seed_counters");
  // The returned arrays are needed only if the caller asked for them and there are both samples to
  // read (m) and rows to fill (n_ret). The time array has one column for the whole analysis, so it
  // does not depend on the seed count as the others do.
  const bool returned = c.return_series && c.n_ret > 0 && c.m > 0;
  require(out.returned_time, returned, "returned_time");
  const bool returned_seeds = returned && seeds;
  require(out.returned_displacement, returned_seeds, "returned_displacement");
  require(out.returned_penetration, returned_seeds, "returned_penetration");
  require(out.returned_velocity, returned_seeds, "returned_velocity");
  require(out.returned_acceleration, returned_seeds, "returned_acceleration");
  require(out.returned_soil_force, returned_seeds, "returned_soil_force");
  require(out.returned_soil_force_undamped, returned_seeds, "returned_soil_force_undamped");
  require(out.returned_horizontal_load, returned_seeds, "returned_horizontal_load");
  require(out.returned_vertical_load, returned_seeds, "returned_vertical_load");
  require(out.returned_plastic_displacement, returned_seeds, "returned_plastic_displacement");
  require(out.returned_soil_code, returned_seeds, "returned_soil_code");
}

// --- input series ----------------------------------------------------------

void generate_regular_wave(const CaseInputRecord& in, const AnalysisCase& c) {
  const HydroParametersView hydro(in.hydro_parameters);
  const double U_m = hydro[hydro::U_m];
  const double T = hydro[hydro::T];
  const double U_c = hydro[hydro::U_c];
  // A zero or undefined period would fill the series with NaN and infinities.
  if (!(T > 0.0) || !std::isfinite(T)) {
    stop_with_error("The regular wave period T must be a positive number.");
  }
  // Without seeds the flow arrays may be null, because require_arrays did not ask for them, so
  // nothing may be written. The period is tested before this point and is therefore refused even
  // when there are no seeds.
  if (c.nseeds == 0) return;
  const double phi = hydro[hydro::Phi_t] * std::numbers::pi / 180.0;
  // The amplitude of the time derivative of the velocity: with T = 10 and U_m = 1.5 it is 0.628 *
  // 1.5 = 0.942. The steady part U_c is constant and so adds nothing to the acceleration.
  const double acceleration_amplitude = (2.0 * std::numbers::pi / T) * U_m;
  for (std::size_t i = 0; i < c.n; ++i) {
    // The time column is read here, not generated, so the caller must have filled it. With T = 10,
    // a phase of 0 and a time of 2.5 the argument is pi / 2: the velocity is at its peak U_m + U_c
    // and the acceleration is practically zero.
    const double arg = ((in.series_time[i] * 2.0) * std::numbers::pi) / T + phi;
    in.flow_velocity[i] = std::sin(arg) * U_m + U_c;
    in.flow_acceleration[i] = std::cos(arg) * acceleration_amplitude;
  }
}

// Generated series are written straight into the caller's flow arrays. In the two cases read from
// file and in the sine force case nothing is written, only logged, and the arrays stay as the
// caller passed them.
InputSeriesSource prepare_input_series(const CaseInputRecord& in, const AnalysisCase& c,
                                       const WaveDirection& direction) {
  const HydroOptionsView options(in.hydro_options);
  const InputSeriesSource source = input_series_source(
      options[hydro_option::hydromodel], *in.waves_from_file, options[hydro_option::GenerateRegularWave]);
  switch (source) {
    case InputSeriesSource::loads_given:
      log_only("Hydrodynamic forces were read from file.");
      break;
    case InputSeriesSource::sine_force:
      log_only("Horizontal hydrodynamic sine force was generated.");
      break;
    case InputSeriesSource::waves_from_file:
      log_only("Wave time series were read from file.");
      break;
    case InputSeriesSource::regular_wave:
      log_only("Generate (single) regular wave time series.");
      generate_regular_wave(in, c);
      break;
    case InputSeriesSource::irregular_waves:
      log_only("Generate (all) irregular wave time series");
      generate_irregular_flow_series(in, c, direction.degrees);
      break;
  }
  return source;
}

// --- seed loop -----------------------------------------------------------

void copy_seed_inputs(const CaseInputRecord& in, const AnalysisCase& c, std::size_t seed,
                      SeedWorkSeries& work) {
  // Seeds count from 1, so seed 3 with n = 1000 starts at element 2000. The copies overwrite the
  // same work columns for each seed, which keeps the spans made once in seed_inputs pointing at
  // the current seed's values.
  const std::size_t offset = (seed - 1) * c.n;
  std::copy_n(in.flow_velocity + offset, c.n, work.velocity.begin());
  std::copy_n(in.horizontal_load + offset, c.n, work.horizontal_load.begin());
  std::copy_n(in.vertical_load + offset, c.n, work.vertical_load.begin());
}

// What every seed is simulated from; only the acceleration column moves
// from seed to seed (the other columns are the work copies).
SeedInputs seed_inputs(const CaseInputRecord& in, const AnalysisCase& c, AnalysisContext& work) {
  // The result is filled by position, so its entries must follow the field order of SeedInputs.
  // The empty braces stand for the acceleration span, which run_seed_loop sets before it simulates
  // a seed. The other series spans point into the work columns and the caller's time column, so
  // neither may be reallocated during the loop.
  SeedWorkSeries& s = work.inputs;
  return {PipePropertiesView(in.pipe_properties),
          HydroParametersView(in.hydro_parameters),
          HydroOptionsView(in.hydro_options),
          SoilParametersView(in.soil_parameters),
          SoilOptionsView(in.soil_options),
          TimeSettingsView(in.time_settings),
          SolverOptionsView(in.solver_options),
          *in.nr_of_timesteps,
          *in.ramp_up_period,
          is_true(*in.acceleration_given),
          is_true(kBreloxAlignment),
          is_true(kReducedPenetrationBuildUp),
          rows_of<const double>(in.series_time, c.n),
          rows_of(s.velocity.data(), c.n),
          {},
          rows_of(s.horizontal_load.data(), c.n),
          rows_of(s.vertical_load.data(), c.n)};
}

// One seed, its result series written straight into its column of the
// result matrices (the time column is the same for every seed).
void simulate(const AnalysisCase& c, std::size_t seed, const SeedInputs& inputs,
              AnalysisContext& work) {
  SeedResultMatrices& r = work.matrices;
  // When the series are not kept this is column 1 for every seed, and the next seed overwrites it.
  // Anything needed from the series must be taken before then.
  const std::size_t column = c.series_column(seed);
  const SeedResultSeries series{rows_of(r.time.data(), c.m),
                                rows_of(r.column(r.displacement, column), c.m),
                                rows_of(r.column(r.velocity, column), c.m),
                                rows_of(r.column(r.acceleration, column), c.m),
                                rows_of(r.column(r.soil_force, column), c.m),
                                rows_of(r.column(r.soil_force_undamped, column), c.m),
                                rows_of(r.column(r.plastic_displacement, column), c.m),
                                rows_of(r.column(r.soil_code, column), c.m),
                                rows_of(r.column(r.horizontal_load, column), c.m),
                                rows_of(r.column(r.vertical_load, column), c.m),
                                rows_of(r.column(r.penetration, column), c.m)};
  // The extremes and counters go into single buffers shared by all seeds, so collect_seed has to
  // copy them out before the next call.
  simulate_seed(inputs, {series, c.m, &work.seed_extremes, &work.seed_counters},
                work.load_models);
}

// The second dimension printed is the number of seeds, also when the seeds share one stored
// column.
void print_seed_lines(std::size_t seed, const AnalysisCase& c, FreeLine& line) {
  print_free(line.clear().text("iSeed = ").integer(static_cast<std::int64_t>(seed)));
  print_free(line.clear()
                 .text("Dimensions of y_matrix: ")
                 .integer(static_cast<std::int64_t>(c.m))
                 .integer(static_cast<std::int64_t>(c.nseeds)));
}

void collect_seed(const ResultSet& out, std::size_t seed, AnalysisContext& work) {
  std::copy(work.seed_counters.begin(), work.seed_counters.end(),
            out.seed_counters + (seed - 1) * kSeedCounterCount);
  // The extremes are stored seed after seed, kExtremeRows values each, and the row constants count
  // from 1, hence the subtraction. For seed 2 the displacement lands at kExtremeRows +
  // extreme_row::displacement - 1.
  const std::size_t at = (seed - 1) * kExtremeRows;
  out.seed_maxima[at + extreme_row::displacement - 1] = work.seed_extremes[max_displacement];
  out.seed_minima[at + extreme_row::displacement - 1] = work.seed_extremes[min_displacement];
  out.seed_maxima[at + extreme_row::penetration - 1] = work.seed_extremes[max_penetration];
  out.seed_minima[at + extreme_row::penetration - 1] = work.seed_extremes[min_penetration];
  work.steps_without_convergence[seed - 1] =
      work.seed_counters[seed_counter::steps_not_converged - 1];
}

// These are views of the caller's arrays, not copies: what evaluate_seed_extremes writes through
// them is what the caller receives and what the statistics later read.
SeedExtremeMatrices extreme_matrices(const ResultSet& out, const AnalysisCase& c) {
  const std::size_t size = kExtremeRows * c.nseeds;
  return {{out.seed_maxima, size}, {out.seed_minima, size}, {out.seed_abs_maxima, size}};
}

// The extremes of rows 3 to 10 are taken from each seed's series right
// after the seed, while they are at hand.
void run_seed_loop(const CaseInputRecord& in, const ResultSet& out, const AnalysisCase& c,
                   AnalysisContext& work) {
  const SeedExtremeMatrices extremes = extreme_matrices(out, c);
  SeedInputs inputs = seed_inputs(in, c, work);
  const std::int32_t hydromodel = HydroOptionsView(in.hydro_options)[hydro_option::hydromodel];
  for (std::size_t seed = 1; seed <= c.nseeds; ++seed) {
    copy_seed_inputs(in, c, seed, work.inputs);
    // The acceleration is used in place, without a work copy: for seed 2 with n = 500 the span
    // covers elements 500 to 999 of the caller's array.
    inputs.dUdt = rows_of<const double>(in.flow_acceleration + (seed - 1) * c.n, c.n);
    // Checking the columns before the simulation makes a bad input value stop the run under its
    // own name, rather than show up later as a result that is not finite.
    check_seed_series(hydromodel, seed, {inputs.t, inputs.U, inputs.dUdt, inputs.F_h, inputs.F_v});
    simulate(c, seed, inputs, work);
    // Both result checks come before collect_seed, so a seed that fails them stops the run before
    // its extremes and counters reach the caller's arrays.
    check_seed_results(work.matrices, c.series_column(seed), seed, work.seed_extremes);
    check_seed_displacement(seed, work.seed_extremes);
    collect_seed(out, seed, work);
    print_seed_lines(seed, c, work.console_line);
    // This must stay inside the loop: with a shared column the series of this seed are gone once
    // the next one is simulated.
    evaluate_seed_extremes(work.matrices, c.series_column(seed), seed, extremes);
  }
}

// --- results -------------------------------------------------------------

MainResultsInput main_results(const CaseInputRecord& in, const ResultSet& out,
                              const AnalysisCase& c, const AnalysisContext& work) {
  const std::size_t size = kExtremeRows * c.nseeds;
  MainResultsInput main;
  main.nseeds = HydroOptionsView(in.hydro_options)[hydro_option::numseeds];
  main.nr_of_timesteps = *in.nr_of_timesteps;
  // The statistics are viewed, not computed, here, so evaluate_seed_statistics must have run
  // before this input is used.
  main.seed_statistics = {out.seed_statistics, kStatisticsCount};
  main.seed_maxima = {out.seed_maxima, size};
  main.seed_minima = {out.seed_minima, size};
  main.seed_abs_maxima = {out.seed_abs_maxima, size};
  main.steps_without_convergence = work.steps_without_convergence;
  return main;
}

// The order here differs from the one in simulate: penetration comes second, where simulate has it
// last. Nearly all columns have the same element type, so two swapped entries would compile and
// put values under the wrong heading.
SeedResultMatricesView matrices_view(const SeedResultMatrices& m) {
  return {m.time_values(),
          m.values(m.displacement),
          m.values(m.penetration),
          m.values(m.velocity),
          m.values(m.acceleration),
          m.values(m.soil_force),
          m.values(m.soil_force_undamped),
          m.values(m.horizontal_load),
          m.values(m.vertical_load),
          m.values(m.plastic_displacement),
          m.values(m.soil_code)};
}

// Gathers what the file writers need. Fields for arrays that may be absent are set only under the
// matching count and otherwise keep their defaults; the staging prefix is added by run_analysis.
ResultsContext results_context(const CaseInputRecord& in, const ResultSet& out,
                               const AnalysisCase& c, const AnalysisContext& work,
                               std::string_view folder, std::string_view job) {
  const TimeSettingsView time(in.time_settings);
  const std::size_t series = c.n * c.nseeds;
  const std::size_t extremes = kExtremeRows * c.nseeds;
  ResultsContext r;
  r.results_folder = folder;
  r.job_name = job;
  r.results_mode = *in.results_mode;
  r.pipe_properties = PipePropertiesView(in.pipe_properties);
  r.hydro_parameters = HydroParametersView(in.hydro_parameters);
  r.hydro_options = HydroOptionsView(in.hydro_options);
  r.soil_parameters = SoilParametersView(in.soil_parameters);
  r.soil_options = SoilOptionsView(in.soil_options);
  r.time_settings = time;
  r.solver_options = SolverOptionsView(in.solver_options);
  r.ramp_up_period = *in.ramp_up_period;
  r.brelox_alignment = is_true(kBreloxAlignment);
  r.reduced_penetration_build_up = is_true(kReducedPenetrationBuildUp);
  r.nseeds = HydroOptionsView(in.hydro_options)[hydro_option::numseeds];
  r.nr_of_timesteps = *in.nr_of_timesteps;
  r.nr_of_timesteps_signal = *in.nr_of_timesteps_signal;
  r.result_sample_count = *in.result_sample_count;
  r.t_start = time[time_setting::t_start];
  r.delta_t_signal = time[time_setting::delta_t_signal];
  r.delta_t_plot = time[time_setting::delta_t_plot];
  r.return_sample_count = *in.return_sample_count;
  r.return_partial_step = *in.return_partial_step;
  r.return_time_step = *in.return_time_step;
  r.waves_from_file = *in.waves_from_file;
  r.return_series = *in.return_series;
  r.reserved_flag = in.reserved_flag != nullptr ? *in.reserved_flag : 0;
  if (c.nseeds > 0) {
    r.seed_array_phase = {in.seed_array_phase, c.nseeds};
    r.seed_array_crest = {in.seed_array_crest, c.nseeds};
    r.seed_maxima = {out.seed_maxima, extremes};
    r.seed_minima = {out.seed_minima, extremes};
    r.seed_abs_maxima = {out.seed_abs_maxima, extremes};
    r.seed_counters = {out.seed_counters, kSeedCounterCount * c.nseeds};
  }
  if (c.n > 0) r.series_time = {in.series_time, c.n};
  if (series > 0) {
    r.flow_velocity = {in.flow_velocity, series};
    r.flow_acceleration = {in.flow_acceleration, series};
  }
  // Without kept series the matrices hold just the last simulated seed, so the view is withheld
  // instead of passing that seed off as all of them.
  if (c.keep_series) r.series = matrices_view(work.matrices);
  r.seed_statistics = {out.seed_statistics, kStatisticsCount};
  r.steps_without_convergence = work.steps_without_convergence;
  return r;
}

template <typename T>
ColumnMatrix<T> caller_matrix(T* data, std::size_t rows, std::size_t columns) {
  return {data, rows, columns};
}

// Reads one column of m samples per seed, so it requires kept series; run_analysis ensures this by
// setting keep_series whenever return_series is set. The samples are converted from the step
// delta_t_plot to the caller's return_time_step, giving n_ret rows per column.
void return_result_series(const CaseInputRecord& in, const ResultSet& out, const AnalysisCase& c,
                          const SeedResultMatrices& m) {
  const std::int32_t partial = *in.return_partial_step;
  const double result_step = TimeSettingsView(in.time_settings)[time_setting::delta_t_plot];
  const double return_step = *in.return_time_step;
  auto resample = [&](const std::vector<double>& source, std::size_t columns, double* destination) {
    resample_series(caller_matrix(source.data(), c.m, columns),
                    caller_matrix(destination, c.n_ret, columns), partial, result_step, return_step);
  };
  // One column, because all seeds share the same result times.
  resample(m.time, 1, out.returned_time);
  resample(m.displacement, c.nseeds, out.returned_displacement);
  resample(m.penetration, c.nseeds, out.returned_penetration);
  resample(m.velocity, c.nseeds, out.returned_velocity);
  resample(m.acceleration, c.nseeds, out.returned_acceleration);
  resample(m.soil_force, c.nseeds, out.returned_soil_force);
  resample(m.soil_force_undamped, c.nseeds, out.returned_soil_force_undamped);
  resample(m.horizontal_load, c.nseeds, out.returned_horizontal_load);
  resample(m.vertical_load, c.nseeds, out.returned_vertical_load);
  resample(m.plastic_displacement, c.nseeds, out.returned_plastic_displacement);
  // Soil codes are integers and go through the integer version of the resampling.
  resample_series_int(caller_matrix(m.soil_code.data(), c.m, c.nseeds),
                      caller_matrix(out.returned_soil_code, c.n_ret, c.nseeds), partial,
                      result_step, return_step);
}

// Called last, so the success message appears only once the files are committed and the returned
// series are filled.
void report_completion() {
  show_and_log("KORVA has successfully completed.");
  print_free(FreeLine());
}

}  // namespace

// With n_spreading = 100, a theta_w of 3 degrees has a sine of 0.052, below 0.087, and is replaced
// by 5; 30 degrees has a sine of 0.5 and is returned unchanged. The flag tells run_analysis to
// report the replacement.
WaveDirection wave_direction_used(double theta_w, double n_spreading) {
  const bool along_pipe = std::fabs(std::sin(std::numbers::pi * theta_w / 180.0)) < kSinFiveDegrees;
  if (along_pipe && n_spreading >= kLongCrestedSpreading) return {kMinimumDirection, true};
  return {theta_w, false};
}

// The order of the tests is the order of precedence. The load model comes first, so given loads or
// a sine force ignore both flags; if both flags are 1, the file wins over the regular wave. A flag
// value other than 1 counts as not set.
InputSeriesSource input_series_source(std::int32_t hydromodel, std::int32_t waves_from_file,
                                      std::int32_t generate_regular_wave) {
  if (hydromodel == HYDRO_FROM_SERIES) return InputSeriesSource::loads_given;
  if (hydromodel == HYDRO_SINE) return InputSeriesSource::sine_force;
  if (waves_from_file == 1) return InputSeriesSource::waves_from_file;
  if (generate_regular_wave == 1) return InputSeriesSource::regular_wave;
  return InputSeriesSource::irregular_waves;
}

// No value and an empty string mean different things: no value is an absent folder, for which
// run_analysis writes no files, while an empty string is a usable prefix. The job name is appended
// directly to the result, so a folder given as "out/" followed by blanks comes back as "out/".
std::optional<std::string> results_folder_prefix(const char* folder, std::int64_t length) {
  if (folder == nullptr) return std::nullopt;
  const std::string_view text = trim_trailing(caller_text(folder, length));
  // Blanks only: the working folder, never the root folder.
  if (text.empty()) return std::string();
  // A folder that already ends in a separator of either platform is used as
  // given.
  if (text.back() == '/' || text.back() == '\\') return std::string(text);
  return folder_prefix(text);
}

std::string job_name_text(const char* job_name, std::int64_t length) {
  if (job_name == nullptr) return "KORVA";
  const std::string_view text = caller_text(job_name, length);
  // The text is cut to kTextLength before it is trimmed, so blanks left at the end by the cut are
  // removed too. A name of blanks only gives an empty string, not the default used for a null
  // pointer.
  return std::string(trim_trailing(text.substr(0, std::min(text.size(), kTextLength))));
}

// Runs the input preparation alone. Missing arguments are tested here, but check_analysis_inputs
// and the checks of the time column are made by run_analysis, not on this path.
InputSeriesSource prepare_input_series(const CaseInputRecord& input) {
  const AnalysisCase c = read_case(input);
  require_arrays(input, {}, c, false);
  const HydroParametersView hydro(input.hydro_parameters);
  return prepare_input_series(input, c, wave_direction_used(hydro[hydro::theta_w], hydro[hydro::n_spreading]));
}

void run_analysis(const CaseInputRecord& in, const ResultSet& out, const CallerArguments& caller) {
  start_run_log();
  identify_caller(caller.caller_code);
  show_and_log("KORVA is running...");
  AnalysisCase c = read_case(in);
  // Decides the storage of the whole analysis: one column per seed if true, one shared column if
  // not. Detailed mode without a results folder and without returned series keeps nothing. It must
  // follow read_case, which has tested that results_mode is present.
  c.keep_series = c.return_series || (caller.results_folder != nullptr && *in.results_mode == RESULTS_DETAILED);
  require_arrays(in, out, c);
  check_analysis_inputs(in, caller);
  const std::string job = job_name_text(caller.job_name, caller.job_name_length);
  const std::optional<std::string> folder =
      results_folder_prefix(caller.results_folder, caller.results_folder_length);
  // The set is staged and locked before the first seed; leaving this
  // routine before its commit discards the staged files.
  std::optional<ResultsSet> set;
  // A folder alone is not enough; the results mode must also be one that writes files. Otherwise
  // no set is created, and the later steps test for it before using it.
  if (folder.has_value() && writes_results_files(*in.results_mode)) {
    set.emplace(*folder + job, *in.results_mode == RESULTS_DETAILED,
                HydroOptionsView(in.hydro_options)[hydro_option::numseeds]);
  }

  const HydroParametersView hydro(in.hydro_parameters);
  // Only the irregular generation sees the replaced direction.
  const WaveDirection direction = wave_direction_used(hydro[hydro::theta_w], hydro[hydro::n_spreading]);
  if (direction.replaced) {
    show_and_log("theta_w was specified to less than 5 degrees, and is set to 5 degrees in the calculations.");
  }
  check_generated_rows_cover_analysis(in);
  prepare_input_series(in, c, direction);
  // The irregular generation writes the time column, so it is checked now.
  check_series_times(in);

  // Built only after the inputs have passed their checks, since its size grows with the counts. It
  // must live until the files are written and the series returned, as those steps read its
  // matrices.
  AnalysisContext work(c);
  log_only("Run dynamic stability analyses.");
  run_seed_loop(in, out, c, work);
  log_only("Dynamic stability analyses completed. Evaluate statistics.");
  const SeedExtremeMatrices extremes = extreme_matrices(out, c);
  const std::span<double> statistics(out.seed_statistics, kStatisticsCount);
  evaluate_seed_statistics(extremes, c.nseeds, statistics);
  check_seed_statistics(extremes, c.nseeds, statistics);

  write_main_results_screen(main_results(in, out, c, work));
  // A file that could not be written has been named already; the analysis
  // must not then report success.
  if (folder.has_value()) {
    ResultsContext results = results_context(in, out, c, work, *folder, job);
    if (set) results.staging_prefix = set->staging_prefix();
    // Files go to the staging prefix first, and the commit follows only when the writer reports
    // success, so a failed write does not replace the results of an earlier run with a partial
    // set.
    if (!write_results_files(results)) engine_exit(kFatalExitStatus);
    if (set) set->commit();
  }
  if (*in.results_mode == RESULTS_NONE) log_only("No results written to file.");

  if (c.return_series) return_result_series(in, out, c, work.matrices);
  report_completion();
}

}  // namespace korva
