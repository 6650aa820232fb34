/*
 * Turns one engine request into the flat argument list of the engine entry and calls it once.
 * call_engine first has create_arrays size the seed tables, input series and zeroed result arrays,
 * then packs the case settings into fixed-length vectors, flushes the console stream and passes
 * addresses of it all. The arrays, vectors and scalar copies are locals of call_engine, so they
 * live until the entry returns, and the results are dropped with them. Array sizes come from the
 * signal step count, the seed count and the return sample count, with negative counts taken as 0.
 */
#include "console/engine_call.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

#include "console/console_output.h"
#include "engine/driver/parameter_packing.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/result_layout.h"

namespace korva::console {

namespace {

// The parameter vectors as they cross the entry.
struct ParameterVectors {
  // Lengths come from the engine's own constants, not from the case file's arrays, so a changed
  // count has to be matched in the packing lists below.
  std::array<double, kPipePropertiesCount> pipe{};
  std::array<double, kHydroParametersCount> hydro{};
  std::array<std::int32_t, kHydroOptionsCount> hydro_options{};
  std::array<double, kSoilParametersCount> soil{};
  std::array<std::int32_t, kSoilOptionsCount> soil_options{};
  std::array<double, kTimeSettingsCount> time{};
  std::array<double, kRampUpPeriodCount> ramp_up{};
  std::array<std::int32_t, kSolverOptionsCount> solver{};
};

// The list is positional: entry k becomes element k of the engine's vector, so swapping two
// entries still compiles but feeds the engine wrong values.
void pack_pipe(const CaseFileSettings& s, ParameterVectors& v) {
  const auto& p = s.PipeProperties;
  using namespace pipe;
  // The literal 0.0 holds place 7, which has no line in the case file; without it tmgrt and the
  // entries after it would move down one place.
  pack_real_parameters(v.pipe, {element(p, D_hydro), element(p, D), element(p, w_s), element(p, w_s_installation),
                                element(p, w_s_waterfilled), element(p, m), 0.0, element(p, tmgrt), element(p, klay),
                                element(p, EI), element(p, T0), element(p, alpha_m)});
}

void pack_hydro(const CaseFileSettings& s, ParameterVectors& v) {
  const auto& h = s.HydroParameters;
  using namespace hydro;
  // Place 16 has no line in the case file either, so a literal 0.0 stands there and keeps r_L at
  // place 17.
  pack_real_parameters(v.hydro, {element(h, rho_w), element(h, U_m), element(h, T), element(h, U_c), element(h, Phi_t),
                                 element(h, FH_m), element(h, T_FH), element(h, depth), element(h, Tstorm),
                                 element(h, WaveVelRefHeight), element(h, Hs), element(h, Tp),
                                 element(h, SpectrumPeakedness), element(h, theta_w), element(h, n_spreading), 0.0,
                                 element(h, r_L)});
  const auto& o = s.HydroOptions;
  using namespace hydro_option;
  pack_integer_parameters(v.hydro_options,
                          {element(o, hydromodel), element(o, flowtype), element(o, roughness),
                           element(o, GenerateRegularWave), element(o, SmoothWakeVelocity), element(o, WaveOrder),
                           element(o, SpectrumSpecification), element(o, numseeds),
                           element(o, UserDefinedHydroDiameter), element(o, IncludeLiftReduction)});
}

void pack_soil(const CaseFileSettings& s, ParameterVectors& v) {
  const auto& p = s.SoilParameters;
  using namespace soil;
  pack_real_parameters(v.soil, {element(p, k_soil), element(p, mu), element(p, gamma_mark), element(p, rho_su),
                                element(p, Nc), element(p, su_z0), element(p, delta_mobilization), element(p, St),
                                element(p, alpha_soil), element(p, su_sigmav_NC), element(p, alpha_brk),
                                element(p, gamma_pre), element(p, m_OCR), element(p, kappa_active),
                                element(p, kappa_passive), element(p, su_active), element(p, su_passive),
                                element(p, gamma_total), element(p, su), element(p, z_ini), element(p, z_t),
                                element(p, theta_t)});
  const auto& o = s.SoilOptions;
  using namespace soil_option;
  pack_integer_parameters(v.soil_options,
                          {element(o, SoilModel), element(o, CalculatedLayFactor), element(o, UserDefinedLayFactor),
                           element(o, InitialPenetrationModel), element(o, RemouldedSoil), element(o, ClaySuction),
                           element(o, WaterFilledPenetration), element(o, UserDefinedPenetration),
                           element(o, TrenchShielding)});
}

void pack_time(const CaseFileSettings& s, ParameterVectors& v) {
  const auto& t = s.TimeSettings;
  using namespace time_setting;
  pack_real_parameters(v.time, {element(t, t_start), element(t, delta_t), element(t, delta_t_signal),
                                element(t, delta_t_plot)});
  // The ramp-up period crosses the entry as a vector of its own, one element long, not as part of
  // the time settings.
  pack_real_parameters(v.ramp_up, {s.RampUpPeriod});
  // Only the iteration limit and the ramp-up switch go in here; results_mode is handed to the
  // entry as a separate argument.
  pack_integer_parameters(v.solver, {s.maxNrOfIterations, s.ramp_up_switch});
}

// Clamping comes before the cast because a negative count turned into size_t would become a huge
// size: -3 gives 0, 4 gives 4.
std::size_t extent(std::int64_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A supplied series as it is, or a zero one of n x columns.
std::vector<double> series_or_zero(const std::vector<double>& given, bool supplied, std::size_t n,
                                   std::size_t columns) {
  // A supplied series is copied with the size it has; n and columns are not compared with it, so
  // the reader must have delivered n x columns values.
  if (supplied) return given;
  return std::vector<double>(n * columns, 0.0);
}

// The arrays of one call, created zeroed.
struct CallArrays {
  std::vector<std::int32_t> seed_phase, seed_crest;
  InputSeries series;
  std::vector<double> statistics, maxima, minima, abs_maxima, returned_time;
  std::array<std::vector<double>, 9> returned;
  std::vector<std::int32_t> returned_soil_code, seed_counters;
};

// The longer of the two lengths wins, so no row read is lost: with rows = 3 and values {5, 7} the
// table is {5, 7, 0}; with rows = 2 and four values read, it keeps four.
std::vector<std::int32_t> seed_table(const std::vector<std::int32_t>& read, std::size_t rows) {
  std::vector<std::int32_t> table(std::max(rows, read.size()), 0);
  std::copy(read.begin(), read.end(), table.begin());
  return table;
}

CallArrays create_arrays(const EngineRequest& r) {
  const CaseFileSettings& s = r.settings;
  // Three separate extents: n sizes the input series, seeds their columns, and returned_rows the
  // returned series, which may be shorter or longer than n.
  const std::size_t n = extent(s.NrOfTimesteps_signal);
  const std::size_t seeds = extent(element(s.HydroOptions, hydro_option::numseeds));
  const std::size_t returned_rows = extent(r.return_sample_count);
  const bool loads = r.source == SeriesSource::kLoadFile;
  const bool waves = r.source == SeriesSource::kWaveFile;
  CallArrays a;
  a.seed_phase = seed_table(s.seedArray_phase, seeds);
  a.seed_crest = seed_table(s.seedArray_crest, seeds);
  // Only this source computes its time vector; for the two file sources the times read are taken
  // over unchanged, so they need not be evenly spaced here.
  if (r.source == SeriesSource::kEngine) {
    a.series.time.resize(n);
    const double t_start = element(s.TimeSettings, time_setting::t_start);
    const double dt = element(s.TimeSettings, time_setting::delta_t_signal);
    // i counts from 1 as signal_time expects, hence the index i - 1; with n = 0 the loop does not
    // run and the vector stays empty.
    for (std::size_t i = 1; i <= n; ++i) a.series.time[i - 1] = signal_time(t_start, dt, static_cast<std::int64_t>(i));
  } else {
    a.series.time = r.series.time;
  }
  // At most one pair of series is taken from the request: velocities with a wave file, loads with
  // a load file. With the engine source both flags are false and the four series are zeros; n =
  // 1000 and 3 seeds give 3000 values each.
  a.series.velocity = series_or_zero(r.series.velocity, waves, n, seeds);
  a.series.acceleration = series_or_zero(r.series.acceleration, waves, n, seeds);
  a.series.horizontal_load = series_or_zero(r.series.horizontal_load, loads, n, seeds);
  a.series.vertical_load = series_or_zero(r.series.vertical_load, loads, n, seeds);
  a.statistics.assign(kStatisticsCount, 0.0);
  // Extremes hold kExtremeRows values per seed, so their size does not depend on the number of
  // time steps.
  for (auto* m : {&a.maxima, &a.minima, &a.abs_maxima}) m->assign(kExtremeRows * seeds, 0.0);
  a.returned_time.assign(returned_rows, 0.0);
  for (auto& series : a.returned) series.assign(returned_rows * seeds, 0.0);
  a.returned_soil_code.assign(returned_rows * seeds, 0);
  a.seed_counters.assign(kSeedCounterCount * seeds, 0);
  return a;
}

// True is passed as -1, with every bit set, and false as 0; code that compares the value with 1
// would miss a true.
korva_logical logical(bool value) { return value ? -1 : 0; }

// The first element of an array, never null: an empty array (an extent of
// 0) still passes an address, at which the engine reads and writes nothing.
template <class T>
T* first(std::vector<T>& v) {
  // One static exists per element type, so empty arrays of the same type share this address.
  static T nothing{};
  return v.empty() ? &nothing : v.data();
}

// Pointer and length of an optional text: absent is null and 0; a present
// empty text still has a pointer.
const char* text_pointer(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }
std::int64_t text_length(const std::optional<std::string>& text) {
  return text ? static_cast<std::int64_t>(text->size()) : 0;
}

}  // namespace

EngineEntry default_engine_entry() { return &KORVAInterface; }

// The first element is exactly t_start, as i - 1 is then 0; t_start = 10, dt = 0.5 and i = 4 give
// 11.5.
double signal_time(double t_start, double dt, std::int64_t i) {
  return t_start + static_cast<double>(i - 1) * dt;
}

void call_engine(const EngineRequest& r, EngineEntry entry, std::ostream& out) {
  // Declared outside the try block so that the arrays outlive it and are still there for the call.
  CallArrays a;
  try {
    a = create_arrays(r);
  } catch (const std::bad_alloc&) {
    put_free(out, "ERROR: Not enough memory for the arrays of this analysis.");
    // Needed as well as the message: without the stop, control would go on to the call with empty
    // arrays.
    engine_exit(kFatalExitStatus);
  } catch (const std::length_error&) {
    // std::vector throws length_error, not bad_alloc, when a requested size exceeds its max_size,
    // so an absurd step count from the case file lands here with the same message.
    put_free(out, "ERROR: Not enough memory for the arrays of this analysis.");
    engine_exit(kFatalExitStatus);
  }
  ParameterVectors v;
  pack_pipe(r.settings, v);
  pack_hydro(r.settings, v);
  pack_soil(r.settings, v);
  pack_time(r.settings, v);
  const std::array<double, 8> reserved_record{};
  const std::int32_t nt = r.settings.NrOfTimesteps;
  const std::int32_t n = r.settings.NrOfTimesteps_signal;
  const korva_logical return_series = logical(r.return_series);
  const korva_logical acceleration_given = logical(r.acceleration_given);
  const korva_logical reserved_1 = logical(r.reserved_switch_1);
  const korva_logical reserved_2 = logical(r.reserved_switch_2);
  // The engine prints its own output, so text still buffered in this stream could otherwise show
  // up after it.
  out.flush();
  // Scalars go by address, some straight from the request, and the two text lengths come last,
  // after both text pointers. Many neighbours share a type, so the compiler won't catch a swapped
  // pair.
  entry(v.pipe.data(), v.hydro.data(), v.hydro_options.data(), first(a.seed_phase), first(a.seed_crest),
        v.soil.data(), v.soil_options.data(), v.time.data(), reserved_record.data(), &nt, &n,
        &r.result_sample_count, v.ramp_up.data(), v.solver.data(), first(a.series.time),
        first(a.series.velocity), first(a.series.acceleration), first(a.series.horizontal_load),
        first(a.series.vertical_load), &r.return_sample_count, &r.return_partial_step, &r.return_time_step,
        &r.reserved_option, &r.settings.results_mode, &r.waves_from_file, &return_series,
        &acceleration_given, &reserved_1, &reserved_2, first(a.statistics), first(a.maxima),
        first(a.minima), first(a.abs_maxima), first(a.returned_time), first(a.returned[0]),
        first(a.returned[1]), first(a.returned[2]), first(a.returned[3]), first(a.returned[4]),
        first(a.returned[5]), first(a.returned[6]), first(a.returned[7]), first(a.returned[8]),
        first(a.returned_soil_code), first(a.seed_counters), text_pointer(r.results_folder),
        text_pointer(r.job_name), text_length(r.results_folder), text_length(r.job_name));
}

}  // namespace korva::console
