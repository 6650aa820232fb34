// The irregular-wave generation for all seeds: keywords and peakedness, the
// random stream, what the seeds share and what they do not, the mended
// limits, and linear-theory statistics of the generated velocity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/kinematics/irregular_kinematics.h"
#include "engine/foundation/fixed_text.h"
#include "engine/seastate/directional_spreading.h"
#include "engine/seastate/sea_state_setup.h"
#include "engine/seastate/wave_spectra.h"
#include "tests/kinematics/generation_fixture.h"
#include "tests/support/engine_stop.h"

namespace korva {
namespace {

using testing_support::capture_stop;
using testing_support::GenerationCase;
using testing_support::GenerationTest;

// xoshiro256** written out from its definition, started from the first four
// SplitMix64 outputs of seed 0, independent of the engine's generator.
struct ReferenceXoshiro {
  std::array<std::uint64_t, 4> s{};
  ReferenceXoshiro() {
    std::uint64_t x = 0;
    for (auto& word : s) {
      // The increment is added before mixing, so even a start at 0 gives four non-zero words;
      // xoshiro would stay at zero for ever from an all-zero state.
      std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      word = z ^ (z >> 31);
    }
  }
  // k must stay within 1 to 63, because shifting a 64-bit value by 64 is undefined.
  static std::uint64_t rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
  // Only the state moves on; no output is computed, because the tests compare generator positions
  // and not the numbers drawn. The shifted s[1] has to be taken first, since the lines after it
  // overwrite s[1].
  void next() {
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
  }
  // One step stands for one draw; a count of zero or less leaves the state where it was.
  void advance(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) next();
  }
  // Splits each 64-bit word into two 32-bit ones, low half first, so s[1] lands in w[2] and w[3].
  // This has to match the layout of random_state() for the comparisons to hold.
  RandomStateWords words() const {
    RandomStateWords w{};
    for (int k = 0; k < 4; ++k) {
      w[2 * k] = static_cast<std::uint32_t>(s[k]);
      w[2 * k + 1] = static_cast<std::uint32_t>(s[k] >> 32);
    }
    return w;
  }
};

// Averages the first count samples; count must be at least 1 and no more than the vector holds.
double mean_square(const std::vector<double>& v, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) sum += v[i] * v[i];
  return sum / static_cast<double>(count);
}

double max_abs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::abs(x));
  return m;
}

// ---- keywords, peakedness, wave order -----------------------------------

struct PeakednessCase {
  // A gamma_in of 0 asks for the automatic value; gamma_out is what must be in the caller's
  // variable afterwards.
  double hs, tp, gamma_in, gamma_out;
};

// The automatic value depends on r = Tp / sqrt(Hs). At r = 3.6 it is 5, at r = 5 and above it is
// 1, and between them it falls exponentially: r = 4 gives exp(1.15), about 3.158. The last case
// passes 2.0, which must survive unchanged although its r of 5 would give 1.
TEST_F(GenerationTest, AutomaticPeakednessIsWrittenBackAndAGivenOneIsNot) {
  const PeakednessCase cases[] = {
      {1.0, 3.6, 0.0, 5.0},
      {1.0, 4.0, 0.0, 3.1581932108785282},
      {1.0, 5.0, 0.0, 1.0},
      {4.0, 10.0, 0.0, 1.0},   // r = 5 after the square root
      {4.0, 20.0, 0.0, 1.0},
      {4.0, 10.0, 2.0, 2.0},
  };
  for (const PeakednessCase& c : cases) {
    double gamma = c.gamma_in;
    ::testing::internal::CaptureStdout();
    select_spectrum(c.hs, c.tp, "JONSWAP", 30.0, gamma);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gamma, c.gamma_out) << c.hs << " " << c.tp;
    EXPECT_EQ(sea_state_slot(1).gamma, c.gamma_out);
    // The upper window limit follows Hs alone: 4 m gives sqrt(4.905), about 2.215 rad/s.
    EXPECT_EQ(wave_spectra().window.omega_hi, std::sqrt(19.62 / c.hs));
  }
  // The comparison is exact, so rounding the factor to 1.15 would change the result from about the
  // seventh digit and fail.
  EXPECT_EQ(automatic_peakedness(1.0, 4.0), std::exp(5.75 - 4.0 * 1.149999976158142));
}

// Est. Hs of the printed block, read back as a number.
double printed_estimate(const std::string& block) {
  const std::size_t at = block.find("Est. Hs");
  if (at == std::string::npos) return -1.0;
  return std::stod(block.substr(at + 7));
}

// The block of the first analysis of a process estimates Hs within the
// analysis's own window (a little below Hs: the window cuts both tails),
// exactly as every later analysis of the same sea does.
TEST_F(GenerationTest, FirstAnalysisOfAProcessEstimatesHsOfTheSimulatedSea) {
  std::vector<double> estimates;
  // No reset between the two passes: the second must run on the state the first one left behind.
  for (int analysis = 0; analysis < 2; ++analysis) {
    double gamma = 3.3;
    ::testing::internal::CaptureStdout();
    select_spectrum(4.0, 10.0, "JONSWAP", 30.0, gamma);
    estimates.push_back(printed_estimate(::testing::internal::GetCapturedStdout()));
  }
  EXPECT_EQ(estimates[0], estimates[1]);
  EXPECT_GT(estimates[0], 3.95);
  EXPECT_LT(estimates[0], 4.0);
}

struct SpreadingCase {
  double n_spreading;
  const char* keyword;
  // -1 marks a case whose exponent is not compared, used for the long-crested ones.
  std::int32_t s;
};

// From 100 upwards the sea is long-crested. Below that the exponent is half the input with the
// fraction dropped: 99.9 gives 49, 4.0 gives 2 and 1.0 gives 0.
TEST_F(GenerationTest, SpreadingKeywordAndExponent) {
  const SpreadingCase cases[] = {
      {100.0, "LONG-CRESTED", -1}, {250.0, "LONG-CRESTED", -1}, {99.9, "COS-2S-INT", 49},
      {1.0, "COS-2S-INT", 0},      {4.0, "COS-2S-INT", 2}};
  for (const SpreadingCase& c : cases) {
    testing_support::reset_generation_state();
    GenerationCase g(1, 100.0, 0.5);
    g.input.spreading = c.n_spreading;
    g.run();
    EXPECT_EQ(trim_trailing(wave_generation_state().spreading_keyword), c.keyword);
    if (c.s >= 0) {
      EXPECT_EQ(spreading_slot(1).s, c.s) << c.n_spreading;
    }
  }
}

TEST_F(GenerationTest, OnlyWaveOrderTwoGivesSecondOrderSeries) {
  std::vector<double> linear_u;
  // Order 2 comes last because it is compared with the linear series kept from the earlier passes.
  // All passes use phase seed 11, so the realisation is the same.
  for (const std::int32_t order : {1, 3, 2}) {
    testing_support::reset_generation_state();
    GenerationCase g(1);
    g.input.wave_order = order;
    g.run();
    const PointSeries& p = point_series_store().series;
    if (order != 2) {
      EXPECT_EQ(g.u, p.linear_u) << order;
      EXPECT_EQ(g.du, p.linear_u_rate) << order;
      EXPECT_EQ(p.total_u, p.linear_u) << "linear only: the total is the linear series";
      EXPECT_EQ(p.total_u_rate, std::vector<double>(p.total_u_rate.size(), 0.0))
          << "linear only leaves the total-u rate at zero";
      linear_u = p.linear_u;
    } else {
      EXPECT_EQ(g.u, p.total_u);
      EXPECT_EQ(g.du, p.total_u_rate);
      EXPECT_EQ(p.linear_u, linear_u) << "the same realisation";
      EXPECT_NE(p.total_u, p.linear_u);
      // The second-order rate is the difference quotient of the finished total series, so
      // recomputing it with the case's step of 0.1 s must agree bit for bit.
      std::vector<double> rate(p.total_u.size());
      difference_rate(p.total_u, 0.1, rate);
      EXPECT_EQ(rate, p.total_u_rate);
    }
  }
}

// ---- the spectrum type ------------------------------------------------------

TEST_F(GenerationTest, SpectrumTypeOtherThanJonswapStopsAfterItsLineAndForgetsTheSeaState) {
  // The second pass runs a JONSWAP sea first, so that slot 1 holds something the refused type must
  // clear.
  for (const bool after_jonswap : {false, true}) {
    testing_support::reset_generation_state();
    if (after_jonswap) GenerationCase(1).run();
    GenerationCase g(1);
    g.input.spectrum_type = 2;
    // A gamma of 0 would be replaced for JONSWAP; here it shows that the refusal comes without
    // writing a peakedness back.
    g.input.gamma = 0.0;
    g.input.phase_seeds = g.phase;
    g.input.crest_seeds = g.crest;
    const auto outcome = capture_stop([&] { generate_irregular_kinematics(g.input, {g.t, g.u, g.du}); });
    EXPECT_EQ(outcome.status, std::optional<int>(1));
    EXPECT_THAT(outcome.console, ::testing::HasSubstr(" *** Error: Spectrum not implemented ***\n"));
    EXPECT_EQ(g.input.gamma, 0.0);
    EXPECT_EQ(g.u, std::vector<double>(g.u.size(), -7.0)) << "nothing written";
    // The length is given explicitly so that all twenty null characters are compared; a plain
    // literal would end at the first one.
    EXPECT_EQ(spectrum_type_name(), std::string(20, '\0')) << "slot 1 as never set up";
  }
}

// Called directly, select_spectrum prints its line and returns; the stop belongs to
// generate_irregular_kinematics. The remaining steps are therefore made by hand, and the series
// must come out zero and not reuse the spectrum of the JONSWAP run before them.
TEST_F(GenerationTest, SelectSpectrumAloneLeavesZeroSeriesAndGammaUnchanged) {
  GenerationCase(1).run();  // a JONSWAP sea first
  double gamma = 0.0;
  ::testing::internal::CaptureStdout();
  select_spectrum(4.0, 10.0, "PM", 30.0, gamma);
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(console, " *** Error: Spectrum not implemented ***\n");
  EXPECT_EQ(gamma, 0.0);
  select_spreading(0.0, "LONG-CRESTED", 0);
  set_time_grid(400.0, 0.1);
  set_simulation_seed(11, 0, 0);
  ::testing::internal::CaptureStdout();
  init_wave_generation(7);
  generate_seed_kinematics(1, {0.0, 0.0, -30.0}, 1, 11, 0, true);
  ::testing::internal::GetCapturedStdout();
  const PointSeries& p = point_series_store().series;
  EXPECT_EQ(max_abs(p.linear_u), 0.0);
  EXPECT_EQ(max_abs(p.linear_elevation), 0.0);
}

// ---- mends and refusals -------------------------------------------------------

TEST_F(GenerationTest, RowsBeyondTheGridRepeatTheSeriesWithOneWarning) {
  GenerationCase g(2);
  const std::int32_t n_grid = g.input.rows;
  // The default grid has 4096 samples, so 4099 rows are asked for; rows 4097 to 4099 must equal
  // rows 1 to 3 in the column of each seed.
  g.set_rows(n_grid + 3, 2);
  const std::string console = g.run();
  const std::string warning = "Warning: The " + std::to_string(n_grid + 3) +
                              " rows of the wave series exceed the " + std::to_string(n_grid) +
                              " generated samples";
  EXPECT_THAT(console, ::testing::HasSubstr(warning));
  // First and last occurrence coincide only if the text appears once, although two seeds are
  // generated.
  EXPECT_EQ(console.find(warning), console.rfind(warning)) << "one warning";
  for (std::int32_t seed = 1; seed <= 2; ++seed) {
    const std::vector<double> u = g.column(g.u, seed);
    const std::vector<double> du = g.column(g.du, seed);
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(u[static_cast<std::size_t>(n_grid) + j], u[j]);
      EXPECT_EQ(du[static_cast<std::size_t>(n_grid) + j], du[j]);
    }
  }
  // The time column does not wrap with the series: it runs on to 4098 times 0.1 s.
  EXPECT_EQ(g.t.back(), (n_grid + 2) * 0.1);
}

TEST_F(GenerationTest, NoRowsWriteNothingAndNoSeedsOnlyTheTimeColumn) {
  GenerationCase g(2);
  g.set_rows(0, 2);
  // set_rows has just emptied the arrays, so a few marked elements are put back; any write despite
  // zero rows would show in them.
  g.t.assign(3, -7.0);
  g.u.assign(6, -7.0);
  g.run();
  EXPECT_EQ(g.t, std::vector<double>(3, -7.0));
  EXPECT_EQ(g.u, std::vector<double>(6, -7.0));

  testing_support::reset_generation_state();
  // With no seeds u and du are empty, but t keeps its full length and must still be filled.
  GenerationCase none(0);
  none.phase.clear();
  none.crest.clear();
  none.input.phase_seeds = {};
  none.input.crest_seeds = {};
  const std::string console = none.run();
  EXPECT_EQ(none.t[0], 0.0);
  EXPECT_EQ(none.t[10], 10 * 0.1);
  EXPECT_THAT(console, ::testing::Not(::testing::HasSubstr("Simulation no:")));
  // The set-up skipped nothing before its draws.
  ReferenceXoshiro reference;
  const std::int64_t nfreq = none.input.rows / 4;
  // Three component set-ups and the direction draw take nfreq numbers each. With 4096 rows that is
  // 4 times 1024, or 4096 steps, with no skip added because there is no first seed to supply one.
  reference.advance(3 * nfreq + nfreq);
  EXPECT_EQ(random_state(), reference.words());
}

struct BadInput {
  const char* what;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*change)(IrregularWaveInput&);
  const char* message;
};

// Each case spoils one field of an otherwise valid input and expects a stop with status 1 and its
// own message. The grid cases turn on the rounded length: 3.0e6 s at 0.1 s needs 2^25 samples,
// twice the limit of 16777216.
TEST_F(GenerationTest, InputItCannotComputeWithStopsBeforeAnySetUp) {
  const BadInput cases[] = {
      {"Hs 0", [](IrregularWaveInput& i) { i.hs = 0.0; }, "significant wave height Hs must be positive"},
      {"Hs NaN", [](IrregularWaveInput& i) { i.hs = NAN; }, "Hs must be positive and finite"},
      {"Tp -1", [](IrregularWaveInput& i) { i.tp = -1.0; }, "peak period Tp"},
      {"d inf", [](IrregularWaveInput& i) { i.depth = INFINITY; }, "water depth d"},
      {"T 0", [](IrregularWaveInput& i) { i.duration = 0.0; }, "storm duration T"},
      {"dt 0", [](IrregularWaveInput& i) { i.dt = 0.0; }, "time step dt"},
      {"gamma -1", [](IrregularWaveInput& i) { i.gamma = -1.0; }, "peakedness gamma must be finite and not negative"},
      {"gamma NaN", [](IrregularWaveInput& i) { i.gamma = NAN; }, "peakedness gamma"},
      {"theta NaN", [](IrregularWaveInput& i) { i.direction = NAN; }, "wave direction theta_w must be finite"},
      {"n -2", [](IrregularWaveInput& i) { i.spreading = -2.0; }, "spreading exponent n_spreading"},
      {"n inf", [](IrregularWaveInput& i) { i.spreading = INFINITY; }, "spreading exponent n_spreading"},
      {"N 2", [](IrregularWaveInput& i) { i.duration = 0.2; }, "time grid has 2 samples"},
      {"N 1", [](IrregularWaveInput& i) { i.duration = 0.1; }, "time grid has 1 samples"},
      {"N huge", [](IrregularWaveInput& i) { i.duration = 1.0e9; }, "too large to allocate"},
      {"N 2^25", [](IrregularWaveInput& i) { i.duration = 3.0e6; }, "at most 16777216 samples"},
      {"rows", [](IrregularWaveInput& i) { i.rows += 1; }, "the time column holds"},
  };
  for (const BadInput& c : cases) {
    testing_support::reset_generation_state();
    GenerationCase g(1);
    // Applied after construction, so a changed duration leaves rows at 4096; the message about the
    // grid is still the one expected.
    c.change(g.input);
    g.input.phase_seeds = g.phase;
    g.input.crest_seeds = g.crest;
    const auto outcome = capture_stop([&] { generate_irregular_kinematics(g.input, {g.t, g.u, g.du}); });
    EXPECT_EQ(outcome.status, std::optional<int>(1)) << c.what;
    EXPECT_THAT(outcome.console, ::testing::HasSubstr(c.message)) << c.what;
    // A summary naming the spectrum would show that the set-up had begun, and a saved seed state
    // that the generator had been touched.
    EXPECT_EQ(outcome.console.find("JONSWAP"), std::string::npos) << c.what << ": no set-up";
    EXPECT_EQ(random_seed_state().saved, false) << c.what;
  }
}

// ---- the random stream and what seeds share -------------------------------

TEST_F(GenerationTest, StreamOrderAgainstAnIndependentGenerator) {
  // The seeds are chosen so that each skip shows up in the count. Set-up uses the first seed of
  // each kind only: 13 is the crest skip, while 99 and 98 must have no effect on the position.
  GenerationCase g(3);
  g.phase = {5, -4, 9};
  g.crest = {13, 99, 98};
  g.input.phase_seeds = g.phase;
  g.input.crest_seeds = g.crest;
  ::testing::internal::CaptureStdout();
  const std::int32_t n = setup_irregular_kinematics(g.input);
  ::testing::internal::GetCapturedStdout();
  const std::int64_t nfreq = n / 4;
  ReferenceXoshiro after_setup;
  // The phase skip of 5 is repeated before each of the three set-ups, the crest skip of 13 comes
  // once before the directions. With nfreq = 1024 that makes 3 * 1029 + 1037 = 4124 steps.
  after_setup.advance(3 * (5 + nfreq) + 13 + nfreq);
  EXPECT_EQ(random_state(), after_setup.words());

  for (std::int32_t seed = 1; seed <= 3; ++seed) {
    ::testing::internal::CaptureStdout();
    generate_seed_kinematics(seed, wave_generation_state().point, 1, g.phase[seed - 1], 0, true);
    ::testing::internal::GetCapturedStdout();
    // A new reference per seed, because each seed starts the stream from the beginning again and
    // does not continue from the one before. The phase seeds 5, -4 and 9 end after 1029, 1024 and
    // 1033 steps.
    ReferenceXoshiro after_seed;
    after_seed.advance(std::max(g.phase[seed - 1], 0) + nfreq);  // a negative skip skips nothing
    EXPECT_EQ(random_state(), after_seed.words()) << seed;
  }
}

// The counts the overlap check works with are the elevation instance's, and
// the directions end where the check says, long- and short-crested.
TEST_F(GenerationTest, DrawCountsAreThoseOfTheElevationInstance) {
  for (const double spreading : {100.0, 8.0}) {
    SCOPED_TRACE(spreading);
    testing_support::reset_generation_state();
    GenerationCase g(2);
    g.input.spreading = spreading;
    g.phase = {5, 40};
    g.crest = {13, 99};
    g.input.phase_seeds = g.phase;
    g.input.crest_seeds = g.crest;
    // Taken before the set-up, so the counts must come from the input alone and not from an
    // instance already initialised.
    const RandomDrawCounts counts = generation_draw_counts(g.input);
    ::testing::internal::CaptureStdout();
    setup_irregular_kinematics(g.input);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(counts.components, elevation_kinematics().grid().ncomp);
    EXPECT_EQ(counts.frequencies, elevation_kinematics().get_frequency_count());
    ReferenceXoshiro after_directions;
    after_directions.advance(direction_draw_skip(5, 13, counts.components) + counts.frequencies);
    EXPECT_EQ(random_state(), after_directions.words());
  }
  // A refused grid is reported as zero components and does not stop the process.
  GenerationCase refused(1, 0.2, 0.1);  // a grid of 2 samples, which the generation refuses
  EXPECT_EQ(generation_draw_counts(refused.input).components, 0);
}

TEST_F(GenerationTest, PhaseSeedsAloneFixTheColumnsAndAnalysesRepeat) {
  GenerationCase g(3);
  // Columns 1 and 3 share phase seed 21 but have different crest seeds, so their equality shows
  // that neither the column number nor the crest seed enters a long-crested sea.
  g.phase = {21, 33, 21};
  g.crest = {1, 2, 3};
  g.run();
  EXPECT_EQ(g.column(g.u, 1), g.column(g.u, 3));
  EXPECT_EQ(g.column(g.du, 1), g.column(g.du, 3));
  EXPECT_NE(g.column(g.u, 1), g.column(g.u, 2));

  GenerationCase other_crest(3);
  other_crest.phase = g.phase;
  other_crest.crest = {40, 2, 3};
  other_crest.run();  // long-crested: the crest seeds change nothing
  EXPECT_EQ(other_crest.u, g.u);

  // Same input in the same process without a reset: anything carried over from the two earlier
  // runs would change the bits compared here.
  GenerationCase again(3);
  again.phase = g.phase;
  again.crest = g.crest;
  again.run();
  EXPECT_EQ(again.u, g.u);
  EXPECT_EQ(again.du, g.du);
  EXPECT_EQ(again.t, g.t);
  // Compared exactly, so the times must be row index times step, starting at 0; a running sum of
  // 0.1 would drift in the last digits.
  for (std::size_t j = 0; j < g.t.size(); ++j) ASSERT_EQ(g.t[j], static_cast<double>(j) * 0.1);
}

// The reference run uses the default direction of 90 degrees, where the sine is 1; 30 degrees must
// give half of it and 135 degrees about 0.707. The same factor holds for order 2, so the
// second-order part has to scale like the linear one.
TEST_F(GenerationTest, LongCrestedVelocityScalesWithTheSineOfTheDirection) {
  for (const std::int32_t order : {1, 2}) {
    testing_support::reset_generation_state();
    GenerationCase across(1);
    across.input.wave_order = order;
    across.run();
    const double scale = max_abs(across.u);
    // Makes sure there is a real signal, since the tolerance below is relative to this scale and
    // two zero series would agree trivially.
    ASSERT_GT(scale, 0.1);
    for (const double theta : {30.0, 135.0}) {
      GenerationCase g(1);
      g.input.wave_order = order;
      g.input.direction = theta;
      g.run();
      const double factor = std::sin(theta * std::acos(-1.0) / 180.0);
      for (std::size_t j = 0; j < g.u.size(); ++j) {
        ASSERT_NEAR(g.u[j], factor * across.u[j], 1e-12 * scale) << order << " " << theta << " " << j;
      }
    }
  }
}

// ---- console lines ----------------------------------------------------------

TEST_F(GenerationTest, ConsoleLinesOfASeedInOrder) {
  GenerationCase g(1);
  g.input.phase_seeds = g.phase;
  g.input.crest_seeds = g.crest;
  ::testing::internal::CaptureStdout();
  setup_irregular_kinematics(g.input);
  ::testing::internal::GetCapturedStdout();
  ::testing::internal::CaptureStdout();
  generate_seed_kinematics(1, wave_generation_state().point, 1, g.phase[0], 0, true);
  const std::string linear = ::testing::internal::GetCapturedStdout();
  const std::string one = "\n *** Simulation no:   1 ***\n *** Linear response ***\n";
  // Compared as a whole: the linear block appears once for each of the three quantities and
  // nothing else may be printed.
  EXPECT_EQ(linear, one + one + one);

  ::testing::internal::CaptureStdout();
  generate_seed_kinematics(1, wave_generation_state().point, 1, g.phase[0], 0, false);
  const std::string second = ::testing::internal::GetCapturedStdout();
  std::size_t at = 0;
  for (int quantity = 0; quantity < 3; ++quantity) {
    for (const char* line : {"\n *** Simulation no:   1 ***\n", " *** Linear response ***\n",
                             "Second-order response - sum frequencies",
                             "Second-order response - difference frequencies"}) {
      // Searching on from the last hit checks the order as well as the presence; moving one
      // character past it keeps the next search from finding the same line again.
      const std::size_t found = second.find(line, at);
      ASSERT_NE(found, std::string::npos) << quantity << ": " << line;
      at = found + 1;
    }
  }
}

// ---- linear theory ------------------------------------------------------------

// Hs 4 m, Tp 10 s, gamma 3.3, d 30 m, h_ref 0, 3 hours at 0.1 s (N = 131072),
// long-crested across the pipe, linear.  The numbers come from
// tests/tools/irregular_linear_reference.py (Parseval on the synthesis grid).
constexpr double kUsTnOverHs = 0.2600487;
// In units of Tp: 0.993875 times 10 s is 9.93875 s.
constexpr double kPeriodRatioCentral = 0.993875;
constexpr double kZeroUpCrossingPeriod = 9.9315;  // s

class LinearTheory : public GenerationTest {
 protected:
  // Ten seeds with phase skips 1000, 1037, up to 1333 replace the defaults; only the spreading
  // differs between the storms compared.
  static GenerationCase storm(double spreading) {
    GenerationCase g(10, 10800.0, 0.1);
    g.input.spreading = spreading;
    for (std::int32_t s = 0; s < 10; ++s) g.phase[static_cast<std::size_t>(s)] = 1000 + 37 * s;
    return g;
  }
};

TEST_F(LinearTheory, RmsVelocityAccelerationAndZeroCrossingPeriod) {
  GenerationCase g = storm(100.0);
  // 10800 s at 0.1 s asks for 108000 samples, rounded up to 2^17. The reference numbers hold for
  // this length only.
  ASSERT_EQ(g.input.rows, 131072);
  g.run();
  const auto rows = static_cast<std::size_t>(g.input.rows);
  const double tn = std::sqrt(30.0 / 9.81);
  std::int64_t crossings = 0;
  for (std::int32_t seed = 1; seed <= 10; ++seed) {
    const std::vector<double> u = g.column(g.u, seed);
    const std::vector<double> du = g.column(g.du, seed);
    // The mean runs over the whole generated period. There the phases drop out and each seed must
    // hit the reference within 1e-5; cutting the average at the 108000 storm samples would bring
    // the scatter between seeds back.
    const double rms_u = std::sqrt(mean_square(u, rows));
    const double rms_du = std::sqrt(mean_square(du, rows));
    // The significant velocity is twice the rms, made dimensionless with sqrt(d / g), about 1.749
    // s, and Hs = 4 m.
    EXPECT_NEAR(2.0 * rms_u * tn / 4.0, kUsTnOverHs, 1e-5) << seed;
    EXPECT_NEAR(2.0 * std::acos(-1.0) * rms_u / (rms_du * 10.0), kPeriodRatioCentral, 1e-5) << seed;
    // Upward crossings are counted within the 3-hour storm only, which is why the period below
    // divides 10 times 10800 s by their number. Crossings do depend on the phases, hence the wide
    // tolerance of 1.5 per cent.
    for (std::size_t j = 1; j < 108000; ++j) crossings += (u[j - 1] < 0.0 && u[j] >= 0.0) ? 1 : 0;
  }
  const double period = 10.0 * 10800.0 / static_cast<double>(crossings);
  EXPECT_NEAR(period / kZeroUpCrossingPeriod, 1.0, 0.015);
}

TEST_F(LinearTheory, ShortCrestedSeaSharesTheEnergyBetweenUAndV) {
  GenerationCase long_crested = storm(100.0);
  long_crested.run();
  const auto rows = static_cast<std::size_t>(long_crested.input.rows);
  // Column 10 is the last seed, the one whose v is still in the point series store when
  // copy_linear_v reads it below.
  const double long_u2 = mean_square(long_crested.column(long_crested.u, 10), rows);

  GenerationCase short_crested = storm(4.0);
  short_crested.run();
  std::vector<double> v(rows);
  copy_linear_v(v);
  const double u2 = mean_square(short_crested.column(short_crested.u, 10), rows);
  const double v2 = mean_square(v, rows);
  // Turning a component splits its energy by sine and cosine squared, which add up to 1, so the
  // sum matches the long-crested sea almost to rounding whatever directions were drawn.
  EXPECT_NEAR((u2 + v2) / long_u2, 1.0, 1e-10);
  // For a cos^4 spread about the main direction the mean squared cosine is (4 + 1) / (4 + 2). The
  // directions are random draws, so the share only comes near 5/6.
  EXPECT_NEAR(u2 / long_u2, 5.0 / 6.0, 0.04);
}

}  // namespace
}  // namespace korva
