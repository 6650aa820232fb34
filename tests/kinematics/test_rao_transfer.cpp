/*
 * Checks how a table of complex transfer values is read from a text file, interpolated in
 * frequency and direction, and applied in the elevation synthesis. The table, target frequencies
 * and drawn directions are process-wide state, so the fixture resets them around each test and
 * works in a temporary folder that catches the echo files. The usual order of calls is to read the
 * table, draw one direction per target, set the target frequencies, interpolate, and then ask for
 * single values by an index that starts at 1. Expected values come from a separate bilinear
 * formula or from the table itself.
 */
#include "engine/kinematics/rao_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/random_generator.h"
#include "engine/kinematics/wave_kinematics.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/random_directions.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/wave_spectra.h"
#include "engine/seastate/frequency_window.h"
#include "tests/kinematics/kinematics_state.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using Complex = std::complex<double>;
constexpr double kDeg = std::numbers::pi / 180.0;

// A 3 x 3 table on unequal steps: frequencies 0.5, 1, 2 rad/s, directions
// 0, 45, 90 degrees; value (k, i) for frequency k and direction i.
const double kFrequencies[3] = {0.5, 1.0, 2.0};
const double kDirections[3] = {0.0, 45.0 * kDeg, 90.0 * kDeg};
// The direction index comes first here, while the engine's flat array holds value (k, i) at k + 3
// i, so frequency runs fastest in both.
const Complex kValues[3][3] = {  // [direction][frequency]
    {{1.0, 0.0}, {2.0, -1.0}, {0.5, 0.25}},
    {{-1.5, 2.0}, {3.0, 0.5}, {1.25, -2.0}},
    {{0.75, 1.0}, {-2.0, 4.0}, {2.5, 0.0}}};

// The layout is uneven on purpose of coverage: the frequencies wrap onto a second line, a comma
// separates some numbers, text follows a complete pair, and one line ends in CR LF. All of it must
// read as the same table as kValues, with directions in degrees.
const char* const kTableFile =
    "3, 3\n"
    "0.5 1.0\n"
    "  2.0\n"
    "0 45 90\n"
    "1.0 0.0\n2.0 -1.0 ignored values\n0.5, 0.25\n"
    "-1.5 2.0\n3.0 0.5\n1.25 -2.0\n"
    "0.75 1.0\n-2.0 4.0\r\n2.5 0.0\n";

// Bilinear interpolation of the table, independent of the engine: 0 outside.
Complex bilinear(double w, double theta) {
  // Finds the lower index l of the cell holding v and the fraction t within it. The last grid
  // value belongs to the upper cell with t = 1, so x[l + 1] stays inside the array. For v = 1.3 on
  // the frequencies, l = 1 and t = 0.3.
  auto cell = [](const double* x, double v, int& l, double& t) {
    if (v < x[0] || v > x[2]) return false;
    l = v >= x[1] ? 1 : 0;
    t = (v - x[l]) / (x[l + 1] - x[l]);
    return true;
  };
  int k, i;
  double t, s;
  if (!cell(kFrequencies, w, k, t) || !cell(kDirections, theta, i, s)) return 0.0;
  return (1 - t) * (1 - s) * kValues[i][k] + t * (1 - s) * kValues[i][k + 1] +
         (1 - t) * s * kValues[i + 1][k] + t * s * kValues[i + 1][k + 1];
}

// A file that cannot be opened gives an empty string.
std::string file_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RaoTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/korva-rao-XXXXXX";
    folder_ = mkdtemp(pattern);
    // The engine writes its echo files under relative names, so they land in this folder.
    std::filesystem::current_path(folder_);
    reset_all();
  }
  void TearDown() override {
    reset_all();
    // The working directory has to leave the folder before the folder is deleted.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  static void reset_all() { testing_support::reset_kinematics_process_state(); }
  static void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // reader opens it. Binary mode keeps the CR LF of the table as written.
    std::ofstream(name, std::ios::binary) << text;
  }
  static void read_table(bool mean_direction) {
    write("table.rao", kTableFile);
    // The trailing blanks are not part of the file's name on disk, so the reader has to drop them.
    read_raos("table.rao   ", mean_direction);
  }

  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

TEST_F(RaoTransfer, ReadsTheTableAndEchoesIt) {
  read_table(false);
  const RaoTable& t = rao_table();
  ASSERT_EQ(t.nfreq, 3);
  ASSERT_EQ(t.ndir, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(t.frequencies[k], kFrequencies[k]);
  // The conversion from degrees may round differently from kDirections, hence a tolerance here and
  // exact equality for the frequencies.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(t.directions[i], kDirections[i], 1e-16);
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t.values[k + 3 * i], kValues[i][k]) << i << k;
  }
  // Nothing here asks for the echo, because reading the table writes it. Directions appear in
  // degrees again.
  EXPECT_EQ(file_text("rao-input.txt"),
            "nfreq   3  ndir   3\n"
            "omega\n"
            "         0.500000000000000         1.00000000000000         2.00000000000000\n"
            "Wave directions (deg)\n"
            "          0.00000000000000         45.0000000000000         90.0000000000000\n"
            "RAOs\n"
            "Direction    0.00 deg\n"
            "          1.00000000000000         0.00000000000000\n"
            "          2.00000000000000        -1.00000000000000\n"
            "         0.500000000000000        0.250000000000000\n"
            "Direction   45.00 deg\n"
            "         -1.50000000000000         2.00000000000000\n"
            "          3.00000000000000        0.500000000000000\n"
            "          1.25000000000000        -2.00000000000000\n"
            "Direction   90.00 deg\n"
            "         0.750000000000000         1.00000000000000\n"
            "         -2.00000000000000         4.00000000000000\n"
            "          2.50000000000000         0.00000000000000\n");
}

TEST_F(RaoTransfer, InterpolatesAtTheDrawnDirections) {
  read_table(false);
  set_cos2s_spreading(45.0 * kDeg, 2, 1);
  // The targets cover a value below the table, grid values, cell interiors and one just above the
  // last frequency, in no sorted order.
  const std::vector<double> targets = {0.4, 0.5, 0.75, 1.3, 1.9, 2.0, 2.0000001, 0.6, 1.1, 1.7};
  // One direction is drawn per target, and target j is interpolated at direction j + 1.
  draw_wave_directions(0, static_cast<std::int32_t>(targets.size()), 0.1);
  set_rao_frequencies(targets);
  const std::vector<double> other = {9.0};
  set_rao_frequencies(other);  // the first targets stay
  EXPECT_EQ(rao_table().target_frequencies, targets);
  interpolate_raos();
  int inside = 0;
  for (std::size_t j = 0; j < targets.size(); ++j) {
    const std::int32_t index = static_cast<std::int32_t>(j + 1);
    const double theta = get_component_direction(index);
    const Complex expected = bilinear(targets[j], theta);
    EXPECT_NEAR(get_rao(index).real(), expected.real(), 1e-14) << j;
    EXPECT_NEAR(get_rao(index).imag(), expected.imag(), 1e-14) << j;
    // Counting the nonzero values keeps the comparison from passing on zeros alone.
    if (expected != Complex(0.0)) ++inside;
  }
  EXPECT_GE(inside, 4);  // most drawn directions fall inside 0 .. 90 degrees
  // Below the first and above the last file frequency: 0.
  EXPECT_EQ(get_rao(1), Complex(0.0));
  // Target 7 is 2.0000001, just past the last file frequency. Target 6 is exactly 2.0 and still
  // belongs to the table.
  EXPECT_EQ(get_rao(7), Complex(0.0));
  KORVA_EXPECT_STOP(get_rao(11), "get_rao: RAO 11 outside 1 .. 10");
  KORVA_EXPECT_STOP(get_rao(0), "RAO 0 outside");
}

TEST_F(RaoTransfer, MeanDirectionSwitchAndTheInterpolationEcho) {
  // With the switch on, the values are taken at the 45 degree mean and the drawn directions have
  // no effect, which the constant theta column of the echo shows.
  read_table(true);
  set_cos2s_spreading(45.0 * kDeg, 2, 1);
  draw_wave_directions(0, 3, 0.1);
  set_rao_frequencies(std::vector<double>{0.75, 2.0, 2.5});
  interpolate_raos();
  // At the mean direction (a file direction) the column's values; the last
  // file frequency exactly.
  EXPECT_EQ(get_rao(2), kValues[1][2]);
  // 0.75 lies midway between 0.5 and 1.0, so both weights are 0.5: the mean of -1.5 + 2i and 3 +
  // 0.5i is 0.75 + 1.25i.
  EXPECT_NEAR(std::abs(get_rao(1) - 0.5 * (kValues[1][0] + kValues[1][1])), 0.0, 1e-15);
  EXPECT_EQ(get_rao(3), Complex(0.0));
  EXPECT_EQ(file_text("rao-interp.txt"),
            "% Interpolated RAOs\n"
            "omega(rad/s)    re-RAO   im-RAO   theta(rad)\n"
            "    0.750000E+00    0.750000E+00    0.125000E+01    0.785398E+00\n"
            "    0.200000E+01    0.125000E+01   -0.200000E+01    0.785398E+00\n"
            "    0.250000E+01    0.000000E+00    0.000000E+00    0.785398E+00\n");
  write_rao_interp("again.txt");
  EXPECT_EQ(file_text("again.txt"), file_text("rao-interp.txt"));
  write_rao_input("echo.txt");
  EXPECT_EQ(file_text("echo.txt"), file_text("rao-input.txt"));
}

TEST_F(RaoTransfer, NothingInterpolatedYet) {
  ::testing::internal::CaptureStdout();
  // Writing too early only warns and leaves no file, whereas asking for a value stops.
  write_rao_interp("rao-interp.txt");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            " *** Warning: TransferFunctionsRAO, sub. write_rao_interp: RAOs not "
            "interpolated ***\n");
  EXPECT_FALSE(std::filesystem::exists("rao-interp.txt"));
  KORVA_EXPECT_STOP(get_rao(1), "RAO 1 asked for before interpolation");
}

TEST_F(RaoTransfer, ReadErrorsStop) {
  struct Case {
    const char* text;
    // A regular expression, so literal parentheses are escaped.
    const char* message;
  };
  // The cases follow the reading order: counts, frequencies, then values. A token must be a number
  // as a whole, so "1x" fails, and two commas in a row enclose an empty token.
  const Case cases[] = {
      {"", "ends before the numbers of frequencies and directions"},
      {"0 3\n", "gives 0 frequencies and 3 directions; both must be at least 1"},
      {"2 -1\n", "gives 2 frequencies and -1 directions"},
      {"2 1\n0.5\n", "ends before the frequencies \\(1 of 2 values read\\)"},
      {"2 1\n0.5 1x\n", "holds \"1x\", which is not a number, in the frequencies on line 2"},
      {"2 1\n0.5 1\n0\n1 0\n", "ends before the RAO of direction 1, frequency 2"},
      {"2 1\n0.5 1\n0\n1 0\n2,,3\n", "holds \"\", which is not a number"},
      {"2.5 1\n", "holds \"2.5\", which is not a number"},
  };
  for (const Case& c : cases) {
    write("bad.rao", c.text);
    KORVA_EXPECT_STOP(read_raos("bad.rao", false),
                      std::string("TransferFunctionsRAO: RAO file \"bad.rao\" ") + c.message);
  }
  KORVA_EXPECT_STOP(read_raos("missing.rao", false), "\"missing.rao\" not found");
  // The echo is written only after a complete read, so none of the failed reads leaves one.
  EXPECT_FALSE(std::filesystem::exists("rao-input.txt"));
}

// A transfer value of 1 everywhere must leave the elevation unchanged, so the synthesis with the
// table has to equal the analytic one exactly.
TEST_F(RaoTransfer, UnitRaoReproducesTheElevationAtTheOrigin) {
  ::testing::internal::CaptureStdout();
  set_sea_state_options(1, 1);
  set_jonswap_spectrum(4.0, 10.0, 9.81, 3.3, 1);
  ::testing::internal::GetCapturedStdout();
  set_frequency_window(0.1, std::sqrt(19.62 / 4.0), 0.01, 0.01);
  set_long_crested(0.3, 1);
  WaveKinematics& eta = elevation_kinematics();
  eta.init_wave_components(256, 0.5, 0.3, 0.3, 0.1, 20.0, 9.81, 0, -1.0);
  // The count and step come from the instance, so its components must be set up first.
  draw_wave_directions(0, eta.get_frequency_count(), eta.get_frequency_step());
  // The table spans 0 to 10 rad/s and 0 to 90 degrees. The components end at 64 x 2 pi / 128 s =
  // 3.14 rad/s and run along 0.3 rad, about 17 degrees, so none falls outside and turns to 0.
  write("unit.rao", "2 2\n0 10\n0 90\n1 0\n1 0\n1 0\n1 0\n");
  read_raos("unit.rao", false);
  std::vector<double> frequencies;
  // Targets are added in component order, so that value i belongs to component i.
  for (std::int32_t i = 1; i <= eta.get_frequency_count(); ++i) {
    frequencies.push_back(eta.get_frequency_value(i));
  }
  set_rao_frequencies(frequencies);
  interpolate_raos();
  std::vector<double> analytic(256), rao(256);
  ::testing::internal::CaptureStdout();
  eta.linear_response_fft(analytic);
  // From here the same call takes its transfer from the interpolated table, so the analytic series
  // has to be computed before.
  eta.set_kinematics_option("input-rao");
  eta.linear_response_fft(rao);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(rao, analytic);
  // Component 7 counts from 1 and sits at position 6 of the amplitudes.
  EXPECT_EQ(eta.linear_line_value_rao(7), get_rao(7) * eta.amplitudes().current[6]);
}

}  // namespace
}  // namespace korva
