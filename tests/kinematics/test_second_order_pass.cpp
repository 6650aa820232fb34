// The pass over the pair rows that sums every seed's pairs at once, against
// each instance summing its own pairs (the tabulated loop, itself checked
// against the literal pair loop): the same bits, whatever the points; and
// the whole generation with and without it, repeated with the kept bins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kinematics/irregular_kinematics.h"
#include "engine/kinematics/point_series.h"
#include "engine/kinematics/second_order_pass.h"
#include "engine/kinematics/simulation_results.h"
#include "tests/kinematics/generation_fixture.h"
#include "tests/kinematics/second_order_fixture.h"

namespace korva {
namespace {

using testing_support::SecondOrderTest;
using testing_support::Series3;

constexpr std::array<KinematicsQuantity, 3> kAll{KinematicsQuantity::elevation,
                                                 KinematicsQuantity::u, KinematicsQuantity::v};
constexpr std::array<std::int32_t, 3> kSeeds{3, 11, 40};

WaveKinematics& instance(KinematicsQuantity q) {
  switch (q) {
    case KinematicsQuantity::elevation: return elevation_kinematics();
    case KinematicsQuantity::u: return u_kinematics();
    default: return v_kinematics();
  }
}

// Where the instances evaluate: the elevation at (x, y) of `e`, or of u
// when `e` is not given.
struct Points {
  std::array<double, 3> u;
  std::array<double, 3> v;
  std::array<double, 2> e{kAtU, kAtU};
  static constexpr double kAtU = 1e300;
};

class SecondOrderPassTest : public SecondOrderTest {
 protected:
  void SetUp() override {
    SecondOrderTest::SetUp();
    set_cos2s_spreading(0.4, 6, 1);
    set_up_all(256, 0.5);
  }

  // Seed `seed`'s amplitudes, the instances at their points.
  static void draw(std::int32_t seed, const Points& p) {
    put_random_state(RandomStateWords{});
    elevation_kinematics().reseed_wave_components(seed, 0);
    const bool at_u = p.e[0] == Points::kAtU;
    elevation_kinematics().set_response_point(at_u ? p.u[0] : p.e[0], at_u ? p.u[1] : p.e[1]);
    u_kinematics().prepare_velocity_point(p.u, -1.0);
    v_kinematics().prepare_velocity_point(p.v, -1.0);
  }

  static void capture_all(const Points& p) {
    begin_analysis_pair_bins();
    for (std::int32_t seed : kSeeds) {
      draw(seed, p);
      capture_seed_pair_inputs();
    }
  }

  // Every seed's three series, seeds in kSeeds order, quantities in kAll order.
  static std::vector<Series3> syntheses(const Points& p) {
    std::vector<Series3> all;
    for (std::int32_t seed : kSeeds) {
      draw(seed, p);
      for (KinematicsQuantity q : kAll) all.push_back(second_order(instance(q)));
    }
    return all;
  }

  static void expect_same(const std::vector<Series3>& a, const std::vector<Series3>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k].sum, b[k].sum) << "synthesis " << k;
      EXPECT_EQ(a[k].difference, b[k].difference) << "synthesis " << k;
      EXPECT_EQ(a[k].total, b[k].total) << "synthesis " << k;
    }
  }
};

// The pass's bins are the bits each synthesis gets from its own pairs, with
// the three quantities at one point (one call for all three), u and v at
// two points in the plane (amplitudes with different phase factors), at two
// depths (v's rows differ, so v sums its own pairs) and the elevation
// elsewhere (one call for u and v).  Some of the sea's lowest lines
// carry no energy, so rows are skipped.
TEST_F(SecondOrderPassTest, GivesEachSynthesisTheBitsOfItsOwnPairs) {
  ASSERT_EQ(elevation_kinematics().amplitudes().current[0], std::complex<double>(0.0));
  struct Case {
    const char* name;
    Points points;
    std::int64_t taken_per_seed;
  };
  const Case cases[] = {
      {"one point", {{7.0, -3.0, -8.0}, {7.0, -3.0, -8.0}}, 6},
      {"two points in the plane", {{7.0, -3.0, -8.0}, {-20.0, 5.0, -8.0}}, 6},
      {"two depths", {{7.0, -3.0, -8.0}, {7.0, -3.0, -2.0}}, 4},
      {"elevation elsewhere", {{7.0, -3.0, -8.0}, {7.0, -3.0, -8.0}, {2.0, 9.0}}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analysis_pair_bins() = AnalysisPairBins{};
    const std::vector<Series3> own = syntheses(c.points);
    ASSERT_EQ(analysis_pair_bins().taken, 0);
    ASSERT_GT(largest(own[1].difference), 0.0);
    ASSERT_GT(largest(own[2].sum), 0.0);
    capture_all(c.points);
    compute_analysis_pair_bins();
    const std::vector<Series3> passed = syntheses(c.points);
    EXPECT_EQ(analysis_pair_bins().taken,
              c.taken_per_seed * static_cast<std::int64_t>(kSeeds.size()));
    expect_same(passed, own);
  }
  // And the literal pair loop, for the last seed's u.
  const Series3 literal = literal_second_order(u_kinematics());
  const Series3 fast = second_order(u_kinematics());
  expect_series_near(fast.sum, literal.sum, 1e-12);
  expect_series_near(fast.difference, literal.difference, 1e-12);
}

// Amplitudes other than the captured ones (another seed) or a point the pass
// was not run for find no bins: those syntheses sum their own pairs.
TEST_F(SecondOrderPassTest, OtherInputsSumTheirOwnPairs) {
  const Points p{{0.0, 0.0, -8.0}, {0.0, 0.0, -8.0}};
  capture_all(p);
  compute_analysis_pair_bins();
  draw(77, p);
  for (KinematicsQuantity q : kAll) second_order(instance(q));
  EXPECT_EQ(analysis_pair_bins().taken, 0);
  draw(kSeeds[0], Points{{1.0, 0.0, -8.0}, {0.0, 0.0, -9.0}});
  for (KinematicsQuantity q : kAll) second_order(instance(q));
  EXPECT_EQ(analysis_pair_bins().taken, 0);
  draw(kSeeds[0], p);
  for (KinematicsQuantity q : kAll) second_order(instance(q));
  EXPECT_EQ(analysis_pair_bins().taken, 6);
}

// The whole generation: every second-order synthesis takes its bins from
// the pass (or, repeated, from the kept bins), and the series and every
// console line are those of the seeds simulated one by one on their own.
TEST(SecondOrderPassGeneration, SameSeriesAndLinesAsSeedsOnTheirOwn) {
  testing_support::reset_generation_state();
  // N = 16384: rows of several bin tiles and groups.
  testing_support::GenerationCase with_pass(3, 1600.0, 0.1);
  with_pass.input.wave_order = 2;
  with_pass.input.spreading = 8.0;
  with_pass.input.reference_height = 0.5;
  const std::string lines = with_pass.run();
  EXPECT_EQ(analysis_pair_bins().taken, 18);
  EXPECT_FALSE(analysis_pair_bins().computed);  // released after the seeds
  EXPECT_GT(analysis_pair_bins().last_pass.built_rows, 0);

  // The same analysis again takes the kept bins of every seed; one seed
  // changed is summed in a pass of its own, the other two are kept.
  // (The sea-state block of a later analysis differs in its estimated Hs;
  // the kinematics lines are compared.)
  const auto kinematics_lines = [](const std::string& text) {
    return text.substr(std::min(text.size(), text.find("*** Simulation no")));
  };
  testing_support::GenerationCase again = with_pass;
  EXPECT_EQ(kinematics_lines(again.run()), kinematics_lines(lines));
  EXPECT_EQ(again.u, with_pass.u);
  EXPECT_EQ(again.du, with_pass.du);
  EXPECT_EQ(analysis_pair_bins().last_pass.kept_seeds, 3);
  EXPECT_EQ(analysis_pair_bins().last_pass.built_rows, 0);
  EXPECT_EQ(analysis_pair_bins().taken, 36);
  again.phase[1] = 99;
  again.run();
  EXPECT_EQ(again.column(again.u, 1), with_pass.column(with_pass.u, 1));
  EXPECT_NE(again.column(again.u, 2), with_pass.column(with_pass.u, 2));
  EXPECT_EQ(again.column(again.u, 3), with_pass.column(with_pass.u, 3));
  EXPECT_EQ(analysis_pair_bins().last_pass.kept_seeds, 2);
  EXPECT_EQ(analysis_pair_bins().taken, 54);

  testing_support::reset_generation_state();
  testing_support::GenerationCase alone = with_pass;
  alone.input.phase_seeds = alone.phase;
  alone.input.crest_seeds = alone.crest;
  ::testing::internal::CaptureStdout();
  setup_irregular_kinematics(alone.input);
  const std::int32_t n = get_step_count();
  std::vector<double> u(static_cast<std::size_t>(n)), rate(u.size());
  const KinematicsPoint point = wave_generation_state().point;
  for (std::int32_t f = 1; f <= alone.input.nseeds; ++f) {
    generate_seed_kinematics(f, point, 1, alone.phase[static_cast<std::size_t>(f - 1)], 0,
                             false);
    copy_total_u(u);
    copy_total_u_rate(rate);
    EXPECT_EQ(with_pass.column(with_pass.u, f), u) << "seed " << f;
    EXPECT_EQ(with_pass.column(with_pass.du, f), rate) << "seed " << f;
  }
  const std::string alone_lines = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(lines, alone_lines);
  EXPECT_EQ(analysis_pair_bins().taken, 0);
  testing_support::reset_generation_state();
}

}  // namespace
}  // namespace korva
