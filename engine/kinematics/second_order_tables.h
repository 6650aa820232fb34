// Tabulated second-order pair sums.
//
// The second-order series of a kinematics instance is a sum over frequency
// pairs (n, m), m <= n, of a real pair factor times the product of the two
// per-frequency complex amplitudes, collected on the sum bin n + m and, for
// m < n, the difference bin n - m.  The pair factors depend on the grid, the
// drawn directions, the point, the kernel constants and the two exclusion
// limits, but not on the seed: they are computed once into a table and only
// the amplitudes change per seed.  The exclusions (a frequency above the
// upper cut-off, two frequencies further apart than the max difference
// frequency) are turned into loop bounds, so excluded pairs cost nothing.
//
// Frequencies are 1-based here as in the synthesis (index i is frequency i,
// stored at element i - 1 of every per-frequency span).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "engine/foundation/function_ref.h"

namespace korva {

// The included pairs as loop bounds.  Pair (n, m) with 1 <= m <= n <= count
// is included when neither frequency is above the upper cut-off and
// |omega_n - omega_m| is not above the max difference frequency (both tests
// inclusive at equality, evaluated on the omega values themselves).
struct PairBounds {
  std::int32_t frequency_count = 0;  // nfreq
  // Frequencies 1 .. included_count are not above the cut-off.
  std::int32_t included_count = 0;
  // last[m - 1], m = 1 .. included_count: the highest n of the run of lower
  // frequency m (n runs m .. last for the sum half, m + 1 .. last for the
  // difference half); last = m - 1 is an empty run.
  std::vector<std::int32_t> last;
  std::int64_t sum_pairs = 0;
  std::int64_t difference_pairs = 0;
};

// Bounds for frequencies omega (rad/s, non-decreasing, as the grid's i dw),
// the upper cut-off (rad/s) and the max difference frequency (rad/s).  A NaN
// limit excludes nothing, as the per-pair tests would.
PairBounds make_pair_bounds(std::span<const double> omega, double upper_cutoff,
                            double max_difference);

// Real factor of pair (n, m), 1-based, the higher frequency index n first:
// for the sum half n >= m, for the difference half n > m.
using PairFactor = FunctionRef<double(std::int32_t n, std::int32_t m)>;

// The pair weights of the two halves: 1 for a sum pair n = m, 2 for every
// other sum pair and every difference pair.
inline double sum_pair_weight(std::int32_t n, std::int32_t m) { return n == m ? 1.0 : 2.0; }
inline constexpr double kDifferencePairWeight = 2.0;

// Per-frequency complex amplitudes as separate real and imaginary parts
// (element i - 1 for frequency i), with the point's phase factor folded in.
struct PairAmplitudes {
  std::span<const double> re;
  std::span<const double> im;
};

// Complex frequency lines as separate real and imaginary parts, element b
// for bin b (0 .. size - 1).
struct PairBins {
  std::span<double> re;
  std::span<double> im;
};

// Whether the pair loops may use the machine's wider vector instructions
// (AVX2) when it has them; on by default.  Both forms give the same bits;
// tests switch it off to compare them.
bool& wide_accumulation_enabled();

// One row of weighted pair factors held by the caller: lower frequency m,
// n running m .. last (sum half) or m + 1 .. last (difference half),
// factors[j] for n = first + j, as a table row holds them.  Only the terms
// j = begin .. end - 1 are added (end < 0: to the row's end); each term
// goes to its own bin, so a row added in pieces gives the same bits.
struct PairRow {
  bool sum_half = true;
  std::int32_t m = 0;
  std::int32_t last = 0;
  const double* factors = nullptr;
  std::int32_t begin = 0;
  std::int32_t end = -1;
};

// Adds the terms of one row to bins as the table's accumulations add the
// row of the same factors (same bits): no direction factor, a direction
// factor, or two direction factors into two sets of bins at once.  Bins as
// for accumulate_sum / accumulate_difference.
void add_pair_row(const PairRow& row, PairAmplitudes amplitudes, PairBins bins);
void add_pair_row_with_direction(const PairRow& row, PairAmplitudes amplitudes,
                                 std::span<const double> direction, PairBins bins);
void add_pair_row_two_directions(const PairRow& row, PairAmplitudes amplitudes,
                                 std::span<const double> direction_a, PairBins bins_a,
                                 std::span<const double> direction_b, PairBins bins_b);
// The elevation row (no direction factor) and the velocity row (u and v
// with their direction factors) of the same pairs and segment at once, for
// amplitudes the three quantities share: the same bits as add_pair_row and
// add_pair_row_two_directions.
void add_pair_rows_shared(const PairRow& elevation_row, const PairRow& velocity_row,
                          PairAmplitudes amplitudes, PairBins elevation_bins,
                          std::span<const double> direction_u, PairBins u_bins,
                          std::span<const double> direction_v, PairBins v_bins);

// Raw storage of table values (bytes >= 0).  Blocks of a few MB and more
// are aligned to and marked for the system's large pages, which spares the
// ~10^5 first-touch page faults of a table of a few hundred MB.
void* allocate_table_storage(std::size_t bytes);
void free_table_storage(void* p) noexcept;

// The allocator of the table values: a resize leaves the new values unset
// (the builders write every stored value) instead of clearing them first.
template <class T>
struct TableStorageAllocator {
  using value_type = T;
  TableStorageAllocator() = default;
  template <class U>
  TableStorageAllocator(const TableStorageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocate_table_storage(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { free_table_storage(p); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const TableStorageAllocator<U>&) const noexcept {
    return true;
  }
};
using TableValues = std::vector<double, TableStorageAllocator<double>>;

// The weighted pair factors of both halves for every included pair, row by
// row of the lower frequency m (each row a contiguous run over n).  Rows
// that do not fit the byte budget are not stored: their factors are
// evaluated by the same functions for every accumulation, with the same
// results.
class PairFactorTable {
 public:
  // Tabulates the weighted factors for `bounds`, storing at most
  // `budget_bytes` of them (whole rows, from m = 1 upwards).  The factor
  // functions are called once per stored pair.
  void build(const PairBounds& bounds, std::size_t budget_bytes, PairFactor sum_factor,
             PairFactor difference_factor);

  // Forgets the table and its storage.
  void clear();

  // For a builder that fills the rows itself: sizes the storage for
  // `bounds` within `budget_bytes` as build() does, values unset; then
  // sum_row(m) holds the weighted factors of n = m .. last(m) and
  // difference_row(m) those of n = m + 1 .. last(m), for m = 1 ..
  // stored_rows().
  void layout(const PairBounds& bounds, std::size_t budget_bytes);
  double* sum_row(std::int32_t m);
  double* difference_row(std::int32_t m);

  const PairBounds& bounds() const { return bounds_; }
  // Number of rows (lower frequencies) held in memory; the rest are evaluated.
  std::int32_t stored_rows() const { return stored_rows_; }
  // Bytes held by the stored factors.
  std::size_t stored_bytes() const;

  // Adds the pair terms of the sum half to bins n + m:
  //   bins(n + m) += w F(n, m) D(n, m) S_n S_m
  // with F the tabulated (or, beyond the stored rows, evaluated) factor and
  // D = d_n + d_m when `direction` is given (per frequency, rad/m), else 1.
  // bins must have at least 2 included_count + 1 elements.
  void accumulate_sum(PairAmplitudes amplitudes, std::span<const double> direction,
                      PairFactor sum_factor, PairBins bins) const;

  // Adds the pair terms of the difference half to bins n - m:
  //   bins(n - m) += 2 F(n, m) D(n, m) S_n conj(S_m),  D = d_n - d_m or 1.
  // bins must have at least included_count elements.
  void accumulate_difference(PairAmplitudes amplitudes, std::span<const double> direction,
                             PairFactor difference_factor, PairBins bins) const;

  // Both accumulations for two direction factors at once (each non-empty),
  // reading the table once: bins_a and bins_b get the same bits as two
  // calls of the one-direction forms.
  void accumulate_sum_two_directions(PairAmplitudes amplitudes,
                                     std::span<const double> direction_a, PairBins bins_a,
                                     std::span<const double> direction_b, PairBins bins_b,
                                     PairFactor sum_factor) const;
  void accumulate_difference_two_directions(PairAmplitudes amplitudes,
                                            std::span<const double> direction_a,
                                            PairBins bins_a,
                                            std::span<const double> direction_b,
                                            PairBins bins_b,
                                            PairFactor difference_factor) const;

 private:
  PairBounds bounds_;
  std::int32_t stored_rows_ = 0;
  // Start of row m (element m - 1) in each half's storage; size rows + 1.
  std::vector<std::int64_t> sum_start_;
  std::vector<std::int64_t> difference_start_;
  TableValues sum_factors_;
  TableValues difference_factors_;
};

}  // namespace korva
