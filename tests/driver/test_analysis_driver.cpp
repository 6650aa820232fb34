/*
 * Exercises the analysis driver from its small decision rules up to complete runs. Most tests
 * build a LoadsGivenCase, whose vectors hold both the inputs and the result arrays, and adjust a
 * few options. They pass it to the engine through record() and results(), then read the outcome
 * back from the same object. Console text and the run log are compared as well, because callers
 * see both. The log and the results files have relative paths, so a test must read the log before
 * its next analysis starts a new one.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_stop.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "KORVA_DLL.h"
#include "engine/driver/analysis_driver.h"
#include "engine/driver/main_results_lines.h"
#include "engine/foundation/number_forms.h"
#include "tests/driver/driver_case.h"

namespace korva {
namespace {

using driver_test::AnalysisTest;
using driver_test::bit_identical;
using driver_test::LoadsGivenCase;

constexpr double kPi = 3.141592653589793;

// --- wave direction and input-series precedence ---------------------------

struct DirectionCase {
  // Direction and limits are in degrees, with the pipe axis at both 0 and 180.
  double theta_w;
  // The rule applies from 100 upwards, so 99 counts as not long-crested.
  double n_spreading;
  // Expected direction after the rule. It is 5 on either side of the axis, so 178 also becomes 5
  // and not 175.
  double used;
  bool replaced;
};

TEST(WaveDirectionRule, LongCrestedSeasAlongThePipeAxisUseFiveDegrees) {
  // The limits are exclusive: 178 lies 2 degrees from the axis and is replaced, while 175 lies
  // exactly 5 degrees away and is kept. With n at 99, even a direction of 0 passes through
  // unchanged.
  const DirectionCase cases[] = {
      {0.0, 100.0, 5.0, true},    {4.9, 100.0, 5.0, true},  {-3.0, 100.0, 5.0, true},
      {178.0, 100.0, 5.0, true},  {180.0, 100.0, 5.0, true}, {180.0, 250.0, 5.0, true},
      {5.1, 100.0, 5.1, false},   {30.0, 100.0, 30.0, false}, {0.0, 99.0, 0.0, false},
      {90.0, 100.0, 90.0, false}, {175.0, 100.0, 175.0, false}};
  for (const DirectionCase& c : cases) {
    const WaveDirection used = wave_direction_used(c.theta_w, c.n_spreading);
    EXPECT_EQ(used.degrees, c.used) << "theta_w " << c.theta_w << ", n " << c.n_spreading;
    EXPECT_EQ(used.replaced, c.replaced) << "theta_w " << c.theta_w << ", n " << c.n_spreading;
  }
}

TEST(InputSeriesPrecedence, FirstMatchingSourceWins) {
  struct Case {
    std::int32_t hydromodel, waves_from_file, regular;
    InputSeriesSource source;
  };
  // The model is looked at first: 0 means given loads and 5 means the sine force, whatever the
  // other two flags say. For the other models waves_from_file must be exactly 1 to win, then
  // regular must be exactly 1, and what is left is irregular. So {3, 2, 1} gives a regular wave,
  // because 2 is not a request to read waves from file.
  const Case cases[] = {
      {0, 1, 1, InputSeriesSource::loads_given},     {0, 0, 2, InputSeriesSource::loads_given},
      {5, 1, 1, InputSeriesSource::sine_force},      {5, 0, 2, InputSeriesSource::sine_force},
      {1, 1, 1, InputSeriesSource::waves_from_file}, {4, 1, 2, InputSeriesSource::waves_from_file},
      {2, 0, 1, InputSeriesSource::regular_wave},    {3, 2, 1, InputSeriesSource::regular_wave},
      {1, 0, 2, InputSeriesSource::irregular_waves}, {4, 0, 3, InputSeriesSource::irregular_waves},
      {1, 3, 0, InputSeriesSource::irregular_waves}};
  for (const Case& c : cases) {
    EXPECT_EQ(input_series_source(c.hydromodel, c.waves_from_file, c.regular), c.source)
        << c.hydromodel << " " << c.waves_from_file << " " << c.regular;
  }
}

class InputSeries : public AnalysisTest {
 protected:
  // Distinct sentinel series, so that any write shows.
  void fill_flow(LoadsGivenCase& c) {
    for (std::size_t i = 0; i < c.flow_velocity.size(); ++i) {
      // Velocities start at 0.5 and rise while accelerations start at -0.25 and fall, so the two
      // series cannot be mistaken for each other, and neighbouring rows differ too.
      c.flow_velocity[i] = 0.5 + 0.001 * static_cast<double>(i);
      c.flow_acceleration[i] = -0.25 - 0.001 * static_cast<double>(i);
    }
  }
  std::vector<std::string> prepare(LoadsGivenCase& c) {
    ::testing::internal::CaptureStdout();
    // The record gives the engine access to the case's own vectors, so generated waves appear
    // directly in c.flow_velocity and c.flow_acceleration after this call.
    prepare_input_series(c.record());
    const std::string console = ::testing::internal::GetCapturedStdout();
    // A non-fatal check, so the log lines are still returned to the test when unexpected console
    // output turns up.
    EXPECT_EQ(console, "") << "the input-series lines go to the run log only";
    return log_messages();
  }
};

TEST_F(InputSeries, LoadAndFileBranchesLeaveTheSeriesUntouched) {
  struct Case {
    std::int32_t hydromodel, waves_from_file, regular;
    const char* line;
  };
  const Case cases[] = {{0, 1, 1, "Hydrodynamic forces were read from file."},
                        {5, 1, 1, "Horizontal hydrodynamic sine force was generated."},
                        {1, 1, 1, "Wave time series were read from file."}};
  for (const Case& k : cases) {
    // prepare() runs just the series step and not a whole analysis, and the result is compared
    // with exactly one line. Removing the log keeps the previous iteration's line out of that
    // comparison.
    std::filesystem::remove("KORVA_log.txt");
    LoadsGivenCase c;
    c.hydro[hydro::U_c - 1] = 0.3;  // a file's waves get no current added
    // The option and parameter constants are one-based positions, hence the - 1 wherever they
    // index a vector.
    c.hydro_options[hydro_option::hydromodel - 1] = k.hydromodel;
    c.waves_from_file = k.waves_from_file;
    c.hydro_options[hydro_option::GenerateRegularWave - 1] = k.regular;
    fill_flow(c);
    // The copy must be taken after fill_flow and before prepare, otherwise it would not hold the
    // sentinel values that the call has to leave alone.
    const LoadsGivenCase before = c;
    EXPECT_EQ(prepare(c), std::vector<std::string>{k.line});
    EXPECT_TRUE(bit_identical(c.flow_velocity, before.flow_velocity)) << k.line;
    EXPECT_TRUE(bit_identical(c.flow_acceleration, before.flow_acceleration)) << k.line;
    EXPECT_TRUE(bit_identical(c.series_time, before.series_time)) << k.line;
  }
}

// The expected velocity is U_m sin(2 pi t / T + phase) + U_c and the acceleration is its time
// derivative, so the steady current drops out of the latter. With these numbers a time of zero
// gives 1.2 x 0.5 + 0.3 = 0.9 for the velocity and 1.2 x 0.7854 x 0.8660 = 0.816 for the
// acceleration.
TEST_F(InputSeries, RegularWaveFillsColumnOneWithItsClosedForm) {
  LoadsGivenCase c;
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 1;
  const double U_m = 1.2, T = 8.0, U_c = 0.3, phase_deg = 30.0;
  c.hydro[hydro::U_m - 1] = U_m;
  c.hydro[hydro::T - 1] = T;
  c.hydro[hydro::U_c - 1] = U_c;
  c.hydro[hydro::Phi_t - 1] = phase_deg;
  fill_flow(c);
  const LoadsGivenCase before = c;
  EXPECT_EQ(prepare(c), std::vector<std::string>{"Generate (single) regular wave time series."});
  const double omega = 2.0 * kPi / T;
  // Rows and seeds are counted from one here. c.at(i, s) turns the pair into a vector index, while
  // series_time is a single column shared by the seeds and needs the explicit - 1.
  for (std::int32_t i = 1; i <= c.n; ++i) {
    const double t = c.series_time[static_cast<std::size_t>(i - 1)];
    // The phase is entered in degrees and has to be converted to radians before it is added to
    // omega t.
    const double arg = omega * t + phase_deg * kPi / 180.0;
    EXPECT_NEAR(c.flow_velocity[c.at(i, 1)], U_m * std::sin(arg) + U_c, 1e-12) << "row " << i;
    EXPECT_NEAR(c.flow_acceleration[c.at(i, 1)], U_m * omega * std::cos(arg), 1e-12) << "row " << i;
    // Seed 2 keeps the caller's column.
    EXPECT_EQ(c.flow_velocity[c.at(i, 2)], before.flow_velocity[c.at(i, 2)]);
    EXPECT_EQ(c.flow_acceleration[c.at(i, 2)], before.flow_acceleration[c.at(i, 2)]);
  }
  EXPECT_TRUE(bit_identical(c.series_time, before.series_time));
  // A quarter period from a zero phase: the crest velocity.
  c.hydro[hydro::Phi_t - 1] = 0.0;
  // With T = 8 the first row moves to t = 2 s, where the sine is 1 and the cosine 0. The velocity
  // is then 1.2 + 0.3 = 1.5. A tolerance is needed because the cosine of a rounded pi / 2 is not
  // exactly zero.
  c.series_time[0] = T / 4;
  prepare(c);
  EXPECT_NEAR(c.flow_velocity[0], U_m + U_c, 1e-12);
  EXPECT_NEAR(c.flow_acceleration[0], 0.0, 1e-12);
}

using InputSeriesStop = InputSeries;

// The period divides 2 pi in the angular frequency, so zero has to be refused before a series is
// computed. The stop pattern matches just part of the message; the log check then pins the whole
// line, including its prefix and full stop.
TEST_F(InputSeriesStop, RegularWaveWithoutAPeriodStops) {
  LoadsGivenCase c;
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 1;
  c.hydro[hydro::T - 1] = 0.0;
  KORVA_EXPECT_STOP(prepare_input_series(c.record()), "The regular wave period T must be a positive number");
  EXPECT_EQ(log_messages().back(), "Error: The regular wave period T must be a positive number.");
}

// Irregular waves of a spectrum other than JONSWAP would be zero series: the
// analysis stops after the error line instead of reporting a motionless pipe.
TEST_F(InputSeriesStop, IrregularWavesStopWithAClearError) {
  LoadsGivenCase c;
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 2;
  c.hydro_options[hydro_option::SpectrumSpecification - 1] = 2;
  // The expected text is a regular expression, which is why the asterisks are escaped. They belong
  // to the stop message alone: the log line checked below carries the same error without them.
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {}), " \\*\\*\\* Error: Spectrum not implemented \\*\\*\\*");
  const std::vector<std::string> log = log_messages();
  // Fatal on purpose: with fewer than two lines the unsigned index log.size() - 2 below would wrap
  // around and read out of bounds.
  ASSERT_GE(log.size(), 2U);
  EXPECT_EQ(log[log.size() - 2], "Generate (all) irregular wave time series");
  EXPECT_EQ(log.back(), "Error: Spectrum not implemented");
  // Twenty values are ten result rows for each of the two seeds.
  EXPECT_EQ(c.maxima, std::vector<double>(20, 0.0)) << "no seed was run";
}

// --- caller identification and the exact lines ----------------------------

using CallerStop = AnalysisTest;

// The caller code is passed by pointer, and leaving it out selects the command-line wording seen
// in later tests. A code that is present but unknown is refused. The log is created before the
// code is judged, so the refusal itself can be recorded there.
TEST_F(CallerStop, UnidentifiedCallerCodeEndsWithStatusOneAfterLogging) {
  LoadsGivenCase c;
  const std::int32_t code = SPREADSHEET_CALLER_CODE + 1;
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {&code}), "Unidentified caller code");
  EXPECT_EQ(log_messages(), (std::vector<std::string>{
                                "Log file created: KORVA_log.txt",
                                "Unidentified caller code. KORVA is shutting down."}));
  EXPECT_EQ(c.maxima, std::vector<double>(20, 0.0)) << "nothing was run";
}

TEST_F(CallerStop, MissingRequiredArgumentStopsInsteadOfCrashing) {
  LoadsGivenCase c;
  CaseInputRecord record = c.record();
  // Only the record's pointer is cleared; the case keeps its load vector. The engine has to name
  // the absent argument in its error instead of reading through the null pointer.
  record.horizontal_load = nullptr;
  KORVA_EXPECT_STOP(run_analysis(record, c.results(), {}), "Argument horizontal_load is missing");
  EXPECT_EQ(log_messages().back(), "Error: Argument horizontal_load is missing; the analysis cannot run.");
}

// The complete log of a loads-given run without results files, where just the caller line varies.
// Tests of other situations insert or erase single lines, so a change in the order here also
// affects the position used by the wave-direction test.
std::vector<std::string> expected_log(const std::string& caller_line) {
  return {"Log file created: KORVA_log.txt",
          caller_line,
          "KORVA is running...",
          "Hydrodynamic forces were read from file.",
          "Run dynamic stability analyses.",
          "Dynamic stability analyses completed. Evaluate statistics.",
          "Writing main results to screen...",
          "No results written to file.",
          "KORVA has successfully completed."};
}

std::string summary_of(const LoadsGivenCase& c) {
  std::vector<std::int32_t> non_converged;
  // Counters are stored five per seed and the second one is the non-converged count, so seed 1 is
  // read at index 1 and seed 2 at index 6.
  for (std::int32_t s = 0; s < c.nseeds; ++s) non_converged.push_back(c.counters[static_cast<std::size_t>(s) * 5 + 1]);
  return main_results_lines(
      {c.nseeds, c.nr_of_timesteps, c.statistics, c.maxima, c.minima, c.abs_maxima, non_converged});
}

TEST_F(AnalysisTest, CommandLineCallerConsoleAndLogLinesAreExact) {
  LoadsGivenCase c;
  const std::string console = run(c);
  const std::string created = " Log file created: KORVA_log.txt\n";
  const auto start = console.find(created);
  // Comparison starts right after the log-created line. Without that line there is no valid start
  // position, and the substr below would work from npos.
  ASSERT_NE(start, std::string::npos) << console;
  const std::string expected =
      " \n Running KORVA (from CLI or API)...\n"
      " \n KORVA is running...\n"
      " iSeed =            1\n"
      " Dimensions of y_matrix:          101           2\n"
      " iSeed =            2\n"
      " Dimensions of y_matrix:          101           2\n"
      " \n Writing main results to screen...\n" +
      summary_of(c) + " \n KORVA has successfully completed.\n \n";
  EXPECT_EQ(console.substr(start + created.size()), expected);
  EXPECT_EQ(log_messages(), expected_log("Running KORVA (from CLI or API)..."));
}

TEST_F(AnalysisTest, SpreadsheetCallerAndWaveDirectionLines) {
  LoadsGivenCase c;
  c.hydro[hydro::theta_w - 1] = 0.0;
  c.hydro[hydro::n_spreading - 1] = 100.0;
  const std::int32_t code = SPREADSHEET_CALLER_CODE;
  const std::string console = run(c, {&code});
  const std::string rule =
      "theta_w was specified to less than 5 degrees, and is set to 5 degrees in the calculations.";
  // The rule line has to appear between the running message and the first seed, which the joined
  // search string checks in one go.
  EXPECT_NE(console.find(" \n Running KORVA (from Excel GUI)...\n \n KORVA is running...\n \n " + rule + "\n iSeed"),
            std::string::npos)
      << console;
  std::vector<std::string> log = expected_log("Running KORVA (from Excel GUI)...");
  // Position 3 places the rule after the running line and before the line on the hydrodynamic
  // forces, so the direction is settled before the input series are prepared.
  log.insert(log.begin() + 3, rule);
  EXPECT_EQ(log_messages(), log);
  EXPECT_EQ(c.hydro[hydro::theta_w - 1], 0.0) << "the case keeps theta_w as entered";

  // Not long-crested: no rule, no line.
  LoadsGivenCase short_crested;
  short_crested.hydro[hydro::theta_w - 1] = 0.0;
  // One below the limit of 100, so a direction of 0 stays in use although it lies on the pipe
  // axis.
  short_crested.hydro[hydro::n_spreading - 1] = 99.0;
  EXPECT_EQ(run(short_crested).find("theta_w was specified"), std::string::npos);
  EXPECT_EQ(log_messages(), expected_log("Running KORVA (from CLI or API)..."))
      << "a second analysis starts a new run log";
}

// --- results of the loads-given case --------------------------------------

TEST_F(AnalysisTest, LoadsGivenCaseMatchesTheQuasiStaticHandCalculation) {
  LoadsGivenCase c;
  run(c);
  for (std::int32_t s = 1; s <= 2; ++s) {
    const double factor = LoadsGivenCase::load_factor(s);
    // The load grows linearly over 100 steps of 0.1 s and peaks at the last one. Seed 1 reaches
    // 300 N/m, and seed 2 with its factor of 1.5 reaches 450 N/m.
    const double peak_load = factor * driver_test::kLoadRate * (100 * driver_test::kStep);
    SCOPED_TRACE("seed " + std::to_string(s));
    // Rows are one-based. Those compared with known quantities are 1 for displacement, 2 for
    // penetration, 5 for soil force, 7 for the applied horizontal load and 8 for the vertical
    // load.
    auto max = [&](std::size_t row) { return LoadsGivenCase::extreme(c.maxima, row, s); };
    auto min = [&](std::size_t row) { return LoadsGivenCase::extreme(c.minima, row, s); };
    auto abs_max = [&](std::size_t row) { return LoadsGivenCase::extreme(c.abs_maxima, row, s); };
    // Sticking on the spring: u = F_h / k, soil force = F_h.
    EXPECT_NEAR(max(1), peak_load / driver_test::kSoilStiffness, 0.02 * peak_load / driver_test::kSoilStiffness);
    EXPECT_LE(min(1), 0.0);
    // The pipe is pushed one way only, so the minimum is its start at rest; the small margin
    // leaves room for numerical undershoot.
    EXPECT_GT(min(1), -1e-9);
    EXPECT_DOUBLE_EQ(max(2), driver_test::kPenetration);
    EXPECT_DOUBLE_EQ(min(2), driver_test::kPenetration);
    EXPECT_NEAR(max(5), peak_load, 0.02 * peak_load);
    // Applied loads are prescribed and must come back to rounding accuracy, whereas the
    // displacement and soil force above are solved for and get a 2 percent band.
    EXPECT_DOUBLE_EQ(max(7), peak_load);
    EXPECT_DOUBLE_EQ(min(7), 0.0);
    EXPECT_DOUBLE_EQ(max(8), driver_test::kVerticalLoad);
    EXPECT_DOUBLE_EQ(min(8), driver_test::kVerticalLoad);
    EXPECT_EQ(max(9), 0.0);
    EXPECT_EQ(max(10), 1.0);
    EXPECT_EQ(min(10), 1.0);
    for (std::size_t row = 1; row <= 10; ++row) {
      // The absolute maximum is the larger magnitude of the two extremes, so a maximum of 3 with a
      // minimum of -5 would give 5.
      EXPECT_EQ(abs_max(row), std::max(std::fabs(max(row)), std::fabs(min(row)))) << "row " << row;
    }
    // Cuts out one seed's block of five counters; for seed 2 these are elements 5 to 9.
    const std::vector<std::int32_t> counters(c.counters.begin() + (s - 1) * 5, c.counters.begin() + s * 5);
    EXPECT_EQ(counters, (std::vector<std::int32_t>{0, 0, 0, 2, 2}));
  }
}

TEST_F(AnalysisTest, StatisticsFollowFromTheReturnedMaxima) {
  LoadsGivenCase c(3);
  const std::string console = run(c);
  for (std::size_t q = 1; q <= 2; ++q) {
    // The order of the sources fixes the columns: means of the maxima, minima and absolute maxima
    // are in columns 1 to 3, and their standard deviations in 4 to 6.
    const std::vector<double>* sources[] = {&c.maxima, &c.minima, &c.abs_maxima};
    for (std::size_t k = 0; k < 3; ++k) {
      double sum = 0.0;
      for (std::int32_t s = 1; s <= 3; ++s) sum += LoadsGivenCase::extreme(*sources[k], q, s);
      const double mean = sum / 3.0;
      double squares = 0.0;
      for (std::int32_t s = 1; s <= 3; ++s) {
        squares += std::pow(LoadsGivenCase::extreme(*sources[k], q, s) - mean, 2);
      }
      EXPECT_NEAR(c.statistic(q, k + 1), mean, 1e-15) << q << "," << k + 1;
      // This is the sample standard deviation, which divides by the number of seeds less one. For
      // three seeds with values 1, 2 and 3 the mean is 2, the squares add up to 2, and the result
      // is 1; dividing by three would give 0.816.
      EXPECT_NEAR(c.statistic(q, k + 4), std::sqrt(squares / 2.0), 1e-15) << q << "," << k + 4;
    }
  }
  EXPECT_GT(c.statistic(1, 6), 0.0) << "the seeds differ";
  // The design displacement is the mean absolute maximum plus one standard deviation. The
  // formatter must be given the same width and digits as in the summary for the text search to
  // succeed.
  const std::string design = format_exponent(c.statistic(1, 3) + c.statistic(1, 6), 25, 12);
  EXPECT_NE(console.find("DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]:\n" + design + "\n"), std::string::npos);
}

TEST_F(AnalysisTest, ReturnedSeriesAreTheStoredRowsAtTheReturnStep) {
  LoadsGivenCase c;
  run(c);
  // Ten return intervals plus the start give eleven samples. The loop below relies on this count
  // for its indices, so a mismatch ends the test.
  ASSERT_EQ(c.return_sample_count, 11);
  // Stride 1.0 / 0.1 = 10: row j >= 2 is stored sample 10 (j - 1), the
  // state of step 10 (j - 1) - 1 at time 0.1 x that step.
  EXPECT_EQ(c.returned_time[0], 0.0);
  for (std::int32_t j = 2; j <= 11; ++j) {
    // Row 2 is therefore the state at 0.9 s and not 1.0 s, and row 11 the state at 9.9 s.
    const double t = (10 * (j - 1) - 1) * driver_test::kStep;
    const auto row = static_cast<std::size_t>(j - 1);
    EXPECT_NEAR(c.returned_time[row], t, 1e-12) << "row " << j;
    for (std::int32_t s = 1; s <= 2; ++s) {
      // Returned series are stored seed after seed, eleven values each, so seed 2 begins at index
      // 11. Its last horizontal load is 1.5 x 30 x 9.9 = 445.5 N/m.
      const std::size_t at = static_cast<std::size_t>(s - 1) * 11 + row;
      const double load = LoadsGivenCase::load_factor(s) * driver_test::kLoadRate * t;
      EXPECT_NEAR(c.returned_horizontal_load[at], load, 1e-9) << "row " << j;
      EXPECT_DOUBLE_EQ(c.returned_vertical_load[at], driver_test::kVerticalLoad);
      EXPECT_DOUBLE_EQ(c.returned_penetration[at], driver_test::kPenetration);
      EXPECT_NEAR(c.returned_displacement[at], load / driver_test::kSoilStiffness, 0.05 * load / driver_test::kSoilStiffness + 1e-8);
      EXPECT_EQ(c.returned_soil_code[at], 1);
    }
  }
}

TEST_F(AnalysisTest, CallerInputsStayBitIdentical) {
  LoadsGivenCase c;
  // The whole option vector is compared after the run, so this 7 has to be still there even if the
  // engine works with another value internally.
  c.hydro_options[hydro_option::SmoothWakeVelocity - 1] = 7;
  const LoadsGivenCase before = c;
  run(c);
  EXPECT_TRUE(bit_identical(c.horizontal_load, before.horizontal_load));
  EXPECT_TRUE(bit_identical(c.vertical_load, before.vertical_load));
  EXPECT_TRUE(bit_identical(c.flow_velocity, before.flow_velocity));
  EXPECT_TRUE(bit_identical(c.flow_acceleration, before.flow_acceleration));
  EXPECT_TRUE(bit_identical(c.series_time, before.series_time));
  EXPECT_TRUE(bit_identical(c.pipe, before.pipe));
  EXPECT_TRUE(bit_identical(c.hydro, before.hydro));
  EXPECT_TRUE(bit_identical(c.hydro_options, before.hydro_options));
  EXPECT_TRUE(bit_identical(c.soil, before.soil));
  EXPECT_TRUE(bit_identical(c.soil_options, before.soil_options));
  EXPECT_TRUE(bit_identical(c.time, before.time));
  EXPECT_TRUE(bit_identical(c.solver_options, before.solver_options));
  EXPECT_TRUE(bit_identical(c.seed_phase, before.seed_phase));
  EXPECT_TRUE(bit_identical(c.seed_crest, before.seed_crest));
}

// The load models write their loads into the solver's copies: the sine
// force replaces the horizontal load, the ramp scales both; the caller's
// columns stay as they were.
TEST_F(AnalysisTest, LoadModelsAndRampWorkOnCopiesOfTheCallersLoads) {
  LoadsGivenCase c;
  c.hydro_options[hydro_option::hydromodel - 1] = 5;
  c.hydro[hydro::FH_m - 1] = 200.0;
  c.hydro[hydro::T_FH - 1] = 10.0;
  // The ramp scales the loads during the first second. It is over before the first crest, so the
  // full amplitude of 200 can still be reached.
  c.solver_options[solver_option::RampUp - 1] = 1;
  c.ramp_up_period = 1.0;
  const LoadsGivenCase before = c;
  run(c);
  EXPECT_TRUE(bit_identical(c.horizontal_load, before.horizontal_load));
  EXPECT_TRUE(bit_identical(c.vertical_load, before.vertical_load));
  for (std::int32_t s = 1; s <= 2; ++s) {
    // 200 sin(2 pi t / 10) peaks at t = 2.5 s and 7.5 s, after the ramp.
    EXPECT_NEAR(LoadsGivenCase::extreme(c.maxima, 7, s), 200.0, 1e-9);
    EXPECT_NEAR(LoadsGivenCase::extreme(c.minima, 7, s), -200.0, 1e-9);
  }
  // Each seed owns ten consecutive maxima, so indices 6 and 16 are both row 7, the horizontal
  // load. The given loads differ by a factor between the seeds; equal values show that the sine
  // force has replaced them.
  EXPECT_EQ(c.maxima[6], c.maxima[16]) << "both seeds carry the same sine force";
}

TEST_F(AnalysisTest, WithoutReturnSeriesTheReturnedArraysKeepTheirFill) {
  LoadsGivenCase c;
  c.return_series = 0;
  // Recognisable fill values make a stray write visible, even a write of zeros. The time column
  // has 11 entries, the other series 11 for each of two seeds.
  c.returned_time.assign(c.returned_time.size(), 123.25);
  for (auto* series : c.returned_real_series()) series->assign(series->size(), -55.5);
  c.returned_soil_code.assign(c.returned_soil_code.size(), 99);
  run(c);
  EXPECT_EQ(c.returned_time, std::vector<double>(11, 123.25));
  for (auto* series : c.returned_real_series()) EXPECT_EQ(*series, std::vector<double>(22, -55.5));
  EXPECT_EQ(c.returned_soil_code, std::vector<std::int32_t>(22, 99));
  EXPECT_GT(c.maxima[0], 0.0) << "the analysis itself ran";

  // The returned series are not needed either: absent arrays are fine.
  LoadsGivenCase absent;
  absent.return_series = 0;
  // The pointers are cleared in the result set, not in the case, so run_analysis is called
  // directly with that set; the run() helper takes just the case and the caller arguments.
  ResultSet results = absent.results();
  results.returned_time = nullptr;
  results.returned_soil_code = nullptr;
  ::testing::internal::CaptureStdout();
  run_analysis(absent.record(), results, {});
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(absent.maxima, c.maxima);
}

TEST_F(AnalysisTest, OneSeedReportsItsOwnAbsoluteMaximumAsTheDesignDisplacement) {
  LoadsGivenCase c(1);
  // The array starts with nonzero numbers so that the zeros expected for the standard deviations
  // must have been written by the run.
  c.statistics = {0.5, 1, 2, 3, 0.25, 5, 6, 7, 8, 9, 0.125, 11};
  const std::string console = run(c);
  for (std::size_t q = 1; q <= 2; ++q) {
    EXPECT_EQ(c.statistic(q, 1), LoadsGivenCase::extreme(c.maxima, q, 1));
    EXPECT_EQ(c.statistic(q, 2), LoadsGivenCase::extreme(c.minima, q, 1));
    EXPECT_EQ(c.statistic(q, 3), LoadsGivenCase::extreme(c.abs_maxima, q, 1));
    // A single seed has no spread, and dividing by the seed count less one would mean 0 / 0. The
    // deviations are defined as zero instead, which leaves the design displacement equal to the
    // seed's absolute maximum.
    for (std::size_t k = 4; k <= 6; ++k) EXPECT_EQ(c.statistic(q, k), 0.0);
  }
  const double design = LoadsGivenCase::extreme(c.abs_maxima, 1, 1);
  EXPECT_GT(design, 0.0) << "the pipe moved";
  EXPECT_NE(console.find("[m]:\n" + format_exponent(design, 25, 12) + "\n"), std::string::npos)
      << "design displacement = the seed's absolute maximum displacement";
}

TEST_F(AnalysisTest, NoSeedsAreRefusedBeforeAnythingIsWritten) {
  LoadsGivenCase c(1);
  // The arrays still have room for one seed; just the requested count is zero. The statistics are
  // filled with 4.0 so that any write before the refusal would show.
  c.hydro_options[hydro_option::numseeds - 1] = 0;
  c.statistics.assign(12, 4.0);
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {}),
                    "Error: Nseeds \\(numseeds\\) = 0 cannot be used: an analysis needs at least one seed\\.");
  EXPECT_EQ(c.statistics, std::vector<double>(12, 4.0));
  EXPECT_EQ(log_messages().back(),
            "Error: Nseeds (numseeds) = 0 cannot be used: an analysis needs at least one seed.");
}

// A wake-model case of one seed on a given wave of period T = 10 s.
LoadsGivenCase wake_case(std::int32_t code, std::int32_t flow_type, std::int32_t seeds,
                         std::int32_t rows) {
  LoadsGivenCase c(seeds, rows);
  c.hydro_options[hydro_option::hydromodel - 1] = code;
  c.hydro_options[hydro_option::flowtype - 1] = flow_type;
  // Marks the waves as given, so the driver keeps the velocities filled in below instead of
  // generating a series over them.
  c.waves_from_file = 1;
  for (std::int32_t s = 1; s <= seeds; ++s) {
    for (std::int32_t i = 1; i <= rows; ++i) {
      const double t = c.series_time[static_cast<std::size_t>(i - 1)];
      // The amplitude depends on the seed, 0.9 for the first and 1.0 for the second, so their
      // results can be told apart. The accelerations stay as the case's constructor left them.
      c.flow_velocity[c.at(i, s)] = (0.8 + 0.1 * s) * std::sin(2.0 * kPi * t / 10.0);
    }
  }
  return c;
}

// Nothing one analysis sets up reaches the next: a case run after a
// different one (other model, sizes and seeds) gives the bits it gives
// first.
TEST_F(AnalysisTest, EachAnalysisStartsAfresh) {
  LoadsGivenCase first = wake_case(1, 1, 1, 401);
  run(first);
  LoadsGivenCase other = wake_case(3, 2, 2, 801);
  other.hydro[hydro::U_c - 1] = 0.4;
  run(other);
  // Built anew from the same arguments instead of running the first case again, so that the first
  // results stay available for the bit-by-bit comparison.
  LoadsGivenCase again = wake_case(1, 1, 1, 401);
  run(again);
  // A motionless pipe would make the repeated results agree trivially, so the first run has to
  // show real displacement.
  EXPECT_GT(first.maxima[0], 0.0);
  EXPECT_FALSE(bit_identical(first.maxima, other.maxima));
  EXPECT_TRUE(bit_identical(first.maxima, again.maxima));
  EXPECT_TRUE(bit_identical(first.minima, again.minima));
  EXPECT_TRUE(bit_identical(first.abs_maxima, again.abs_maxima));
  EXPECT_TRUE(bit_identical(first.counters, again.counters));
  EXPECT_TRUE(bit_identical(first.returned_displacement, again.returned_displacement));
  EXPECT_TRUE(bit_identical(first.returned_horizontal_load, again.returned_horizontal_load));
}


// --- results folder and job name ------------------------------------------

TEST(ResultsFolderPrefix, SeparatorAndEmptyPrefixRules) {
  struct Case {
    std::string text;
    std::int64_t length;
    std::string prefix;
  };
  std::string padded_folder = "out/";
  // Imitates a fixed-width text argument, filled up with blanks to its full length.
  padded_folder.resize(4096, ' ');
  std::string padded_backslash = "C:\\results\\";
  padded_backslash.resize(4096, ' ');
  // Trailing blanks are dropped, and a slash is added unless the text already ends in a slash or a
  // backslash. The length counts, not the end of the string: five characters of a/b/out give a/b/o
  // and then a/b/o/. A text that is blank or has length zero gives an empty prefix with no
  // separator.
  const Case cases[] = {{"out", 3, "out/"},
                        {"out/", 4, "out/"},
                        {"out\\", 4, "out\\"},
                        {"out   ", 6, "out/"},
                        {padded_folder, 4096, "out/"},
                        {padded_backslash, 4096, "C:\\results\\"},
                        {"out", 0, ""},
                        {"     ", 5, ""},
                        {std::string(4096, ' '), 4096, ""},
                        {"a/b/out", 5, "a/b/o/"}};
  for (const Case& c : cases) {
    // An empty prefix and no prefix are different answers: the first puts the files in the working
    // directory, the second means that no results files are written.
    const std::optional<std::string> prefix = results_folder_prefix(c.text.data(), c.length);
    ASSERT_TRUE(prefix.has_value());
    EXPECT_EQ(*prefix, c.prefix) << "'" << c.text.substr(0, 12) << "' length " << c.length;
  }
  EXPECT_FALSE(results_folder_prefix(nullptr, 3).has_value()) << "absent: no results files";
}

TEST(JobName, AbsentBlankPaddedAndCut) {
  // Just a null pointer selects the default name. A name that is present but blank, or has length
  // zero, stays empty, and a name longer than 4096 characters is cut there.
  EXPECT_EQ(job_name_text(nullptr, 0), "KORVA");
  EXPECT_EQ(job_name_text("    ", 4), "");
  EXPECT_EQ(job_name_text("case7   ", 8), "case7");
  EXPECT_EQ(job_name_text("case7", 0), "");
  std::string padded = "pipeline A";
  padded.resize(4096, ' ');
  EXPECT_EQ(job_name_text(padded.data(), 4096), "pipeline A");
  const std::string long_name(5000, 'x');
  EXPECT_EQ(job_name_text(long_name.data(), 5000), std::string(4096, 'x'));
}

TEST_F(AnalysisTest, ResultsFilesGoWhereFolderAndJobNameSay) {
  namespace fs = std::filesystem;
  fs::create_directory("out");
  struct Case {
    const char* folder;  // nullptr: absent
    const char* job;     // nullptr: absent
    std::int32_t mode;
    const char* file;    // expected overview file, nullptr: none
  };
  // Folder prefix, job name and a fixed ending are joined. A blank folder with a blank job name
  // therefore leaves just _ResultsOverview.txt in the working directory.
  const Case cases[] = {{"out", "jobA", 3, "out/jobA_ResultsOverview.txt"},
                        {"out/", nullptr, 3, "out/KORVA_ResultsOverview.txt"},
                        {"    ", "  ", 3, "_ResultsOverview.txt"},
                        {"", "jobD", 3, "jobD_ResultsOverview.txt"},
                        {nullptr, "jobB", 1, nullptr}};
  for (const Case& k : cases) {
    LoadsGivenCase c;
    c.results_mode = k.mode;
    // The caller arguments hold bare pointers, so these strings must outlive the run. An empty
    // string still has a non-null data pointer, which keeps an empty folder distinct from an
    // absent one.
    const std::string folder = k.folder ? k.folder : "";
    const std::string job = k.job ? k.job : "";
    const CallerArguments caller{nullptr, k.folder ? folder.data() : nullptr,
                                 k.job ? job.data() : nullptr,
                                 static_cast<std::int64_t>(folder.size()),
                                 static_cast<std::int64_t>(job.size())};
    run(c, caller);
    if (k.file != nullptr) {
      EXPECT_TRUE(fs::exists(k.file)) << k.file;
    } else {
      EXPECT_FALSE(fs::exists("jobB_ResultsOverview.txt"));
      std::vector<std::string> expected = expected_log("Running KORVA (from CLI or API)...");
      // The shared expectation includes this line for the case's default mode; here it must be
      // missing from the log.
      std::erase(expected, "No results written to file.");
      EXPECT_EQ(log_messages(), expected) << "mode 1 without a folder logs nothing about files";
    }
  }
  EXPECT_FALSE(fs::exists("out/jobA_WaveCurrentData.txt")) << "overview mode writes no series files";
}

TEST_F(AnalysisTest, DetailedModeWritesEveryFileWithTheConsoleSummary) {
  namespace fs = std::filesystem;
  fs::create_directory("out");
  LoadsGivenCase c;
  c.results_mode = 1;
  c.return_series = 0;  // the per-seed files alone keep every seed's series
  const std::string folder = "out", job = "jobC";
  // The last two numbers are the lengths of out and jobC. They must follow the strings if those
  // change, because a shorter length would cut the name.
  const std::string console = run(c, {nullptr, folder.data(), job.data(), 3, 4});
  for (const char* name : {"out/jobC_ResultsOverview.txt", "out/jobC_WaveCurrentData.txt",
                           "out/jobC_Results_Seed_1.txt", "out/jobC_Results_Seed_2.txt"}) {
    EXPECT_TRUE(fs::exists(name)) << name;
  }
  // The same summary block has to appear in the overview file and on the console, with the numbers
  // taken from the returned arrays.
  EXPECT_NE(testing_support::read_file("out/jobC_ResultsOverview.txt").find(summary_of(c)), std::string::npos);
  EXPECT_NE(console.find(summary_of(c)), std::string::npos);
  // Seed 2's file holds seed 2's own loads (1.5 x 300 N/m at the end).
  EXPECT_NE(testing_support::read_file("out/jobC_Results_Seed_2.txt").find("0.450000000000000E+03"),
            std::string::npos);
}

}  // namespace
}  // namespace korva
