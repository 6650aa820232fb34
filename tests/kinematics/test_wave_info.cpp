// The wave information log and the stochastic-amplitude listing: names,
// the lines of each mode, and the listing's fixed layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/clock.h"
#include "engine/foundation/free_format.h"
#include "engine/foundation/number_forms.h"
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
#include "engine/seastate/spectral_moments.h"
#include "engine/seastate/wave_number.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/kinematics/kinematics_state.h"
#include "tests/support/engine_stop.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using ::testing::ElementsAreArray;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::TemporaryWorkingFolder;
using testing_support::write_file;

constexpr double kPi = std::numbers::pi;
constexpr double kDepth = 20.0;
constexpr double kG = 9.81;

// Single-digit month, day, hour, minute and second show the zero padding of the header, 2026/03/07
// and 09.05.04. The last field, 321, does not appear in it.
LocalTime fixed_clock() { return LocalTime{2026, 3, 7, 9, 5, 4, 321}; }

// The value columns of a free-format line (without its leading blank).
std::string real(double value) { return FreeLine().real(value).str().substr(1); }

// The date and time are those of fixed_clock, so these lines match only while that clock is
// installed. The input name is repeated as the caller gave it, extension included.
std::vector<std::string> header_lines(const std::string& input) {
  return {"C", "C Information file", "C", "C Date: 2026/03/07", "C Time: 09.05.04", "C",
          "C Input data: " + input, "C"};
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Hs and Tz estimates of a slot over the grid 1 .. nfreq of step dw.
std::vector<std::string> statistics_lines(std::int32_t slot, double dw, std::int32_t nfreq) {
  // The slot number appears in both titles, and the same slot is passed to the six estimates
  // below.
  const std::string s = std::to_string(slot);
  // The upper end of the grid, for example 64 * 2 pi / 128 = pi.
  const double w_max = nfreq * dw;
  // The values come from the same slot functions the engine offers, so a comparison with these
  // lines checks text, order and number form, and that the right estimate stands on the right
  // line. It does not check the estimates themselves.
  return {" Estimated Hs (m) from spectrum " + s + ":           ",
          " 1. w_min < w < w_max, spacing: dw        : " +
              real(slot_significant_wave_height_discrete(dw, 1, nfreq, slot)),
          " 2. w_min < w < w_max, fine spacing       : " +
              real(slot_significant_wave_height_band(dw, w_max, slot)),
          " 3. w: Full range. Fine spacing.          : " + real(slot_significant_wave_height(slot)),
          " ",
          " Estimated Tz (sec) from spectrum " + s + ":         ",
          " 1. w_min < w < w_max, spacing: dw        : " +
              real(slot_zero_crossing_period_discrete(dw, 1, nfreq, slot)),
          " 2. w_min < w < w_max, fine spacing       : " +
              real(slot_zero_crossing_period_band(dw, w_max, slot)),
          " 3. w: Full range. Fine spacing.          : " + real(slot_zero_crossing_period(slot))};
}

// Passing a null clock takes fixed_clock out again, so a test that runs later in this process does
// not inherit the fixed date.
void reset_all() {
  testing_support::reset_kinematics_process_state();
  set_clock(nullptr);
}

// Gives each test a cleared engine, a fixed clock and the example sea, inside a working folder of
// its own. The logs and listings are written under relative names, so they land in that folder.
class WaveInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset must come first because it also removes the clock that the next line installs.
    reset_all();
    set_clock(fixed_clock);
    testing_support::set_up_example_sea();
  }
  void TearDown() override { reset_all(); }

  // The analysis's set-up: N = 256, dt = 0.5 s, one direction.
  static WaveKinematics& spectral_elevation() {
    // This is the shared elevation instance and not a copy, so a test that calls
    // elevation_kinematics() afterwards sees the same set-up. The final argument, -1.0, is the
    // bandwidth factor; a negative one leads to the line "No bandwidth option".
    WaveKinematics& eta = elevation_kinematics();
    eta.init_wave_components(256, 0.5, 0.0, 0.0, 0.1, kDepth, kG, 0, -1.0);
    return eta;
  }

  // The grid lines of N = 256, dt = 0.5 s (dw = 2 pi / 128, 64 frequencies,
  // w_max = pi).
  static std::vector<std::string> grid_lines_256() {
    // Worked out by hand: 256 * 0.5 = 128 s, dw = 2 pi / 128 = 0.0490873852 rad/s, 256 / 4 = 64
    // frequencies and 64 dw = pi. The first frequency is dw itself, not 0.
    return {" Simulation time (sec):          128.000000000000",
            " Time step       (sec):         0.500000000000000",
            " ",
            " Omega min   (rad/sec):        0.0490873852123405",
            " Omega max   (rad/sec):          3.14159265358979",
            " No. of frequencies   :           64",
            " "};
  }

  // The direction lines and the statistics of the one long-crested JONSWAP
  // slot on that grid.
  static std::vector<std::string> long_crested_jonswap_lines() {
    // The three direction lines start without the leading blank that the other lines carry, and
    // the comparison is exact, so the difference must be kept.
    std::vector<std::string> lines{"Theta min       (deg):          0.00000000000000",
                                   "Theta max       (deg):          0.00000000000000",
                                   "No. of directions    :            1",
                                   " ",
                                   " Wave spectrum 1       : JONSWAP",
                                   " Directional spectrum 1: Long crested waves",
                                   " "};
    append(lines, statistics_lines(1, 2.0 * kPi / 128.0, 64));
    return lines;
  }

  // Reads a 1024-line record a cos(2 pi 37 k / N + 0.3), dt = 0.5 s.
  static void read_cosine_record(double w_low, double w_high) {
    // The cosine makes 37 whole cycles in 1024 samples, so its energy falls on one grid line, 37
    // dw with dw = 2 pi / 512, and the expected moments can be written in closed form.
    std::string text;
    char line[96];
    for (int k = 0; k < 1024; ++k) {
      // Seventeen significant digits let a double survive the trip through text unchanged, which
      // the tolerances of 1e-12 rely on. Two such numbers, a blank and a newline fit well inside
      // 96 characters.
      std::snprintf(line, sizeof line, "%.17g %.17g\n", 0.5 * k,
                    1.5 * std::cos(2.0 * kPi * 37.0 * k / 1024.0 + 0.3));
      text += line;
    }
    write_file("basin.txt", text);
    ::testing::internal::CaptureStdout();
    // The two limits select the band for the cut-off values. A lower limit of -1.0 is used below
    // for a record without a band.
    read_wave_record("basin.txt", 1, w_low, w_high);
    ::testing::internal::GetCapturedStdout();
  }

  // As a member it is constructed before SetUp runs and destroyed after TearDown, so the folder is
  // there for the whole test.
  TemporaryWorkingFolder folder_;
};

// The name is cut at the first dot found from the second character on, then the suffix is added:
// "run.v2.dat" gives "run_info.log" and not "run.v2_info.log". Trailing blanks are dropped, and an
// empty name leaves the bare suffix.
TEST_F(WaveInfo, LogNames) {
  struct Case {
    std::string input;
    std::string log;
  };
  const std::string long_name(120, 'a');
  const std::string hundred(100, 'b');
  const std::vector<Case> cases = {
      {"case.dat", "case_info.log"},
      {"casefile", "casefile_info.log"},
      {"case.dat   ", "case_info.log"},
      {"run.v2.dat", "run_info.log"},
      {".hidden", ".hidden_info.log"},  // the search starts at the second character
      {".hidden.dat", ".hidden_info.log"},
      {"", "_info.log"},
      // Never cut to a length: the log of a 100-character name is not the input.
      {hundred, hundred + "_info.log"},
      {long_name, long_name + "_info.log"},
  };
  // One instance takes all the names in turn, so a longer name left over from an earlier case must
  // not show through in a later one.
  WaveKinematics& eta = elevation_kinematics();
  for (const Case& c : cases) {
    eta.set_info_log_name(c.input);
    EXPECT_EQ(eta.info_log_name(), c.log) << c.input;
  }
  // A long name is written under its whole name plus the suffix.
  spectral_elevation();
  // A file with the 100-character input name exists before the log is written. Were the log name
  // cut to 100 characters, the two names would be equal and the log would overwrite the input.
  write_file(hundred, "input stays");
  eta.write_wave_info_log(hundred, "simulate");
  EXPECT_EQ(read_file(hundred), "input stays");
  EXPECT_THAT(read_file(hundred + "_info.log"), ::testing::StartsWith("C\nC Information file\n"));
  eta.write_wave_info_log(long_name, "simulate");
  EXPECT_FALSE(read_file(long_name + "_info.log").empty());
}

// Fixes the full text of the log in "simulate" mode: header, grid, directions and spectra,
// statistics, mean period, bandwidth. The whole file is compared, so an added, missing or
// reordered line fails.
TEST_F(WaveInfo, SimulateModeForALongCrestedJonswapSetUp) {
  WaveKinematics& eta = spectral_elevation();
  eta.write_wave_info_log("case.dat", "simulate");
  std::vector<std::string> expected = header_lines("case.dat");
  append(expected, grid_lines_256());
  append(expected, long_crested_jonswap_lines());
  append(expected, {" ", " Estimated T1 (sec) from spectrum 1:         ",
                    " Tm01                                     : " + real(mean_period_t1(1)), " ",
                    " No bandwidth option"});
  EXPECT_THAT(lines_of(read_file("case_info.log")), ElementsAreArray(expected));
  // The statistics sit on the lines they name: the full-range Hs is the
  // slot's 4 sqrt(m0), a little below the 4 m of the sea state (window).
  EXPECT_NEAR(slot_significant_wave_height(1), 3.98, 0.01);

  // "input-rao" writes the same lines; the file is replaced.
  eta.write_wave_info_log("case.dat", "input-rao");
  EXPECT_THAT(lines_of(read_file("case_info.log")), ElementsAreArray(expected));
}

TEST_F(WaveInfo, TwoSlotsDirectionsInDegreesAndTheBandwidthBlock) {
  // Two grid directions 0 .. 0.5 rad and a difference factor of 2.
  WaveKinematics& eta = elevation_kinematics();
  // The range 0.5 divided by the step 0.5 gives one interval and so two directions. The angles go
  // in as radians, and the log shows 0.5 rad as 28.6478897565412 degrees.
  eta.init_wave_components(256, 0.5, 0.0, 0.5, 0.5, kDepth, kG, 0, 2.0);
  // A second slot and a second spreading, set after the amplitudes (which
  // support one slot only).
  ::testing::internal::CaptureStdout();
  set_jonswap_spectrum(2.0, 6.0, kG, 1.0, 2);
  ::testing::internal::GetCapturedStdout();
  set_cos2s_spreading(0.2, 4, 2);
  // Must follow init_wave_components: with a spectrum count of 2 the amplitude functions stop, so
  // the set-up could not be completed in the other order.
  set_sea_state_options(2, 2);
  eta.write_wave_info_log("two.slots.dat", "simulate");
  // The first dot decides the name here too, so "two.slots.dat" is logged in "two_info.log".
  const std::vector<std::string> lines = lines_of(read_file("two_info.log"));
  std::vector<std::string> expected = header_lines("two.slots.dat");
  append(expected, grid_lines_256());
  append(expected, {"Theta min       (deg):          0.00000000000000",
                    "Theta max       (deg):          28.6478897565412",
                    "No. of directions    :            2",
                    " ",
                    " Wave spectrum 1       : JONSWAP",
                    " Wave spectrum 2       : JONSWAP",
                    " Directional spectrum 1: Long crested waves",
                    " Directional spectrum 2: cos-2s",
                    " "});
  append(expected, statistics_lines(1, 2.0 * kPi / 128.0, 64));
  expected.push_back(" ");
  append(expected, statistics_lines(2, 2.0 * kPi / 128.0, 64));
  // The mean period is written for slot 1 alone, also when two slots are in use, because the
  // bandwidth below is based on that slot's period.
  append(expected, {" ", " Estimated T1 (sec) from spectrum 1:         ",
                    " Tm01                                     : " + real(mean_period_t1(1)), " ",
                    " Bandwidth option",
                    " Bandwidth factor                         :          2.00000000000000",
                    " Bandwidth                                : " +
                        real(eta.get_max_difference_frequency()) +
                        " rad/s  (factor*w1, w1=2*pi/Tm01)"});
  EXPECT_THAT(lines, ElementsAreArray(expected));
  // Factor times 2 pi / T1: with a factor of 2 and a T1 of 8 s, for instance, the limit would be 4
  // pi / 8 = 1.57 rad/s.
  EXPECT_NEAR(eta.get_max_difference_frequency(), 2.0 * 2.0 * kPi / mean_period_t1(1), 1e-12);
}

TEST_F(WaveInfo, InputWaveModeWithAndWithoutABand) {
  WaveKinematics& eta = elevation_kinematics();
  // The record lasts 1024 * 0.5 = 512 s. A quarter of its samples, 256, gives the number of
  // frequencies, and 256 dw is again pi.
  const double dw = 2.0 * kPi / 512.0;
  const std::vector<std::string> grid = {" Simulation time (sec):          512.000000000000",
                                         " Time step       (sec):         0.500000000000000",
                                         " ",
                                         " Omega min   (rad/sec):        0.0122718463030851",
                                         " Omega max   (rad/sec):          3.14159265358979",
                                         " No. of frequencies   :          256",
                                         " "};
  // Without a band: no cut-off lines, no bandwidth.
  read_cosine_record(-1.0, 10.0);
  // The record must have been read before this call, which takes its wave from the record and not
  // from the spectrum of the fixture.
  eta.init_wave_components_from_record(1024, 0.5, kDepth, kG, -1.0);
  eta.write_wave_info_log("basin.txt", "input-wave");
  std::vector<std::string> expected = header_lines("basin.txt");
  append(expected, grid);
  append(expected, {" Wave elevation from file : basin.txt",
                    " Hm0 from time series :" + real(wave_record_hm0()) + " m (no frequency cutoff)",
                    " Tm02 from time series:" + real(wave_record_tm02()) + " s (no frequency cutoff)",
                    " Tm01 from time series:" + real(wave_record_tm01()) + " s (no frequency cutoff)",
                    " ", "No frequency cut-off is specified", " ", " No bandwidth option"});
  EXPECT_THAT(lines_of(read_file("basin_info.log")), ElementsAreArray(expected));
  // Hm0 is 4 sqrt(m0). A cosine of amplitude 1.5 has m0 = 1.5 * 1.5 / 2 = 1.125, which gives
  // 4.2426 = 3 sqrt(2).
  EXPECT_NEAR(wave_record_hm0(), 3.0 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(wave_record_tm01(), 512.0 / 37.0, 1e-10);

  // With a band around line 37 and a factor of 2: the cut-off lines and
  // the bandwidth 2 (2 pi / Tm01c) = 2 (37 dw).
  read_cosine_record(36.5 * dw, 37.5 * dw);
  eta.init_wave_components_from_record(1024, 0.5, kDepth, kG, 2.0);
  eta.write_wave_info_log("basin.txt", "input-wave");
  // Assigning, not appending, starts the expected text afresh: the second log replaces the first
  // one under the same name.
  expected = header_lines("basin.txt");
  append(expected, grid);
  append(expected,
         {" Wave elevation from file : basin.txt",
          " Hm0 from time series :" + real(wave_record_hm0()) + " m (no frequency cutoff)",
          " Tm02 from time series:" + real(wave_record_tm02()) + " s (no frequency cutoff)",
          " Tm01 from time series:" + real(wave_record_tm01()) + " s (no frequency cutoff)",
          " ",
          " Hm0 from time series :" + real(wave_record_hm0_cutoff()) + " m (frequency cutoff)",
          " Tm02 from time series:" + real(wave_record_tm02_cutoff()) + " s (frequency cutoff)",
          " Tm01 from time series:" + real(wave_record_tm01_cutoff()) + " s (frequency cutoff)",
          " ", " Bandwidth option",
          " Bandwidth factor                         :          2.00000000000000",
          " Bandwidth                                : " +
              real(eta.get_max_difference_frequency()) + " rad/s  (factor*w1, w1=2*pi/Tm01)"});
  EXPECT_THAT(lines_of(read_file("basin_info.log")), ElementsAreArray(expected));
  // 2 * 37 * 2 pi / 512 is 0.908 rad/s, the limit that follows from the cut-off period.
  EXPECT_NEAR(eta.get_max_difference_frequency(), 2.0 * 37.0 * dw, 1e-12);
  EXPECT_NEAR(wave_record_hm0_cutoff(), 3.0 * std::sqrt(2.0), 1e-12);
}

// A mode that matches none of the known words is no error: the blocks that depend on the mode are
// left out, and the header, grid and bandwidth lines remain.
TEST_F(WaveInfo, AnUnknownModeWritesTheGridAndBandwidthOnly) {
  WaveKinematics& eta = spectral_elevation();
  eta.write_wave_info_log("case.dat", "Simulate");  // modes are case-sensitive
  std::vector<std::string> expected = header_lines("case.dat");
  append(expected, grid_lines_256());
  append(expected, {" ", " No bandwidth option"});
  EXPECT_THAT(lines_of(read_file("case_info.log")), ElementsAreArray(expected));
}

TEST_F(WaveInfo, VelocityForm) {
  // The elevation comes first because a velocity instance copies its amplitudes during its own
  // set-up.
  spectral_elevation();
  WaveKinematics& u = u_kinematics();
  u.init_wave_components(256, 0.5, 0.0, 0.0, 0.1, kDepth, kG, 0, -1.0);
  // The form without a mode belongs to the u and v instances. Its log ends after the statistics,
  // with neither a mean period nor a bandwidth block.
  u.write_wave_info_log("pipe.dat");
  std::vector<std::string> expected = header_lines("pipe.dat");
  append(expected, grid_lines_256());
  append(expected, long_crested_jonswap_lines());
  EXPECT_THAT(lines_of(read_file("pipe_info.log")), ElementsAreArray(expected));
  // Each instance has its own form.
  KORVA_EXPECT_STOP(u.write_wave_info_log("pipe.dat", "simulate"),
                    "write_wave_info_log: a member of the elevation instance");
  KORVA_EXPECT_STOP(elevation_kinematics().write_wave_info_log("pipe.dat"),
                    "write_wave_info_log: a member of the velocity instances");
}

// The folder part of the input name is kept in the log name, and the missing folder is not created
// on the way. The message names the log and not the input.
TEST_F(WaveInfo, ALogThatCannotBeCreatedStops) {
  WaveKinematics& eta = spectral_elevation();
  KORVA_EXPECT_STOP(eta.write_wave_info_log("no_such_folder/case.dat", "simulate"),
                    "The information log no_such_folder/case_info.log could not be created");
}

// ------------------------------------------------------- stochastic listing

const std::vector<std::string> kListingHeader = {
    "% Stochastic wave amplitudes (non-zero values)", "% 1. column: wave frequency [rad/sec]",
    "% 2. column: wave spectrum [m*m/s]",             "% 3. column: wave amplitude - abs value [m]",
    "% 4. column: wave amplitude - real part [m]",    "% 5. column: wave amplitude - imag part [m]",
    "% 6. column: wave direction [deg]",              "% 7. column: phase"};

TEST_F(WaveInfo, ListingOfARecordSkipsZeroAmplitudes) {
  // Cosines 0.8 at line 3 (phase 0.4) and 0.5 at line 7 (phase -1.1) of
  // N = 64, dt = 0.5 s (dw = 2 pi / 32), read with the band [6.5 dw, 7.5 dw]:
  // every amplitude but line 7's is exactly 0.  |A|^2 / (2 dw) = 0.636620.
  std::string text;
  char line[96];
  for (int k = 0; k < 64; ++k) {
    // Both cosines make whole cycles in the 64 samples, 3 and 7, so neither spreads energy to
    // other lines. The band can then remove the first completely and keep the second completely.
    const double x = 0.8 * std::cos(2.0 * kPi * 3 * k / 64 + 0.4) +
                     0.5 * std::cos(2.0 * kPi * 7 * k / 64 - 1.1);
    std::snprintf(line, sizeof line, "%.17g %.17g\n", 0.5 * k, x);
    text += line;
  }
  write_file("rec.txt", text);
  const double dw = 2.0 * kPi / 32.0;
  ::testing::internal::CaptureStdout();
  read_wave_record("rec.txt", 1, 6.5 * dw, 7.5 * dw);
  ::testing::internal::GetCapturedStdout();
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components_from_record(64, 0.5, kDepth, kG, -1.0);
  // The number goes into the file name as it is, without padding: 12 gives "spectrum_stoch12.txt",
  // and -4 in the next test gives "spectrum_stoch-4.txt".
  eta.write_stochastic_spectrum(12);
  std::vector<std::string> expected = kListingHeader;
  append(expected,
         {"  0.137445E+001  0.636620E+000  0.500000E+000  0.226798E+000 -0.445604E+000  "
          "0.000000E+000  0.000000E+000",
          "", ""});
  EXPECT_THAT(lines_of(read_file("spectrum_stoch12.txt")), ElementsAreArray(expected));
}

TEST_F(WaveInfo, ListingOfStochasticAmplitudesOverTwoDirections) {
  WaveKinematics& eta = elevation_kinematics();
  // Must come before the set-up, which builds the amplitudes; switched on later, the random
  // factors would be missing until the next build.
  eta.set_stochastic_amplitudes(5, true);
  eta.init_wave_components(32, 0.5, 0.0, 0.5, 0.5, kDepth, kG, 0, -1.0);
  eta.write_stochastic_spectrum(-4);
  const std::vector<std::string> lines = lines_of(read_file("spectrum_stoch-4.txt"));
  // Stops the test here on a short file, since begin() + 8 in the next line would otherwise run
  // past the end.
  ASSERT_GE(lines.size(), 8U);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), kListingHeader);
  // The rows built from the instance's state, two per frequency with energy.
  std::vector<std::string> expected = kListingHeader;
  const ComponentAmplitudes& a = eta.amplitudes();
  const double dw = eta.get_frequency_step();
  std::int32_t frequencies_listed = 0;
  for (std::int32_t i = 1; i <= eta.get_frequency_count(); ++i) {
    // The first direction decides for the whole frequency: if its amplitude is 0, neither row nor
    // empty lines are expected.
    if (a.current[a.element(1, i)] == std::complex<double>(0.0)) continue;
    ++frequencies_listed;
    for (std::int32_t j = 1; j <= 2; ++j) {
      const std::complex<double> c = a.current[a.element(j, i)];
      // Rows run through the directions first, so frequency 3 with direction 2 is row (3 - 1) * 2
      // + 2 = 6.
      const std::int32_t r = (i - 1) * 2 + j;
      std::string row;
      // The density column turns a = sqrt(2 S dw) round to S = |a|^2 / (2 dw). The direction is in
      // degrees, with 0.5 rad as 28.6479 for the second one.
      for (double v : {eta.get_row_frequency(r), std::norm(c) / (2.0 * dw), std::abs(c), c.real(),
                       c.imag(), j == 1 ? 0.0 : 28.64788975654116, eta.get_row_phase(r)}) {
        // Fields are 15 wide with six decimals and a three-digit exponent, as in "
        // 0.137445E+001", and follow each other without a separator.
        row += format_exponent_e3(v, 15, 6);
      }
      expected.push_back(row);
    }
    expected.push_back("");
    expected.push_back("");
  }
  EXPECT_THAT(lines, ElementsAreArray(expected));
  // Of the 8 frequencies (dw = 0.39 rad/s) the window (0.1 to 2.21 rad/s)
  // leaves 1 to 5 with energy.
  EXPECT_EQ(frequencies_listed, 5);
  // The current amplitudes are listed, not the deterministic ones.
  EXPECT_NE(a.current, a.base);
  KORVA_EXPECT_STOP(u_kinematics().write_stochastic_spectrum(1),
                    "a member of the elevation instance");
}

}  // namespace
}  // namespace korva
