#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/driver/seed_statistics.h"

namespace korva {
namespace {

TEST(SeedStatistics, MeanAndSampleStandardDeviationOfAStridedRow) {
  // Row 2 of a 3 x 4 matrix holds 2, 4, 4, 6 (rows 1 and 3 are noise).
  const std::vector<double> matrix{9, 2, 9, 9, 4, 9, 9, 4, 9, 9, 6, 9};
  const StridedValues row = matrix_row(matrix, 3, 2, 4);
  ASSERT_EQ(row.count, 4U);
  EXPECT_DOUBLE_EQ(mean_value(row), 4.0);
  // Squares about the mean: 4 + 0 + 0 + 4 = 8; sample 8/3, population 8/4.
  EXPECT_DOUBLE_EQ(std_deviation(row, 4.0), std::sqrt(8.0 / 3.0));
  EXPECT_DOUBLE_EQ(population_std_deviation(row, 4.0), std::sqrt(2.0));
}

// Two seeds whose absolute maximum displacements are 0.1 and 0.3 m: mean
// 0.2, sample standard deviation sqrt(0.02).  The second seed stays between
// -0.4 and 0.05 m elsewhere in the rows to show max, min and abs max.
TEST(SeedStatistics, StatisticsOverTheSeedsOfDisplacementAndPenetration) {
  const std::size_t seeds = 2;
  std::vector<double> maxima(10 * seeds, 0.0), minima(10 * seeds, 0.0), abs_maxima(10 * seeds, 0.0);
  auto set = [](std::vector<double>& m, std::size_t row, std::size_t seed, double v) {
    m[(seed - 1) * 10 + row - 1] = v;
  };
  set(maxima, 1, 1, 0.1);
  set(minima, 1, 1, -0.05);
  set(maxima, 1, 2, 0.3);
  set(minima, 1, 2, -0.2);
  set(maxima, 2, 1, 0.02);
  set(minima, 2, 1, 0.01);
  set(maxima, 2, 2, 0.04);
  set(minima, 2, 2, 0.01);
  SeedResultMatrices series(0, seeds);  // no stored rows: only rows 1 and 2 matter here
  const SeedExtremeMatrices extremes{maxima, minima, abs_maxima};
  for (std::size_t s = 1; s <= seeds; ++s) evaluate_seed_extremes(series, s, s, extremes);
  EXPECT_EQ(abs_maxima[0], 0.1);
  EXPECT_EQ(abs_maxima[10], 0.3);

  std::vector<double> statistics(12, -7.0);
  evaluate_seed_statistics(extremes, seeds, statistics);
  auto stat = [&](std::size_t q, std::size_t c) { return statistics[(c - 1) * 2 + q - 1]; };
  EXPECT_DOUBLE_EQ(stat(1, 1), 0.2);
  EXPECT_DOUBLE_EQ(stat(1, 2), -0.125);
  EXPECT_DOUBLE_EQ(stat(1, 3), 0.2);
  EXPECT_DOUBLE_EQ(stat(1, 4), std::sqrt(0.02));
  EXPECT_DOUBLE_EQ(stat(1, 5), std::sqrt(2 * 0.075 * 0.075));
  EXPECT_DOUBLE_EQ(stat(1, 6), std::sqrt(0.02));
  EXPECT_DOUBLE_EQ(stat(1, 3) + stat(1, 6), 0.2 + std::sqrt(0.02)) << "design displacement";
  EXPECT_DOUBLE_EQ(stat(2, 1), 0.03);
  EXPECT_DOUBLE_EQ(stat(2, 2), 0.01);
  EXPECT_DOUBLE_EQ(stat(2, 5), 0.0);

  // No seed: the statistics keep what the caller passed.
  std::vector<double> untouched(12, -7.0);
  evaluate_seed_statistics(extremes, 0, untouched);
  EXPECT_EQ(untouched, std::vector<double>(12, -7.0));

  // One seed: its own values, deviations 0, so the design displacement is
  // the seed's absolute maximum (0.1 m).
  std::vector<double> one(12, -7.0);
  evaluate_seed_statistics(extremes, 1, one);
  EXPECT_EQ(one, (std::vector<double>{0.1, 0.02, -0.05, 0.01, 0.1, 0.02, 0, 0, 0, 0, 0, 0}));
}

// Column `seed` of every matrix from base + 0, 1, 2, ... scaled per matrix.
void fill_seed(SeedResultMatrices& series, std::size_t seed, double base) {
  for (std::size_t i = 0; i < series.rows; ++i) {
    const double x = base + static_cast<double>(i);
    series.time[i] = 0.1 * static_cast<double>(i);
    series.column(series.velocity, seed)[i] = x;
    series.column(series.acceleration, seed)[i] = -x;
    series.column(series.soil_force, seed)[i] = 10 * x;
    series.column(series.soil_force_undamped, seed)[i] = 20 * x;
    series.column(series.horizontal_load, seed)[i] = 30 * x;
    series.column(series.vertical_load, seed)[i] = 40 * x;
    series.column(series.plastic_displacement, seed)[i] = 50 * x;
    series.column(series.soil_code, seed)[i] = 1;
  }
}

TEST(SeedStatistics, RowsThreeToTenComeFromTheStoredSeries) {
  SeedResultMatrices series(3, 2);
  EXPECT_EQ(series.values(series.displacement).size(), 6U);
  EXPECT_EQ(series.time_values().size(), 3U);
  fill_seed(series, 1, 1.0);   // values 1, 2, 3
  fill_seed(series, 2, -5.0);  // values -5, -4, -3
  series.column(series.soil_code, 2)[1] = 2;

  std::vector<double> maxima(20, 0.0), minima(20, 0.0), abs_maxima(20, 0.0);
  maxima[0] = 0.05;  // row 1 as the solver leaves it
  minima[0] = -0.4;
  evaluate_seed_extremes(series, 1, 1, {maxima, minima, abs_maxima});
  evaluate_seed_extremes(series, 2, 2, {maxima, minima, abs_maxima});
  const std::vector<double> max1{0.05, 0, 3, -1, 30, 60, 90, 120, 150, 1};
  const std::vector<double> min1{-0.4, 0, 1, -3, 10, 20, 30, 40, 50, 1};
  const std::vector<double> abs1{0.4, 0, 3, 3, 30, 60, 90, 120, 150, 1};
  const std::vector<double> max2{0, 0, -3, 5, -30, -60, -90, -120, -150, 2};
  const std::vector<double> min2{0, 0, -5, 3, -50, -100, -150, -200, -250, 1};
  EXPECT_EQ(std::vector<double>(maxima.begin(), maxima.begin() + 10), max1);
  EXPECT_EQ(std::vector<double>(minima.begin(), minima.begin() + 10), min1);
  EXPECT_EQ(std::vector<double>(abs_maxima.begin(), abs_maxima.begin() + 10), abs1);
  EXPECT_EQ(std::vector<double>(maxima.begin() + 10, maxima.end()), max2);
  EXPECT_EQ(std::vector<double>(minima.begin() + 10, minima.end()), min2);

  // A shared column: seed 2's extremes from column 1.
  evaluate_seed_extremes(series, 1, 2, {maxima, minima, abs_maxima});
  EXPECT_EQ(maxima[12], 3.0);
  EXPECT_EQ(minima[19], 1.0);
}

TEST(SeedStatistics, NoStoredRowsGiveTheEmptyRangeLimits) {
  SeedResultMatrices series(0, 1);
  EXPECT_FALSE(series.displacement.empty()) << "the solver still gets valid memory";
  EXPECT_TRUE(series.values(series.displacement).empty());
  std::vector<double> maxima(10, 0.0), minima(10, 0.0), abs_maxima(10, 0.0);
  evaluate_seed_extremes(series, 1, 1, {maxima, minima, abs_maxima});
  EXPECT_EQ(maxima[2], std::numeric_limits<double>::lowest());
  EXPECT_EQ(minima[2], std::numeric_limits<double>::max());
  EXPECT_EQ(maxima[9], -2147483648.0);
  EXPECT_EQ(minima[9], 2147483647.0);
  EXPECT_EQ(abs_maxima[9], 2147483648.0);
}

}  // namespace
}  // namespace korva
