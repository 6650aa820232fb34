// Layout of the per-seed results as they cross the entries and the files:
// the ten extreme rows, the five seed counters, the four extremes a seed
// tracks over every step, and the statistics over the seeds.  The solver,
// the driver and the results files all index these through the names here.
#pragma once

#include <cstddef>

namespace korva {

// Rows of the per-seed extremes (seed_maxima, seed_minima, seed_abs_maxima),
// 1-based: element (row, s) is at index (s - 1) * kExtremeRows + (row - 1).
inline constexpr std::size_t kExtremeRows = 10;
namespace extreme_row {
inline constexpr std::size_t displacement = 1;
inline constexpr std::size_t penetration = 2;
inline constexpr std::size_t velocity = 3;
inline constexpr std::size_t acceleration = 4;
inline constexpr std::size_t soil_force = 5;
inline constexpr std::size_t soil_force_undamped = 6;
inline constexpr std::size_t horizontal_load = 7;
inline constexpr std::size_t vertical_load = 8;
inline constexpr std::size_t plastic_displacement = 9;
inline constexpr std::size_t soil_code = 10;
}  // namespace extreme_row

// Counters of one seed (seed_counters), 1-based: element (k, s) is at index
// (s - 1) * kSeedCounterCount + (k - 1).
inline constexpr std::size_t kSeedCounterCount = 5;
namespace seed_counter {
inline constexpr std::size_t capped_steps = 1;          // displacement increment capped
inline constexpr std::size_t steps_not_converged = 2;   // iteration limit reached
inline constexpr std::size_t first_not_converged = 3;   // first such step, 0 when none
inline constexpr std::size_t consecutive_flag = 4;      // 1: > 3 consecutive failures, else 2
inline constexpr std::size_t buoyancy_flag = 5;         // 1: lift exceeded w_s, else 2
}  // namespace seed_counter

// The extremes of displacement and penetration that a seed tracks over
// every time step (not only the stored samples), 0-based.
inline constexpr std::size_t kSeedExtremesCount = 4;
enum SeedExtreme : std::size_t { max_displacement, min_displacement, max_penetration, min_penetration };

// Statistics over the seeds (seed_statistics), 2 x 6 column-major: element
// (q, c) is at index (c - 1) * 2 + (q - 1); q = 1 displacement, 2 penetration;
// c = 1..3 means of the maxima, minima, absolute maxima, 4..6 their sample
// standard deviations.
inline constexpr std::size_t kStatisticsCount = 12;
constexpr std::size_t statistics_index(std::size_t quantity, std::size_t column) {
  return (column - 1) * 2 + (quantity - 1);
}

}  // namespace korva
