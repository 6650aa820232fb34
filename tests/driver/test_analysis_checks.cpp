// An analysis is either computed from inputs it can compute with, or
// refused with one line that names the input: the up-front check of the
// record, the per-seed checks of the input columns and of the results, the
// texts and the results folder, and the mends that keep accepted numbers
// sound (one seed, the returned-row stride, log stamps).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/driver/analysis_checks.h"
#include "engine/driver/returned_series.h"
#include "engine/driver/seed_statistics.h"
#include "engine/foundation/run_log.h"
#include "tests/driver/driver_case.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using driver_test::AnalysisTest;
using driver_test::LoadsGivenCase;
using testing_support::capture_stop;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Regex of a line taken literally.
std::string literal(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    // KORVA_EXPECT_STOP takes a regular expression: unescaped, "[m]" would match the single letter
    // m, and the plus sign in "1.5e+101" would mean a repetition.
    if (std::string_view("\\^$.|?*+()[]{}").find(ch) != std::string_view::npos) out += '\\';
    out += ch;
  }
  return out;
}

// --- case variants ---------------------------------------------------------

// The loads-given case on a given wave of amplitude 1 m/s, period 10 s, for
// the wake models (hydromodel 1 to 3).
void given_wave(LoadsGivenCase& c, std::int32_t hydromodel, std::int32_t flowtype = 1) {
  // The index constants count from 1 and the vectors from 0, hence the - 1 here and in the helpers
  // below.
  c.hydro_options[hydro_option::hydromodel - 1] = hydromodel;
  c.hydro_options[hydro_option::flowtype - 1] = flowtype;
  c.waves_from_file = 1;
  for (std::int32_t s = 1; s <= c.nseeds; ++s) {
    for (std::int32_t i = 1; i <= c.n; ++i) {
      const double t = c.series_time[static_cast<std::size_t>(i - 1)];
      // Zero at row 1, 1 m/s at t = 2.5 s, and the same for all seeds; flow_acceleration keeps the
      // constructor's zeros.
      c.flow_velocity[c.at(i, s)] = std::sin(2.0 * std::numbers::pi * t / 10.0);
    }
  }
}

void regular_wave(LoadsGivenCase& c) {
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 1;
}

void irregular_waves(LoadsGivenCase& c) {
  c.hydro_options[hydro_option::hydromodel - 1] = 1;
  c.hydro_options[hydro_option::GenerateRegularWave - 1] = 2;
}

// Clay with the second break-out form (InitialPenetrationModel 3) and a
// computed initial penetration.
void clay_breakout(LoadsGivenCase& c) {
  // The values set here are all acceptable, and su_passive and delta_mobilization stay at 0, which
  // is acceptable for them. A row that spoils one element afterwards is therefore refused for that
  // element.
  c.soil_options[soil_option::SoilModel - 1] = 3;
  c.soil_options[soil_option::InitialPenetrationModel - 1] = 3;
  c.soil_options[soil_option::UserDefinedPenetration - 1] = 2;
  c.soil[soil::su_z0 - 1] = 5000.0;
  c.soil[soil::gamma_total - 1] = 18000.0;
  c.soil[soil::gamma_mark - 1] = 8000.0;
  c.soil[soil::Nc - 1] = 9.0;
  c.soil[soil::St - 1] = 1.0;
  c.soil[soil::gamma_pre - 1] = 1.0;
}

// The type of the index picks the overload and with it the array, so a soil index cannot change a
// pipe property. The index counts from 1.
void element(LoadsGivenCase& c, soil::Index i, double v) { c.soil[i - 1] = v; }
void element(LoadsGivenCase& c, pipe::Index i, double v) { c.pipe[i - 1] = v; }
void element(LoadsGivenCase& c, hydro::Index i, double v) { c.hydro[i - 1] = v; }
void element(LoadsGivenCase& c, time_setting::Index i, double v) { c.time[i - 1] = v; }

const std::string kFinite = "it must be a finite number of magnitude up to 1e+100.";
const std::string kNonNegative = "it must be zero or a positive number up to 1e+100.";
// The lower bound is 1e-100, not just above zero, so 1e-200 and the smallest subnormal number are
// refused like zero itself.
const std::string kPositive = "it must be a positive number from 1e-100 to 1e+100.";

struct RefusalCase {
  const char* what;
  std::function<void(LoadsGivenCase&)> change;
  std::string line;  // after "Error: "
  bool before_seeds = true;  // refused before the first seed runs
};

class Refusals : public AnalysisTest {
 protected:
  // Demands three things of a refusal: stop status 1, the framed line on the console, and the same
  // text as the last message of the log, so nothing may be logged after it.
  void expect_refused(const RefusalCase& r) {
    SCOPED_TRACE(r.what);
    LoadsGivenCase c;
    r.change(c);
    const auto outcome = capture_stop([&] { run_analysis(c.record(), c.results(), {}); });
    EXPECT_EQ(outcome.status, std::optional<int>(1));
    EXPECT_THAT(outcome.console, ::testing::HasSubstr(" *** Error: " + r.line + " ***\n"));
    if (r.before_seeds) {
      // The console shows iSeed once a seed runs, so its absence means that the record was refused
      // up front.
      EXPECT_EQ(outcome.console.find("iSeed"), std::string::npos) << "before the first seed";
    }
    ASSERT_FALSE(log_messages().empty());
    EXPECT_EQ(log_messages().back(), "Error: " + r.line);
  }
};

// One bad value per row; every line names the element by its echo label.
TEST_F(Refusals, EachElementTheModelsReadIsChecked) {
  // Rows marked wake, regular wave, irregular or clay first switch the case to a model that reads
  // the element, and the ramp row turns the ramp on, because a value that the chosen model does
  // not read is not checked. A line gives the echo label, the name in parentheses, the value and
  // the accepted range. The literal 4.9e-324 is the smallest positive double and appears with 15
  // digits as 4.94065645841247e-324.
  const RefusalCase rows[] = {
      {"NaN mu", [](auto& c) { element(c, soil::mu, kNaN); }, "mu (mu) = NaN cannot be used: " + kNonNegative},
      {"negative mu", [](auto& c) { element(c, soil::mu, -0.5); },
       "mu (mu) = -0.5 cannot be used: " + kNonNegative},
      {"NaN alpha_soil", [](auto& c) { element(c, soil::alpha_soil, kNaN); },
       "alpha,soil (alpha_soil) = NaN cannot be used: " + kNonNegative},
      {"negative alpha_m", [](auto& c) { element(c, pipe::alpha_m, -1.0); },
       "alpha_m (alpha_m) = -1 cannot be used: " + kNonNegative},
      {"negative w_s", [](auto& c) { element(c, pipe::w_s, -1000.0); },
       "ws (w_s) = -1000 cannot be used: " + kNonNegative},
      {"infinite m", [](auto& c) { element(c, pipe::m, kInf); },
       "mtotal (m) = Infinity cannot be used: " + kPositive},
      {"tiny m", [](auto& c) { element(c, pipe::m, 1e-200); },
       "mtotal (m) = 1e-200 cannot be used: " + kPositive},
      {"zero D", [](auto& c) { element(c, pipe::D, 0.0); }, "Dtotal (D) = 0 cannot be used: " + kPositive},
      {"subnormal D", [](auto& c) { element(c, pipe::D, 4.9e-324); },
       "Dtotal (D) = 4.94065645841247e-324 cannot be used: " + kPositive},
      {"infinite k_soil", [](auto& c) { element(c, soil::k_soil, kInf); },
       "ksoil (k_soil) = Infinity cannot be used: " + kPositive},
      {"negative z_ini", [](auto& c) { element(c, soil::z_ini, -kInf); },
       "z_ini (z_ini) = -Infinity cannot be used: " + kNonNegative},
      {"NaN t_start", [](auto& c) { element(c, time_setting::t_start, kNaN); },
       "tstart (t_start) = NaN cannot be used: " + kFinite},
      {"tiny delta_t", [](auto& c) { element(c, time_setting::delta_t, 1e-300); },
       "delta_t (delta_t) = 1e-300 cannot be used: " + kPositive},
      {"huge delta_t", [](auto& c) { element(c, time_setting::delta_t, 1e300); },
       "delta_t (delta_t) = 1e+300 cannot be used: " + kPositive},
      {"zero delta_t_plot", [](auto& c) { element(c, time_setting::delta_t_plot, 0.0); },
       "delta_t,plot (delta_t_plot) = 0 cannot be used: " + kPositive},
      {"NaN ramp", [](auto& c) { c.solver_options[1] = 1; c.ramp_up_period = kNaN; },
       "T,ramp (RampUpPeriod) = NaN cannot be used: " + kFinite},
      {"NaN return step", [](auto& c) { c.return_time_step = kNaN; },
       "return_time_step = NaN cannot be used: " + kPositive},
      {"infinite tmgrt (wake)", [](auto& c) { given_wave(c, 1); element(c, pipe::tmgrt, kInf); },
       "tmgrt (m) = Infinity cannot be used: " + kNonNegative},
      {"zero rho_w (wake)", [](auto& c) { given_wave(c, 1); element(c, hydro::rho_w, 0.0); },
       "rho_water (rho_w) = 0 cannot be used: " + kPositive},
      {"NaN U_m (regular wave)", [](auto& c) { regular_wave(c); element(c, hydro::U_m, kNaN); },
       "Um (U_m) = NaN cannot be used: " + kFinite},
      {"NaN Hs (irregular)", [](auto& c) { irregular_waves(c); element(c, hydro::Hs, kNaN); },
       "Hs (Hs) = NaN cannot be used: " + kPositive},
      {"direction beyond a turn (irregular)", [](auto& c) { irregular_waves(c); element(c, hydro::theta_w, 9e7); },
       "theta_w (theta_w) = 90000000 cannot be used: it must be a direction from -360 to 360 degrees."},
      {"NaN su_passive (clay)", [](auto& c) { clay_breakout(c); element(c, soil::su_passive, kNaN); },
       "su_passive (su_passive) = NaN cannot be used: " + kNonNegative},
      {"zero Nc (clay)", [](auto& c) { clay_breakout(c); element(c, soil::Nc, 0.0); },
       "Nc (Nc) = 0 cannot be used: " + kPositive},
      {"negative gamma_pre (clay)", [](auto& c) { clay_breakout(c); element(c, soil::gamma_pre, -1.0); },
       "gamma_pre (gamma_pre) = -1 cannot be used: " + kPositive},
      {"NaN delta_mobilization (clay)",
       [](auto& c) { clay_breakout(c); element(c, soil::delta_mobilization, kNaN); },
       "delta_f (delta_mobilization) = NaN cannot be used: " + kNonNegative},
  };
  for (const RefusalCase& r : rows) expect_refused(r);
}

TEST_F(Refusals, CountsAreCrossChecked) {
  // The outermost counts also test the arithmetic: the longest storm ends at (2147483647 - 1) *
  // 0.1 = 214748364.6 s, and the comparison with the last row at 10 s must not overflow on the
  // way.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The order of the checks is part of what is expected. With Nt = 1 the 101 result samples are
  // out of range too, yet Nt is named; with 1001 points the sample count stays valid at 101, and
  // the end time (1001 - 1) * 0.1 = 100 s is refused.
  const RefusalCase rows[] = {
      {"negative seeds", [](auto& c) { c.hydro_options[hydro_option::numseeds - 1] = -3; },
       "Nseeds (numseeds) = -3 cannot be used: an analysis needs at least one seed."},
      {"Nt lowest", [](auto& c) { c.nr_of_timesteps = kMin; },
       "Nt (NrOfTimesteps) = -2147483648 cannot be used: an analysis needs at least 2 time points."},
      {"Nt one", [](auto& c) { c.nr_of_timesteps = 1; },
       "Nt (NrOfTimesteps) = 1 cannot be used: an analysis needs at least 2 time points."},
      {"one row", [](auto& c) { c.n = 1; },
       "Nt,signal (NrOfTimesteps_signal) = 1 cannot be used: the input series need at least 2 rows."},
      {"no samples", [](auto& c) { c.result_sample_count = 0; },
       "result_sample_count = 0 cannot be used: it must lie between 1 and Nt (NrOfTimesteps) = 101."},
      {"more samples than steps", [](auto& c) { c.result_sample_count = kMax; },
       "result_sample_count = 2147483647 cannot be used: it must lie between 1 and Nt "
       "(NrOfTimesteps) = 101."},
      {"iteration cap", [](auto& c) { c.solver_options[0] = kMax; },
       "N_iter,max (maxNrOfIterations) = 2147483647 cannot be used: it must not exceed 10000 (0 or "
       "below: no iterations)."},
      {"storm beyond the series", [](auto& c) { c.nr_of_timesteps = 1001; c.result_sample_count = 101; },
       "The analysis runs to t = 100 s (t_start + (NrOfTimesteps - 1) delta_t), beyond the last row of "
       "its input series at t = 10 s."},
      {"longest storm", [](auto& c) { c.nr_of_timesteps = kMax; },
       "The analysis runs to t = 214748364.6 s (t_start + (NrOfTimesteps - 1) delta_t), beyond the "
       "last row of its input series at t = 10 s."},
  };
  for (const RefusalCase& r : rows) expect_refused(r);
}

TEST_F(Refusals, NonFiniteSeriesValuesAreNamedBySeriesSeedRowAndTime) {
  // Rows are named from 1: row 37 lies at 36 * 0.1 = 3.6 s. The bad time row has no usable time,
  // so its line gives the row alone. The horizontal load of seed 2 is checked at that seed's turn,
  // hence the false; the bad values of seed 1 are found before the first seed runs.
  const RefusalCase rows[] = {
      {"time", [](auto& c) { c.series_time[6] = kNaN; },
       "The input series series_time holds a non-finite value (NaN) at row 7."},
      {"horizontal load", [](auto& c) { c.horizontal_load[c.at(37, 2)] = kNaN; },
       "The input series horizontal_load of seed 2 holds a non-finite value (NaN) at row 37, t = 3.6 s.",
       false},
      {"vertical load", [](auto& c) { c.vertical_load[c.at(5, 1)] = kInf; },
       "The input series vertical_load of seed 1 holds a non-finite value (Infinity) at row 5, t = 0.4 s."},
      {"velocity (wake)", [](auto& c) { given_wave(c, 1); c.flow_velocity[c.at(50, 1)] = kNaN; },
       "The input series flow_velocity of seed 1 holds a non-finite value (NaN) at row 50, t = 4.9 s."},
  };
  for (const RefusalCase& r : rows) expect_refused(r);
}

// The wake models compute their own loads, so NaN in the given load rows
// they overwrite does not matter; a NaN velocity under the loads-given
// model is not read either.
TEST_F(AnalysisTest, ValuesTheModelDoesNotReadAreNotChecked) {
  // The case gives its loads directly, has no irregular waves and no clay, so neither the
  // velocities and accelerations nor Hs and Nc are read.
  LoadsGivenCase c;
  c.flow_velocity[c.at(3, 1)] = kNaN;
  c.flow_acceleration[c.at(4, 2)] = kNaN;
  c.hydro[hydro::Hs - 1] = kNaN;
  c.soil[soil::Nc - 1] = -1.0;
  run(c);
  EXPECT_EQ(log_messages().back(), "KORVA has successfully completed.");

  LoadsGivenCase wake;
  given_wave(wake, 1);
  // The same NaN in a loads-given case would be refused at row 50; here the wake model writes its
  // own loads over it.
  wake.horizontal_load[wake.at(50, 1)] = kNaN;
  run(wake);
  EXPECT_EQ(log_messages().back(), "KORVA has successfully completed.");
}

// Physically possible but unusual values still run, and every number they
// give back is finite.
TEST_F(AnalysisTest, UnusualButValidValuesRun) {
  // With a single seed the sample deviation would be 0 / 0; the check of statistics below demands
  // a finite number for it all the same.
  LoadsGivenCase c(1);
  c.soil[soil::mu - 1] = 0.0;            // frictionless
  c.soil[soil::alpha_soil - 1] = 0.0;
  c.pipe[pipe::alpha_m - 1] = 0.0;
  c.pipe[pipe::w_s - 1] = 0.0;           // neutrally buoyant cable
  // The analysis then runs from -2 s to -2 + 100 * 0.1 = 8 s, so it begins before the first input
  // row at 0 s but ends inside the rows.
  c.time[time_setting::t_start - 1] = -2.0;
  c.solver_options = {0, 1};             // no iterations, ramp on
  c.ramp_up_period = -1.0;               // a ramp that ends before the series starts
  c.result_sample_count = 1;
  c.return_time_step = 0.05;             // below the result step: stride 1
  c.hydro[hydro::Hs - 1] = kNaN;         // not read without irregular waves
  run(c);
  EXPECT_EQ(log_messages().back(), "KORVA has successfully completed.");
  for (const double v : c.maxima) EXPECT_TRUE(std::isfinite(v));
  for (const double v : c.statistics) EXPECT_TRUE(std::isfinite(v));
  for (const double v : c.returned_displacement) EXPECT_TRUE(std::isfinite(v));

  LoadsGivenCase limit;
  limit.solver_options[0] = kMaxIterationsLimit;
  limit.nr_of_timesteps = 51;  // a storm shorter than the series is interpolated
  limit.result_sample_count = 51;
  run(limit);
  EXPECT_EQ(log_messages().back(), "KORVA has successfully completed.");
}

TEST(SeedResultCheck, NamesTheSeedAndTheTimeOfTheFirstNonFiniteSample) {
  SeedResultMatrices r(4, 2);
  for (std::size_t i = 0; i < 4; ++i) r.time[i] = 0.5 * static_cast<double>(i);
  const std::array<double, 4> extremes{0.1, -0.1, 0.0, 0.0};
  EXPECT_FALSE(capture_stop([&] { check_seed_results(r, 2, 2, extremes); }).status.has_value());
  // Index 4 + 2 is the third sample of seed 2, at 1 s. The infinity in the acceleration comes one
  // sample later, so the line has to give the earlier time although two quantities are affected.
  r.velocity[4 + 2] = kNaN;  // seed column 2, row 3 (t = 1 s)
  r.acceleration[4 + 3] = kInf;
  KORVA_EXPECT_STOP(check_seed_results(r, 2, 2, extremes),
                    literal("Seed 2 gives a non-finite result from t = 1 s on (the time integration "
                            "became unstable): the analysis is stopped."));
  SeedResultMatrices finite(4, 1);
  // The samples are finite and the NaN stands among the extremes alone; there is no sample to
  // name, and the line says t = 0 s.
  const std::array<double, 4> bad{0.1, kNaN, 0.0, 0.0};
  KORVA_EXPECT_STOP(check_seed_results(finite, 1, 1, bad), "Seed 1 gives a non-finite result from t = 0 s");
}

// Loads far beyond any physical value (but finite) drive the integration
// out of the doubles: the seed is refused instead of extremes that skip NaN.
TEST_F(AnalysisTest, AnUnstableSeedStopsTheAnalysis) {
  LoadsGivenCase c(1);
  // Each load is finite and so passes the input check, but the change between two rows, 2e308, is
  // beyond the largest double of about 1.8e308.
  for (std::int32_t i = 1; i <= c.n; ++i) c.horizontal_load[c.at(i, 1)] = (i % 2 == 0 ? -1e308 : 1e308);
  const auto outcome = capture_stop([&] { run_analysis(c.record(), c.results(), {}); });
  EXPECT_EQ(outcome.status, std::optional<int>(1));
  EXPECT_THAT(outcome.console, ::testing::ContainsRegex("Error: Seed 1 gives a non-finite result from t = "));
  EXPECT_EQ(outcome.console.find("successfully completed"), std::string::npos);
}

TEST(SeedDisplacementCheck, ExtremesBeyondTenToTheHundredMetresAreNoStabilityResult) {
  // 1e100 is still accepted on both sides. The refused values are finite, so a check for finite
  // numbers alone would let them through; one row exceeds the limit with the maximum, the other
  // with the minimum.
  const struct {
    double maximum, minimum;
    const char* refusal;  // empty: accepted
  } rows[] = {
      {1e100, -1e100, ""},
      {0.3, -0.2, ""},
      {1.5e101, -0.2, "Seed 4 gives a displacement maximum of 1.5e+101 m, beyond 1e+100 m either way"},
      {0.3, -2e157, "Seed 4 gives a displacement minimum of -2e+157 m, beyond 1e+100 m either way"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.refusal);
    const std::array<double, 4> extremes{r.maximum, r.minimum, 0.01, 0.0};
    if (std::string(r.refusal).empty()) {
      EXPECT_FALSE(capture_stop([&] { check_seed_displacement(4, extremes); }).status.has_value());
    } else {
      KORVA_EXPECT_STOP(check_seed_displacement(4, extremes),
                        literal(std::string(r.refusal) +
                                ": that is not a stability result; the analysis is stopped."));
    }
  }
}

// Statistics computed from finite seeds can still overflow: 1e200 and
// 3e200 m deviate by 1e200 m from their mean, whose square is beyond the
// doubles.  Each statistic is named by its label in the summary.
TEST(SeedStatisticsCheck, ANonFiniteStatisticIsNamedByItsLabelAndTheSeeds) {
  // Ten rows for each of two seeds: index 0 is the displacement of seed 1 and index 10 that of
  // seed 2.
  std::vector<double> maxima(20, 0.0), minima(20, 0.0), abs_maxima(20, 0.0);
  maxima[0] = 1e200;
  maxima[10] = 3e200;
  minima[0] = minima[10] = -1.0;
  const SeedExtremeMatrices extremes{maxima, minima, abs_maxima};
  // Has to run for both seeds before the statistics. The matrices hold no samples, so the extremes
  // set above must survive the calls; the expected line still names 3e+200 m.
  evaluate_seed_extremes(SeedResultMatrices(0, 2), 1, 1, extremes);
  evaluate_seed_extremes(SeedResultMatrices(0, 2), 1, 2, extremes);
  std::array<double, 12> computed{};
  evaluate_seed_statistics(extremes, 2, computed);
  // The mean 2e200 is finite, so the first statistic to be named is the deviation of the maxima.
  KORVA_EXPECT_STOP(check_seed_statistics(extremes, 2, computed),
                    literal("Error: The statistic \"Std. dev. max.\" of DISPLACEMENT [m] over seeds 1 to 2 "
                            "is Infinity, not a finite number: the seeds' values (largest 3e+200 m, seed 2) "
                            "are too large for the statistics; the analysis is stopped."));

  // Quantity 1 is the displacement, 2 the penetration. Columns 1 to 3 are the averages of maxima,
  // minima and absolute maxima, columns 4 to 6 their deviations.
  const struct {
    std::size_t quantity, column;
    double value;
    const char* named;  // empty: accepted
  } rows[] = {
      {1, 1, 0.25, ""},
      {2, 5, kNaN, "\"Std. dev. min.\" of PENETRATION [m] over seeds 1 to 2 is NaN"},
      {1, 2, -kInf, "\"Average min.\" of DISPLACEMENT [m] over seeds 1 to 2 is -Infinity"},
      // Both halves finite, their sum not.
      {1, 3, 1.7e308, "\"DESIGN DISPLACEMENT (1 avg. + 1 std.dev.) [m]\" over seeds 1 to 2 is Infinity"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.named);
    std::array<double, 12> statistics{};
    statistics.fill(0.1);
    // Finite by itself, and 1.7e308 + 0.1 stays finite too. When the row also sets column 3 to
    // 1.7e308, the design value, average plus deviation, is 3.4e308 and overflows.
    statistics[statistics_index(1, 6)] = 1.7e308;
    statistics[statistics_index(r.quantity, r.column)] = r.value;
    if (std::string(r.named).empty()) {
      EXPECT_FALSE(capture_stop([&] { check_seed_statistics(extremes, 2, statistics); }).status.has_value());
    } else {
      KORVA_EXPECT_STOP(check_seed_statistics(extremes, 2, statistics),
                        literal("Error: The statistic " + std::string(r.named) + ", not a finite number"));
    }
  }
}

// Rows that cannot serve the analysis are refused before the first seed is
// generated: the velocity column keeps the caller's fill.
TEST_F(AnalysisTest, IrregularRowsThatCannotServeTheAnalysisAreRefusedBeforeGeneration) {
  const std::string falls_behind = "The input series falls behind the analysis times t_start + i*delta_t";
  // Covering the whole time is not enough: 4000 * 0.025 = 100 s of rows exceed the 1000 * 0.05 =
  // 50 s of the analysis and are still refused, as row i lies at half the time of step i. The two
  // cases with 101 rows differ by one step: 201 * 0.1 = 20.1 s is beyond 100 * 0.2 = 20 s, 200 *
  // 0.1 is not. With 201 rows for 201 time points the finer signal step is accepted.
  const struct {
    const char* what;
    std::int32_t rows, steps;
    double signal_step, step;
    std::string refusal;  // empty: accepted by the check
  } cases[] = {
      // 108000 x 0.025 s = 2700 s of rows against 216000 x 0.05 s = 10800 s.
      {"finer and shorter", 108001, 216001, 0.025, 0.05, falls_behind},
      {"finer, long enough", 4001, 1001, 0.025, 0.05, falls_behind},
      {"too short", 101, 202, 0.2, 0.1,
       "The analysis runs to t = 20.1 s (t_start + (NrOfTimesteps - 1) delta_t), beyond the last row of "
       "its input series at t = 20 s."},
      {"just long enough", 101, 201, 0.2, 0.1, ""},
      {"one row per step", 201, 201, 0.025, 0.05, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    LoadsGivenCase c(2, k.rows);
    irregular_waves(c);
    c.nr_of_timesteps = k.steps;
    c.result_sample_count = 11;
    c.time = {0.0, k.step, k.signal_step, k.step};
    std::fill(c.flow_velocity.begin(), c.flow_velocity.end(), 7.0);
    if (k.refusal.empty()) {
      // Runs the check alone; a whole analysis would go on to generate the seeds.
      EXPECT_FALSE(capture_stop([&] { check_generated_rows_cover_analysis(c.record()); }).status.has_value());
      continue;
    }
    const auto outcome = capture_stop([&] { run_analysis(c.record(), c.results(), {}); });
    EXPECT_EQ(outcome.status, std::optional<int>(1));
    EXPECT_THAT(outcome.console, ::testing::HasSubstr(" *** Error: " + k.refusal));
    // rfind from position 0 can match at the start only, which makes this a test for the prefix.
    EXPECT_EQ(log_messages().back().rfind("Error: " + k.refusal, 0), 0u) << log_messages().back();
    EXPECT_EQ(std::count(c.flow_velocity.begin(), c.flow_velocity.end(), 7.0),
              static_cast<std::ptrdiff_t>(c.flow_velocity.size()))
        << "nothing was generated";
  }
}

// --- texts and results files ----------------------------------------------

TEST_F(AnalysisTest, ANulInsideATextIsRefused) {
  LoadsGivenCase c(1);
  const char folder[] = {'a', '\0', 'b'};
  // Folder and job name come with their lengths, 3 and 0 here, so a NUL does not end the text. Cut
  // at the NUL, the folder would become "a"; the last line of the test rules out that anything was
  // created under that name.
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {nullptr, folder, nullptr, 3, 0}),
                    literal("Error: The results folder text holds a NUL character at position 2 of its 3: "
                            "it cannot name a file."));
  const char job[] = {'J', 'o', 'b', '\0'};
  // A NUL at the very end counts too, since the length 4 includes it.
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {nullptr, "", job, 0, 4}),
                    literal("Error: The job name holds a NUL character at position 4 of its 4: it "
                            "cannot name a file."));
  EXPECT_FALSE(std::filesystem::exists("a"));
}

TEST_F(AnalysisTest, AResultsFileThatCannotBeCreatedIsRefusedBeforeTheFirstSeed) {
  LoadsGivenCase c(1);
  c.results_mode = RESULTS_OVERVIEW;
  // Longer than a file name may be on the platform, so the file cannot be created. The reason in
  // parentheses is the system's own text for that error.
  const std::string job(4096, 'x');
  const auto outcome = capture_stop(
      [&] { run_analysis(c.record(), c.results(), {nullptr, "", job.data(), 0, 4096}); });
  EXPECT_EQ(outcome.status, std::optional<int>(1));
  EXPECT_THAT(outcome.console, ::testing::HasSubstr(" *** Error: Results file could not be created: " + job +
                                                    "_ResultsOverview.txt (File name too long). ***\n"));
  EXPECT_EQ(outcome.console.find("iSeed"), std::string::npos);
}

// The probe leaves the results of an earlier analysis as they are when
// this one is refused after it.
TEST_F(AnalysisTest, ARefusedAnalysisKeepsTheEarlierResultsFile) {
  { std::ofstream("Job_ResultsOverview.txt") << "earlier results\n"; }
  LoadsGivenCase c(1);
  c.results_mode = RESULTS_OVERVIEW;
  c.series_time[3] = kNaN;
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {nullptr, "", "Job", 0, 3}),
                    "series_time holds a non-finite value");
  EXPECT_EQ(testing_support::read_file("Job_ResultsOverview.txt"), "earlier results\n");
  // The job New has no earlier file: if the probe creates one, it has to be gone again when the
  // analysis is refused.
  LoadsGivenCase fresh(1);
  fresh.results_mode = RESULTS_OVERVIEW;
  fresh.series_time[3] = kNaN;
  KORVA_EXPECT_STOP(run_analysis(fresh.record(), fresh.results(), {nullptr, "", "New", 0, 3}),
                    "series_time holds a non-finite value");
  EXPECT_FALSE(std::filesystem::exists("New_ResultsOverview.txt")) << "no empty file is left";
}

// A folder in the place of a results file cannot be replaced: the analysis
// is refused before the first seed and the earlier files stay.
TEST_F(AnalysisTest, AFileThatCannotBeReplacedIsRefusedBeforeTheFirstSeed) {
  { std::ofstream("Job_ResultsOverview.txt") << "earlier results\n"; }
  LoadsGivenCase c(1);
  // The detailed mode writes a file for each seed, and the folder below blocks the one for seed 1.
  c.results_mode = RESULTS_DETAILED;
  std::filesystem::create_directory("Job_Results_Seed_1.txt");  // a folder where the file should go
  const auto outcome = capture_stop(
      [&] { run_analysis(c.record(), c.results(), {nullptr, "", "Job", 0, 3}); });
  EXPECT_EQ(outcome.status, std::optional<int>(1));
  EXPECT_THAT(outcome.console, ::testing::HasSubstr(" *** Error: Results file could not be created: "
                                                    "Job_Results_Seed_1.txt (Is a directory). ***\n"));
  EXPECT_EQ(outcome.console.find("iSeed"), std::string::npos);
  // One file that cannot be replaced has to leave the others alone, whether they existed before
  // or, like the wave and current data, would be new.
  EXPECT_EQ(testing_support::read_file("Job_ResultsOverview.txt"), "earlier results\n");
  EXPECT_FALSE(std::filesystem::exists("Job_WaveCurrentData.txt"));
}

// --- mends -----------------------------------------------------------------

TEST(ReturnedRowStride, AQuotientWithinRoundingOfAnIntegerIsThatInteger) {
  // In doubles 0.3 / 0.1 is 2.9999999999999996 and 0.7 / 0.1 also falls just short of 7, so plain
  // truncation would give 2 and 6. Quotients clearly between integers are cut down, 0.25 / 0.1 =
  // 2.5 to 2, and one below 1, 0.1 / 0.5 = 0.2, is raised to 1, since a stride of 0 would not
  // advance.
  const struct {
    double result_step, return_step;
    std::size_t stride;
  } rows[] = {{0.1, 0.3, 3}, {0.3, 1.0, 3}, {0.1, 1.0, 10}, {0.1, 0.7, 7}, {0.1, 0.25, 2}, {0.5, 0.1, 1}};
  for (const auto& r : rows) {
    EXPECT_EQ(resample_stride(r.result_step, r.return_step), r.stride) << r.return_step << " / " << r.result_step;
  }
}

TEST_F(AnalysisTest, EveryLineOfAMultiLineLogMessageIsStamped) {
  add_to_log("", true);
  // A line feed and the pair \r\n both end a line, and the \r must not stay in the message.
  add_to_log("first\nsecond\r\nthird");
  const std::vector<std::string> lines = testing_support::lines_of(testing_support::read_file("KORVA_log.txt"));
  EXPECT_EQ(log_messages(), (std::vector<std::string>{"Log file created: KORVA_log.txt", "first", "second", "third"}));
  for (const std::string& line : lines) {
    if (line.empty()) continue;  // the banner's empty line
    if (line.rfind("KORVA ", 0) == 0 || line.rfind("File generated", 0) == 0) continue;
    // The stamp dd.mm.yyyy, hh:mm:ss,mmm takes 10 + 2 + 12 = 24 characters, so the separator
    // starts at offset 24. On a line shorter than that compare throws, which fails the test as
    // well.
    EXPECT_EQ(line.compare(24, 3, " - "), 0) << line;
  }
}

TEST_F(AnalysisTest, WakeModelThreeOutsideItsLiftFitNamesKcD) {
  LoadsGivenCase c(1, 401);
  given_wave(c, 3, 2);
  // KC_d follows the parameter U_m and not the velocity rows, whose amplitude of 1 m/s would give
  // 1 * 10 / 0.5 = 20.
  c.hydro[hydro::U_m - 1] = 1.5;  // KC_d = 1.5 * 10 / 0.5 = 30
  // The pattern is escaped by hand instead of passed through literal(), because the sample number
  // has to remain a wildcard.
  KORVA_EXPECT_STOP(run_analysis(c.record(), c.results(), {}),
                    "The wake load model gives no finite load at sample [0-9]+ \\(hydromodel 3 with "
                    "flowtype 2\\): KC_d = U_m T / D_L = 30 lies outside the range that the lift fit "
                    "of hydromodel 3 covers\\.");
}

}  // namespace
}  // namespace korva
