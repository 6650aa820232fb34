// Seeds are skip counts into one random stream: seed F's phases are the
// stream values after its phase seed, one per wave component, and the wave
// directions are the values after 3 (phase seed 1 + components) + crest
// seed 1, one per frequency.  Two of these draw ranges that overlap give
// realisations that share most of their random values (shifted by a few
// components), so the spread over the seeds comes out too small.  This
// module finds the closest such pair and warns about it before generation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korva {

// What one analysis draws per range: phases per seed (the elevation
// instance's components) and directions (its frequencies).
struct RandomDrawCounts {
  std::int32_t components = 0;
  std::int32_t frequencies = 0;
};

// The closest pair of overlapping draw ranges.
struct DrawOverlap {
  std::size_t first_seed = 0;   // 1-based
  std::size_t second_seed = 0;  // 1-based; 0: the wave directions
  std::int64_t first_skip = 0;  // values skipped before each range
  std::int64_t second_skip = 0;
  std::int64_t spacing = 0;     // distance of the two skips
  std::int64_t needed = 0;      // smallest spacing without overlap
};

// The skip of the direction draws: 3 (phase(1) + components) + crest(1),
// negative skips counting as 0.
std::int64_t direction_draw_skip(std::int32_t first_phase_seed, std::int32_t first_crest_seed,
                                 std::int32_t components);

// The overlapping pair of draw ranges with the smallest spacing (the first
// of equals in stream order), or nothing.  No seeds or no components: nothing.
std::optional<DrawOverlap> closest_draw_overlap(std::span<const std::int32_t> phase_seeds,
                                                std::int32_t first_crest_seed, RandomDrawCounts counts);

// The warning text of an overlap (without the warning frame).
std::string draw_overlap_warning(const DrawOverlap& overlap, RandomDrawCounts counts);

// Prints (as a warning line) and logs the closest overlap, if any; true
// when it warned.  Called once per analysis before the waves are generated.
bool warn_overlapping_draws(std::span<const std::int32_t> phase_seeds, std::int32_t first_crest_seed,
                            RandomDrawCounts counts);

}  // namespace korva
