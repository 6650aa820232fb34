// The members that only the velocity instances (u, v) have: the point with
// its extrapolation height, the amplitude copies from the elevation
// instance, the linear series with the extrapolation term, and the velocity
// form of advancing the components.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/fft.h"
#include "engine/foundation/messages.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_kinematics.h"

namespace korva {

namespace {

// Any quantity other than u maps to v, elevation included, so callers must rule out the elevation
// instance first.
VelocityComponent component_of(KinematicsQuantity q) {
  return q == KinematicsQuantity::u ? VelocityComponent::u : VelocityComponent::v;
}

}  // namespace

void WaveKinematics::require_velocity_instance(std::string_view what) const {
  if (quantity_ == KinematicsQuantity::elevation) {
    stop_with_error("Wave kinematics, " + std::string(what) +
                    ": a member of the velocity instances, called on the elevation instance");
  }
}

// Compares only the two counts, not the frequencies or directions themselves; equal counts let
// amplitudes be copied index by index.
void WaveKinematics::require_elevation_grid(std::string_view what) const {
  require_velocity_instance(what);
  const WaveKinematics& elevation = elevation_kinematics();
  const std::int32_t nd = elevation.get_direction_count();
  const std::int32_t nf = elevation.get_frequency_count();
  if (nd != grid_.ndir || nf != grid_.nfreq) {
    stop_with_error("Wave kinematics, " + std::string(what) + ": velocity grid of " +
                    std::to_string(grid_.ndir) + " directions by " +
                    std::to_string(grid_.nfreq) + " frequencies differs from the elevation's " +
                    std::to_string(nd) + " by " + std::to_string(nf));
  }
}

// Stores the point and height, then replaces both the base and current amplitudes with the
// elevation instance's, so that instance must hold its amplitudes before this call.
void WaveKinematics::prepare_velocity_point(const std::array<double, 3>& point, double h) {
  require_elevation_grid("prepare_velocity_point");
  const WaveKinematics& elevation = elevation_kinematics();
  const std::int32_t nd = elevation.get_direction_count();
  const std::int32_t nf = elevation.get_frequency_count();
  grid_.x = point[0];
  grid_.y = point[1];
  grid_.z = point[2];
  grid_.extrapolation_height = h;
  if (!amplitudes_.has_shape(nd, nf)) amplitudes_.resize(nd, nf);
  elevation.copy_complex_amplitudes(nd, nf, amplitudes_.base, amplitudes_.current);
}

// Sums kernel times amplitude over the directions of frequency i. An index outside the amplitudes
// or the grid gives zero rather than an error.
std::complex<double> WaveKinematics::extrapolation_line_value(std::int32_t i) const {
  require_velocity_instance("extrapolation_line_value");
  if (i < 1 || i > amplitudes_.nfreq || i > grid_.nfreq) return 0.0;
  // The comparison is strict: a frequency exactly at the cut-off still contributes.
  if (table_.omega[row_of(i, 1)] > grid_.extrapolation_cutoff) return 0.0;
  const double k = table_.wave_number[row_of(i, 1)];
  // The extrapolation height takes the place of z here; grid_.z plays no part in this term.
  const SpacePoint at{grid_.x, grid_.y, grid_.extrapolation_height};
  std::complex<double> line = 0.0;
  for (std::int32_t j = 1; j <= amplitudes_.ndir; ++j) {
    // The grid direction of direction index j, the same for every frequency.
    const double theta = table_.direction[static_cast<std::size_t>(j - 1)];
    const WaveVector kv{k * std::cos(theta), k * std::sin(theta)};
    // The kernel depends on the direction, so each amplitude is weighted before summing.
    line += velocity_extrapolation(kv, at, component_of(quantity_)) *
            amplitudes_.current[amplitudes_.element(j, i)];
  }
  return line;
}

void WaveKinematics::linear_response_fft(std::span<double> linear,
                                         std::span<double> extrapolation) {
  require_velocity_instance("linear_response_fft");
  check_output(linear, "linear_response_fft");
  check_output(extrapolation, "linear_response_fft");
  print_message("Linear response");
  const std::int32_t n = grid_.n;
  if (n < 1) return;
  // Bin 0 stays zero and the last usable bin is n - 1: with nfreq = 512 and n = 256, last is 255.
  // With n = 1 no bin is filled and the series is zero.
  const std::int32_t last = std::min(grid_.nfreq, n - 1);
  second_order_lines_.assign(static_cast<std::size_t>(n), std::complex<double>(0.0));
  for (std::int32_t i = 1; i <= last; ++i) {
    second_order_lines_[static_cast<std::size_t>(i)] = linear_line_value(i);
  }
  // The transform overwrites second_order_lines_ in place and stores time step m at index m - 1,
  // with step n taken from element 0.
  transform_second_order_lines(linear);
  // Written as a negation so that a NaN height also gives a zero extrapolation series.
  if (!(grid_.extrapolation_height > 0.0)) {
    std::fill_n(extrapolation.begin(), n, 0.0);
    return;
  }
  // The buffer now holds the linear series in time, so it must be cleared before the extrapolation
  // lines go in.
  second_order_lines_.assign(static_cast<std::size_t>(n), std::complex<double>(0.0));
  for (std::int32_t i = 1; i <= last; ++i) {
    second_order_lines_[static_cast<std::size_t>(i)] = extrapolation_line_value(i);
  }
  transform_second_order_lines(extrapolation);
}

// A count below 1 changes nothing. The elevation instance is only read, so its amplitudes are
// taken as they stand at the call.
void WaveKinematics::advance_velocity_components(std::int32_t n) {
  require_velocity_instance("advance_velocity_components");
  if (n < 1) return;
  require_elevation_grid("advance_wave_components");
  // The skip is cumulative: from 0, advancing by 3 and then by 4 draws phases with skips 3 and 7.
  grid_.phase_skip += n;
  draw_random_phases(grid_.phase_skip);
  const WaveKinematics& elevation = elevation_kinematics();
  const std::int32_t nd = elevation.get_direction_count();
  const std::int32_t nf = elevation.get_frequency_count();
  if (!amplitudes_.has_shape(nd, nf)) amplitudes_.resize(nd, nf);
  elevation.copy_complex_amplitudes(nd, nf, amplitudes_.base, amplitudes_.current);
  // Without stochastic amplitudes the copied values stay as they are, and amplitude_skip does not
  // move although phase_skip has.
  if (!grid_.stochastic) return;
  grid_.amplitude_skip += n;
  apply_rayleigh_factors();
}

}  // namespace korva
