// The per-simulation result components: the result file with its registry
// line, the simulation line, linear only and the extrapolation term.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/foundation/clock.h"
#include "engine/kinematics/irregular_kinematics.h"
#include "engine/kinematics/simulation_results.h"
#include "tests/kinematics/generation_fixture.h"
#include "tests/support/scoped_environment.h"

namespace korva {
namespace {

using testing_support::GenerationCase;
using testing_support::GenerationTest;

// Matches the date and time in kHeader, 2026/12/31 and 10.15.07. With a running clock the header
// would change from run to run and could not be compared as a whole.
LocalTime fixed_clock() { return {2026, 12, 31, 10, 15, 7, 0}; }

// A sea without a spectrum on a grid of 4 samples of 0.5 s: every series is
// zero, so the files are known in full.
void set_up_zero_sea() {
  select_spreading(0.0, "LONG-CRESTED", 0);
  // 2.0 / 0.5 gives 4 samples. Their printed times are 0.5, 1.0, 1.5 and 2.0: the first row lies
  // one step in, not at zero.
  set_time_grid(2.0, 0.5);
  set_simulation_seed(0, 0, 0);
  ::testing::internal::CaptureStdout();
  // Takes neither grid nor spreading as an argument, so the three settings above have to be in
  // place first.
  init_wave_generation(0);
  ::testing::internal::GetCapturedStdout();
}

// The part common to elevation and velocity files. A velocity file adds a line for column 7, and
// both then close with a point line that has two coordinates for the elevation and three for a
// velocity.
constexpr const char* kHeader =
    " %\n"
    " % Date: 2026/12/31\n"
    " % Time: 10.15.07\n"
    " %\n"
    " % Content of file:\n"
    " % 1. column: Time\n"
    " % 2. column: Total response (linear and second-order)\n"
    " % 3. column: Linear response\n"
    " % 4. column: Total second-order response\n"
    " % 5. column: Second-order response due to sum-frequencies\n"
    " % 6. column: Second-order response due to difference-frequencies\n";

TEST_F(GenerationTest, ResultFilesAndRegistryLines) {
  testing_support::TemporaryWorkingFolder folder;
  set_clock(fixed_clock);
  set_up_zero_sea();
  const KinematicsPoint point{1.5, -2.25, -3.0};
  // Columns 2 to 6, each 14 characters wide. The time goes in front and, for a velocity, the
  // in/out flag behind.
  const std::string zeros = "  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00";
  const std::string rows_eta = "  0.500000E+00" + zeros + "\n  0.100000E+01" + zeros +
                               "\n  0.150000E+01" + zeros + "\n  0.200000E+01" + zeros + "\n";
  // The flag is 1 in all four rows because z = -3 lies below the zero surface.
  const std::string rows_u = "  0.500000E+00" + zeros + "  1\n  0.100000E+01" + zeros +
                             "  1\n  0.150000E+01" + zeros + "  1\n  0.200000E+01" + zeros + "  1\n";

  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The first argument is the simulation and the third the point number: 1 and 7 become
  // _p000007_s0001 in the file name.
  compute_elevation_series(1, point, 7, true, true);
  compute_velocity_u_series(12, point, 7, true);  // write and second order by default
  // Writing is off, so this call must leave neither a file nor a registry line.
  compute_velocity_v_series(3, point, 7, true, false);
  const std::string registry = ::testing::internal::GetCapturedStderr();
  ::testing::internal::GetCapturedStdout();
  // The clock is shared state that outlives this test, so fixed_clock is taken out again.
  set_clock(nullptr);

  EXPECT_EQ(testing_support::read_file(".dummy_p000007_s0001.txt"),
            std::string(kHeader) + " % Point = (    1.50   -2.25 )\n %\n" + rows_eta);
  EXPECT_EQ(testing_support::read_file(".dummyU_p000007_s0012.txt"),
            std::string(kHeader) + " % 7. column: In/out of fluid (1/0)\n" +
                " % Point = (    1.50   -2.25   -3.00 )\n %\n" + rows_u);
  EXPECT_EQ(simulation_results().u.file_name, ".dummyU_p000007_s0012.txt");
  EXPECT_FALSE(std::filesystem::exists(".dummyV_p000007_s0003.txt"));
  // Exactly two lines in call order, each with file name, title and expression separated by @. The
  // elevation expression shows 0.00 for z although the point has -3.0.
  EXPECT_EQ(registry,
            ".dummy_p000007_s0001.txt@Wave elevation@elev(1.50,-2.25,0.00,t)@\n"
            ".dummyU_p000007_s0012.txt@Velocity - u-comp@u(1.50,-2.25,-3.00,t)@\n");
}

TEST_F(GenerationTest, OlderWritersLoopOverTheStoredSimulationCount) {
  testing_support::TemporaryWorkingFolder folder;
  set_up_zero_sea();
  set_elevation_output_name("run", 2);
  set_u_output_name("run", 2);
  set_v_output_name("run", 1);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const KinematicsPoint point{0.0, 0.0, -3.0};
  // The return value equals the count given with the output name, here 2, 2 and 1.
  EXPECT_EQ(write_quantity_simulations(KinematicsQuantity::elevation, point), 2);
  EXPECT_EQ(write_quantity_simulations(KinematicsQuantity::u, point), 2);
  EXPECT_EQ(write_quantity_simulations(KinematicsQuantity::v, point), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no registry lines";
  ::testing::internal::GetCapturedStdout();
  for (const char* name : {"run_001.txt", "run_002.txt", "run_u001.txt", "run_u002.txt", "run_v001.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
  const std::string u = testing_support::read_file("run_u002.txt");
  EXPECT_EQ(u.find("Point"), std::string::npos);
  // Without a point line the rows follow the column list after a single closing line.
  EXPECT_THAT(u, ::testing::HasSubstr(" % 7. column: In/out of fluid (1/0)\n %\n  0.500000E+00"));
  size_quantity_series(KinematicsQuantity::v, 8);
  EXPECT_EQ(simulation_results().v.linear.size(), 8U);
  // Releasing must leave the series empty, not merely set to zero.
  release_quantity_series(KinematicsQuantity::v);
  EXPECT_TRUE(simulation_results().v.linear.empty());
}

TEST_F(GenerationTest, LargeNumbersFillTheirFieldsWithAsterisks) {
  testing_support::TemporaryWorkingFolder folder;
  set_up_zero_sea();
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // 10000 has five digits for the four of the s field, and 1000000 has seven for the six of the p
  // field. A number that is too long is replaced by asterisks rather than cut, so the file name no
  // longer tells which simulation it belongs to.
  compute_elevation_series(10000, {0.0, 0.0, 0.0}, 1000000, true, true);
  ::testing::internal::GetCapturedStderr();
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_THAT(console, ::testing::StartsWith("\n *** Simulation no: *** ***\n"));
  EXPECT_EQ(simulation_results().elevation.file_name, ".dummy_p******_s****.txt");
  EXPECT_EQ(point_simulation_suffix(12, 3), "_p0012_s0003");
  // This suffix gives the point four digits, not the six of the result file names, so 12345
  // already overflows while 12 is padded to 0012.
  EXPECT_EQ(point_simulation_suffix(12345, 3), "_p****_s0003");
  EXPECT_EQ(simulation_suffix(7), "_007");
  EXPECT_EQ(join_texts("abc   ", "de  "), "abcde");
}

TEST_F(GenerationTest, ExtrapolationAboveTheMeanWaterLevelOnly) {
  GenerationCase g(1);
  g.input.phase_seeds = g.phase;
  g.input.crest_seeds = g.crest;
  ::testing::internal::CaptureStdout();
  setup_irregular_kinematics(g.input);
  compute_elevation_series(1, {0.0, 0.0, 0.0}, 1, false, true);
  // The getters fill vectors owned by the caller, so both are sized to the step count before the
  // first use.
  const std::size_t n = static_cast<std::size_t>(get_step_count());
  std::vector<double> linear(n), total(n);

  // Below the mean water level and linear only: no second order, no term.
  compute_velocity_u_series(1, {0.0, 0.0, -10.0}, 1, true, false, true);
  get_linear_u_series(linear);
  get_total_u_series(total);
  EXPECT_EQ(total, linear);
  EXPECT_EQ(simulation_results().u.sum, std::vector<double>(n, 0.0));
  EXPECT_EQ(simulation_results().u.difference, std::vector<double>(n, 0.0));

  // z = 2 m with the switch on: the series at z = 0 plus the term.
  compute_velocity_u_series(1, {0.0, 0.0, 2.0}, 1, true, false, true);
  get_linear_u_series(linear);
  get_total_u_series(total);
  // Refers to the stored results, which the next compute call may change, so the term is checked
  // before that call.
  const QuantitySeries& u = simulation_results().u;
  double largest = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Exact equality is expected because second order is off, which leaves the total as this one
    // sum.
    ASSERT_EQ(total[i], linear[i] + u.extrapolation[i]);
    largest = std::max(largest, std::abs(u.extrapolation[i]));
  }
  // Without this, a term that is zero at every sample would pass the loop above.
  EXPECT_GT(largest, 0.0);
  std::vector<double> at_surface(n);
  compute_velocity_u_series(1, {0.0, 0.0, 0.0}, 1, true, false, true);
  get_linear_u_series(at_surface);
  // linear still holds the run at z = 2, so equality shows that with the switch on the linear part
  // is evaluated at z = 0 and the height enters through the term alone.
  EXPECT_EQ(at_surface, linear);

  // The same point with the switch off: evaluated at z = 2, no term.
  compute_velocity_u_series(1, {0.0, 0.0, 2.0}, 1, false, false, true);
  get_total_u_series(total);
  get_linear_u_series(linear);
  EXPECT_EQ(total, linear);
  ::testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace korva
