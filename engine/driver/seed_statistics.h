// The per-seed results of one analysis and what is reduced from them: the
// per-seed maxima, minima and absolute maxima of the ten result quantities,
// and the means and sample standard deviations over the seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/foundation/result_layout.h"

namespace korva {

// A read-only vector of `count` reals, `stride` elements apart (a row of a
// column-major matrix).
struct StridedValues {
  const double* first = nullptr;
  std::size_t count = 0;
  std::size_t stride = 1;
  double operator[](std::size_t index_0based) const { return first[index_0based * stride]; }
};

// Row `row` (1-based) of a column-major matrix of `rows` x `columns`.
StridedValues matrix_row(std::span<const double> matrix, std::size_t rows, std::size_t row,
                         std::size_t columns);

// sum / k, the sum in index order from 0.
double mean_value(StridedValues x);
// Sample standard deviation about `mean` (divisor k - 1); 0 for k < 2.
double std_deviation(StridedValues x, double mean);
// The same with divisor k; 0 for k = 0.
double population_std_deviation(StridedValues x, double mean);

// The input columns one seed is simulated from, allocated once per analysis
// and reused by every seed: the solver may change the velocity (its floor)
// and the loads (the load models), so it works on copies of the caller's
// columns.  The acceleration it only reads.
struct SeedWorkSeries {
  explicit SeedWorkSeries(std::size_t n);
  std::vector<double> velocity, horizontal_load, vertical_load;
};

// Result series of the seeds, each m x columns column-major: one column
// per seed when the analysis keeps every seed's series (for the per-seed
// files or the returned series), else one column that every seed reuses.
// `time` holds one column, rewritten by every seed.  The solver writes a
// seed's series straight into its column.  Every matrix holds at least one
// element, so that even a case without stored samples hands the solver
// valid memory.
struct SeedResultMatrices {
  SeedResultMatrices(std::size_t m, std::size_t columns);
  std::size_t rows;
  std::size_t seeds;  // columns
  std::vector<double> time, displacement, penetration, velocity, acceleration, soil_force,
      soil_force_undamped, horizontal_load, vertical_load, plastic_displacement;
  std::vector<std::int32_t> soil_code;

  // First element of column `column` (1-based) of a matrix.
  template <typename T>
  T* column(std::vector<T>& matrix, std::size_t column) const {
    return matrix.data() + (column - 1) * rows;
  }
  // The m x columns values of a matrix, and the m times.
  template <typename T>
  std::span<const T> values(const std::vector<T>& matrix) const {
    return {matrix.data(), rows * seeds};
  }
  std::span<const double> time_values() const { return {time.data(), rows}; }
};

// The per-seed extremes of one analysis, 10 x nseeds column-major each.
struct SeedExtremeMatrices {
  std::span<double> maxima;
  std::span<double> minima;
  std::span<double> abs_maxima;
};

// Rows 3 to 10 of the maxima and minima of seed `seed` from column `column`
// of the stored series (rows 1 and 2 come from the solver's extremes over
// every step and must be in place), then the absolute maxima of all ten
// rows.  With no stored rows a real maximum is the most negative finite
// double and a minimum the largest; the soil code's are the int32 limits.
void evaluate_seed_extremes(const SeedResultMatrices& series, std::size_t column,
                            std::size_t seed, const SeedExtremeMatrices& extremes);

// Means and sample standard deviations over the seeds of the displacement
// and penetration rows into statistics (2 x 6).  One seed gives its own
// values and deviations of 0; with no seeds the statistics are left as
// they are.
void evaluate_seed_statistics(const SeedExtremeMatrices& extremes, std::size_t nseeds,
                              std::span<double> statistics);

}  // namespace korva
