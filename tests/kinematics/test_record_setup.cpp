// Kinematics set up from a measured record: the elevation synthesis gives
// the record back, u is the record times the linear velocity transfer, the
// grid must be the record's, and the amplitude build focused along the
// drawn directions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/transfer_kernels.h"
#include "engine/kinematics/wave_amplitudes.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/focused_wave.h"
#include "engine/seastate/frequency_window.h"
#include "engine/seastate/input_wave.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/wave_number.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/kinematics/kinematics_state.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

constexpr double kPi = std::numbers::pi;
constexpr std::int32_t kN = 64;
constexpr double kDt = 0.5;
constexpr double kDepth = 20.0;
constexpr double kG = 9.81;

struct Cosine {
  std::int32_t j;  // frequency index, <= N / 4
  double a;        // m
  double phase;    // rad
};
// The components of tests/tools/record_velocity_reference.py.
const std::vector<Cosine> kComponents = {{3, 0.8, 0.4}, {7, 0.5, -1.1}, {12, 0.3, 2.0}};

double record_value(std::int32_t k) {
  double x = 0.0;
  for (const Cosine& c : kComponents) x += c.a * std::cos(2.0 * kPi * c.j * k / kN + c.phase);
  return x;
}

void reset_all() { testing_support::reset_kinematics_process_state(); }

class RecordSetup : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  void TearDown() override { reset_all(); }

  // Writes and reads an n-line record of step dt; band [w_low, w_high].
  static void read_record(std::int32_t n, double dt, double w_low, double w_high,
                          double scale = 1.0) {
    std::string text = "# measured at the test basin\n";
    char line[96];
    for (std::int32_t k = 0; k < n; ++k) {
      std::snprintf(line, sizeof line, "%.17g %.17g\n", k * dt, scale * record_value(k));
      text += line;
    }
    write_file("record.txt", text);
    ::testing::internal::CaptureStdout();
    read_wave_record("record.txt", 1, w_low, w_high);
    ::testing::internal::GetCapturedStdout();
  }

  // One direction theta0 (rad) for every frequency of the instance.
  static void draw_long_crested(double theta0, const WaveKinematics& w) {
    set_long_crested(theta0, 1);
    draw_wave_directions(0, w.get_frequency_count(), w.get_frequency_step());
  }

  template <class Synthesis>
  static void quietly(Synthesis&& synthesis) {
    ::testing::internal::CaptureStdout();
    synthesis();
    ::testing::internal::GetCapturedStdout();
  }

  TemporaryWorkingFolder folder_;
};

TEST_F(RecordSetup, GridTableAndAmplitudesAreTheRecords) {
  read_record(kN, kDt, -1.0, 1000.0);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0);
  const WaveGrid& g = eta.grid();
  const double dw = 2.0 * kPi / (kN * kDt);
  EXPECT_DOUBLE_EQ(g.dw, dw);
  EXPECT_EQ(g.nfreq, kN / 4);
  EXPECT_EQ(g.ndir, 1);
  EXPECT_EQ(g.ncomp, kN / 4);
  EXPECT_DOUBLE_EQ(g.w_min, dw);
  EXPECT_DOUBLE_EQ(g.w_max, 16 * dw);
  EXPECT_DOUBLE_EQ(g.max_difference_frequency, 4.0 * kPi / kDt);
  ASSERT_EQ(eta.amplitudes().base.size(), 16U);
  for (std::int32_t i = 1; i <= 16; ++i) {
    EXPECT_DOUBLE_EQ(eta.get_frequency_value(i), i * dw);
    EXPECT_EQ(eta.get_frequency_wave_number(i), wave_number(i * dw));
    EXPECT_EQ(eta.get_row_phase(i), 0.0);  // no phases drawn
    const std::complex<double> a = wave_record_amplitude(i);
    EXPECT_EQ(eta.amplitudes().base[static_cast<std::size_t>(i - 1)], a);
    EXPECT_EQ(eta.amplitudes().current[static_cast<std::size_t>(i - 1)], a);
  }
  // A closed form of the record's transform: amplitude 7 is 0.5 exp(-1.1 i).
  EXPECT_NEAR(std::abs(eta.amplitudes().base[6] - std::polar(0.5, -1.1)), 0.0, 1e-13);
}

TEST_F(RecordSetup, ElevationSynthesisAtTheOriginGivesTheRecordBack) {
  read_record(kN, kDt, -1.0, 1000.0);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0);
  draw_long_crested(0.3, eta);
  std::vector<double> series(kN);
  quietly([&] { eta.linear_response_fft(series); });
  // Sample n is the value at t = n dt: data line n + 1; sample N is line 1.
  for (std::int32_t n = 1; n < kN; ++n) {
    EXPECT_NEAR(series[static_cast<std::size_t>(n - 1)], record_value(n), 1e-12) << n;
  }
  EXPECT_NEAR(series[kN - 1], record_value(0), 1e-12);
}

TEST_F(RecordSetup, VelocityIsTheRecordTimesTheLinearTransfer) {
  // From tests/tools/record_velocity_reference.py (bisection wave numbers,
  // direct sum in time): sample n of u at (0, 0, -12 m), theta0 = 0.5 rad.
  const std::vector<std::pair<std::int32_t, double>> reference = {
      {1, 0.36516548528350673},  {2, 0.28060379952101083},  {5, -0.16270297047231017},
      {17, 0.2313524566007881},  {33, -0.36655900319137213}, {40, 0.39185799113866959},
      {63, 0.38654031069950728}, {64, 0.39803585900607835}};
  read_record(kN, kDt, -1.0, 1000.0);
  elevation_kinematics().init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0);
  WaveKinematics& u = u_kinematics();
  u.init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0);
  EXPECT_DOUBLE_EQ(u.grid().extrapolation_cutoff, 4.0 * kPi / kDt);
  EXPECT_DOUBLE_EQ(u.get_max_difference_frequency(), 4.0 * kPi / kDt);
  draw_long_crested(0.5, u);
  u.prepare_velocity_point({0.0, 0.0, -12.0}, -1.0);
  std::vector<double> linear(kN), extrapolation(kN, 1.0);
  quietly([&] { u.linear_response_fft(linear, extrapolation); });
  // The set-up's wave numbers meet the dispersion relation to its residual
  // tolerance 1e-6 rad^2/s^2 (some 1e-8 relative in k here); the
  // reference's are exact.
  for (const auto& [n, value] : reference) {
    EXPECT_NEAR(linear[static_cast<std::size_t>(n - 1)], value, 1e-8) << n;
  }
  for (double e : extrapolation) EXPECT_EQ(e, 0.0);
}

TEST_F(RecordSetup, VelocityAmplitudesRefreshWithoutMovingThePoint) {
  read_record(kN, kDt, -1.0, 1000.0);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0);
  WaveKinematics& u = u_kinematics();
  u.init_wave_components_from_record(kN, kDt, kDepth, kG, 2.0);
  EXPECT_EQ(u.grid().extrapolation_cutoff, 2.0);  // the velocity reads a cut-off
  u.prepare_velocity_point({1.0, 2.0, -3.0}, 0.5);
  read_record(kN, kDt, -1.0, 1000.0, 2.0);  // twice the record
  eta.build_amplitudes_from_record();
  EXPECT_NE(u.amplitudes().current, eta.amplitudes().current);
  u.refresh_velocity_amplitudes();
  EXPECT_EQ(u.amplitudes().base, eta.amplitudes().base);
  EXPECT_EQ(u.amplitudes().current, eta.amplitudes().current);
  EXPECT_EQ(u.grid().z, -3.0);
  EXPECT_EQ(u.grid().extrapolation_height, 0.5);
  // v has its own refresh, no record set-up.
  KORVA_EXPECT_STOP(v_kinematics().init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0),
                    "the v instance has no set-up from a wave record");
  KORVA_EXPECT_STOP(eta.refresh_velocity_amplitudes(), "called on the elevation instance");
}

TEST_F(RecordSetup, BandwidthFactorUsesTheBandPeriodOnlyWithABand) {
  WaveKinematics& eta = elevation_kinematics();
  // Band [2.5 dw, 7.5 dw] holds components 3 and 7: Tm01c from them.
  const double dw = 2.0 * kPi / (kN * kDt);
  read_record(kN, kDt, 2.5 * dw, 7.5 * dw);
  ASSERT_TRUE(wave_record_has_cutoff());
  eta.init_wave_components_from_record(kN, kDt, kDepth, kG, 2.0);
  const double m0 = 0.5 * (0.64 + 0.25);
  const double m1 = 0.5 * dw * (3 * 0.64 + 7 * 0.25);
  EXPECT_NEAR(wave_record_tm01_cutoff(), 2.0 * kPi * m0 / m1, 1e-12);
  EXPECT_NEAR(eta.get_max_difference_frequency(), 2.0 * m1 / m0, 1e-12);
  // Outside the band the record gives no amplitude.
  EXPECT_EQ(eta.amplitudes().base[11], std::complex<double>(0.0));
  // Without a band (Tm01c = 0) the limit excludes nothing.
  read_record(kN, kDt, -1.0, 1000.0);
  ASSERT_FALSE(wave_record_has_cutoff());
  eta.init_wave_components_from_record(kN, kDt, kDepth, kG, 2.0);
  EXPECT_DOUBLE_EQ(eta.get_max_difference_frequency(), 4.0 * kPi / kDt);
  EXPECT_EQ(eta.grid().bandwidth_factor, 2.0);
}

TEST_F(RecordSetup, AGridOtherThanTheRecordsStops) {
  WaveKinematics& eta = elevation_kinematics();
  KORVA_EXPECT_STOP(eta.init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0),
                    "init_wave_components_from_record: no wave record has been read");
  read_record(kN, kDt, -1.0, 1000.0);
  KORVA_EXPECT_STOP(eta.init_wave_components_from_record(2 * kN, kDt, kDepth, kG, -1.0),
                    "128 time steps asked for, the wave record has 64");
  KORVA_EXPECT_STOP(eta.init_wave_components_from_record(kN / 2, kDt, kDepth, kG, -1.0),
                    "32 time steps asked for, the wave record has 64");
  KORVA_EXPECT_STOP(eta.init_wave_components_from_record(kN, 0.25, kDepth, kG, -1.0),
                    "time step 0.25 s asked for, the wave record's is 0.5 s");
  // A step that differs from the record's in the last bits is the record's.
  eta.init_wave_components_from_record(kN, kDt * (1.0 + 1e-15), kDepth, kG, -1.0);
  EXPECT_EQ(eta.get_frequency_count(), 16);
  // The amplitude build on its own checks the grid too.
  eta.init_wave_components(2 * kN, kDt, 0.0, 0.0, 1.0, kDepth, kG, 0, -1.0);
  KORVA_EXPECT_STOP(eta.build_amplitudes_from_record(),
                    "build_amplitudes_from_record: 128 time steps asked for");
}

TEST_F(RecordSetup, AShortRecordGivesNoComponentsAndNoReadsOutsideIt) {
  // Two data lines: N = 2, nfreq = 0; eight: nfreq = 2 reads amplitudes 1, 2.
  read_record(2, kDt, -1.0, 1000.0);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components_from_record(2, kDt, kDepth, kG, -1.0);
  EXPECT_EQ(eta.get_frequency_count(), 0);
  EXPECT_TRUE(eta.amplitudes().base.empty());
  read_record(8, kDt, -1.0, 1000.0);
  eta.init_wave_components_from_record(8, kDt, kDepth, kG, -1.0);
  ASSERT_EQ(eta.amplitudes().base.size(), 2U);
  EXPECT_EQ(eta.amplitudes().base[1], wave_record_amplitude(2));
}

TEST_F(RecordSetup, SynthesisWithoutDrawnDirectionsStops) {
  // The record path draws no directions; the synthesis reads them.
  read_record(kN, kDt, -1.0, 1000.0);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components_from_record(kN, kDt, kDepth, kG, -1.0);
  std::vector<double> series(kN);
  KORVA_EXPECT_STOP(eta.linear_response_fft(series), "the directions drawn are 1 to 0");
}

// ------------------------------------------------ focus along drawn directions

class DrawnFocus : public RecordSetup {
 protected:
  void SetUp() override {
    RecordSetup::SetUp();
    ::testing::internal::CaptureStdout();
    set_sea_state_options(1, 1);
    set_jonswap_spectrum(4.0, 10.0, kG, 3.3, 1);
    ::testing::internal::GetCapturedStdout();
    set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  }
};

TEST_F(DrawnFocus, PhasesFocusAlongTheDrawnDirections) {
  WaveKinematics& eta = elevation_kinematics();
  set_long_crested(0.0, 1);
  eta.init_wave_components(256, 0.5, 0.0, 0.0, 1.0, kDepth, kG, 0, -1.0);
  draw_long_crested(0.7, eta);  // the grid direction stays 0
  set_focused_wave(30.0, -10.0, 12.0, 2.5, true);
  eta.build_amplitudes_with_drawn_focus();
  double moduli = 0.0;
  for (std::int32_t r = 1; r <= eta.table().rows(); ++r) {
    const double k = eta.get_row_wave_number(r);
    const double omega = eta.get_row_frequency(r);
    const double expected = k * std::cos(0.7) * 30.0 + k * std::sin(0.7) * -10.0 - omega * 12.0;
    EXPECT_NEAR(eta.get_row_phase(r), expected, 1e-11) << r;
    const std::complex<double> a = eta.amplitudes().base[static_cast<std::size_t>(r - 1)];
    if (a != std::complex<double>(0.0)) {
      EXPECT_NEAR(std::arg(a * std::polar(1.0, -expected)), 0.0, 1e-9) << r;
    }
    moduli += std::abs(a);
  }
  EXPECT_NEAR(moduli, 2.5, 1e-12);  // the focused scaling of the amplitude build
}

TEST_F(DrawnFocus, StochasticAmplitudesAndUndrawnRowsStop) {
  WaveKinematics& eta = elevation_kinematics();
  set_long_crested(0.0, 1);
  eta.init_wave_components(64, 0.5, 0.0, 0.0, 1.0, kDepth, kG, 0, -1.0);
  draw_long_crested(0.0, eta);
  eta.set_stochastic_amplitudes(0, true);
  // Also with the focused wave switched off.
  KORVA_EXPECT_STOP(eta.build_amplitudes_with_drawn_focus(),
                    "Stochastic wave amplitudes are not valid for FOCUSED-WAVE");
  // Two grid directions: rows 17 .. 32 have no drawn direction.
  eta.set_stochastic_amplitudes(0, false);
  eta.init_wave_components(64, 0.5, 0.0, 1.0, 1.0, kDepth, kG, 0, -1.0);
  ASSERT_EQ(eta.table().rows(), 32);
  KORVA_EXPECT_STOP(eta.build_amplitudes_with_drawn_focus(),
                    "Wave direction 17 asked for; the directions drawn are 1 to 16");
}

}  // namespace
}  // namespace korva
