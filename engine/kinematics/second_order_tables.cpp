#include "engine/kinematics/second_order_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korva {

namespace {

// Same test as the per-pair rule, so equality stays inclusive bit for bit.
bool above(double value, double limit) { return value > limit; }

// Two pairs at once: the lanes are independent pairs on distinct bins, so
// each lane computes exactly what the one-pair form computes.  GCC and Clang
// map the vector type to one SSE2 register on plain x86-64, which the -O2
// vectoriser would not do for these loops of unknown length.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
constexpr std::int32_t kLanes = 2;

inline Lanes load_lanes(const double* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void store_lanes(double* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// Stored factors are read from memory; evaluated ones computed one by one.
struct StoredFactors {
  const double* f;
  double operator()(std::int32_t j) const { return f[j]; }
  Lanes lanes(std::int32_t j) const { return load_lanes(f + j); }
};
template <class Evaluate>
struct EvaluatedFactors {
  Evaluate evaluate;
  double operator()(std::int32_t j) const { return evaluate(j); }
  Lanes lanes(std::int32_t j) const {
    return Lanes{evaluate(j), evaluate(j + 1)};
  }
};

// Adds one row of sum terms: for j = 0 .. count - 1 (n = m + j)
//   bin(2m + j) += t_j (a_m a_n - b_m b_n),  bin_im += t_j (a_m b_n + b_m a_n)
// with t_j = factor j times (d_m + d_n) when kDirection.  a, b and d point at
// frequency m; re and im at bin 2m.  One template for the stored and the
// evaluated rows, so both give the same bits.
template <bool kDirection, class Factors>
void sum_row(std::int32_t count, double am, double bm, double dm,
             const double* __restrict a, const double* __restrict b,
             const double* __restrict d, double* __restrict re, double* __restrict im,
             const Factors& factors) {
  std::int32_t j = 0;
  const Lanes am2 = Lanes{} + am, bm2 = Lanes{} + bm, dm2 = Lanes{} + dm;
  for (; j + kLanes <= count; j += kLanes) {
    Lanes t = factors.lanes(j);
    const Lanes an = load_lanes(a + j), bn = load_lanes(b + j);
    if constexpr (kDirection) t *= dm2 + load_lanes(d + j);
    store_lanes(re + j, load_lanes(re + j) + t * (am2 * an - bm2 * bn));
    store_lanes(im + j, load_lanes(im + j) + t * (am2 * bn + bm2 * an));
  }
  for (; j < count; ++j) {
    double t = factors(j);
    if constexpr (kDirection) t *= dm + d[j];
    re[j] += t * (am * a[j] - bm * b[j]);
    im[j] += t * (am * b[j] + bm * a[j]);
  }
}

// One row of difference terms: for j = 0 .. count - 1 (n = m + 1 + j, bin j + 1)
//   bin(j + 1) += t_j (a_m a_n + b_m b_n),  bin_im += t_j (a_m b_n - b_m a_n)
// with t_j = factor j times (d_n - d_m) when kDirection; a, b and d point at
// frequency m + 1, re and im at bin 1.
template <bool kDirection, class Factors>
void difference_row(std::int32_t count, double am, double bm, double dm,
                    const double* __restrict a, const double* __restrict b,
                    const double* __restrict d, double* __restrict re, double* __restrict im,
                    const Factors& factors) {
  std::int32_t j = 0;
  const Lanes am2 = Lanes{} + am, bm2 = Lanes{} + bm, dm2 = Lanes{} + dm;
  for (; j + kLanes <= count; j += kLanes) {
    Lanes t = factors.lanes(j);
    const Lanes an = load_lanes(a + j), bn = load_lanes(b + j);
    if constexpr (kDirection) t *= load_lanes(d + j) - dm2;
    store_lanes(re + j, load_lanes(re + j) + t * (am2 * an + bm2 * bn));
    store_lanes(im + j, load_lanes(im + j) + t * (am2 * bn - bm2 * an));
  }
  for (; j < count; ++j) {
    double t = factors(j);
    if constexpr (kDirection) t *= d[j] - dm;
    re[j] += t * (am * a[j] + bm * b[j]);
    im[j] += t * (am * b[j] - bm * a[j]);
  }
}

template <bool kDirection>
void accumulate_sum_rows(const PairBounds& bounds, std::int32_t stored_rows,
                         const std::vector<std::int64_t>& start,
                         const std::vector<double>& factors, PairAmplitudes amp,
                         const double* d, PairFactor sum_factor, PairBins bins) {
  const double* a = amp.re.data();
  const double* b = amp.im.data();
  for (std::int32_t m = 1; m <= bounds.included_count; ++m) {
    const std::int32_t count = bounds.last[m - 1] - m + 1;
    if (count <= 0) continue;
    const double am = a[m - 1];
    const double bm = b[m - 1];
    const double dm = kDirection ? d[m - 1] : 0.0;
    const double* dn = kDirection ? d + (m - 1) : nullptr;
    double* re = bins.re.data() + 2 * m;
    double* im = bins.im.data() + 2 * m;
    if (m <= stored_rows) {
      const double* f = factors.data() + start[m - 1];
      sum_row<kDirection>(count, am, bm, dm, a + (m - 1), b + (m - 1), dn, re, im,
                          StoredFactors{f});
    } else {
      auto evaluate = [&](std::int32_t j) {
        const std::int32_t n = m + j;
        return sum_pair_weight(n, m) * sum_factor(n, m);
      };
      sum_row<kDirection>(count, am, bm, dm, a + (m - 1), b + (m - 1), dn, re, im,
                          EvaluatedFactors<decltype(evaluate)>{evaluate});
    }
  }
}

template <bool kDirection>
void accumulate_difference_rows(const PairBounds& bounds, std::int32_t stored_rows,
                                const std::vector<std::int64_t>& start,
                                const std::vector<double>& factors, PairAmplitudes amp,
                                const double* d, PairFactor difference_factor,
                                PairBins bins) {
  const double* a = amp.re.data();
  const double* b = amp.im.data();
  for (std::int32_t m = 1; m <= bounds.included_count; ++m) {
    const std::int32_t count = bounds.last[m - 1] - m;
    if (count <= 0) continue;
    const double am = a[m - 1];
    const double bm = b[m - 1];
    const double dm = kDirection ? d[m - 1] : 0.0;
    const double* dn = kDirection ? d + m : nullptr;
    double* re = bins.re.data() + 1;
    double* im = bins.im.data() + 1;
    if (m <= stored_rows) {
      const double* f = factors.data() + start[m - 1];
      difference_row<kDirection>(count, am, bm, dm, a + m, b + m, dn, re, im,
                                 StoredFactors{f});
    } else {
      auto evaluate = [&](std::int32_t j) {
        return kDifferencePairWeight * difference_factor(m + 1 + j, m);
      };
      difference_row<kDirection>(count, am, bm, dm, a + m, b + m, dn, re, im,
                                 EvaluatedFactors<decltype(evaluate)>{evaluate});
    }
  }
}

}  // namespace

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
  std::vector<double>().swap(sum_factors_);
  std::vector<double>().swap(difference_factors_);
}

std::size_t PairFactorTable::stored_bytes() const {
  return (sum_factors_.size() + difference_factors_.size()) * sizeof(double);
}

void PairFactorTable::build(const PairBounds& bounds, std::size_t budget_bytes,
                            PairFactor sum_factor, PairFactor difference_factor) {
  clear();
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
  for (std::int32_t m = 1; m <= stored; ++m) {
    double* s = sum_factors_.data() + sum_start_[m - 1];
    for (std::int32_t n = m; n <= bounds.last[m - 1]; ++n) {
      s[n - m] = sum_pair_weight(n, m) * sum_factor(n, m);
    }
    double* f = difference_factors_.data() + difference_start_[m - 1];
    for (std::int32_t n = m + 1; n <= bounds.last[m - 1]; ++n) {
      f[n - m - 1] = kDifferencePairWeight * difference_factor(n, m);
    }
  }
}

void PairFactorTable::accumulate_sum(PairAmplitudes amplitudes, std::span<const double> direction,
                                     PairFactor sum_factor, PairBins bins) const {
  if (direction.empty()) {
    accumulate_sum_rows<false>(bounds_, stored_rows_, sum_start_, sum_factors_, amplitudes,
                               nullptr, sum_factor, bins);
  } else {
    accumulate_sum_rows<true>(bounds_, stored_rows_, sum_start_, sum_factors_, amplitudes,
                              direction.data(), sum_factor, bins);
  }
}

void PairFactorTable::accumulate_difference(PairAmplitudes amplitudes,
                                            std::span<const double> direction,
                                            PairFactor difference_factor, PairBins bins) const {
  if (direction.empty()) {
    accumulate_difference_rows<false>(bounds_, stored_rows_, difference_start_,
                                      difference_factors_, amplitudes, nullptr,
                                      difference_factor, bins);
  } else {
    accumulate_difference_rows<true>(bounds_, stored_rows_, difference_start_,
                                     difference_factors_, amplitudes, direction.data(),
                                     difference_factor, bins);
  }
}

}  // namespace korva
