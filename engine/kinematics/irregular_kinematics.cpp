#include "engine/kinematics/irregular_kinematics.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/numeric.h"
#include "engine/foundation/process_exit.h"
#include "engine/kinematics/second_order_pass.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/seed_store.h"
#include "engine/seastate/wave_spectra.h"

namespace korva {

namespace {

constexpr double kWindowLower = 0.1;      // rad/s
constexpr double kWindowTaper = 0.01;     // rad/s
constexpr double kTwiceGravity = 19.62;   // m/s^2, of the window's upper limit
constexpr double kDefaultLimit = -1.0;    // the instances' own frequency limits (4 pi / dt)
// Fewer samples leave no frequency to synthesise (N / 4 of them) and no two
// samples for the derivative.
constexpr std::int32_t kSmallestGrid = 4;
// About 50 series of N doubles are held at once (store, results, instances,
// transforms), some 400 N bytes: 2^24 samples (a day at 0.005 s) take about
// 7 GB, and a larger grid would be ended by the system rather than refused.
constexpr std::int32_t kLargestGenerationExponent = 24;

// Work series of one analysis: sized at its set-up, reused by every seed.
struct GenerationWork {
  std::vector<double> u;
  std::vector<double> rate;
};

GenerationWork& work() {
  static GenerationWork w;
  return w;
}

WaveGenerationState& state() {
  static WaveGenerationState s;
  return s;
}

void require_positive(double value, std::string_view name) {
  if (!(value > 0.0) || !std::isfinite(value)) {
    stop_with_error("Irregular waves: " + std::string(name) + " must be positive and finite.");
  }
}

void require_finite(double value, std::string_view name, bool non_negative) {
  if (!std::isfinite(value) || (non_negative && value < 0.0)) {
    stop_with_error("Irregular waves: " + std::string(name) +
                    (non_negative ? " must be finite and not negative." : " must be finite."));
  }
}

std::size_t count(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

void require_size(std::size_t size, std::size_t needed, std::string_view name) {
  if (size < needed) {
    stop_with_error("Irregular waves: " + std::string(name) + " holds " + std::to_string(size) +
                    " values, fewer than the " + std::to_string(needed) + " it must hold.");
  }
}

void check_input(const IrregularWaveInput& in, const KinematicsSeries* out) {
  require_positive(in.hs, "the significant wave height Hs");
  require_positive(in.tp, "the peak period Tp");
  require_positive(in.depth, "the water depth d");
  require_positive(in.duration, "the storm duration T");
  require_positive(in.dt, "the time step dt");
  require_finite(in.gamma, "the peakedness gamma", true);
  require_finite(in.direction, "the wave direction theta_w", false);
  require_finite(in.spreading, "the spreading exponent n_spreading", true);
  const TimeGrid grid = make_time_grid(in.duration, in.dt);
  if (grid.k > kLargestGenerationExponent) {
    stop_with_error("Irregular waves: the time grid for T/dt = " +
                    std::to_string(in.duration / in.dt) + " is too large to allocate (at most " +
                    std::to_string(std::int32_t{1} << kLargestGenerationExponent) + " samples).");
  }
  if (grid.n < kSmallestGrid) {
    stop_with_error("Irregular waves: the time grid has " + std::to_string(grid.n) +
                    " samples; T/dt must be above 2 to give at least 4.");
  }
  const std::size_t seeds = count(in.nseeds);
  require_size(in.phase_seeds.size(), seeds, "seedArray_phase");
  require_size(in.crest_seeds.size(), seeds, "seedArray_crest");
  if (out == nullptr) return;
  const std::size_t rows = count(in.rows);
  require_size(out->t.size(), rows, "the time column");
  require_size(out->u.size(), rows * seeds, "the velocity matrix");
  require_size(out->du_dt.size(), rows * seeds, "the acceleration matrix");
}

std::string keyword_text(std::string_view keyword) { return padded(keyword, kGenerationKeywordLength); }

// The window of a sea of significant height `hs` (m).
void set_window(double hs) {
  WaveGenerationState& s = state();
  s.window_lower = kWindowLower;
  s.window_upper = std::sqrt(kTwiceGravity / hs);
  s.taper_lower = kWindowTaper;
  s.taper_upper = kWindowTaper;
  set_frequency_window(s.window_lower, s.window_upper, s.taper_lower, s.taper_upper);
}

// The set-up after the checks; returns N.
std::int32_t set_up(IrregularWaveInput& in) {
  const bool long_crested = in.spreading >= kLongCrestedThreshold;
  const std::int32_t s = long_crested ? 0 : static_cast<std::int32_t>(0.5 * in.spreading);
  const KinematicsPoint point{0.0, 0.0, in.reference_height - in.depth};
  set_kinematics_point(point);
  select_spectrum(in.hs, in.tp, in.spectrum_type == 1 ? kJonswapKeyword : "", in.depth, in.gamma);
  if (in.spectrum_type != 1) {
    // Zero series would report a motionless pipe as a successful analysis.
    throw EngineStop(kFatalExitStatus, "", "Error: Spectrum not implemented");
  }
  select_spreading(in.direction - 90.0, long_crested ? kLongCrestedKeyword : kCos2sKeyword, s);
  try {
    set_time_grid(in.duration, in.dt);
    const bool seeds = in.nseeds >= 1;
    set_simulation_seed(seeds ? in.phase_seeds[0] : 0, 0, 0);
    init_wave_generation(seeds ? in.crest_seeds[0] : 0);
    const std::int32_t n = get_step_count();
    work().u.assign(count(n), 0.0);
    work().rate.assign(count(n), 0.0);
    return n;
  } catch (const std::bad_alloc&) {
    stop_with_error("Irregular waves: the time grid of " + std::to_string(get_step_count()) +
                    " samples is too large to allocate.");
  }
}

void write_time_column(std::span<double> t, std::size_t rows, double dt) {
  for (std::size_t j = 0; j < rows; ++j) t[j] = static_cast<double>(j) * dt;
}

// Rows 1 .. n of a column from the N samples of the grid; beyond N the
// series repeats with period N dt.
void write_column(std::span<double> column, std::span<const double> grid_series) {
  const std::size_t n = grid_series.size();
  for (std::size_t j = 0; j < column.size(); ++j) column[j] = grid_series[j % n];
}

// The second-order pair sums of every seed in one pass over the pair rows,
// run at the first seed's first second-order synthesis: each seed's
// amplitudes are drawn as its simulation draws them (from the start state,
// so the draws that follow and the state they leave are as without it) and
// captured with the instances at the point; then the seed under way is
// drawn again, as it stood.  Each synthesis then takes its bins.
void sum_pairs_of_all_seeds(const IrregularWaveInput& input, const KinematicsPoint& point) {
  const std::int32_t current = state().phase_skip;
  begin_analysis_pair_bins();
  for (std::int32_t f = 1; f <= input.nseeds; ++f) {
    set_simulation_seed(input.phase_seeds[static_cast<std::size_t>(f - 1)], 0, 0, true);
    prepare_point_instances(point, true);
    capture_seed_pair_inputs();
  }
  compute_analysis_pair_bins();
  set_simulation_seed(current, 0, 0, true);
  elevation_kinematics().set_response_point(point.x, point.y);
}

}  // namespace

WaveGenerationState& wave_generation_state() { return state(); }

void reset_wave_generation_for_testing() {
  state() = WaveGenerationState{};
  work() = GenerationWork{};
}

void set_kinematics_point(const KinematicsPoint& point) { state().point = point; }

double automatic_peakedness(double hs, double tp) {
  const double r = tp / std::sqrt(hs);
  if (r <= 3.6) return 5.0;
  if (r < 5.0) return std::exp(5.75 - kPeakednessSlope * r);
  return 1.0;
}

double window_upper_limit() { return std::sqrt(kTwiceGravity / state().hs); }

SeaStateParameters get_sea_state_parameters() { return {state().hs, state().tp}; }

void select_jonswap(double hs, double tp, std::optional<double> gamma) {
  WaveGenerationState& s = state();
  s.hs = hs;
  s.tp = tp;
  s.spectrum_keyword = keyword_text(kJonswapKeyword);
  double used = gamma.value_or(0.0);
  if (used == 0.0) {
    used = automatic_peakedness(hs, tp);
    s.automatic_gamma = used;
  }
  set_jonswap_spectrum(hs, tp, kGenerationGravity, used, 1);
}

void select_spectrum(double hs, double tp, std::string_view keyword, double depth,
                     double& gamma) {
  WaveGenerationState& s = state();
  s.depth = depth;
  set_sea_state_options(1, 1);
  if (equal_ignoring_trailing(keyword, kJonswapKeyword)) {
    // The window first (it depends on Hs alone): the summary block that the
    // set-up prints then estimates Hs of the sea that is simulated.
    set_window(hs);
    select_jonswap(hs, tp, gamma);
    if (gamma == 0.0) gamma = s.automatic_gamma;
  } else {
    print_error("Spectrum not implemented");
    s.spectrum_keyword = keyword_text("");
    // No sea state of an earlier analysis may stand in for the one asked for.
    sea_state_slot(1) = SeaStateSlot{};
    set_window(s.hs);
  }
}

void select_long_crested(double direction) {
  WaveGenerationState& s = state();
  s.spreading_keyword = keyword_text(kLongCrestedKeyword);
  s.mean_direction = direction;
  s.direction_lower = direction * deg_to_rad();
  s.direction_upper = s.direction_lower;
  s.direction_step = 1.0;
  set_long_crested(s.direction_lower, 1);
}

void select_spreading(double direction, std::string_view keyword, std::int32_t s) {
  WaveGenerationState& st = state();
  if (equal_ignoring_trailing(keyword, kLongCrestedKeyword)) {
    select_long_crested(direction);
  } else if (equal_ignoring_trailing(keyword, kCos2sKeyword)) {
    st.spreading_keyword = keyword_text(kCos2sKeyword);
    st.mean_direction = direction;
    st.direction_lower = 0.0;
    st.direction_upper = 0.0;
    st.direction_step = 0.0;
    set_cos2s_spreading(direction * deg_to_rad(), s, 1);
  } else {
    print_error("Spreading spectrum not implemented");
  }
}

void reseed_simulation() {
  restore_random_seed();
  elevation_kinematics().reseed_wave_components(state().phase_skip, state().amplitude_skip);
}

void set_simulation_seed(std::int32_t phase_skip, std::int32_t amplitude_skip,
                         std::int32_t stochastic, bool reseed) {
  WaveGenerationState& s = state();
  s.stochastic = stochastic;
  s.phase_skip = phase_skip;
  s.amplitude_skip = (stochastic & 1) != 0 ? amplitude_skip : 0;
  if (reseed) reseed_simulation();
}

void init_wave_generation(std::int32_t crest_skip) {
  const WaveGenerationState& s = state();
  save_or_restore_random_seed();
  elevation_kinematics().set_stochastic_amplitudes(s.amplitude_skip, (s.stochastic & 1) != 0);
  set_elevation_output_name(kDefaultOutputName, 1);
  set_u_output_name(kDefaultOutputName, 1);
  set_v_output_name(kDefaultOutputName, 1);
  set_focused_wave(-99.0, -99.0, -99.0, 0.0, false);
  const TimeGrid& grid = point_series_store().grid;
  for (WaveKinematics* instance : {&elevation_kinematics(), &u_kinematics(), &v_kinematics()}) {
    instance->init_wave_components(grid.n, grid.dt, s.direction_lower, s.direction_upper,
                                   s.direction_step, s.depth, kGenerationGravity, s.phase_skip,
                                   kDefaultLimit);
  }
  const WaveKinematics& elevation = elevation_kinematics();
  draw_wave_directions(crest_skip, elevation.get_frequency_count(),
                       elevation.get_frequency_step());
}

void generate_seed_kinematics(std::int32_t simulation, const KinematicsPoint& point,
                              std::int32_t point_number, std::int32_t phase_skip,
                              std::int32_t amplitude_skip, bool linear_only) {
  set_simulation_seed(phase_skip, amplitude_skip, 0, true);
  simulate_point_kinematics(simulation, point, point_number, linear_only);
}

RandomDrawCounts generation_draw_counts(const IrregularWaveInput& input) {
  if (!(input.duration > 0.0) || !(input.dt > 0.0) || !std::isfinite(input.duration) || !std::isfinite(input.dt))
    return {};
  const TimeGrid grid = make_time_grid(input.duration, input.dt);
  if (grid.n < kSmallestGrid || grid.k > kLargestGenerationExponent) return {};
  const std::int32_t frequencies = grid.n / 4;
  return {frequencies, frequencies};
}

std::int32_t setup_irregular_kinematics(IrregularWaveInput& input) {
  check_input(input, nullptr);
  return set_up(input);
}

void generate_irregular_kinematics(IrregularWaveInput& input, const KinematicsSeries& out) {
  check_input(input, &out);
  const std::int32_t n_grid = set_up(input);
  const bool linear_only = input.wave_order != 2;
  const std::size_t rows = count(input.rows);
  if (input.rows > n_grid) {
    print_warning("The " + std::to_string(input.rows) + " rows of the wave series exceed the " +
                  std::to_string(n_grid) + " generated samples; later rows repeat the series.");
  }
  write_time_column(out.t, rows, point_series_store().grid.dt);
  GenerationWork& w = work();
  const KinematicsPoint point = state().point;
  std::optional<PendingPairPassGuard> pass;
  if (!linear_only) pass.emplace([&input, point] { sum_pairs_of_all_seeds(input, point); });
  for (std::int32_t f = 1; f <= input.nseeds; ++f) {
    generate_seed_kinematics(f, point, 1, input.phase_seeds[static_cast<std::size_t>(f - 1)], 0,
                             linear_only);
    if (linear_only) {
      copy_linear_u(w.u);
      copy_linear_u_rate(w.rate);
    } else {
      copy_total_u(w.u);
      copy_total_u_rate(w.rate);
    }
    const std::size_t offset = static_cast<std::size_t>(f - 1) * rows;
    write_column(out.u.subspan(offset, rows), w.u);
    write_column(out.du_dt.subspan(offset, rows), w.rate);
  }
  release_analysis_pair_bins();
}

}  // namespace korva
