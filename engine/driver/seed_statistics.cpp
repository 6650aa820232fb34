#include "engine/driver/seed_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace korva {

namespace {

double sum_of_squares(StridedValues x, double mean) {
  double sum = 0.0;
  for (std::size_t i = 0; i < x.count; ++i) {
    const double deviation = x[i] - mean;
    sum += deviation * deviation;
  }
  return sum;
}

struct ColumnRange {
  double maximum;
  double minimum;
};

template <typename T>
ColumnRange column_range(const std::vector<T>& matrix, std::size_t rows, std::size_t seed) {
  ColumnRange range{};
  if (rows == 0) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      range = {static_cast<double>(std::numeric_limits<std::int32_t>::min()),
               static_cast<double>(std::numeric_limits<std::int32_t>::max())};
    } else {
      range = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
    }
    return range;
  }
  const auto first = matrix.begin() + static_cast<std::ptrdiff_t>((seed - 1) * rows);
  const auto [low, high] = std::minmax_element(first, first + static_cast<std::ptrdiff_t>(rows));
  return {static_cast<double>(*high), static_cast<double>(*low)};
}

std::size_t extreme_index(std::size_t row, std::size_t seed) {
  return (seed - 1) * kExtremeRows + (row - 1);
}

}  // namespace

StridedValues matrix_row(std::span<const double> matrix, std::size_t rows, std::size_t row,
                         std::size_t columns) {
  if (rows == 0 || row < 1 || row > rows || matrix.size() < rows * columns) return {};
  return {matrix.data() + (row - 1), columns, rows};
}

double mean_value(StridedValues x) {
  double sum = 0.0;
  for (std::size_t i = 0; i < x.count; ++i) sum += x[i];
  return x.count == 0 ? 0.0 : sum / static_cast<double>(x.count);
}

double std_deviation(StridedValues x, double mean) {
  if (x.count < 2) return 0.0;
  return std::sqrt(sum_of_squares(x, mean) / static_cast<double>(x.count - 1));
}

double population_std_deviation(StridedValues x, double mean) {
  if (x.count == 0) return 0.0;
  return std::sqrt(sum_of_squares(x, mean) / static_cast<double>(x.count));
}

SeedWorkSeries::SeedWorkSeries(std::size_t n) : velocity(n), horizontal_load(n), vertical_load(n) {}

SeedResultMatrices::SeedResultMatrices(std::size_t m, std::size_t columns)
    : rows(m), seeds(columns), time(std::max<std::size_t>(m, 1)) {
  const std::size_t size = std::max<std::size_t>(m * columns, 1);
  for (auto* matrix : {&displacement, &penetration, &velocity, &acceleration, &soil_force,
                       &soil_force_undamped, &horizontal_load, &vertical_load, &plastic_displacement}) {
    matrix->assign(size, 0.0);
  }
  soil_code.assign(size, 0);
}

void evaluate_seed_extremes(const SeedResultMatrices& series, std::size_t column,
                            std::size_t seed, const SeedExtremeMatrices& extremes) {
  const std::size_t m = series.rows;
  const ColumnRange ranges[] = {
      column_range(series.velocity, m, column),        column_range(series.acceleration, m, column),
      column_range(series.soil_force, m, column),      column_range(series.soil_force_undamped, m, column),
      column_range(series.horizontal_load, m, column), column_range(series.vertical_load, m, column),
      column_range(series.plastic_displacement, m, column), column_range(series.soil_code, m, column)};
  std::size_t row = 3;
  for (const ColumnRange& range : ranges) {
    extremes.maxima[extreme_index(row, seed)] = range.maximum;
    extremes.minima[extreme_index(row, seed)] = range.minimum;
    ++row;
  }
  for (row = 1; row <= kExtremeRows; ++row) {
    const std::size_t at = extreme_index(row, seed);
    extremes.abs_maxima[at] = std::max(std::fabs(extremes.maxima[at]), std::fabs(extremes.minima[at]));
  }
}

void evaluate_seed_statistics(const SeedExtremeMatrices& extremes, std::size_t nseeds,
                              std::span<double> statistics) {
  // One seed: its own values are the means and the deviations are 0, so
  // the design displacement is the seed's absolute maximum, not the
  // caller's zeros.
  if (nseeds < 1) return;
  for (std::size_t q = 1; q <= 2; ++q) {
    const StridedValues maxima = matrix_row(extremes.maxima, kExtremeRows, q, nseeds);
    const StridedValues minima = matrix_row(extremes.minima, kExtremeRows, q, nseeds);
    const StridedValues abs_maxima = matrix_row(extremes.abs_maxima, kExtremeRows, q, nseeds);
    auto at = [&](std::size_t column) -> double& { return statistics[(column - 1) * 2 + (q - 1)]; };
    at(1) = mean_value(maxima);
    at(2) = mean_value(minima);
    at(3) = mean_value(abs_maxima);
    at(4) = std_deviation(maxima, at(1));
    at(5) = std_deviation(minima, at(2));
    at(6) = std_deviation(abs_maxima, at(3));
  }
}

}  // namespace korva
