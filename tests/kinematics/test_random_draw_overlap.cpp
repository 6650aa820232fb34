// Overlapping draw ranges of the random stream: seeds closer than the
// component count, and seeds against the wave directions, which skip
// 3 (phase(1) + components) + crest(1) values (hand-computed below).
#include "engine/kinematics/random_draw_overlap.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korva {
namespace {

// Seeds in an expected overlap are counted from 1 by their place in phase. A second seed of 0
// stands for the wave directions, so {2, 0, 200, 176, 24, 32} pairs phase[1] with them.
struct OverlapCase {
  const char* what;
  // The first entry counts twice, as a draw range of its own and, tripled, in the directions'
  // skip.
  std::vector<std::int32_t> phase;
  std::int32_t crest;
  std::optional<DrawOverlap> expected;
};

// Ranges overlap when their starts are less than 32 apart, so 31 is reported and 32 is not. For
// phase {10, 200} and crest 50 the directions start at 3 x (10 + 32) + 50 = 176, which is 24 from
// seed 2.
TEST(RandomDrawOverlap, TheClosestOverlappingPairOrNone) {
  const RandomDrawCounts counts{32, 32};
  // Directions of phase(1) = 0, crest(1) = 0: skip 3 x 32 = 96.
  const OverlapCase cases[] = {
      {"below the count", {0, 31}, 1000, DrawOverlap{1, 2, 0, 31, 31, 32}},
      {"at the count", {0, 32}, 1000, std::nullopt},
      {"above the count", {0, 33}, 1000, std::nullopt},
      {"equal seeds", {500, 500}, 1000, DrawOverlap{1, 2, 500, 500, 0, 32}},
      {"the closest of several, in seed order", {0, 1010, 1000, 1003}, 5000, DrawOverlap{3, 4, 1000, 1003, 3, 32}},
      {"negative seeds skip nothing", {-5, 10}, 1000, DrawOverlap{1, 2, 0, 10, 10, 32}},
      {"a seed just before the directions", {0, 80}, 0, DrawOverlap{2, 0, 80, 96, 16, 32}},
      {"a seed a count before the directions", {0, 64}, 0, std::nullopt},
      {"a seed just after the directions", {0, 127}, 0, DrawOverlap{2, 0, 127, 96, 31, 32}},
      {"a seed a count after the directions", {0, 128}, 0, std::nullopt},
      {"the crest seed moves the directions", {10, 200}, 50, DrawOverlap{2, 0, 200, 176, 24, 32}},
      {"no seeds", {}, 0, std::nullopt},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<DrawOverlap> got = closest_draw_overlap(c.phase, c.crest, counts);
    // A mismatch ends the test here, so c.expected is never read below while empty.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->first_seed, c.expected->first_seed);
    EXPECT_EQ(got->second_seed, c.expected->second_seed);
    EXPECT_EQ(got->first_skip, c.expected->first_skip);
    EXPECT_EQ(got->second_skip, c.expected->second_skip);
    EXPECT_EQ(got->spacing, c.expected->spacing);
    EXPECT_EQ(got->needed, c.expected->needed);
  }
  // With no values drawn nothing overlaps, although seed 1 and the directions both start at 0.
  EXPECT_FALSE(closest_draw_overlap(std::vector<std::int32_t>{0, 1}, 0, {0, 0}));
}

TEST(RandomDrawOverlap, TheWarningNamesThePairTheirSpacingAndTheSpacingNeeded) {
  const RandomDrawCounts counts{32768, 32768};
  EXPECT_EQ(draw_overlap_warning({1, 2, 1017, 1034, 17, 32768}, counts),
            "Seeds 1 and 2 share random phases: their phase seeds 1017 and 1034 are 17 apart, but each seed "
            "draws 32768 values (one per wave component); phase seeds at least 32768 apart avoid the overlap.");
  // A second seed of 0 selects the wording for the directions. The skip 106386 belongs to phase
  // seed 1017 and crest seed 5031, as computed below.
  EXPECT_EQ(draw_overlap_warning({3, 0, 106000, 106386, 386, 32768}, counts),
            "Seed 3 shares random values with the wave directions: its phase seed 106000 and the directions' "
            "skip 106386 (3 x (phase seed 1 + 32768 components) + crest seed 1) are 386 apart, but the seed "
            "draws 32768 values; a spacing of at least 32768 avoids the overlap.");
  EXPECT_EQ(direction_draw_skip(1017, 5031, 32768), 3 * (1017 + 32768) + 5031);
  // Negative seeds count as 0 before the sum, which gives 3 x 32 = 96 and not 3 x 29 - 7 = 80.
  EXPECT_EQ(direction_draw_skip(-3, -7, 32), 96);
}

}  // namespace
}  // namespace korva
