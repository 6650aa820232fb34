/*
 * Turns one case file and the command-line options into a single engine call. run_case fills an
 * EngineRequest step by step: the conflict rules settle the switches on a small copy that is
 * written back, the sample counts follow from the storm length, and choose_series_source loads a
 * series or leaves it to the engine. The reconcile steps then adapt the case to the series that
 * was found, so they rely on everything before them. The helpers share one Run and change its
 * settings in place, which makes the order of calls in run_case part of the result.
 */
#include "console/run_case.h"

#include <cmath>
#include <string>
#include <utility>

#include "console/console_output.h"
#include "console/interrupt_cleanup.h"
#include "console/load_series.h"
#include "console/program_exit.h"
#include "console/wave_series.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/parameter_vectors.h"

namespace korva::console {

namespace {

// Largest count a quotient may give: k + 2 must stay a 32-bit integer.
constexpr double kLargestWholeSteps = 2147483645.0;

// Formatted line items: integers in 12 columns, reals F25.16.
std::string int_item(std::int64_t v) { return format_integer(v, 12); }
std::string real_item(double v) { return format_fixed(v, 25, 16); }

// Two combinations act: a folder given while the case writes nothing raises the mode to overview,
// and a case that writes without a folder stops the run. A folder given with the detailed mode
// leaves that mode as it is.
void results_rule(const RunArguments& run, ConflictSettings& s, std::ostream& out) {
  const std::string& c = run.case_file;
  if (run.results_folder && s.results_mode == RESULTS_NONE) {
    put_formatted(out, "'sResultsToFile' in '" + c +
                           "' is set to 'No' (do not write results to file), while CLI is run with argument "
                           "'--output'. CLI arguments override conflicting arguments given in .krv input file "
                           "arguments. Correct the .krv input file to avoid seeing this warning message. "
                           "Overview results will be written to '" +
                           *run.results_folder + "'.");
    s.results_mode = RESULTS_OVERVIEW;
  } else if (!run.results_folder && (s.results_mode == RESULTS_DETAILED || s.results_mode == RESULTS_OVERVIEW)) {
    put_formatted(out, "'sResultsToFile' in '" + c +
                           "' is set to write results to file. The results output directory must be specified "
                           "with the Command Line Argument '--output'.");
    fatal_exit(path_not_found, out);
  }
}

// Afterwards hydromodel is 0 exactly when a load file was given. read_loads depends on this,
// because it dereferences the optional load_file without testing it.
void loads_rule(const RunArguments& run, ConflictSettings& s, std::ostream& out) {
  const std::string& c = run.case_file;
  if (run.load_file && s.hydromodel != 0) {
    put_formatted(out, "'hydromodel' in '" + c +
                           "' is not set to '0' (read hydrodynamic load time series from file), while CLI is "
                           "run with argument '--loads-from-file'. CLI arguments override conflicting "
                           "arguments given in .krv input file arguments. Correct the .krv input file to avoid "
                           "seeing this warning message.");
    s.hydromodel = 0;
  } else if (!run.load_file && s.hydromodel == 0) {
    put_formatted(out, "'hydromodel' = 0 in '" + c +
                           "', which is interpreted as 'read hydrodynamic loads time series from file'. The "
                           "hydrodynamic loads time series file must be specified with the Command Line "
                           "Argument '--loads-from-file'.");
    fatal_exit(file_not_found, out);
  }
}

void waves_rule(const RunArguments& run, ConflictSettings& s, std::ostream& out) {
  const std::string& c = run.case_file;
  if (run.wave_file) {
    if (s.GenerateRegularWave != 3) {
      put_formatted(out, "'GenerateRegularWave' in '" + c +
                             "' is not set to '3' (read wave time series from file), while CLI is run with "
                             "argument '--waves-from-file'. CLI arguments override conflicting arguments given "
                             "in .krv input file arguments. Correct the .krv input file to avoid seeing this "
                             "warning message.");
    }
    // Set even when the case already holds 3 and no warning was printed, because waves_from_file =
    // 1 is what later sends choose_series_source to read_waves.
    s.GenerateRegularWave = 3;
    s.waves_from_file = 1;
  } else if (s.GenerateRegularWave == 3) {
    put_formatted(out, "'GenerateRegularWave' = 3 in '" + c +
                           "', which is interpreted as 'read wave time series from file'. The wave time "
                           "series file must be specified with the Command Line Argument '--waves-from-file'.");
    fatal_exit(file_not_found, out);
  }
}

// t / dt truncated plus 1, empty (0) where the quotient is no count.
std::int32_t steps_to(double t, double dt) {
  const double q = t / dt;
  // Written as a negated range test so that NaN, which fails both comparisons, also gives 0; a
  // zero dt yields infinity or NaN and lands here too. Casting such a value to a 32-bit integer
  // would be undefined.
  if (!(q >= 0.0 && q <= kLargestWholeSteps)) return 0;
  // With t = 10 and dt = 4 the quotient 2.5 truncates to 2, giving 3 steps at 0, 4 and 8; unlike
  // step_count, no extra sample is added for the remainder.
  return static_cast<std::int32_t>(q) + 1;
}

// The per-run state between the steps.
struct Run {
  EngineRequest request;
  // Seeds of the series in use, kept apart from the case's numseeds until reconcile_seeds compares
  // the two.
  std::int32_t series_seed_count = 1;
  bool file_read = false;
};

// Runs before a series file is read, so it judges the storm length and seed count of the case
// file. For example, 10800 s at 0.1 s with 300 seeds gives 32400000 and warns, while 100 seeds
// give 10800000 and pass silently.
void memory_warning(const CaseFileSettings& s, std::ostream& out) {
  const double load = element(s.HydroParameters, hydro::Tstorm) /
                      element(s.TimeSettings, time_setting::delta_t_plot) *
                      static_cast<double>(element(s.HydroOptions, hydro_option::numseeds));
  // A NaN product returns quietly; a zero plot step with a positive storm and seed count gives
  // infinity and does warn.
  if (!(load > MEMORY_WARNING_LIMIT)) return;
  put_empty(out);
  put_free(out, "Your analysis might run out of memory.");
  put_free(out, "If so happens, please increase \"delta_t_results\" or decrease the number of seeds.");
  put_empty(out);
}

// The file's row count and time step replace the signal settings of the case, but its seed count
// goes only to series_seed_count, so that reconcile_seeds can still see a difference.
void read_loads(const RunArguments& arguments, Run& run, std::istream& in, std::ostream& out) {
  LoadTimeSeries loads = read_load_series(*arguments.load_file, in, out);
  CaseFileSettings& s = run.request.settings;
  run.series_seed_count = loads.seeds;
  s.NrOfTimesteps_signal = loads.steps;
  element(s.TimeSettings, time_setting::delta_t_signal) = loads.time_step;
  run.request.series.time = std::move(loads.time);
  run.request.series.horizontal_load = std::move(loads.horizontal_load);
  run.request.series.vertical_load = std::move(loads.vertical_load);
  run.request.source = SeriesSource::kLoadFile;
  run.file_read = true;
}

void read_waves(const RunArguments& arguments, Run& run, std::istream& in, std::ostream& out) {
  CaseFileSettings& s = run.request.settings;
  double& u_c = element(s.HydroParameters, hydro::U_c);
  WaveTimeSeries waves = read_wave_series(*arguments.wave_file, u_c, run.request.acceleration_given, in, out);
  run.series_seed_count = waves.seeds;
  s.NrOfTimesteps_signal = waves.steps;
  element(s.TimeSettings, time_setting::delta_t_signal) = waves.time_step;
  // The file's velocities exclude the steady current, so it is added here once: 0.55 m/s with U_c
  // = 0.3 becomes 0.85. The accelerations stay as read, since a constant current has no time
  // derivative.
  for (double& v : waves.velocity) v += u_c;
  run.request.series.time = std::move(waves.time);
  run.request.series.velocity = std::move(waves.velocity);
  run.request.series.acceleration = std::move(waves.acceleration);
  run.request.source = SeriesSource::kWaveFile;
  run.file_read = true;
}

// Step 7: where the input series come from.
void choose_series_source(const RunArguments& arguments, Run& run, std::istream& in, std::ostream& out) {
  CaseFileSettings& s = run.request.settings;
  std::int32_t& hydromodel = element(s.HydroOptions, hydro_option::hydromodel);
  std::int32_t& regular = element(s.HydroOptions, hydro_option::GenerateRegularWave);
  // Tested first, so a model of 0 or 5 wins over a wave file: waves_from_file is put back to 2
  // below and read_waves is not called.
  if (hydromodel == 0 || hydromodel == 5) {
    put_empty(out);
    put_free(out, "Hydrodynamic forces will be read (HydroModel 0) or ");
    put_free(out, " calculated (HydroModel 5) directly.");
    put_free(out, "No wave data (velocity, acceleration) will be read or generated.");
    put_empty(out);
    if (hydromodel == 0) {
      read_loads(arguments, run, in, out);
    } else {
      // One seed stands for directly calculated forces, so a case with numseeds = 10 is cut to 1,
      // with a warning, in reconcile_seeds.
      run.series_seed_count = 1;
    }
    run.request.waves_from_file = 2;
    regular = 2;
    run.request.acceleration_given = false;
  } else if (run.request.waves_from_file == 1) {
    read_waves(arguments, run, in, out);
  } else if (regular == 1) {
    run.series_seed_count = 1;
    run.request.acceleration_given = true;
  } else {
    // GenerateRegularWave = 3 cannot arrive here, because waves_rule has then either set
    // waves_from_file to 1 or stopped the run. The case's own seed count is taken, so
    // reconcile_seeds finds nothing to change.
    run.request.acceleration_given = true;
    run.series_seed_count = element(s.HydroOptions, hydro_option::numseeds);
  }
}

// Runs for every source, not just files: a generated regular wave with numseeds = 5 also ends up
// with 1. The corrected count must be in place before run_case passes numseeds to InterruptCleanup
// and the request to the engine.
void reconcile_seeds(Run& run, std::ostream& out) {
  std::int32_t& seeds = element(run.request.settings.HydroOptions, hydro_option::numseeds);
  if (run.series_seed_count == seeds) return;
  put_empty(out);
  put_free(out, "WARNING: Mismatch found between the Force/Wave and Case files:");
  put_formatted(out, " The number of seeds has been updated and set equal to " + int_item(run.series_seed_count) +
                         ".");
  put_free(out, "The analysis is continued.");
  put_empty(out);
  seeds = run.series_seed_count;
}

void refuse_short_series(const RunArguments& arguments, std::ostream& out) {
  // The load file comes first because giving one forces hydromodel to 0, and then the loads are
  // what was read. Without it a wave file must be present, since this is reached only after one of
  // the two was read.
  const std::string& file = arguments.load_file ? *arguments.load_file : *arguments.wave_file;
  put_free(out, "ERROR: The time series in '" + file +
                    "' has fewer than two rows; the analysis needs at least two.");
  fatal_exit(out);
}

// Steps 8.3 to 8.6, for a series read from a file.
void reconcile_with_file(const RunArguments& arguments, Run& run, std::ostream& out) {
  EngineRequest& r = run.request;
  CaseFileSettings& s = r.settings;
  const std::int32_t n = s.NrOfTimesteps_signal;
  // The test for n < 2 has to come first: a negative n cast to size_t would turn into a huge
  // number. The size test covers a file that ended early, whose columns the series pass leaves
  // empty, and keeps the index n - 1 below inside the vector.
  if (n < 2 || r.series.time.size() < static_cast<std::size_t>(n)) refuse_short_series(arguments, out);
  double& t_storm = element(s.HydroParameters, hydro::Tstorm);
  const double delta_t = element(s.TimeSettings, time_setting::delta_t);
  double& delta_t_plot = element(s.TimeSettings, time_setting::delta_t_plot);
  const double t_last = r.series.time[static_cast<std::size_t>(n) - 1];
  // A storm of 3600 s over a series ending at 200 s with delta_t = 0.1 becomes 200 s long with
  // 2001 steps.
  if (t_storm > t_last) {
    s.NrOfTimesteps = steps_to(t_last, delta_t);
    t_storm = t_last;
    put_empty(out);
    put_free(out, "WARNING: The loaded input signal is shorter than the design storm.");
    put_formatted(out, " The length of the design storm is set to: " + real_item(t_last) + " [s].");
    put_formatted(out, " The number of time steps for the analysis is set to: " + int_item(s.NrOfTimesteps));
    put_free(out, "The analysis is continued.");
    put_empty(out);
    // The return samples were counted in run_case on the old storm length and must be counted
    // again: 200 s at 1 s gives 201 samples and no partial step.
    const StepCount ret = step_count(t_storm, r.return_time_step);
    r.return_sample_count = ret.count;
    r.return_partial_step = ret.partial;
  }
  // Result rows may not outnumber the analysis steps. With a 200 s storm, delta_t = 0.5 and
  // delta_t_plot = 0.1, there are 401 steps but 2001 rows, so the results take 401 rows at 0.5 s.
  // delta_t_plot is a reference, so the row limit that follows already uses the new step.
  if (s.NrOfTimesteps < r.result_sample_count) {
    r.result_sample_count = s.NrOfTimesteps;
    delta_t_plot = delta_t;
    put_empty(out);
    put_free(out, "WARNING: Mismatch found between the Force/Wave and Case files:");
    put_formatted(out, " The number of time steps for the result vectors is set to " + int_item(s.NrOfTimesteps) +
                           ".");
    put_formatted(out, " The time step for the result vectors is set to " + real_item(delta_t) + ".");
    put_free(out, "The analysis is continued.");
  }
  // A storm shortened to the series keeps no result rows beyond its end.
  r.result_sample_count = std::min(r.result_sample_count, step_count(t_storm, delta_t_plot).count);
  // Only loads read from a file lose the ramp; a wave series keeps the switch of the case.
  if (r.source == SeriesSource::kLoadFile && s.ramp_up_switch == kSwitchOn) {
    s.ramp_up_switch = kSwitchOff;
    put_empty(out);
    put_free(out, "WARNING: Ramp-up period was activated in the Case File.");
    put_free(out, "RampUp is set to FALSE, so that the force signal is not affected.");
    put_free(out, "The analysis is continued.");
  }
  // Compares counts, after any shortening of the storm. A signal of 2001 rows at 0.1 s under a
  // longer storm with delta_t = 0.2 leaves 1001 analysis steps and stops. A count of 0 from
  // steps_to ends here too, because n is at least 2.
  if (n > s.NrOfTimesteps) {
    put_empty(out);
    put_free(out, "ERROR: The input signal time step is smaller than the dynamic analysis time step.");
    put_free(out, "Please adjust the input signal or the analysis settings and try again.");
    put_free(out, "KORVA is shutting down.");
    put_empty(out);
    fatal_exit(out);
  }
}

// A count of steps whose span (count - 1) x step misses the storm by more
// than half a step: only part of the storm, or more than it, would be
// analysed or generated without a word.
void warn_uncovered_storm(std::string_view count_name, std::int32_t count, std::string_view step_name,
                          double step, double t_storm, std::ostream& out) {
  // A count of points spans count - 1 intervals, so 2001 steps of 0.1 s cover 200 s. Converting
  // before subtracting keeps the lowest 32-bit count from overflowing.
  const double covered = (static_cast<double>(count) - 1.0) * step;
  if (!(std::fabs(covered - t_storm) > 0.5 * step)) return;
  const std::string counted(count_name), stepped(step_name);
  put_empty(out);
  put_free(out, "WARNING: (" + counted + " - 1) x " + stepped + " = (" + std::to_string(count) + " - 1) x " +
                    format_compact(step) + " s = " + format_compact(covered) + " s, but Tstorm = " +
                    format_compact(t_storm) + " s.");
  // For a storm of 205 s at 0.1 s this suggests 2051. A zero step makes the quotient infinite or
  // NaN, and a negative one can push the result below 1; the advice is then left out.
  const double whole = std::round(t_storm / step) + 1.0;
  if (whole >= 1.0 && whole <= kLargestWholeSteps)
    put_free(out, "Set " + counted + " to Tstorm / " + stepped + " + 1 = " + format_compact(whole) +
                      " to cover the whole storm.");
  put_free(out, "The analysis is continued.");
  put_empty(out);
}

// The analysis steps, and the signal steps where the engine generates the
// series on them, against the storm length in force.
void warn_uncovered_storms(const Run& run, std::ostream& out) {
  const CaseFileSettings& s = run.request.settings;
  // Read at this point so that a storm shortened by reconcile_with_file is measured by its new
  // length.
  const double t_storm = element(s.HydroParameters, hydro::Tstorm);
  warn_uncovered_storm("NrOfTimesteps", s.NrOfTimesteps, "delta_t", element(s.TimeSettings, time_setting::delta_t),
                       t_storm, out);
  if (run.request.source == SeriesSource::kEngine)
    warn_uncovered_storm("NrOfTimesteps_signal", s.NrOfTimesteps_signal, "delta_t_signal",
                         element(s.TimeSettings, time_setting::delta_t_signal), t_storm, out);
}

// Steps 3 and 4: the water-filled weight and the reserved switches.
void derive_switches(Run& run) {
  CaseFileSettings& s = run.request.settings;
  // With the switch off, the water-filled weight is replaced by w_s, whatever the case gave for
  // it.
  if (element(s.SoilOptions, soil_option::WaterFilledPenetration) == kSwitchOff) {
    element(s.PipeProperties, pipe::w_s_waterfilled) = element(s.PipeProperties, pipe::w_s);
  }
  // The marker turns the first switch on but the second off, so with other values they are false
  // and true.
  run.request.reserved_switch_1 = s.reserved_integer_1 == kReservedSwitchMarker;
  run.request.reserved_switch_2 = s.reserved_integer_2 != kReservedSwitchMarker;
}

}  // namespace

// For span 10 and step 4 the quotient 2.5 gives k = 2 and a count of 4, for samples at 0, 4, 8 and
// 10, with partial 1; span 8 gives 3 and partial 0.
StepCount step_count(double span, double step) {
  const double q = span / step;
  if (!(q >= 0.0 && q <= kLargestWholeSteps)) return {0, 1};
  const auto k = static_cast<std::int32_t>(q);
  if (q != static_cast<double>(k)) return {k + 2, 1};
  return {k + 1, 0};
}

// Each rule changes only its own fields, so their order decides which message comes first and
// which missing option stops the run, not the resulting settings.
void warn_option_conflicts(const RunArguments& run, ConflictSettings& settings, std::ostream& out) {
  results_rule(run, settings, out);
  loads_rule(run, settings, out);
  waves_rule(run, settings, out);
}

void run_case(const RunArguments& arguments, EngineEntry entry, std::istream& in, std::ostream& out) {
  Run run;
  EngineRequest& r = run.request;
  r.settings = read_case_file(arguments.case_file, arguments.verbose, in, out);
  CaseFileSettings& s = r.settings;
  // The initialisers are positional and must follow the field order of ConflictSettings. The last
  // value, 2, stands unless waves_rule changes it to 1.
  ConflictSettings conflict{s.results_mode, element(s.HydroOptions, hydro_option::hydromodel),
                            element(s.HydroOptions, hydro_option::GenerateRegularWave), 2};
  warn_option_conflicts(arguments, conflict, out);
  // The rules worked on a copy, so the settled values must be written back before
  // choose_series_source branches on them.
  s.results_mode = conflict.results_mode;
  element(s.HydroOptions, hydro_option::hydromodel) = conflict.hydromodel;
  element(s.HydroOptions, hydro_option::GenerateRegularWave) = conflict.GenerateRegularWave;
  r.waves_from_file = conflict.waves_from_file;
  derive_switches(run);
  memory_warning(s, out);
  // Storm length as the case file gives it. The counts below are provisional: reconcile_with_file
  // may lower or recount them once the series is known.
  const double t_storm = element(s.HydroParameters, hydro::Tstorm);
  r.result_sample_count = step_count(t_storm, element(s.TimeSettings, time_setting::delta_t_plot)).count;
  r.return_time_step = 1.0;
  const StepCount ret = step_count(t_storm, r.return_time_step);
  r.return_sample_count = ret.count;
  r.return_partial_step = ret.partial;
  choose_series_source(arguments, run, in, out);
  reconcile_seeds(run, out);
  if (run.file_read) reconcile_with_file(arguments, run, out);
  warn_uncovered_storms(run, out);
  r.results_folder = arguments.results_folder;
  r.job_name = arguments.results_prefix;
  // Built only now because numseeds and the results mode are final here. It needs a name: an
  // unnamed temporary would be destroyed before call_engine starts.
  const InterruptCleanup cleanup(r.results_folder, r.job_name, s.results_mode,
                                 element(s.HydroOptions, hydro_option::numseeds));
  call_engine(r, entry, out);
}

}  // namespace korva::console
