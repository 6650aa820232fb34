/*
 * Builds a wave field from a grid of frequencies and directions and sums it into time series of
 * elevation or velocity at one point. Set-up runs in a fixed order: grid, component table, random
 * phases, amplitudes. The elevation instance computes the amplitudes and the velocity instances
 * copy them, so it must be set up first. Phases and random amplitude factors draw from one
 * process-wide generator, so the order of calls changes the numbers. The FFT path sums the stored
 * amplitudes; the direct path computes them anew from the spectrum.
 */
#include "engine/kinematics/wave_kinematics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fft.h"
#include "engine/foundation/fixed_text.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/number_forms.h"
#include "engine/foundation/process_exit.h"
#include "engine/foundation/random_generator.h"
#include "engine/kinematics/rao_transfer.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/wave_number.h"

namespace korva {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFourPi = 4.0 * std::numbers::pi;
constexpr double kDispersionTolerance = 1e-6;
// The generator's smallest non-zero uniform value, taken for a drawn 0 in
// sqrt(-ln u) (which would be infinite).
constexpr double kSmallestUniform = 0x1.0p-53;

[[noreturn]] void index_error(std::string_view query, std::int32_t index,
                              std::int32_t count) {
  stop_with_error("Wave kinematics, " + std::string(query) + ": index " +
                  std::to_string(index) + " outside 1 .. " + std::to_string(count));
}

// Indices count from 1. A count of 0 refuses every index, which is how the row queries stop on an
// empty table.
void check_index(std::string_view query, std::int32_t index, std::int32_t count) {
  if (index < 1 || index > count) index_error(query, index, count);
}

VelocityComponent velocity_component(KinematicsQuantity q) {
  return q == KinematicsQuantity::u ? VelocityComponent::u : VelocityComponent::v;
}

}  // namespace

// Clears both sets even when the shape stays the same. Negative counts are taken as 0 for the
// size, since a cast to size_t would turn them into huge ones.
void ComponentAmplitudes::resize(std::int32_t directions, std::int32_t frequencies) {
  ndir = directions;
  nfreq = frequencies;
  const std::size_t size =
      static_cast<std::size_t>(std::max(directions, 0)) *
      static_cast<std::size_t>(std::max(frequencies, 0));
  base.assign(size, std::complex<double>(0.0));
  current.assign(size, std::complex<double>(0.0));
}

// ---------------------------------------------------------------- set-up

void WaveKinematics::set_up_grid(std::int32_t n, double dt, double theta_min,
                                 double theta_max, double dtheta) {
  if (n < 1) {
    stop_with_error("Wave kinematics: number of time steps " + std::to_string(n) +
                    " is below 1");
  }
  if (!(dt > 0.0) || !std::isfinite(dt)) {
    stop_with_error("Wave kinematics: time step must be positive and finite");
  }
  grid_.n = n;
  grid_.dt = dt;
  // With this step component i completes exactly i cycles in the record of n dt, which lets it sit
  // on FFT line i. The top frequency is about pi / (2 dt), half the Nyquist frequency: n = 1000
  // and dt = 0.5 give dw = 0.01257, nfreq = 250 and w_max = 3.14. Fewer than 4 steps leave no
  // frequency.
  grid_.dw = kTwoPi / (dt * n);
  grid_.nfreq = n / 4;
  grid_.w_min = grid_.dw;
  grid_.w_max = grid_.dw * grid_.nfreq;
  set_direction_grid(theta_min, theta_max, dtheta);
}

void WaveKinematics::set_direction_grid(double theta_min, double theta_max, double dtheta) {
  // A range that gives no whole step (below half a step, reversed, a zero,
  // negative or non-finite step) is one direction, like equal angles.
  const double range = theta_max - theta_min;
  std::int32_t ndir = 1;
  double step = 1.0;
  if (range != 0.0) {
    // The step is adjusted so that whole steps end on theta_max: a range of 3.0 with dtheta = 0.7
    // gives round(4.29) = 4 steps, 5 directions and a step of 0.75.
    const double steps = std::round(range / dtheta);
    if (range > 0.0 && std::isfinite(steps) && steps >= 1.0) {
      // Checked before the cast, which is undefined for a value outside the type; >= also leaves
      // room for the 1 added below.
      if (steps >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        stop_with_error("Wave kinematics: direction step too small for the direction range");
      }
      ndir = static_cast<std::int32_t>(steps) + 1;
      step = range / steps;
    }
  }
  const std::int64_t components =
      static_cast<std::int64_t>(ndir) * static_cast<std::int64_t>(grid_.nfreq);
  if (components > std::numeric_limits<std::int32_t>::max()) {
    stop_with_error("Wave kinematics: too many wave components (directions times frequencies)");
  }
  grid_.ndir = ndir;
  grid_.dtheta = step;
  grid_.theta_min = theta_min;
  grid_.theta_max = theta_max;
  grid_.ncomp = static_cast<std::int32_t>(components);
}

// Sizes the table for the current grid and fills wave numbers, directions and frequencies. The
// wave number does not depend on direction, so wave_number_of runs once per frequency. Phases are
// left at zero, and the caller has to supply them.
template <class WaveNumberOf>
void WaveKinematics::lay_out_table(WaveNumberOf wave_number_of) {
  const std::size_t rows = static_cast<std::size_t>(grid_.ncomp);
  table_.wave_number.assign(rows, 0.0);
  table_.direction.assign(rows, 0.0);
  table_.omega.assign(rows, 0.0);
  table_.phase.assign(rows, 0.0);
  for (std::int32_t i = 1; i <= grid_.nfreq; ++i) {
    const double omega = i * grid_.dw;
    const double k = wave_number_of(i);
    for (std::int32_t j = 1; j <= grid_.ndir; ++j) {
      const std::size_t r = row_of(i, j);
      table_.wave_number[r] = k;
      table_.direction[r] = grid_.theta_min + (j - 1) * grid_.dtheta;
      table_.omega[r] = omega;
    }
  }
}

// Changes the directions of a grid already set up. After a change in the number of directions the
// phases are zero until they are drawn again; the amplitudes are cleared only if their own shape
// no longer fits.
void WaveKinematics::set_direction_range(double theta_min, double theta_max, double dtheta) {
  const std::int32_t old_ndir = grid_.ndir;
  // A full copy, because lay_out_table overwrites the table while the lambda below still reads the
  // old wave numbers.
  const WaveComponentTable old = table_;
  set_direction_grid(theta_min, theta_max, dtheta);
  // Table and amplitudes follow the new grid at once, so that nothing read
  // before the rebuild lies outside them: each frequency keeps its k, the
  // directions are the new grid's, and the phases survive only where the
  // shape did.
  const std::int32_t carried = old_ndir > 0 ? std::min(grid_.nfreq, old.rows() / old_ndir) : 0;
  // Old rows of frequency i start at (i - 1) * old_ndir: with 5 old directions frequency 3 reads
  // index 10. Frequencies the old table did not hold are solved afresh.
  lay_out_table([&](std::int32_t i) {
    return i <= carried ? old.wave_number[static_cast<std::size_t>(i - 1) *
                                          static_cast<std::size_t>(old_ndir)]
                        : wave_number(i * grid_.dw);
  });
  if (old_ndir == grid_.ndir && carried == grid_.nfreq) table_.phase = old.phase;
  if (!amplitudes_.has_shape(grid_.ndir, grid_.nfreq)) amplitudes_.resize(grid_.ndir, grid_.nfreq);
}

void WaveKinematics::build_component_table(double depth, double g) {
  // wave_number takes only a frequency, so depth and gravity have to be in place before the table
  // is filled.
  set_dispersion_constants(depth, g, kDispersionTolerance);
  lay_out_table([&](std::int32_t i) { return wave_number(i * grid_.dw); });
}

// The last argument has two meanings: the bandwidth factor on the elevation instance and the
// extrapolation cutoff on a velocity instance.
void WaveKinematics::init_wave_components(std::int32_t n, double dt, double theta_min,
                                          double theta_max, double dtheta, double depth,
                                          double g, std::int32_t phase_skip,
                                          double last_argument) {
  set_up_grid(n, dt, theta_min, theta_max, dtheta);
  // Stored first, since the rebuild below takes the skip from the grid.
  grid_.phase_skip = phase_skip;
  rebuild_component_table(depth, g);
  if (quantity_ == KinematicsQuantity::elevation) {
    finish_elevation_setup(depth, g, last_argument);
  } else {
    finish_velocity_setup(depth, g, last_argument);
  }
}

void WaveKinematics::rebuild_component_table(double depth, double g) {
  build_component_table(depth, g);
  // Drawn even when focused phases then replace them, so the shared generator moves on by the same
  // amount either way.
  draw_random_phases(grid_.phase_skip);
  if (quantity_ == KinematicsQuantity::elevation) apply_focused_phases();
}

void WaveKinematics::apply_focused_phases() {
  if (!focused_wave_enabled()) return;
  for (std::size_t r = 0; r < table_.phase.size(); ++r) {
    const double k = table_.wave_number[r];
    const double theta = table_.direction[r];
    table_.phase[r] =
        focused_wave_phase(table_.omega[r], {k * std::cos(theta), k * std::sin(theta)});
  }
}

void WaveKinematics::finish_elevation_setup(double depth, double g,
                                            double bandwidth_factor) {
  // Must precede the amplitudes, whose modulus contains dw; otherwise they would use the step of
  // an earlier set-up or zero.
  set_amplitude_steps(grid_.dw, grid_.dtheta);
  build_component_amplitudes();
  grid_.x = 0.0;
  grid_.y = 0.0;
  grid_.bandwidth_factor = bandwidth_factor;
  // Without a factor the limit is 4 pi / dt, at least eight times w_max, so it lies above every
  // difference between two grid frequencies.
  grid_.max_difference_frequency = bandwidth_factor > 0.0
                                       ? bandwidth_factor * (kTwoPi / mean_period_t1(1))
                                       : kFourPi / grid_.dt;
  set_elevation_kernel_constants(g, depth);
}

void WaveKinematics::finish_velocity_setup(double depth, double g, double cutoff) {
  require_elevation_grid("init_wave_components");
  const WaveKinematics& elevation = elevation_kinematics();
  const std::int32_t nd = elevation.get_direction_count();
  const std::int32_t nf = elevation.get_frequency_count();
  // Takes the elevation instance's shape, not that of this instance's own grid, since the copy
  // below demands an exact match.
  if (!amplitudes_.has_shape(nd, nf)) amplitudes_.resize(nd, nf);
  elevation.copy_complex_amplitudes(nd, nf, amplitudes_.base, amplitudes_.current);
  grid_.x = 0.0;
  grid_.y = 0.0;
  grid_.z = 0.0;
  set_velocity_kernel_constants(g, depth);
  grid_.max_difference_frequency = elevation.get_max_difference_frequency();
  // Only a negative cutoff selects the default; 0 is kept as a cutoff of zero.
  grid_.extrapolation_cutoff = cutoff < 0.0 ? kFourPi / grid_.dt : cutoff;
}

void WaveKinematics::set_response_point(double x, double y) {
  grid_.x = x;
  grid_.y = y;
}

void WaveKinematics::set_kinematics_option(std::string_view text) {
  copy_padded(text, grid_.option.data(), grid_.option.size());
}

bool WaveKinematics::uses_input_rao() const {
  return equal_ignoring_trailing(std::string_view(grid_.option.data(), grid_.option.size()),
                                 kInputRaoOption);
}

// Copies both sets, laid out as stored. The caller must name the exact shape; longer outputs are
// accepted and their tails stay untouched. With nf at 0 or below nothing is checked or written.
void WaveKinematics::copy_complex_amplitudes(
    std::int32_t nd, std::int32_t nf, std::span<std::complex<double>> base_out,
    std::span<std::complex<double>> current_out) const {
  if (nf <= 0) return;
  if (!amplitudes_.has_shape(nd, nf)) {
    stop_with_error("Wave kinematics: amplitudes of " + std::to_string(amplitudes_.ndir) +
                    " directions by " + std::to_string(amplitudes_.nfreq) +
                    " frequencies asked for as " + std::to_string(nd) + " by " +
                    std::to_string(nf));
  }
  const std::size_t size = amplitudes_.base.size();
  if (base_out.size() < size || current_out.size() < size) {
    stop_with_error("Wave kinematics: amplitude copy shorter than directions times frequencies");
  }
  std::copy(amplitudes_.base.begin(), amplitudes_.base.end(), base_out.begin());
  std::copy(amplitudes_.current.begin(), amplitudes_.current.end(), current_out.begin());
}

// Puts the frequency range back to what set_up_grid gives. Table and amplitudes keep their size,
// which is why several readers take the smaller of the grid's and the table's counts.
void WaveKinematics::reset_frequency_grid() {
  grid_.nfreq = grid_.n / 4;
  grid_.w_min = grid_.dw;
  grid_.w_max = grid_.nfreq * grid_.dw;
}

// ---------------------------------------------------------------- queries

double WaveKinematics::get_first_frequency() const {
  check_index("get_first_frequency", 1, table_.rows());
  return table_.omega[0];
}

double WaveKinematics::get_grid_direction(std::int32_t j) const {
  check_index("get_grid_direction", j, grid_.ndir);
  return grid_.theta_min + (j - 1) * grid_.dtheta;
}

double WaveKinematics::get_row_wave_number(std::int32_t r) const {
  check_index("get_row_wave_number", r, table_.rows());
  return table_.wave_number[static_cast<std::size_t>(r - 1)];
}

double WaveKinematics::get_row_direction(std::int32_t r) const {
  check_index("get_row_direction", r, table_.rows());
  return table_.direction[static_cast<std::size_t>(r - 1)];
}

double WaveKinematics::get_row_frequency(std::int32_t r) const {
  check_index("get_row_frequency", r, table_.rows());
  return table_.omega[static_cast<std::size_t>(r - 1)];
}

double WaveKinematics::get_row_phase(std::int32_t r) const {
  check_index("get_row_phase", r, table_.rows());
  return table_.phase[static_cast<std::size_t>(r - 1)];
}

double WaveKinematics::get_frequency_wave_number(std::int32_t i) const {
  check_index("get_frequency_wave_number", i, std::min(grid_.nfreq, table_.rows()));
  return table_.wave_number[row_of(i, 1)];
}

double WaveKinematics::get_frequency_value(std::int32_t i) const {
  check_index("get_frequency_value", i, std::min(grid_.nfreq, table_.rows()));
  return table_.omega[row_of(i, 1)];
}

// Takes direction before frequency, whereas row_of takes frequency before direction; both are
// checked against the grid and the row then against the table.
double WaveKinematics::get_component_phase(std::int32_t j, std::int32_t i) const {
  check_index("get_component_phase (direction)", j, grid_.ndir);
  check_index("get_component_phase (frequency)", i, grid_.nfreq);
  const std::size_t r = row_of(i, j);
  if (r >= table_.phase.size()) index_error("get_component_phase (row)", i, grid_.nfreq);
  return table_.phase[r];
}

// ------------------------------------------------- phases and amplitudes

void WaveKinematics::draw_random_phases(std::int32_t skip) {
  RandomGenerator& generator = process_random_generator();
  // The skip counts from wherever the generator stands now, not from its seed; then each table row
  // takes one draw.
  generator.discard(skip);
  for (double& phase : table_.phase) phase = kTwoPi * generator.uniform();
}

void WaveKinematics::set_stochastic_amplitudes(std::int32_t amplitude_skip, bool on) {
  grid_.amplitude_skip = amplitude_skip;
  grid_.stochastic = on;
}

void WaveKinematics::build_component_amplitudes() {
  const std::int32_t ndir = grid_.ndir;
  const std::int32_t nfreq = std::min(grid_.nfreq, ndir > 0 ? table_.rows() / ndir : 0);
  if (!amplitudes_.has_shape(ndir, nfreq)) amplitudes_.resize(ndir, nfreq);
  double energy = 0.0;
  for (std::int32_t j = 1; j <= ndir && nfreq > 0; ++j) {
    const double theta = table_.direction[static_cast<std::size_t>(j - 1)];
    for (std::int32_t i = 1; i <= nfreq; ++i) {
      const std::complex<double> a = complex_wave_amplitude(
          table_.omega[row_of(i, 1)], theta, table_.phase[row_of(i, j)]);
      const std::size_t e = amplitudes_.element(j, i);
      amplitudes_.base[e] = a;
      amplitudes_.current[e] = a;
      energy += std::norm(a);
    }
  }
  // A component of modulus a carries a^2 / 2 of variance, so this is the standard deviation of the
  // elevation: moduli 3 and 4 give energy 25 and sigma 3.54.
  const double sigma = std::sqrt(0.5 * energy);
  if (focused_wave_enabled()) {
    // Amplitudes |a|^2 (cos p, sin p) scaled by A_crest / (2 sigma^2): their
    // moduli add up to A_crest.
    const double scale = focused_wave_crest() / (2.0 * sigma * sigma);
    // With the same moduli 3 and 4 the scale is A_crest / 25, and the new moduli are 9/25 and
    // 16/25 of the crest, which sum to it.
    for (std::int32_t j = 1; j <= ndir; ++j) {
      for (std::int32_t i = 1; i <= nfreq; ++i) {
        const std::size_t e = amplitudes_.element(j, i);
        const double p = table_.phase[row_of(i, j)];
        const double squared = std::norm(amplitudes_.base[e]);
        const std::complex<double> a(squared * std::cos(p) * scale,
                                     squared * std::sin(p) * scale);
        amplitudes_.base[e] = a;
        amplitudes_.current[e] = a;
      }
    }
    if (grid_.stochastic) {
      print_error("Stochastic wave amplitudes are not valid for FOCUSED-WAVE");
      engine_exit(kFatalExitStatus);
    }
  }
  if (grid_.stochastic) apply_rayleigh_factors();
}

// Gives each frequency one random factor, shared by all its directions. The factor sqrt(-ln u) has
// mean square 1, so the energy is kept on average; u = 0.368 gives 1, and u = 0.0183 gives 2.
void WaveKinematics::apply_rayleigh_factors() {
  RandomGenerator& generator = process_random_generator();
  generator.discard(grid_.amplitude_skip);
  for (std::int32_t i = 1; i <= amplitudes_.nfreq; ++i) {
    double u = generator.uniform();
    if (u == 0.0) u = kSmallestUniform;
    const double factor = std::sqrt(-std::log(u));
    for (std::int32_t j = 1; j <= amplitudes_.ndir; ++j) {
      const std::size_t e = amplitudes_.element(j, i);
      // Scales base, not current, so a second pass replaces the earlier factors instead of
      // multiplying them.
      amplitudes_.current[e] = factor * amplitudes_.base[e];
    }
  }
}

void WaveKinematics::reseed_wave_components(std::int32_t phase_skip,
                                            std::int32_t amplitude_skip) {
  grid_.phase_skip = phase_skip;
  draw_random_phases(phase_skip);
  // Stored before the build, which hands it to the Rayleigh draw when stochastic amplitudes are
  // on.
  grid_.amplitude_skip = amplitude_skip;
  build_component_amplitudes();
}

void WaveKinematics::advance_wave_components(std::int32_t n) {
  // The velocity instances build no amplitudes: they refresh their copies.
  if (quantity_ != KinematicsQuantity::elevation) {
    advance_velocity_components(n);
    return;
  }
  if (n < 1) return;
  grid_.phase_skip += n;
  draw_random_phases(grid_.phase_skip);
  build_component_amplitudes();
  if (grid_.stochastic) {
    // The factors again, with the advanced skip, from the generator's
    // current position.
    grid_.amplitude_skip += n;
    apply_rayleigh_factors();
  }
}

// ---------------------------------------------------------------- synthesis

void WaveKinematics::check_output(std::span<const double> series,
                                  std::string_view what) const {
  if (series.size() < static_cast<std::size_t>(std::max(grid_.n, 0))) {
    stop_with_error("Wave kinematics, " + std::string(what) + ": output of " +
                    std::to_string(series.size()) + " values is shorter than " +
                    std::to_string(grid_.n) + " time steps");
  }
}

// Puts line i in FFT bin i and takes the real part of the result. Bin 0 stays zero, so the series
// has zero mean, and the bins above `last` stay zero as well, because each component is stored
// once rather than as a conjugate pair.
template <class LineValue>
void WaveKinematics::synthesise(std::span<double> series, LineValue line) {
  const std::int32_t n = grid_.n;
  lines_.assign(static_cast<std::size_t>(n), std::complex<double>(0.0));
  const std::int32_t last = std::min(grid_.nfreq, n - 1);
  for (std::int32_t i = 1; i <= last; ++i) lines_[static_cast<std::size_t>(i)] = line(i);
  fft_backward(n, lines_.data());
  // Output entry m - 1 holds time m dt. The transform's sample 0 stands for time n dt too, as the
  // record is periodic, so it goes last: n = 4 gives samples 1, 2, 3, 0.
  for (std::int32_t m = 1; m < n; ++m) {
    series[static_cast<std::size_t>(m - 1)] = lines_[static_cast<std::size_t>(m)].real();
  }
  series[static_cast<std::size_t>(n - 1)] = lines_[0].real();
}

void WaveKinematics::linear_response_fft(std::span<double> series) {
  check_output(series, "linear_response_fft");
  print_message("Linear response");
  // The last store in synthesise uses index n - 1, so an empty record has to stop here.
  if (grid_.n < 1) return;
  const bool rao = uses_input_rao();
  synthesise(series, [this, rao](std::int32_t i) {
    return rao ? linear_line_value_rao(i) : linear_line_value(i);
  });
}

std::complex<double> WaveKinematics::linear_line_value(std::int32_t i) const {
  if (i < 1 || i > amplitudes_.nfreq || i > grid_.nfreq) return 0.0;
  // A frequency without energy (most of the grid lies outside the window)
  // adds nothing: its direction is not read, which spares its inversion.
  bool any_energy = false;
  for (std::int32_t j = 1; j <= amplitudes_.ndir; ++j) {
    if (amplitudes_.current[amplitudes_.element(j, i)] != std::complex<double>(0.0)) {
      any_energy = true;
    }
  }
  if (!any_energy) return 0.0;
  const double k = table_.wave_number[row_of(i, 1)];
  // One direction serves the whole frequency, so the transfer is the same for every j and the
  // amplitudes of the grid directions add up under it.
  const double theta = get_component_direction(i);
  const WaveVector kv{k * std::cos(theta), k * std::sin(theta)};
  std::complex<double> line = 0.0;
  for (std::int32_t j = 1; j <= amplitudes_.ndir; ++j) {
    const std::complex<double> transfer =
        quantity_ == KinematicsQuantity::elevation
            ? elevation_transfer_linear(kv, PlanePoint{grid_.x, grid_.y})
            : velocity_transfer_linear(kv, SpacePoint{grid_.x, grid_.y, grid_.z},
                                       velocity_component(quantity_));
    line += transfer * amplitudes_.current[amplitudes_.element(j, i)];
  }
  return line;
}

// With an input transfer function only direction 1's amplitude enters, and get_rao(i) stands in
// for the computed transfer.
std::complex<double> WaveKinematics::linear_line_value_rao(std::int32_t i) const {
  if (i < 1 || i > amplitudes_.nfreq || i > grid_.nfreq || amplitudes_.ndir < 1) return 0.0;
  return get_rao(i) * amplitudes_.current[amplitudes_.element(1, i)];
}

// Time starts at dt, not 0, to match the series: dt = 0.5 gives 0.5, 1.0, 1.5.
void WaveKinematics::fill_time_vector(std::span<double> t) const {
  check_output(t, "fill_time_vector");
  for (std::int32_t n = 1; n <= grid_.n; ++n) t[static_cast<std::size_t>(n - 1)] = n * grid_.dt;
}

// Sums every component at every step, so the cost grows with n times nfreq times ndir. It uses the
// phases of this instance's table and the grid directions, and reads neither the stored amplitudes
// nor their random factors, nor the input RAO option.
void WaveKinematics::linear_response_direct(std::span<double> series) const {
  check_output(series, "linear_response_direct");
  print_message("Linear response");
  const std::int32_t n_total = grid_.n;
  std::fill_n(series.begin(), n_total, 0.0);
  const std::int32_t ndir = grid_.ndir;
  const std::int32_t nfreq = std::min(grid_.nfreq, ndir > 0 ? table_.rows() / ndir : 0);
  // W(j, l): the spectrum's amplitude of component (j, l) times its transfer
  // function at the grid direction.
  std::vector<std::complex<double>> w(static_cast<std::size_t>(ndir) *
                                      static_cast<std::size_t>(nfreq));
  for (std::int32_t j = 1; j <= ndir && nfreq > 0; ++j) {
    const double theta = table_.direction[static_cast<std::size_t>(j - 1)];
    for (std::int32_t l = 1; l <= nfreq; ++l) {
      const double k = table_.wave_number[row_of(l, 1)];
      const WaveVector kv{k * std::cos(theta), k * std::sin(theta)};
      const std::complex<double> transfer =
          quantity_ == KinematicsQuantity::elevation
              ? elevation_transfer_linear(kv, PlanePoint{grid_.x, grid_.y})
              : velocity_transfer_linear(kv, SpacePoint{grid_.x, grid_.y, grid_.z},
                                         velocity_component(quantity_));
      w[static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(l - 1) * ndir] =
          complex_wave_amplitude(table_.omega[row_of(l, 1)], theta,
                                 table_.phase[row_of(l, j)]) *
          transfer;
    }
  }
  std::string progress;
  for (std::int32_t n = 1; n <= n_total; ++n) {
    if (n % 200 == 0) {
      progress.assign("     Timestep ");
      append_integer(progress, n, 6);
      progress += " /";
      append_integer(progress, n_total, 6);
      write_line(progress);
    }
    double value = 0.0;
    for (std::int32_t l = 1; l <= nfreq; ++l) {
      // exp(+2 pi i l n / N) with the exponent reduced modulo N.
      const std::int64_t turns = (static_cast<std::int64_t>(l) * n) % n_total;
      // For l = 250, n = 999 and N = 1000 the product 249750 leaves 750, an angle of 1.5 pi. The
      // 64-bit product matters for long records: l = 25000 with n = 100000 passes the 32-bit
      // range. The reduction keeps the angle within one turn, so its size costs no digits.
      const double angle = kTwoPi * static_cast<double>(turns) / n_total;
      const std::complex<double> rotation(std::cos(angle), std::sin(angle));
      for (std::int32_t j = 1; j <= ndir; ++j) {
        value += (w[static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(l - 1) * ndir] *
                  rotation)
                     .real();
      }
    }
    series[static_cast<std::size_t>(n - 1)] = value;
  }
  print_free(FreeLine());
}

// ---------------------------------------------------------------- instances

KinematicsInstances& kinematics_instances() {
  static KinematicsInstances instances;
  return instances;
}

WaveKinematics& elevation_kinematics() { return kinematics_instances().elevation; }
WaveKinematics& u_kinematics() { return kinematics_instances().u; }
WaveKinematics& v_kinematics() { return kinematics_instances().v; }

// Assigns into the existing object, so references handed out earlier stay valid and see the fresh
// state.
void reset_kinematics_instances_for_testing() { kinematics_instances() = KinematicsInstances{}; }

}  // namespace korva
