// Kinematics set up from a measured wave record instead of a spectrum: the
// record's FFT amplitudes become the component amplitudes of a
// one-direction grid, and the u instance copies them as it copies spectral
// ones.  Also the amplitude build with phases focused along the drawn
// directions.
#include <array>
#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/messages.h"
#include "engine/foundation/process_exit.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/input_wave.h"
#include "engine/seastate/random_directions.h"

namespace korva {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFourPi = 4.0 * std::numbers::pi;
// Relative difference up to which a time step counts as the record's: the
// record's step is a difference of two read times, so a caller's typed step
// may differ from it in the last bits.
constexpr double kTimeStepTolerance = 1e-9;

std::string number_text(double value) {
  std::array<char, 32> text;
  const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? std::string(text.data(), end) : std::string("?");
}

// Amplitude i of the record belongs to frequency i 2 pi / (N_rec dt_rec): a
// grid of another N or dt would put every amplitude on a wrong frequency.
void require_record_grid(std::int32_t n, double dt, std::string_view what) {
  const std::string where = "Wave kinematics, " + std::string(what) + ": ";
  const std::int32_t n_record = wave_record_length();
  if (n_record < 1) stop_with_error(where + "no wave record has been read");
  if (n != n_record) {
    stop_with_error(where + std::to_string(n) + " time steps asked for, the wave record has " +
                    std::to_string(n_record));
  }
  const double dt_record = wave_record_time_step();
  if (!(std::fabs(dt - dt_record) <= kTimeStepTolerance * dt_record)) {
    stop_with_error(where + "time step " + number_text(dt) + " s asked for, the wave record's is " +
                    number_text(dt_record) + " s");
  }
}

}  // namespace

void WaveKinematics::init_wave_components_from_record(std::int32_t n, double dt, double depth,
                                                      double g, double last_argument) {
  if (quantity_ == KinematicsQuantity::v) {
    stop_with_error("Wave kinematics: the v instance has no set-up from a wave record");
  }
  require_record_grid(n, dt, "init_wave_components_from_record");
  // One direction per frequency, at the stored theta_min.
  set_up_grid(n, dt, grid_.theta_min, grid_.theta_min, 1.0);
  build_component_table(depth, g);  // phases stay 0: none are drawn
  if (quantity_ != KinematicsQuantity::elevation) {
    finish_velocity_setup(depth, g, last_argument);
    return;
  }
  if (!amplitudes_.has_shape(grid_.ndir, grid_.nfreq)) amplitudes_.resize(grid_.ndir, grid_.nfreq);
  build_amplitudes_from_record();
  grid_.x = 0.0;
  grid_.y = 0.0;
  grid_.bandwidth_factor = last_argument;
  // A record without a band has Tm01c = 0 (or no band energy, NaN): its
  // difference limit then excludes nothing, as without a factor.
  const double tm01 = wave_record_tm01_cutoff();
  const bool band_period = tm01 > 0.0 && std::isfinite(tm01);
  grid_.max_difference_frequency = last_argument > 0.0 && band_period
                                       ? last_argument * (kTwoPi / tm01)
                                       : kFourPi / grid_.dt;
  set_elevation_kernel_constants(g, depth);
}

void WaveKinematics::build_amplitudes_from_record() {
  require_elevation_instance("build_amplitudes_from_record");
  require_record_grid(grid_.n, grid_.dt, "build_amplitudes_from_record");
  if (!amplitudes_.has_shape(grid_.ndir, grid_.nfreq)) amplitudes_.resize(grid_.ndir, grid_.nfreq);
  for (std::int32_t i = 1; i <= amplitudes_.nfreq && amplitudes_.ndir >= 1; ++i) {
    const std::size_t e = amplitudes_.element(1, i);
    amplitudes_.base[e] = wave_record_amplitude(i);
    amplitudes_.current[e] = amplitudes_.base[e];
  }
}

void WaveKinematics::refresh_velocity_amplitudes() {
  require_elevation_grid("refresh_velocity_amplitudes");
  const WaveKinematics& elevation = elevation_kinematics();
  const std::int32_t nd = elevation.get_direction_count();
  const std::int32_t nf = elevation.get_frequency_count();
  if (!amplitudes_.has_shape(nd, nf)) amplitudes_.resize(nd, nf);
  elevation.copy_complex_amplitudes(nd, nf, amplitudes_.base, amplitudes_.current);
}

void WaveKinematics::build_amplitudes_with_drawn_focus() {
  require_elevation_instance("build_amplitudes_with_drawn_focus");
  for (std::int32_t r = 1; r <= table_.rows(); ++r) {
    const auto row = static_cast<std::size_t>(r - 1);
    const double theta = get_component_direction(r);
    const double k = table_.wave_number[row];
    table_.phase[row] =
        focused_wave_phase(table_.omega[row], {k * std::cos(theta), k * std::sin(theta)});
  }
  if (grid_.stochastic) {
    print_error("Stochastic wave amplitudes are not valid for FOCUSED-WAVE");
    engine_exit(kFatalExitStatus);
  }
  build_component_amplitudes();
}

}  // namespace korva
