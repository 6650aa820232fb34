#include "engine/kinematics/second_order_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The four-lane type only ever runs inside the AVX2 form (its helpers are
// always inlined there), so the note on its by-value ABI does not apply.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "engine/kinematics/pair_lanes.h"

namespace korva {

namespace {

// Same test as the per-pair rule, so equality stays inclusive bit for bit.
bool above(double value, double limit) { return value > limit; }

using pair_lanes::kWidth;
using pair_lanes::Lanes2;
using pair_lanes::Lanes4;
using pair_lanes::load_lanes;
using pair_lanes::store_lanes;
#if KORVA_PAIR_LANES_X86
using pair_lanes::machine_has_avx2;
#endif

// Stored factors are read from memory; evaluated ones computed one by one.
struct StoredFactors {
  const double* f;
  KORVA_INLINE double operator()(std::int32_t j) const { return f[j]; }
  template <class L>
  KORVA_INLINE L lanes(std::int32_t j) const {
    return load_lanes<L>(f + j);
  }
};
template <class Evaluate>
struct EvaluatedFactors {
  Evaluate evaluate;
  double operator()(std::int32_t j) const { return evaluate(j); }
  template <class L>
  KORVA_INLINE L lanes(std::int32_t j) const {
    L v{};
    for (std::int32_t k = 0; k < kWidth<L>; ++k) v[k] = evaluate(j + k);
    return v;
  }
};

// One output of a row: the direction factor d per frequency (at the row's
// first n) with its value dm at frequency m, and the bins at the row's first
// bin.  Without a direction factor d is null.
struct RowTarget {
  const double* d;
  double dm;
  double* re;
  double* im;
};

// Adds the row's terms t_j x to one target: t_j = factor j, times
// (dm + d_j) for the sum half or (d_j - dm) for the difference half when the
// target has a direction factor.  The product x is shared by the targets,
// so each target gets the same bits as a row of its own.
template <bool kSum, bool kDirection, class L>
KORVA_INLINE void add_lanes(const RowTarget& o, std::int32_t j, L f, L pr, L pi) {
  if constexpr (kDirection) {
    const L dm = L{} + o.dm;
    f *= kSum ? dm + load_lanes<L>(o.d + j) : load_lanes<L>(o.d + j) - dm;
  }
  store_lanes<L>(o.re + j, load_lanes<L>(o.re + j) + f * pr);
  store_lanes<L>(o.im + j, load_lanes<L>(o.im + j) + f * pi);
}

template <bool kSum, bool kDirection>
KORVA_INLINE void add_one(const RowTarget& o, std::int32_t j, double f, double pr, double pi) {
  if constexpr (kDirection) f *= kSum ? o.dm + o.d[j] : o.d[j] - o.dm;
  o.re[j] += f * pr;
  o.im[j] += f * pi;
}

// Adds one row of pair terms, j = 0 .. count - 1, to one or two targets.
// Sum half (n = m + j, bin 2m + j): x = S_m S_n,
//   re += t (a_m a_n - b_m b_n),  im += t (a_m b_n + b_m a_n);
// difference half (n = m + 1 + j, bin j + 1): x = S_n conj(S_m),
//   re += t (a_m a_n + b_m b_n),  im += t (a_m b_n - b_m a_n).
// a and b point at the row's first n.  One template for the stored and the
// evaluated rows and for every lane count, so all give the same bits.
template <bool kSum, bool kDirection, class L, std::size_t kTargets, class Factors>
KORVA_INLINE void add_row(std::int32_t count, double am, double bm, const double* __restrict a,
                          const double* __restrict b,
                          const std::array<RowTarget, kTargets>& targets,
                          const Factors& factors) {
  static_assert(kTargets == 1 || (kTargets == 2 && kDirection));
  const L am2 = L{} + am, bm2 = L{} + bm;
  std::int32_t j = 0;
  for (; j + kWidth<L> <= count; j += kWidth<L>) {
    const L f = factors.template lanes<L>(j);
    const L an = load_lanes<L>(a + j), bn = load_lanes<L>(b + j);
    const L pr = kSum ? am2 * an - bm2 * bn : am2 * an + bm2 * bn;
    const L pi = kSum ? am2 * bn + bm2 * an : am2 * bn - bm2 * an;
    add_lanes<kSum, kDirection, L>(targets[0], j, f, pr, pi);
    if constexpr (kTargets == 2) add_lanes<kSum, kDirection, L>(targets[1], j, f, pr, pi);
  }
  for (; j < count; ++j) {
    const double f = factors(j);
    const double pr = kSum ? am * a[j] - bm * b[j] : am * a[j] + bm * b[j];
    const double pi = kSum ? am * b[j] + bm * a[j] : am * b[j] - bm * a[j];
    add_one<kSum, kDirection>(targets[0], j, f, pr, pi);
    if constexpr (kTargets == 2) add_one<kSum, kDirection>(targets[1], j, f, pr, pi);
  }
}

// The elevation (no direction factor, factors fe) and u and v (direction
// factors, factors fv) of one row at once, for amplitudes the three share:
// the product x is computed once, and each target gets the operations, so
// the bits, of its own row.
template <bool kSum, class L>
KORVA_INLINE void add_row_three(std::int32_t count, double am, double bm,
                                const double* __restrict a, const double* __restrict b,
                                const RowTarget& e, const double* fe, const RowTarget& u,
                                const RowTarget& v, const double* fv) {
  const L am2 = L{} + am, bm2 = L{} + bm;
  std::int32_t j = 0;
  for (; j + kWidth<L> <= count; j += kWidth<L>) {
    const L an = load_lanes<L>(a + j), bn = load_lanes<L>(b + j);
    const L pr = kSum ? am2 * an - bm2 * bn : am2 * an + bm2 * bn;
    const L pi = kSum ? am2 * bn + bm2 * an : am2 * bn - bm2 * an;
    add_lanes<kSum, false, L>(e, j, load_lanes<L>(fe + j), pr, pi);
    const L f = load_lanes<L>(fv + j);
    add_lanes<kSum, true, L>(u, j, f, pr, pi);
    add_lanes<kSum, true, L>(v, j, f, pr, pi);
  }
  for (; j < count; ++j) {
    const double pr = kSum ? am * a[j] - bm * b[j] : am * a[j] + bm * b[j];
    const double pi = kSum ? am * b[j] + bm * a[j] : am * b[j] - bm * a[j];
    add_one<kSum, false>(e, j, fe[j], pr, pi);
    add_one<kSum, true>(u, j, fv[j], pr, pi);
    add_one<kSum, true>(v, j, fv[j], pr, pi);
  }
}

// One output of an accumulation: the direction factor per frequency (empty:
// none) and the bins.
struct AccumulationTarget {
  std::span<const double> direction;
  PairBins bins;
};

// What one accumulation reads: the table's rows and the amplitudes.
struct RowSource {
  const PairBounds& bounds;
  std::int32_t stored_rows;
  const std::vector<std::int64_t>& start;
  const TableValues& factors;
  PairAmplitudes amplitudes;
  PairFactor factor;
};

// Row m of one half (n running to `last`) for one or two targets, with the
// row's factors from `factors` (element j for n = first + j).
// Only the terms j = begin .. end - 1 of the row when `end` is given (the
// factors then start at term begin).
template <bool kSum, bool kDirection, class L, std::size_t kTargets, class Factors>
KORVA_INLINE void accumulate_row(std::int32_t m, std::int32_t last, PairAmplitudes amplitudes,
                                 const std::array<AccumulationTarget, kTargets>& out,
                                 const Factors& factors, std::int32_t begin = 0,
                                 std::int32_t end = -1) {
  const double* a = amplitudes.re.data();
  const double* b = amplitudes.im.data();
  // The row's first n: m (sum) or m + 1 (difference), element first - 1;
  // the segment's first n is first + begin.
  const std::int32_t first = kSum ? m : m + 1;
  const std::int32_t terms = last - first + 1;
  const std::int32_t count = (end < 0 ? terms : std::min(end, terms)) - begin;
  if (count <= 0) return;
  const std::int32_t at = first - 1 + begin;
  std::array<RowTarget, kTargets> targets;
  for (std::size_t o = 0; o < kTargets; ++o) {
    const double* d = kDirection ? out[o].direction.data() : nullptr;
    const std::int32_t bin = (kSum ? 2 * m : 1) + begin;
    targets[o] = {kDirection ? d + at : nullptr, kDirection ? d[m - 1] : 0.0,
                  out[o].bins.re.data() + bin, out[o].bins.im.data() + bin};
  }
  add_row<kSum, kDirection, L>(count, a[m - 1], b[m - 1], a + at, b + at, targets, factors);
}

// The rows of one half for one or two targets (all with or all without a
// direction factor), L lanes at a time.
template <bool kSum, bool kDirection, class L, std::size_t kTargets>
KORVA_INLINE void accumulate_rows_with(const RowSource& source,
                                       const std::array<AccumulationTarget, kTargets>& out) {
  for (std::int32_t m = 1; m <= source.bounds.included_count; ++m) {
    const std::int32_t first = kSum ? m : m + 1;
    const std::int32_t last = source.bounds.last[m - 1];
    if (m <= source.stored_rows) {
      accumulate_row<kSum, kDirection, L>(
          m, last, source.amplitudes, out,
          StoredFactors{source.factors.data() + source.start[m - 1]});
    } else {
      auto evaluate = [&](std::int32_t j) {
        const std::int32_t n = first + j;
        const double weight = kSum ? sum_pair_weight(n, m) : kDifferencePairWeight;
        return weight * source.factor(n, m);
      };
      accumulate_row<kSum, kDirection, L>(m, last, source.amplitudes, out,
                                          EvaluatedFactors<decltype(evaluate)>{evaluate});
    }
  }
}

template <bool kSum, bool kDirection, std::size_t kTargets>
void accumulate_rows_sse2(const RowSource& source,
                          const std::array<AccumulationTarget, kTargets>& out) {
  accumulate_rows_with<kSum, kDirection, Lanes2>(source, out);
}

#if KORVA_PAIR_LANES_X86
template <bool kSum, bool kDirection, std::size_t kTargets>
__attribute__((target("avx2"))) void accumulate_rows_avx2(
    const RowSource& source, const std::array<AccumulationTarget, kTargets>& out) {
  accumulate_rows_with<kSum, kDirection, Lanes4>(source, out);
}
#endif

// The widest form this machine runs; every form gives the same bits.
template <bool kSum, bool kDirection, std::size_t kTargets>
void accumulate_rows(const RowSource& source,
                     const std::array<AccumulationTarget, kTargets>& out) {
#if KORVA_PAIR_LANES_X86
  if (wide_accumulation_enabled() && machine_has_avx2()) {
    accumulate_rows_avx2<kSum, kDirection>(source, out);
    return;
  }
#endif
  accumulate_rows_sse2<kSum, kDirection>(source, out);
}

// One given row, in the same forms.
template <bool kSum, bool kDirection, std::size_t kTargets>
void given_row_sse2(const PairRow& row, PairAmplitudes amplitudes,
                    const std::array<AccumulationTarget, kTargets>& out) {
  accumulate_row<kSum, kDirection, Lanes2>(row.m, row.last, amplitudes, out,
                                           StoredFactors{row.factors + row.begin}, row.begin,
                                           row.end);
}

#if KORVA_PAIR_LANES_X86
template <bool kSum, bool kDirection, std::size_t kTargets>
__attribute__((target("avx2"))) void given_row_avx2(
    const PairRow& row, PairAmplitudes amplitudes,
    const std::array<AccumulationTarget, kTargets>& out) {
  accumulate_row<kSum, kDirection, Lanes4>(row.m, row.last, amplitudes, out,
                                           StoredFactors{row.factors + row.begin}, row.begin,
                                           row.end);
}
#endif

template <bool kSum, bool kDirection, std::size_t kTargets>
void given_row(const PairRow& row, PairAmplitudes amplitudes,
               const std::array<AccumulationTarget, kTargets>& out) {
#if KORVA_PAIR_LANES_X86
  if (wide_accumulation_enabled() && machine_has_avx2()) {
    given_row_avx2<kSum, kDirection>(row, amplitudes, out);
    return;
  }
#endif
  given_row_sse2<kSum, kDirection>(row, amplitudes, out);
}

}  // namespace

namespace {

// The three targets of one row segment (rows as PairRow describes them).
struct SharedRows {
  const PairRow& e;
  const PairRow& v;
  PairAmplitudes amplitudes;
  PairBins e_bins;
  std::span<const double> u_direction;
  PairBins u_bins;
  std::span<const double> v_direction;
  PairBins v_bins;
};

template <bool kSum, class L>
KORVA_INLINE void shared_rows_with(const SharedRows& r) {
  const std::int32_t m = r.e.m;
  const std::int32_t first = kSum ? m : m + 1;
  const std::int32_t terms = r.e.last - first + 1;
  const std::int32_t begin = r.e.begin;
  const std::int32_t count = (r.e.end < 0 ? terms : std::min(r.e.end, terms)) - begin;
  if (count <= 0) return;
  const std::int32_t at = first - 1 + begin;
  const std::int32_t bin = (kSum ? 2 * m : 1) + begin;
  const auto target = [&](std::span<const double> d, PairBins bins) {
    return RowTarget{d.empty() ? nullptr : d.data() + at, d.empty() ? 0.0 : d[m - 1],
                     bins.re.data() + bin, bins.im.data() + bin};
  };
  const double* a = r.amplitudes.re.data();
  const double* b = r.amplitudes.im.data();
  add_row_three<kSum, L>(count, a[m - 1], b[m - 1], a + at, b + at, target({}, r.e_bins),
                         r.e.factors + begin, target(r.u_direction, r.u_bins),
                         target(r.v_direction, r.v_bins), r.v.factors + begin);
}

template <bool kSum>
void shared_rows_sse2(const SharedRows& r) {
  shared_rows_with<kSum, Lanes2>(r);
}

#if KORVA_PAIR_LANES_X86
template <bool kSum>
__attribute__((target("avx2"))) void shared_rows_avx2(const SharedRows& r) {
  shared_rows_with<kSum, Lanes4>(r);
}
#endif

template <bool kSum>
void shared_rows(const SharedRows& r) {
#if KORVA_PAIR_LANES_X86
  if (wide_accumulation_enabled() && machine_has_avx2()) {
    shared_rows_avx2<kSum>(r);
    return;
  }
#endif
  shared_rows_sse2<kSum>(r);
}

}  // namespace

void add_pair_rows_shared(const PairRow& elevation_row, const PairRow& velocity_row,
                          PairAmplitudes amplitudes, PairBins elevation_bins,
                          std::span<const double> direction_u, PairBins u_bins,
                          std::span<const double> direction_v, PairBins v_bins) {
  const SharedRows r{elevation_row, velocity_row, amplitudes, elevation_bins,
                     direction_u,   u_bins,       direction_v, v_bins};
  if (elevation_row.sum_half) {
    shared_rows<true>(r);
  } else {
    shared_rows<false>(r);
  }
}

void add_pair_row(const PairRow& row, PairAmplitudes amplitudes, PairBins bins) {
  const std::array<AccumulationTarget, 1> out{AccumulationTarget{{}, bins}};
  if (row.sum_half) {
    given_row<true, false>(row, amplitudes, out);
  } else {
    given_row<false, false>(row, amplitudes, out);
  }
}

void add_pair_row_with_direction(const PairRow& row, PairAmplitudes amplitudes,
                                 std::span<const double> direction, PairBins bins) {
  const std::array<AccumulationTarget, 1> out{AccumulationTarget{direction, bins}};
  if (row.sum_half) {
    given_row<true, true>(row, amplitudes, out);
  } else {
    given_row<false, true>(row, amplitudes, out);
  }
}

void add_pair_row_two_directions(const PairRow& row, PairAmplitudes amplitudes,
                                 std::span<const double> direction_a, PairBins bins_a,
                                 std::span<const double> direction_b, PairBins bins_b) {
  const std::array<AccumulationTarget, 2> out{AccumulationTarget{direction_a, bins_a},
                                              AccumulationTarget{direction_b, bins_b}};
  if (row.sum_half) {
    given_row<true, true>(row, amplitudes, out);
  } else {
    given_row<false, true>(row, amplitudes, out);
  }
}

void* allocate_table_storage(std::size_t bytes) {
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  if (bytes < 2 * kLargePage) {
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* p = std::aligned_alloc(kLargePage, rounded);
  if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Advice only: without large pages the block works the same.
  madvise(p, rounded, MADV_HUGEPAGE);
#endif
  return p;
}

void free_table_storage(void* p) noexcept { std::free(p); }

PairBounds make_pair_bounds(std::span<const double> omega, double upper_cutoff,
                            double max_difference) {
  PairBounds bounds;
  bounds.frequency_count = static_cast<std::int32_t>(omega.size());
  std::int32_t included = 0;
  while (included < bounds.frequency_count && !above(omega[included], upper_cutoff)) {
    ++included;
  }
  bounds.included_count = included;
  bounds.last.assign(static_cast<std::size_t>(included), 0);
  // For non-decreasing omega the difference test is monotone in both
  // indices, so the run of m ends where it first fails and never ends
  // earlier than the run of m - 1.
  std::int32_t p = 0;  // highest n known to pass for the current m
  for (std::int32_t m = 1; m <= included; ++m) {
    p = std::max(p, m - 1);
    while (p + 1 <= included &&
           !above(std::abs(omega[p] - omega[m - 1]), max_difference)) {
      ++p;
    }
    bounds.last[m - 1] = p;
    const std::int64_t run = p - m + 1;
    if (run > 0) {
      bounds.sum_pairs += run;
      bounds.difference_pairs += run - 1;
    }
  }
  return bounds;
}

void PairFactorTable::clear() {
  bounds_ = PairBounds{};
  stored_rows_ = 0;
  std::vector<std::int64_t>().swap(sum_start_);
  std::vector<std::int64_t>().swap(difference_start_);
  TableValues().swap(sum_factors_);
  TableValues().swap(difference_factors_);
}

std::size_t PairFactorTable::stored_bytes() const {
  return (sum_factors_.size() + difference_factors_.size()) * sizeof(double);
}

void PairFactorTable::layout(const PairBounds& bounds, std::size_t budget_bytes) {
  // The storage is kept: a rebuild of the same size (the next analysis of
  // the same case, a new point) touches no new pages.
  bounds_ = bounds;
  const std::int32_t rows = bounds.included_count;
  // Whole rows from m = 1 while both halves of the rows fit the budget.
  const std::size_t budget_values = budget_bytes / sizeof(double);
  std::size_t values = 0;
  std::int32_t stored = 0;
  while (stored < rows) {
    const std::int32_t m = stored + 1;
    const std::size_t run = static_cast<std::size_t>(std::max(0, bounds.last[m - 1] - m + 1));
    const std::size_t row_values = run + (run > 0 ? run - 1 : 0);
    if (values + row_values > budget_values) break;
    values += row_values;
    ++stored;
  }
  stored_rows_ = stored;
  sum_start_.assign(static_cast<std::size_t>(stored) + 1, 0);
  difference_start_.assign(static_cast<std::size_t>(stored) + 1, 0);
  for (std::int32_t m = 1; m <= stored; ++m) {
    const std::int64_t run = std::max(0, bounds.last[m - 1] - m + 1);
    sum_start_[m] = sum_start_[m - 1] + run;
    difference_start_[m] = difference_start_[m - 1] + std::max<std::int64_t>(0, run - 1);
  }
  sum_factors_.resize(static_cast<std::size_t>(sum_start_[stored]));
  difference_factors_.resize(static_cast<std::size_t>(difference_start_[stored]));
}

double* PairFactorTable::sum_row(std::int32_t m) {
  return sum_factors_.data() + sum_start_[static_cast<std::size_t>(m - 1)];
}

double* PairFactorTable::difference_row(std::int32_t m) {
  return difference_factors_.data() + difference_start_[static_cast<std::size_t>(m - 1)];
}

void PairFactorTable::build(const PairBounds& bounds, std::size_t budget_bytes,
                            PairFactor sum_factor, PairFactor difference_factor) {
  layout(bounds, budget_bytes);
  for (std::int32_t m = 1; m <= stored_rows_; ++m) {
    double* s = sum_row(m);
    for (std::int32_t n = m; n <= bounds.last[m - 1]; ++n) {
      s[n - m] = sum_pair_weight(n, m) * sum_factor(n, m);
    }
    double* f = difference_row(m);
    for (std::int32_t n = m + 1; n <= bounds.last[m - 1]; ++n) {
      f[n - m - 1] = kDifferencePairWeight * difference_factor(n, m);
    }
  }
}

void PairFactorTable::accumulate_sum(PairAmplitudes amplitudes, std::span<const double> direction,
                                     PairFactor sum_factor, PairBins bins) const {
  const RowSource source{bounds_, stored_rows_, sum_start_, sum_factors_, amplitudes, sum_factor};
  const std::array<AccumulationTarget, 1> out{AccumulationTarget{direction, bins}};
  if (direction.empty()) {
    accumulate_rows<true, false>(source, out);
  } else {
    accumulate_rows<true, true>(source, out);
  }
}

void PairFactorTable::accumulate_difference(PairAmplitudes amplitudes,
                                            std::span<const double> direction,
                                            PairFactor difference_factor, PairBins bins) const {
  const RowSource source{bounds_,   stored_rows_, difference_start_, difference_factors_,
                         amplitudes, difference_factor};
  const std::array<AccumulationTarget, 1> out{AccumulationTarget{direction, bins}};
  if (direction.empty()) {
    accumulate_rows<false, false>(source, out);
  } else {
    accumulate_rows<false, true>(source, out);
  }
}

void PairFactorTable::accumulate_sum_two_directions(PairAmplitudes amplitudes,
                                                    std::span<const double> direction_a,
                                                    PairBins bins_a,
                                                    std::span<const double> direction_b,
                                                    PairBins bins_b,
                                                    PairFactor sum_factor) const {
  const RowSource source{bounds_, stored_rows_, sum_start_, sum_factors_, amplitudes, sum_factor};
  const std::array<AccumulationTarget, 2> out{AccumulationTarget{direction_a, bins_a},
                                              AccumulationTarget{direction_b, bins_b}};
  accumulate_rows<true, true>(source, out);
}

void PairFactorTable::accumulate_difference_two_directions(
    PairAmplitudes amplitudes, std::span<const double> direction_a, PairBins bins_a,
    std::span<const double> direction_b, PairBins bins_b, PairFactor difference_factor) const {
  const RowSource source{bounds_,   stored_rows_, difference_start_, difference_factors_,
                         amplitudes, difference_factor};
  const std::array<AccumulationTarget, 2> out{AccumulationTarget{direction_a, bins_a},
                                              AccumulationTarget{direction_b, bins_b}};
  accumulate_rows<false, true>(source, out);
}

bool& wide_accumulation_enabled() {
  static bool enabled = true;
  return enabled;
}

}  // namespace korva
