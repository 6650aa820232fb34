// The driver's irregular-wave branch: what it hands the generation, the
// current added to the velocities, and whole analyses through
// KORVAInterface with generated waves on every soil model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "KORVA_DLL.h"
#include "engine/driver/analysis_driver.h"
#include "engine/kinematics/irregular_kinematics.h"
#include "tests/driver/driver_case.h"

namespace korva {
namespace {

using driver_test::AnalysisTest;
using driver_test::bit_identical;
using driver_test::LoadsGivenCase;

// The small case with its series generated: Hs 5 m, Tp 12 s, d 50 m, 10 s
// at 0.1 s (a grid of 128 samples for 101 rows), two seeds whose draws of
// 32 phases each do not overlap.
LoadsGivenCase irregular_case() {
  LoadsGivenCase c;
  // With 32 values per seed, seed 1 draws from 101 to 132 and seed 2 from 1101 to 1132, so a test
  // gets the overlap warning only if it moves the seeds closer.
  c.seed_phase = {101, 1101};
  // The option and parameter names are one-based positions, hence the - 1 on each index into the
  // zero-based arrays.
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 2;
  c.hydro[hydro::WaveVelRefHeight - 1] = 0.25;
  return c;
}

class IrregularBranch : public AnalysisTest {
 protected:
  // Runs the input preparation on the case's own record, so the generated series land in the
  // vectors of c and the tests read them there. The console text is thrown away; a test that
  // checks it has to call prepare_input_series itself.
  static void prepare(LoadsGivenCase& c) {
    ::testing::internal::CaptureStdout();
    prepare_input_series(c.record());
    ::testing::internal::GetCapturedStdout();
  }
};

// Prepares the same case twice with only U_c changed. Equal seeds give equal waves, so any
// difference between the two series comes from the current.
TEST_F(IrregularBranch, CurrentRaisesEveryVelocityAndLeavesTheAccelerations) {
  LoadsGivenCase still = irregular_case();
  prepare(still);
  LoadsGivenCase current = irregular_case();
  current.hydro[hydro::U_c - 1] = 0.3;
  prepare(current);
  // 101 rows for each of two seeds. The loop below indexes both velocity vectors by this size, so
  // a wrong size has to stop the test here.
  ASSERT_EQ(still.flow_velocity.size(), 202U);
  double largest = 0.0;
  for (std::size_t i = 0; i < still.flow_velocity.size(); ++i) {
    // Compared exactly, not within a tolerance: the current has to be one addition to the finished
    // wave velocity. Adding it earlier, among the wave components, could round differently in the
    // last bit.
    ASSERT_EQ(current.flow_velocity[i], still.flow_velocity[i] + 0.3) << i;
    largest = std::max(largest, std::abs(still.flow_velocity[i]));
  }
  // Two series of zeros would pass the accelerations' comparison and differ by 0.3 as well, so
  // this shows that there are waves to compare.
  EXPECT_GT(largest, 0.01) << "waves were generated";
  EXPECT_TRUE(bit_identical(current.flow_acceleration, still.flow_acceleration));
  EXPECT_TRUE(bit_identical(current.series_time, still.series_time));
  for (std::size_t j = 0; j < still.series_time.size(); ++j) {
    // Exact equality asks for row number times step. A running sum drifts: ten additions of 0.1
    // give 0.9999999999999999, while 10 * 0.1 gives 1.
    ASSERT_EQ(still.series_time[j], static_cast<double>(j) * 0.1);
  }
  EXPECT_EQ(still.hydro[hydro::SpectrumPeakedness - 1], 0.0) << "the automatic value stays a local copy";
  EXPECT_EQ(log_messages().back(), "Generate (all) irregular wave time series");
}

// The expected values spell out the rule: 90 is subtracted from the direction, and a direction of
// 0 is first replaced by 5 when n_spreading is 100. So 0 gives -85 at 100 but -90 at 99, and 30
// gives -60 because it is not 0.
TEST_F(IrregularBranch, GenerationReceivesTheDirectionAfterTheRule) {
  struct Case {
    double theta_w, n_spreading, mean_direction;
  };
  for (const Case& k : {Case{0.0, 100.0, 5.0 - 90.0}, Case{0.0, 99.0, -90.0},
                        Case{30.0, 100.0, 30.0 - 90.0}}) {
    LoadsGivenCase c = irregular_case();
    c.hydro[hydro::theta_w - 1] = k.theta_w;
    c.hydro[hydro::n_spreading - 1] = k.n_spreading;
    prepare(c);
    // The state holds what the latest generation received, so it is read straight after this
    // case's prepare and before the next pass overwrites it.
    EXPECT_EQ(wave_generation_state().mean_direction, k.mean_direction) << k.theta_w;
    // The replaced direction is for the generation alone; the caller's theta_w must keep the value
    // that was passed in.
    EXPECT_EQ(c.hydro[hydro::theta_w - 1], k.theta_w);
  }
}

TEST_F(IrregularBranch, SeriesOfMoreRowsThanTheGridRepeatWithAWarning) {
  LoadsGivenCase c(1, 131);  // 131 rows of 0.1 s; a 10 s storm gives a grid of 128
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 2;
  c.hydro[hydro::Tstorm - 1] = 10.0;
  ::testing::internal::CaptureStdout();
  // Called directly instead of through prepare, which would discard the console text that holds
  // the warning.
  prepare_input_series(c.record());
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_THAT(console, ::testing::HasSubstr("The 131 rows of the wave series exceed the 128 generated samples"));
  // The series wraps round to its start: rows 128, 129 and 130 repeat rows 0, 1 and 2. With a
  // single seed the row number is also the index into the vectors.
  for (std::size_t j = 128; j < 131; ++j) {
    EXPECT_EQ(c.flow_velocity[j], c.flow_velocity[j - 128]);
    EXPECT_EQ(c.flow_acceleration[j], c.flow_acceleration[j - 128]);
  }
}

// Phase seeds closer than the 32 components of the 128-sample grid share
// their phases: one warning on the console and in the log per analysis,
// long- and short-crested; none at or beyond the count, and none when the
// analysis generates no waves.
TEST_F(AnalysisTest, OverlappingSeedsAreWarnedOncePerAnalysis) {
  struct Case {
    std::int32_t spacing;
    double n_spreading;
    bool warned;
  };
  for (const Case& k : {Case{31, 100.0, true}, Case{32, 100.0, false}, Case{33, 100.0, false},
                        Case{31, 8.0, true}, Case{32, 8.0, false}, Case{33, 8.0, false}}) {
    SCOPED_TRACE(std::to_string(k.spacing) + " " + std::to_string(k.n_spreading));
    LoadsGivenCase c = irregular_case();
    c.hydro[hydro::n_spreading - 1] = k.n_spreading;
    // Seed 1 uses 101 to 132. A spacing of 31 starts seed 2 at 132, which shares one value; a
    // spacing of 32 starts it at 133, which shares none.
    c.seed_phase = {101, 101 + k.spacing};
    const std::string console = run(c);
    const std::string warning = "Seeds 1 and 2 share random phases: their phase seeds 101 and " +
                                std::to_string(101 + k.spacing) + " are 31 apart, but each seed draws 32 values "
                                "(one per wave component); phase seeds at least 32 apart avoid the overlap.";
    const std::vector<std::string> log = log_messages();
    // The log is counted by whole lines, so a warning repeated for each seed or each preparation
    // step would give more than 1 and fail.
    const auto logged = std::count(log.begin(), log.end(), "Warning: " + warning);
    EXPECT_EQ(logged, k.warned ? 1 : 0);
    const std::size_t shown = console.find(" *** Warning: " + warning + " ***\n");
    EXPECT_EQ(shown != std::string::npos, k.warned) << console;
    // The first and the last occurrence coincide when the text appears once, and also when it is
    // absent, since both searches then return npos.
    EXPECT_EQ(console.find("share random"), console.rfind("share random"));  // once at most
  }
  LoadsGivenCase loads;  // loads given: nothing is drawn
  // Equal seeds would share every phase if waves were generated, which makes this the strongest
  // case for staying silent.
  loads.seed_phase = {101, 101};
  EXPECT_EQ(run(loads).find("share random"), std::string::npos);
}

// A 200 s storm (Hs 4 m, Tp 10 s, d 30 m, second order) through the
// exported entry, on each soil model.
struct InterfaceRun {
  // Sizes the seed arrays and the per-seed outputs and is also passed on in ho, so the count the
  // engine sees and the space it writes to stay in step.
  static constexpr std::int32_t kSeeds = 2;
  std::array<double, 12> pp{0.5, 0.5, 1000.0, 1000.0, 1000.0, 500.0, 0.0, 0.0, 1.0, 1e6, 1e5, 0.0};
  std::array<double, 17> hp{1025.0, 1.0, 10.0, 0.2, 0.0, 0.0, 8.0, 30.0, 200.0, 0.25,
                            4.0,    10.0, 3.3, 90.0, 100.0, 0.0, 1.0};
  std::array<std::int32_t, 10> ho{1, 1, 1, 2, 2, 2, 1, kSeeds, 2, 2};
  std::array<std::int32_t, kSeeds> phase{11, 22};
  std::array<std::int32_t, kSeeds> crest{5, 6};
  std::array<double, 22> sp{1e5, 0.6, 8000.0, 0.0, 5.14, 0.0, 0.01, 1.0, 0.0, 0.3, 1.0,
                            1.0, 0.5, 1.0,    1.0, 0.0,  0.0, 18000.0, 5000.0, 0.01, 0.0, 0.0};
  std::array<std::int32_t, 9> so{1, 2, 2, 1, 2, 2, 2, 1, 2};
  std::array<double, 4> ts{0.0, 0.05, 0.1, 0.5};
  // The lengths follow from the 200 s storm and the steps in ts, with one more for time zero: 200
  // / 0.05 + 1 = 4001, 200 / 0.1 + 1 = 2001 and 200 / 0.5 + 1 = 401. Change a step or the duration
  // and these and the vector sizes below must change too.
  std::int32_t nt = 4001, n = 2001, m = 401, n_ret = 0, partial = 0;
  double ramp = 10.0, return_step = 1.0;
  std::array<std::int32_t, 2> sv{50, 2};
  std::int32_t reserved_flag = 1, results_mode = 2, waves_from_file = 0;
  korva_logical return_series = 0, acceleration_given = 0;
  std::int32_t reserved_value = 0;
  std::vector<double> time = std::vector<double>(2001);
  std::vector<double> velocity = std::vector<double>(2001 * kSeeds);
  // Members are initialised in the order of their declaration, so velocity must stand above the
  // members that copy its size.
  std::vector<double> acceleration = velocity, horizontal = velocity, vertical = velocity;
  std::array<double, 12> statistics{};
  std::vector<double> maxima = std::vector<double>(10 * kSeeds);
  std::vector<double> minima = maxima, abs_maxima = maxima;
  std::vector<std::int32_t> counters = std::vector<std::int32_t>(5 * kSeeds);

  // Scalars are passed by address, which is why even the reserved ones are members, and the
  // outputs are written into this object's vectors. The object must therefore outlive the call,
  // and each run needs a fresh one to start from zeros.
  void run() {
    KORVAInterface(pp.data(), hp.data(), ho.data(), phase.data(), crest.data(), sp.data(),
                   so.data(), ts.data(), nullptr, &nt, &n, &m, &ramp, sv.data(), time.data(),
                   velocity.data(), acceleration.data(), horizontal.data(), vertical.data(),
                   &n_ret, &partial, &return_step, &reserved_flag, &results_mode,
                   &waves_from_file, &return_series, &acceleration_given, &reserved_value,
                   &reserved_value, statistics.data(), maxima.data(), minima.data(),
                   abs_maxima.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, counters.data(), nullptr,
                   nullptr, 0, 0);
  }
};

TEST_F(AnalysisTest, IrregularWavesThroughTheInterfaceOnEverySoilModel) {
  // Friction, sand and clay: the models an analysis can simulate.
  for (const std::int32_t model : {1, 2, 3}) {
    InterfaceRun r;
    // The first soil option selects the model; everything else is the same in the three runs.
    r.so[0] = model;
    ::testing::internal::CaptureStdout();
    r.run();
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(console, ::testing::HasSubstr("KORVA has successfully completed.")) << model;
    EXPECT_THAT(console, ::testing::HasSubstr("Second-order response - sum frequencies")) << model;
    // ASSERT ends the test at the first bad value, which avoids thousands of messages from one
    // failed series.
    for (double v : r.velocity) ASSERT_TRUE(std::isfinite(v)) << model;
    // The column was passed in as zeros, so 200 in its last row can only have been written during
    // the run.
    EXPECT_EQ(r.time.back(), 2000 * 0.1) << "the generation writes the time column";
    double largest_velocity = 0.0;
    // The current of 0.2 is taken off first. Left in, it would exceed the limit of 0.1 by itself,
    // even without waves.
    for (double v : r.velocity) largest_velocity = std::max(largest_velocity, std::abs(v - 0.2));
    EXPECT_GT(largest_velocity, 0.1) << model;
    for (double x : r.maxima) EXPECT_TRUE(std::isfinite(x)) << model;
    for (double x : r.minima) EXPECT_TRUE(std::isfinite(x)) << model;
    for (double x : r.statistics) EXPECT_TRUE(std::isfinite(x)) << model;
    EXPECT_NE(r.maxima[0], 0.0) << model << ": the pipe moved";
  }
}

}  // namespace
}  // namespace korva
