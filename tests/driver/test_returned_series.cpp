#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/driver/returned_series.h"

namespace korva {
namespace {

// Source m x 2 with element (i, c) = 1000 c + i, so every picked value
// names its row.
std::vector<double> numbered_source(std::size_t m) {
  std::vector<double> source(2 * m);
  for (std::size_t c = 1; c <= 2; ++c) {
    for (std::size_t i = 1; i <= m; ++i) source[(c - 1) * m + i - 1] = 1000.0 * c + i;
  }
  return source;
}

struct ResampleCase {
  const char* name;
  std::size_t m;
  std::size_t n;
  std::int32_t partial;
  double result_step;
  double return_step;
  std::vector<double> rows;  // expected source row of each returned row
};

void PrintTo(const ResampleCase& c, std::ostream* out) { *out << c.name; }

class Resampling : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(Resampling, PicksTheExpectedSourceRows) {
  const ResampleCase& c = GetParam();
  const std::vector<double> source = numbered_source(c.m);
  std::vector<double> destination(2 * c.n, -1.0);
  std::vector<std::int32_t> source_int(source.begin(), source.end());
  std::vector<std::int32_t> destination_int(2 * c.n, -1);
  resample_series({source.data(), c.m, 2}, {destination.data(), c.n, 2}, c.partial,
                  c.result_step, c.return_step);
  resample_series_int({source_int.data(), c.m, 2}, {destination_int.data(), c.n, 2}, c.partial,
                      c.result_step, c.return_step);
  for (std::size_t col = 1; col <= 2; ++col) {
    for (std::size_t j = 1; j <= c.n; ++j) {
      const double expected = c.rows[j - 1] < 0 ? -1.0 : 1000.0 * col + c.rows[j - 1];
      EXPECT_EQ(destination[(col - 1) * c.n + j - 1], expected) << "row " << j << " column " << col;
      EXPECT_EQ(destination_int[(col - 1) * c.n + j - 1], static_cast<std::int32_t>(expected))
          << "integer row " << j;
    }
  }
}

// -1 marks a row that stays as the caller left it.
INSTANTIATE_TEST_SUITE_P(
    Rows, Resampling,
    ::testing::Values(
        // 10 s storm at 0.1 s: 101 samples; every 1 s: 11 rows; the last
        // returned row is source row 100, one result step before the end.
        ResampleCase{"whole_multiple", 101, 11, 0, 0.1, 1.0, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        // 10.5 s storm: the last returned row is the final stored sample.
        ResampleCase{"partial_step", 106, 12, 1, 0.1, 1.0, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 106}},
        ResampleCase{"stride_three", 10, 4, 0, 0.3, 1.0, {1, 3, 6, 9}},
        ResampleCase{"equal_steps", 4, 4, 0, 0.1, 0.1, {1, 1, 2, 3}},
        // Guards: a zero, negative or undefined stride counts as 1, rows
        // past m are clamped to m, a negative partial never reaches past n.
        ResampleCase{"return_step_shorter", 5, 4, 0, 0.2, 0.1, {1, 1, 2, 3}},
        ResampleCase{"zero_result_step", 5, 3, 0, 0.0, 1.0, {1, 5, 5}},
        ResampleCase{"nan_step", 5, 3, 0, std::nan(""), 1.0, {1, 1, 2}},
        ResampleCase{"negative_step", 5, 3, 0, -0.1, 1.0, {1, 1, 2}},
        ResampleCase{"rows_past_m", 5, 4, 0, 0.25, 0.75, {1, 3, 5, 5}},
        ResampleCase{"negative_partial", 5, 3, -4, 0.1, 0.1, {1, 1, 2}},
        ResampleCase{"one_row", 5, 1, 1, 0.1, 1.0, {5}},
        ResampleCase{"partial_of_two", 20, 5, 2, 0.1, 0.2, {1, 2, 4, -1, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResamplingColumns, OnlyTheDestinationColumnsAreFilled) {
  const std::vector<double> source = numbered_source(3);
  std::vector<double> time_column(2 * 2, -1.0);
  resample_series({source.data(), 3, 2}, {time_column.data(), 2, 1}, 0, 0.1, 0.2);
  EXPECT_EQ(time_column, (std::vector<double>{1001, 1002, -1, -1}));
}

TEST(ResamplingColumns, NoSourceRowsLeaveTheDestinationAlone) {
  std::vector<double> destination(3, -1.0);
  resample_series({nullptr, 0, 1}, {destination.data(), 3, 1}, 1, 0.1, 1.0);
  EXPECT_EQ(destination, std::vector<double>(3, -1.0));
}

}  // namespace
}  // namespace korva
