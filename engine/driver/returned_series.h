// The result series handed back to the caller at its own, coarser time
// step: rows of the stored series are picked (never interpolated).
#pragma once

#include <cstddef>
#include <cstdint>

namespace korva {

// A column-major matrix at the caller's boundary: element (row, column),
// both 1-based, at data[(column - 1) * rows + (row - 1)].
template <typename T>
struct ColumnMatrix {
  T* data = nullptr;
  std::size_t rows = 0;
  std::size_t columns = 0;
  T& at(std::size_t row, std::size_t column) const { return data[(column - 1) * rows + (row - 1)]; }
};

// Stride between picked rows: return_step / result_step truncated, a
// quotient within 4 units in the last place of an integer taken as that
// integer; at least 1 (a shorter, zero, negative or undefined quotient
// counts as 1).
std::size_t resample_stride(double result_step, double return_step);

// Destination row 1 takes source row 1; rows j = 2 .. n - partial take
// source row k (j - 1); with partial > 0 row n takes the last source row m.
// Source rows past m are clamped to m, so nothing outside rows 1..m is read;
// with m = 0 the destination is left as it is.  Only the destination's
// columns are filled (at most as many as the source has).
void resample_series(ColumnMatrix<const double> source, ColumnMatrix<double> destination,
                     std::int32_t partial, double result_step, double return_step);
void resample_series_int(ColumnMatrix<const std::int32_t> source,
                         ColumnMatrix<std::int32_t> destination, std::int32_t partial,
                         double result_step, double return_step);

}  // namespace korva
