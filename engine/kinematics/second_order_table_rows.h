// Rows of the second-order pair tables, computed several pairs at a time.
//
// A row is the run of pairs (n, m) of one lower frequency m.  The rows hold
// exactly the bits of the kernel functions (elevation_kernel_sum_value,
// sum_potential_coefficient, horizontal_depth_factor) with the pair weights
// folded in: the arithmetic runs in vector lanes through the same templates
// the kernel functions use (pair_kernel_terms.h), and tanh and the depth
// factor are called one pair at a time, as the kernel functions call them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korva {

// The per-frequency inputs of a table (element i - 1 for frequency i):
// omega (rad/s) and the drawn wave-number vector (kx, ky) (rad/m).
struct PairRowInputs {
  std::span<const double> omega;
  std::span<const double> kx;
  std::span<const double> ky;
};

// Work space of the row builders, sized by them (reused from row to row).
struct PairRowScratch {
  std::vector<double> kappa;
  std::vector<double> value;
  std::vector<double> tanh;
};

// Whether the row builders may use the machine's wider vector instructions
// (AVX2) when it has them; on by default.  Both forms give the same bits;
// tests switch it off to compare them.
bool& wide_row_evaluation_enabled();

// One row of lower frequency m (1-based), n running to `last`: for the sum
// half n = m .. last with the pair (k_n, k_m, w_n, w_m), for the difference
// half n = m + 1 .. last with (k_n, -k_m, w_n, -w_m).  Element j is pair
// n = first + j.  Writes coefficient[j] = -C (no weight) and, when
// `elevation` is not null, elevation[j] = w H with the pair weight w (1 for
// n = m, else 2).  The elevation kernel constants must be set.
void fill_coefficient_row(const PairRowInputs& in, std::int32_t m, std::int32_t last,
                          bool sum_half, double* elevation, double* coefficient,
                          PairRowScratch& scratch);

// Both at once, the pair's wave number computed once: elevation[j] = w H
// and velocity[j] = w (-C) F(|k_n +- k_m|, z), the same bits as
// fill_coefficient_row followed by apply_depth_factor_row.
void fill_pair_rows(const PairRowInputs& in, std::int32_t m, std::int32_t last, bool sum_half,
                    double z, double* elevation, double* velocity, PairRowScratch& scratch);

// The same row of -C turned into w (-C) F(|k_n +- k_m|, z), F the
// horizontal depth factor at z (m) with the velocity constants.
void apply_depth_factor_row(const PairRowInputs& in, std::int32_t m, std::int32_t last,
                            bool sum_half, double z, double* row, PairRowScratch& scratch);

}  // namespace korva
