/*
 * Warns when two consumers of the same random stream would read some of the same values. Each
 * seed, and the wave directions as one more consumer, becomes a range of stream positions; the
 * ranges are sorted and neighbours compared to find the pair with the smallest spacing. Only that
 * pair is reported, on the console and in the run log, and the caller merely learns whether there
 * was one. Positions are 64-bit because the directions' skip sums several 32-bit values and
 * triples part of them.
 */
#include "engine/kinematics/random_draw_overlap.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/foundation/messages.h"
#include "engine/foundation/run_log.h"

namespace korva {

namespace {

// A negative seed counts as no skip.
std::int64_t skip_of(std::int32_t seed) { return std::max<std::int64_t>(seed, 0); }

// One draw range: `length` values after `skip`; seed 0 stands for the
// directions.
struct DrawRange {
  // The range covers positions skip up to, but not including, skip + length.
  std::int64_t skip;
  std::int64_t length;
  std::size_t seed;
};

// Needs at least one phase seed, since the directions' position is derived from the first.
std::vector<DrawRange> draw_ranges(std::span<const std::int32_t> phase_seeds, std::int32_t first_crest_seed,
                                   RandomDrawCounts counts) {
  std::vector<DrawRange> ranges;
  ranges.reserve(phase_seeds.size() + 1);
  for (std::size_t j = 0; j < phase_seeds.size(); ++j)
    ranges.push_back({skip_of(phase_seeds[j]), counts.components, j + 1});
  ranges.push_back(
      {direction_draw_skip(phase_seeds.front(), first_crest_seed, counts.components), counts.frequencies, 0});
  // Stream order; at equal skips the seeds in their order, the directions
  // last (a total order, so the result does not depend on the sort).
  const auto order = [](const DrawRange& r) {
    // Seed 0 is mapped to the largest value so that the directions sort behind a seed with the
    // same skip; draw_overlap_warning relies on that order.
    return std::pair(r.skip, r.seed == 0 ? std::numeric_limits<std::size_t>::max() : r.seed);
  };
  std::sort(ranges.begin(), ranges.end(),
            [&](const DrawRange& a, const DrawRange& b) { return order(a) < order(b); });
  return ranges;
}

std::string text(std::int64_t value) { return std::to_string(value); }

}  // namespace

// The elevation, u and v instances each skip the first phase seed and draw one value per component
// before the directions skip theirs. With phase seed 1000, 8192 components and crest seed 50 that
// is 3 x 9192 + 50 = 27626.
std::int64_t direction_draw_skip(std::int32_t first_phase_seed, std::int32_t first_crest_seed,
                                 std::int32_t components) {
  return 3 * (skip_of(first_phase_seed) + std::max<std::int64_t>(components, 0)) + skip_of(first_crest_seed);
}

std::optional<DrawOverlap> closest_draw_overlap(std::span<const std::int32_t> phase_seeds,
                                                std::int32_t first_crest_seed, RandomDrawCounts counts) {
  if (phase_seeds.empty() || counts.components <= 0) return std::nullopt;
  const std::vector<DrawRange> ranges = draw_ranges(phase_seeds, first_crest_seed, counts);
  // The closest overlapping pair lies next to each other in stream order:
  // a range between them would be closer to the first and overlap it too.
  std::optional<DrawOverlap> closest;
  for (std::size_t k = 1; k < ranges.size(); ++k) {
    const DrawRange& a = ranges[k - 1];
    const DrawRange& b = ranges[k];
    const std::int64_t spacing = b.skip - a.skip;
    // Phase seeds 1000 and 5000 with 8192 components are 4000 apart and overlap; at exactly 8192
    // apart they only touch and pass. Equal seeds have spacing 0. Among equal spacings the pair
    // earliest in the stream is kept.
    if (spacing >= a.length || (closest && spacing >= closest->spacing)) continue;
    DrawOverlap o{a.seed, b.seed, a.skip, b.skip, spacing, a.length};
    // Two seeds in their own order; a seed before the directions.
    if (o.first_seed == 0 || (o.second_seed != 0 && o.second_seed < o.first_seed)) {
      // Only seeds and skips change places. The needed count stays that of the range lying first
      // in the stream, which is the one that runs into the other. Afterwards the directions can
      // only be the second entry, as the warning text expects.
      std::swap(o.first_seed, o.second_seed);
      std::swap(o.first_skip, o.second_skip);
    }
    closest = o;
  }
  return closest;
}

std::string draw_overlap_warning(const DrawOverlap& o, RandomDrawCounts counts) {
  if (o.second_seed != 0) {
    return "Seeds " + text(static_cast<std::int64_t>(o.first_seed)) + " and " +
           text(static_cast<std::int64_t>(o.second_seed)) + " share random phases: their phase seeds " +
           text(o.first_skip) + " and " + text(o.second_skip) + " are " + text(o.spacing) +
           " apart, but each seed draws " + text(o.needed) +
           " values (one per wave component); phase seeds at least " + text(o.needed) +
           " apart avoid the overlap.";
  }
  // The skips still tell which range comes first and so whose count is quoted. At equal skips the
  // seed was sorted first, hence <= and not <.
  const bool seed_first = o.first_skip <= o.second_skip;
  return "Seed " + text(static_cast<std::int64_t>(o.first_seed)) +
         " shares random values with the wave directions: its phase seed " + text(o.first_skip) +
         " and the directions' skip " + text(o.second_skip) + " (3 x (phase seed 1 + " +
         text(counts.components) + " components) + crest seed 1) are " + text(o.spacing) + " apart, but " +
         (seed_first ? "the seed draws " : "the directions draw ") + text(o.needed) +
         " values; a spacing of at least " + text(o.needed) + " avoids the overlap.";
}

bool warn_overlapping_draws(std::span<const std::int32_t> phase_seeds, std::int32_t first_crest_seed,
                            RandomDrawCounts counts) {
  const std::optional<DrawOverlap> overlap = closest_draw_overlap(phase_seeds, first_crest_seed, counts);
  if (!overlap) return false;
  const std::string warning = draw_overlap_warning(*overlap, counts);
  print_warning(warning);
  add_to_log("Warning: " + warning);
  return true;
}

}  // namespace korva
