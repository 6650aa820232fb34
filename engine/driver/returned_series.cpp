#include "engine/driver/returned_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korva {

namespace {

template <typename T>
void copy_row(ColumnMatrix<const T> source, std::size_t source_row, ColumnMatrix<T> destination,
              std::size_t destination_row, std::size_t columns) {
  for (std::size_t c = 1; c <= columns; ++c) {
    destination.at(destination_row, c) = source.at(source_row, c);
  }
}

template <typename T>
void resample(ColumnMatrix<const T> source, ColumnMatrix<T> destination, std::int32_t partial,
              double result_step, double return_step) {
  const std::size_t m = source.rows;
  const std::size_t n = destination.rows;
  const std::size_t columns = std::min(source.columns, destination.columns);
  if (m == 0 || n == 0 || columns == 0 || source.data == nullptr || destination.data == nullptr) {
    return;
  }
  const std::size_t k = std::min(resample_stride(result_step, return_step), m);
  copy_row(source, 1, destination, 1, columns);
  // Rows 2 .. n - partial, never past n.
  const long long last_regular =
      std::min(static_cast<long long>(n), static_cast<long long>(n) - partial);
  for (long long j = 2; j <= last_regular; ++j) {
    const std::size_t picked = std::min(k * static_cast<std::size_t>(j - 1), m);
    copy_row(source, picked, destination, static_cast<std::size_t>(j), columns);
  }
  if (partial > 0) copy_row(source, m, destination, n, columns);
}

}  // namespace

std::size_t resample_stride(double result_step, double return_step) {
  double quotient = return_step / result_step;
  // 0.3 / 0.1 is 2.9999999999999996: a quotient within a few units in the
  // last place of an integer is that integer, so that the returned rows
  // span the whole storm.  1.0 / 0.3 still truncates to 3.
  const double nearest = std::round(quotient);
  if (std::fabs(quotient - nearest) <= 4.0 * std::numeric_limits<double>::epsilon() * nearest) {
    quotient = nearest;
  }
  if (!(quotient >= 1.0)) return 1;
  // Any stride from 2^53 on picks the last row anyway.
  if (quotient >= 9007199254740992.0) return static_cast<std::size_t>(9007199254740992.0);
  return static_cast<std::size_t>(std::trunc(quotient));
}

void resample_series(ColumnMatrix<const double> source, ColumnMatrix<double> destination,
                     std::int32_t partial, double result_step, double return_step) {
  resample(source, destination, partial, result_step, return_step);
}

void resample_series_int(ColumnMatrix<const std::int32_t> source,
                         ColumnMatrix<std::int32_t> destination, std::int32_t partial,
                         double result_step, double return_step) {
  resample(source, destination, partial, result_step, return_step);
}

}  // namespace korva
