#include "engine/kinematics/second_order_table_rows.h"

// The four-lane type only ever runs inside the AVX2 form (its helpers are
// always inlined there), so the note on its by-value ABI does not apply.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include <cmath>
#include <cstring>

#include "engine/kinematics/pair_kernel_terms.h"
#include "engine/kinematics/pair_lanes.h"
#include "engine/kinematics/transfer_kernels.h"

namespace korva {

namespace {

using pair_lanes::broadcast_lanes;
using pair_lanes::kWidth;
using pair_lanes::Lanes2;
using pair_lanes::Lanes4;
using pair_lanes::load_lanes;
using pair_lanes::store_lanes;

// The row's pairs: element j is (k_n, k2, w_n, w2), n = first + j, with
// k2 = +-k_m and w2 = +-w_m.
struct Row {
  const double* kx;
  const double* ky;
  const double* w;
  double k2x;
  double k2y;
  double w2;
  std::int32_t count;
  bool sum_half;
};

Row row_of(const PairRowInputs& in, std::int32_t m, std::int32_t last, bool sum_half) {
  const std::int32_t first = sum_half ? m : m + 1;
  const std::size_t i = static_cast<std::size_t>(m - 1);
  const std::size_t f = static_cast<std::size_t>(first - 1);
  return Row{in.kx.data() + f,
             in.ky.data() + f,
             in.omega.data() + f,
             sum_half ? in.kx[i] : -in.kx[i],
             sum_half ? in.ky[i] : -in.ky[i],
             sum_half ? in.omega[i] : -in.omega[i],
             last - first + 1,
             sum_half};
}

// The pair weight of element j: 1 for n = m (sum half, j = 0), else 2.
double weight_of(const Row& r, std::int32_t j) { return r.sum_half && j == 0 ? 1.0 : 2.0; }

// kappa[j] = |k_n + k2|^2 for the whole row (the roots follow).
template <class L>
KORVA_INLINE void fill_kappa_squared(const Row& r, double* kappa) {
  const L k2x = broadcast_lanes<L>(r.k2x), k2y = broadcast_lanes<L>(r.k2y);
  std::int32_t j = 0;
  for (; j + kWidth<L> <= r.count; j += kWidth<L>) {
    store_lanes<L>(kappa + j,
             pair_terms::sum_wave_number_squared(load_lanes<L>(r.kx + j), load_lanes<L>(r.ky + j), k2x, k2y));
  }
  for (; j < r.count; ++j) {
    kappa[j] = pair_terms::sum_wave_number_squared(r.kx[j], r.ky[j], r.k2x, r.k2y);
  }
}

// Element j alone, as the kernel functions do it (0 where w_n + w2 is 0).
void coefficient_one(const Row& r, std::int32_t j, const double* kappa, const double* t,
                     double g, double* elevation, double* coefficient) {
  double c = 0.0;
  double h = 0.0;
  if (r.w[j] + r.w2 != 0.0) {
    c = pair_terms::potential_coefficient(r.kx[j], r.ky[j], r.k2x, r.k2y, r.w[j], r.w2,
                                          kappa[j], t[j], g);
    h = pair_terms::elevation_sum_value(r.kx[j], r.ky[j], r.k2x, r.k2y, r.w[j], r.w2, c, g);
  }
  coefficient[j] = -c;
  if (elevation) elevation[j] = weight_of(r, j) * h;
}

// -C and w H of the row from kappa and t = tanh(kappa h).
template <class L>
KORVA_INLINE void coefficients_from(const Row& r, const double* kappa, const double* t,
                                    double g, double* elevation, double* coefficient) {
  const L k2x = broadcast_lanes<L>(r.k2x), k2y = broadcast_lanes<L>(r.k2y), w2 = broadcast_lanes<L>(r.w2);
  // The diagonal pair (weight 1) alone; then a lane group a step, weight 2.
  std::int32_t j = 0;
  if (r.sum_half) coefficient_one(r, j++, kappa, t, g, elevation, coefficient);
  for (; j + kWidth<L> <= r.count; j += kWidth<L>) {
    const L kx = load_lanes<L>(r.kx + j), ky = load_lanes<L>(r.ky + j), w = load_lanes<L>(r.w + j);
    const L s = w + w2;
    bool any_zero = false;
    for (std::int32_t k = 0; k < kWidth<L>; ++k) any_zero = any_zero || s[k] == 0.0;
    if (any_zero) {
      for (std::int32_t k = 0; k < kWidth<L>; ++k) {
        coefficient_one(r, j + k, kappa, t, g, elevation, coefficient);
      }
      continue;
    }
    const L c = pair_terms::potential_coefficient(kx, ky, k2x, k2y, w, w2, load_lanes<L>(kappa + j),
                                                  load_lanes<L>(t + j), g);
    store_lanes<L>(coefficient + j, -c);
    if (elevation) {
      store_lanes<L>(elevation + j,
               2.0 * pair_terms::elevation_sum_value(kx, ky, k2x, k2y, w, w2, c, g));
    }
  }
  for (; j < r.count; ++j) coefficient_one(r, j, kappa, t, g, elevation, coefficient);
}

// row[j] = w (row[j] (numerator[j] / denominator[j])).
template <class L>
KORVA_INLINE void depth_factors_into(const Row& r, const double* numerator,
                                     const double* denominator, double* row) {
  std::int32_t j = 0;
  if (r.sum_half) {
    row[0] = weight_of(r, 0) * (row[0] * (numerator[0] / denominator[0]));
    j = 1;
  }
  for (; j + kWidth<L> <= r.count; j += kWidth<L>) {
    const L f = load_lanes<L>(numerator + j) / load_lanes<L>(denominator + j);
    store_lanes<L>(row + j, 2.0 * (load_lanes<L>(row + j) * f));
  }
  for (; j < r.count; ++j) row[j] = weight_of(r, j) * (row[j] * (numerator[j] / denominator[j]));
}

// The library's functions one pair at a time, as the kernel functions call
// them: t[j] = tanh(sqrt(kappa[j]) h) with kappa[j] replaced by its root
// (squared on entry).
void roots_and_tanh(std::int32_t count, double h, double* kappa, double* t) {
  for (std::int32_t j = 0; j < count; ++j) {
    kappa[j] = std::sqrt(kappa[j]);
    t[j] = std::tanh(kappa[j] * h);
  }
}

// The same for the depth factors: kappa[j] becomes its root, and the
// factor's numerator and denominator are stored for the divisions in lanes.
void roots_and_depth_ratios(std::int32_t count, double z, double* kappa, double* numerator,
                            double* denominator) {
  for (std::int32_t j = 0; j < count; ++j) {
    kappa[j] = std::sqrt(kappa[j]);
    const DepthFactorRatio ratio = horizontal_depth_factor_ratio(kappa[j], z);
    numerator[j] = ratio.numerator;
    denominator[j] = ratio.denominator;
  }
}

// What one row needs: its pairs and the work space (kappa and two values
// per pair).
struct RowWork {
  Row r;
  double* kappa;
  double* a;
  double* b;
};

template <class L>
KORVA_INLINE void coefficient_row_with(const RowWork& w, KernelConstants constants,
                                       double* elevation, double* coefficient) {
  fill_kappa_squared<L>(w.r, w.kappa);
  roots_and_tanh(w.r.count, constants.h, w.kappa, w.a);
  coefficients_from<L>(w.r, w.kappa, w.a, constants.g, elevation, coefficient);
}

template <class L>
KORVA_INLINE void depth_row_with(const RowWork& w, double z, double* row) {
  fill_kappa_squared<L>(w.r, w.kappa);
  roots_and_depth_ratios(w.r.count, z, w.kappa, w.a, w.b);
  depth_factors_into<L>(w.r, w.a, w.b, row);
}

// kappa[j] := its root, t[j] = tanh(kappa h_e) and the depth factor's
// numerator and denominator at z, one pair at a time as the kernel
// functions call them.
void roots_tanh_and_depth_ratios(std::int32_t count, double h, double z, double* kappa,
                                 double* t, double* numerator, double* denominator) {
  for (std::int32_t j = 0; j < count; ++j) {
    kappa[j] = std::sqrt(kappa[j]);
    t[j] = std::tanh(kappa[j] * h);
    const DepthFactorRatio ratio = horizontal_depth_factor_ratio(kappa[j], z);
    numerator[j] = ratio.numerator;
    denominator[j] = ratio.denominator;
  }
}

// Both rows of one half at once: the coefficient row and the depth row
// share kappa.
template <class L>
KORVA_INLINE void both_rows_with(const RowWork& w, double* t, KernelConstants constants,
                                 double z, double* elevation, double* velocity) {
  fill_kappa_squared<L>(w.r, w.kappa);
  roots_tanh_and_depth_ratios(w.r.count, constants.h, z, w.kappa, t, w.a, w.b);
  coefficients_from<L>(w.r, w.kappa, t, constants.g, elevation, velocity);
  depth_factors_into<L>(w.r, w.a, w.b, velocity);
}

void both_rows_sse2(const RowWork& w, double* t, KernelConstants c, double z, double* e,
                    double* v) {
  both_rows_with<Lanes2>(w, t, c, z, e, v);
}

void coefficient_row_sse2(const RowWork& w, KernelConstants c, double* e, double* k) {
  coefficient_row_with<Lanes2>(w, c, e, k);
}
void depth_row_sse2(const RowWork& w, double z, double* row) { depth_row_with<Lanes2>(w, z, row); }

#if KORVA_PAIR_LANES_X86
__attribute__((target("avx2"))) void coefficient_row_avx2(const RowWork& w, KernelConstants c,
                                                          double* e, double* k) {
  coefficient_row_with<Lanes4>(w, c, e, k);
}
__attribute__((target("avx2"))) void depth_row_avx2(const RowWork& w, double z, double* row) {
  depth_row_with<Lanes4>(w, z, row);
}
__attribute__((target("avx2"))) void both_rows_avx2(const RowWork& w, double* t,
                                                    KernelConstants c, double z, double* e,
                                                    double* v) {
  both_rows_with<Lanes4>(w, t, c, z, e, v);
}
bool use_avx2() { return pair_lanes::machine_has_avx2() && wide_row_evaluation_enabled(); }
#endif

RowWork work_for(const Row& r, PairRowScratch& scratch) {
  const std::size_t n = static_cast<std::size_t>(r.count);
  scratch.kappa.resize(n);
  scratch.value.resize(2 * n);
  return RowWork{r, scratch.kappa.data(), scratch.value.data(), scratch.value.data() + n};
}

}  // namespace

bool& wide_row_evaluation_enabled() {
  static bool enabled = true;
  return enabled;
}

void fill_coefficient_row(const PairRowInputs& in, std::int32_t m, std::int32_t last,
                          bool sum_half, double* elevation, double* coefficient,
                          PairRowScratch& scratch) {
  const Row r = row_of(in, m, last, sum_half);
  if (r.count <= 0) return;
  const RowWork w = work_for(r, scratch);
  const KernelConstants constants = transfer_kernel_constants().elevation;
#if KORVA_PAIR_LANES_X86
  if (use_avx2()) {
    coefficient_row_avx2(w, constants, elevation, coefficient);
    return;
  }
#endif
  coefficient_row_sse2(w, constants, elevation, coefficient);
}

void fill_pair_rows(const PairRowInputs& in, std::int32_t m, std::int32_t last, bool sum_half,
                    double z, double* elevation, double* velocity, PairRowScratch& scratch) {
  const Row r = row_of(in, m, last, sum_half);
  if (r.count <= 0) return;
  const RowWork w = work_for(r, scratch);
  scratch.tanh.resize(static_cast<std::size_t>(r.count));
  double* t = scratch.tanh.data();
  const KernelConstants constants = transfer_kernel_constants().elevation;
#if KORVA_PAIR_LANES_X86
  if (use_avx2()) {
    both_rows_avx2(w, t, constants, z, elevation, velocity);
    return;
  }
#endif
  both_rows_sse2(w, t, constants, z, elevation, velocity);
}

void apply_depth_factor_row(const PairRowInputs& in, std::int32_t m, std::int32_t last,
                            bool sum_half, double z, double* row, PairRowScratch& scratch) {
  const Row r = row_of(in, m, last, sum_half);
  if (r.count <= 0) return;
  const RowWork w = work_for(r, scratch);
#if KORVA_PAIR_LANES_X86
  if (use_avx2()) {
    depth_row_avx2(w, z, row);
    return;
  }
#endif
  depth_row_sse2(w, z, row);
}

}  // namespace korva
