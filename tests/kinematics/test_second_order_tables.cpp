// The tabulated pair loop against the literal bin-by-bin sums (every pair
// visited, the exclusions tested per pair), and its loop bounds against
// counts done by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/kinematics/second_order_table_rows.h"
#include "engine/kinematics/second_order_tables.h"
#include "engine/kinematics/transfer_kernels.h"

namespace korva {
namespace {

std::vector<double> grid_frequencies(std::int32_t count, double dw) {
  std::vector<double> omega(static_cast<std::size_t>(count));
  for (std::int32_t i = 1; i <= count; ++i) omega[i - 1] = i * dw;
  return omega;
}

bool excluded(const std::vector<double>& omega, std::int32_t n, std::int32_t m, double cut,
              double max_difference) {
  return omega[n - 1] > cut || omega[m - 1] > cut ||
         std::abs(omega[n - 1] - omega[m - 1]) > max_difference;
}

struct BoundsCase {
  const char* name;
  std::int32_t count;
  double cut;             // in units of dw
  double max_difference;  // in units of dw
  std::int32_t included;
  std::int64_t sum_pairs;
  std::int64_t difference_pairs;
};

// dw = 0.25 rad/s: every frequency and difference is exact, so the limits
// fall exactly on grid values.  Counts by hand: K frequencies kept, runs of
// D + 1 (sum) and D (difference): sum = sum_{d=0}^{D} (K - d).
TEST(PairBounds, CountsAndInclusiveLimits) {
  const double dw = 0.25;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const BoundsCase cases[] = {
      {"nothing excluded", 6, 100.0, 100.0, 6, 21, 15},
      {"cut on omega_4 keeps it", 6, 4.0, 100.0, 4, 10, 6},
      {"cut just below omega_4", 6, 3.999, 100.0, 3, 6, 3},
      {"difference exactly 2 dw kept", 6, 100.0, 2.0, 6, 6 + 5 + 4, 5 + 4},
      {"difference below dw", 6, 100.0, 0.5, 6, 6, 0},
      {"both limits", 8, 5.0, 1.0, 5, 5 + 4, 4},
      {"negative difference excludes all", 4, 100.0, -1.0, 4, 0, 0},
      {"NaN limits exclude nothing", 5, nan, nan, 5, 15, 10},
      {"cut below every frequency", 5, 0.5, 100.0, 0, 0, 0},
      {"no frequencies", 0, 100.0, 100.0, 0, 0, 0},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> omega = grid_frequencies(c.count, dw);
    const double cut = c.cut * dw;
    const double max_difference = c.max_difference * dw;
    const PairBounds b = make_pair_bounds(omega, cut, max_difference);
    EXPECT_EQ(b.frequency_count, c.count);
    EXPECT_EQ(b.included_count, c.included);
    EXPECT_EQ(b.sum_pairs, c.sum_pairs);
    EXPECT_EQ(b.difference_pairs, c.difference_pairs);
    // Every included pair lies in a run, every excluded one outside.
    for (std::int32_t n = 1; n <= c.count; ++n) {
      for (std::int32_t m = 1; m <= n; ++m) {
        const bool in_run = n <= b.included_count && m <= b.included_count &&
                            n <= b.last[m - 1];
        EXPECT_EQ(in_run, !excluded(omega, n, m, cut, max_difference)) << n << "," << m;
      }
    }
  }
}

// The 3-hour example sea: N = 2^17, dt = 0.1 s, w_cut = sqrt(19.62 / 4) + 0.01.
TEST(PairBounds, ExampleSeaPairCounts) {
  const std::int32_t n_fft = 1 << 17;
  const double dt = 0.1;
  const double dw = 2.0 * std::numbers::pi / (n_fft * dt);
  const std::vector<double> omega = grid_frequencies(n_fft / 4, dw);
  const PairBounds b =
      make_pair_bounds(omega, std::sqrt(19.62 / 4.0) + 0.01, 4.0 * std::numbers::pi / dt);
  EXPECT_EQ(b.included_count, 4640);
  EXPECT_EQ(b.sum_pairs, 10767120);
  EXPECT_EQ(b.difference_pairs, 10762480);
}

// A factor that differs for every pair and is not symmetric in (n, m), so a
// swapped index, a wrong weight or a wrong bin shows.
double toy_sum_factor(std::int32_t n, std::int32_t m) {
  return std::sin(0.37 * n + 0.11 * m * m) + 0.05 * n;
}
double toy_difference_factor(std::int32_t n, std::int32_t m) {
  return std::cos(0.23 * n * m) - 0.07 * m;
}

struct LiteralLines {
  std::vector<std::complex<double>> sum;
  std::vector<std::complex<double>> difference;
};

// The sums bin by bin, as written: m = max(1, b - nf) .. b / 2, n = b - m for
// the sum; m = 1 .. nf - b, n = m + b for the difference; every pair tested.
LiteralLines literal_lines(const std::vector<double>& omega,
                           const std::vector<std::complex<double>>& s,
                           const std::vector<double>* direction, double cut,
                           double max_difference) {
  const std::int32_t nf = static_cast<std::int32_t>(omega.size());
  LiteralLines lines{std::vector<std::complex<double>>(2 * nf + 1),
                     std::vector<std::complex<double>>(nf + 1)};
  for (std::int32_t b = 2; b <= 2 * nf; ++b) {
    for (std::int32_t m = std::max(1, b - nf); m <= b / 2; ++m) {
      const std::int32_t n = b - m;
      if (excluded(omega, n, m, cut, max_difference)) continue;
      const double w = n == m ? 1.0 : 2.0;
      const double d = direction ? (*direction)[n - 1] + (*direction)[m - 1] : 1.0;
      lines.sum[b] += w * toy_sum_factor(n, m) * d * s[n - 1] * s[m - 1];
    }
  }
  for (std::int32_t b = 1; b <= nf - 1; ++b) {
    for (std::int32_t m = 1; m <= nf - b; ++m) {
      const std::int32_t n = m + b;
      if (excluded(omega, n, m, cut, max_difference)) continue;
      const double d = direction ? (*direction)[n - 1] - (*direction)[m - 1] : 1.0;
      lines.difference[b] += 2.0 * toy_difference_factor(n, m) * d * s[n - 1] *
                             std::conj(s[m - 1]);
    }
  }
  return lines;
}

struct FastLines {
  std::vector<double> sum_re, sum_im, difference_re, difference_im;
};

FastLines fast_lines(const PairFactorTable& table, const std::vector<double>& re,
                     const std::vector<double>& im, const std::vector<double>* direction,
                     std::size_t bins) {
  FastLines out{std::vector<double>(bins), std::vector<double>(bins),
                std::vector<double>(bins), std::vector<double>(bins)};
  std::span<const double> d;
  if (direction) d = *direction;
  table.accumulate_sum({re, im}, d, toy_sum_factor, {out.sum_re, out.sum_im});
  table.accumulate_difference({re, im}, d, toy_difference_factor,
                              {out.difference_re, out.difference_im});
  return out;
}

struct LoopCase {
  const char* name;
  double cut;             // units of dw
  double max_difference;  // units of dw
  bool direction;
};

// Tabulated loop = literal loop to 1e-12 of the largest line, with and
// without a direction factor, a cut-off inside the grid and a narrow
// difference band; with every byte budget (all rows stored, some, none) the
// lines are the same bits.
TEST(PairFactorTable, EqualsLiteralLoopForEveryBudget) {
  const std::int32_t nf = 23;
  const double dw = 0.1;
  const std::vector<double> omega = grid_frequencies(nf, dw);
  std::vector<std::complex<double>> s(nf);
  std::vector<double> re(nf), im(nf), dir(nf);
  for (std::int32_t i = 0; i < nf; ++i) {
    s[i] = std::polar(1.0 + 0.1 * i, 2.4 * i + 0.3);
    re[i] = s[i].real();
    im[i] = s[i].imag();
    dir[i] = 0.02 * (i + 1) * std::cos(1.7 * i);
  }
  const LoopCase cases[] = {
      {"all pairs", 1000.0, 1000.0, false},
      {"all pairs, direction factor", 1000.0, 1000.0, true},
      {"cut-off on omega_17, band 5 dw", 17.0, 5.0, false},
      {"cut-off on omega_17, band 5 dw, direction", 17.0, 5.0, true},
      {"band below dw", 1000.0, 0.5, true},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double cut = c.cut * dw + 1e-9;  // dw = 0.1 is inexact: stay clear of rounding
    const double band = c.max_difference * dw + 1e-9;
    const std::vector<double>* d = c.direction ? &dir : nullptr;
    const LiteralLines literal = literal_lines(omega, s, d, cut, band);
    const PairBounds bounds = make_pair_bounds(omega, cut, band);
    const std::size_t bins = 2 * nf + 1;

    PairFactorTable full;
    full.build(bounds, std::size_t{1} << 30, toy_sum_factor, toy_difference_factor);
    EXPECT_EQ(full.stored_rows(), bounds.included_count);
    const FastLines fast = fast_lines(full, re, im, d, bins);

    double largest = 0.0;
    for (const auto& v : literal.sum) largest = std::max(largest, std::abs(v));
    for (const auto& v : literal.difference) largest = std::max(largest, std::abs(v));
    ASSERT_GT(largest, 0.0);
    for (std::size_t b = 0; b < bins; ++b) {
      const std::complex<double> sum = b < literal.sum.size() ? literal.sum[b] : 0.0;
      const std::complex<double> diff =
          b < literal.difference.size() ? literal.difference[b] : 0.0;
      EXPECT_NEAR(fast.sum_re[b], sum.real(), 1e-12 * largest) << "sum bin " << b;
      EXPECT_NEAR(fast.sum_im[b], sum.imag(), 1e-12 * largest) << "sum bin " << b;
      EXPECT_NEAR(fast.difference_re[b], diff.real(), 1e-12 * largest) << "diff bin " << b;
      EXPECT_NEAR(fast.difference_im[b], diff.imag(), 1e-12 * largest) << "diff bin " << b;
    }
    EXPECT_EQ(fast.sum_re[0], 0.0);
    EXPECT_EQ(fast.sum_re[1], 0.0);
    EXPECT_EQ(fast.difference_re[0], 0.0);

    // The plain two-lane form gives the same bits as the widest form.
    wide_accumulation_enabled() = false;
    const FastLines narrow = fast_lines(full, re, im, d, bins);
    wide_accumulation_enabled() = true;
    EXPECT_EQ(narrow.sum_re, fast.sum_re);
    EXPECT_EQ(narrow.sum_im, fast.sum_im);
    EXPECT_EQ(narrow.difference_re, fast.difference_re);
    EXPECT_EQ(narrow.difference_im, fast.difference_im);

    // Budgets of a few rows and of none: rows beyond are evaluated per call.
    for (std::size_t budget : {std::size_t{8 * 60}, std::size_t{0}}) {
      SCOPED_TRACE(budget);
      PairFactorTable part;
      part.build(bounds, budget, toy_sum_factor, toy_difference_factor);
      EXPECT_LE(part.stored_bytes(), budget);
      if (budget == 0) {
        EXPECT_EQ(part.stored_rows(), 0);
      }
      const FastLines again = fast_lines(part, re, im, d, bins);
      EXPECT_EQ(again.sum_re, fast.sum_re);
      EXPECT_EQ(again.sum_im, fast.sum_im);
      EXPECT_EQ(again.difference_re, fast.difference_re);
      EXPECT_EQ(again.difference_im, fast.difference_im);
    }
  }
}

// Stored factors carry the weights: 1 on the diagonal, 2 elsewhere.
TEST(PairFactorTable, OneDiagonalAndOneOffDiagonalPair) {
  const std::vector<double> omega = grid_frequencies(2, 1.0);
  const PairBounds bounds = make_pair_bounds(omega, 10.0, 10.0);
  PairFactorTable table;
  auto unit = [](std::int32_t, std::int32_t) { return 1.0; };
  table.build(bounds, 1024, unit, unit);
  // S_1 = 1, S_2 = i: bin 2 gets S_1^2 = 1, bin 3 gets 2 S_2 S_1 = 2i,
  // bin 4 gets S_2^2 = -1; difference bin 1 gets 2 S_2 conj(S_1) = 2i.
  const std::vector<double> re{1.0, 0.0}, im{0.0, 1.0};
  std::vector<double> sr(5), si(5), dr(5), di(5);
  table.accumulate_sum({re, im}, {}, unit, {sr, si});
  table.accumulate_difference({re, im}, {}, unit, {dr, di});
  EXPECT_EQ(sr, (std::vector<double>{0, 0, 1, 0, -1}));
  EXPECT_EQ(si, (std::vector<double>{0, 0, 0, 2, 0}));
  EXPECT_EQ(dr, (std::vector<double>{0, 0, 0, 0, 0}));
  EXPECT_EQ(di, (std::vector<double>{0, 2, 0, 0, 0}));
}

// A table past the large-block size (a few MB): every stored value is the
// weighted factor, the storage holds exactly the pairs.
TEST(PairFactorTable, LargeTableHoldsEveryWeightedFactor) {
  const std::vector<double> omega = grid_frequencies(1500, 0.01);
  const PairBounds bounds = make_pair_bounds(omega, 100.0, 100.0);
  PairFactorTable table;
  table.build(bounds, std::size_t{1} << 30, toy_sum_factor, toy_difference_factor);
  ASSERT_EQ(table.stored_rows(), 1500);
  EXPECT_EQ(table.stored_bytes(),
            static_cast<std::size_t>(bounds.sum_pairs + bounds.difference_pairs) * sizeof(double));
  for (std::int32_t m : {1, 2, 750, 1499, 1500}) {
    for (std::int32_t n : {m, m + 1, 1500}) {
      if (n > 1500) continue;
      EXPECT_EQ(table.sum_row(m)[n - m], sum_pair_weight(n, m) * toy_sum_factor(n, m));
      if (n > m) {
        EXPECT_EQ(table.difference_row(m)[n - m - 1], 2.0 * toy_difference_factor(n, m));
      }
    }
  }
}

// ---- rows evaluated several pairs at a time, against the kernel functions

struct RowCase {
  const char* name;
  double elevation_h;
  double velocity_h;
  double z;
  double k_scale;  // wave numbers k_i = k_scale (0.3 + 0.05 i), rad/m
};

// Every row value equals the kernel functions' value bit for bit, in the
// plain and the wide form, for rows of every length (lane groups and
// tails), short-crested wave vectors, a pair of equal frequencies inside a
// lane group (the kernels' 0) and depth factors in all three branches.
TEST(PairRows, EqualTheKernelFunctionsBitForBit) {
  const RowCase cases[] = {
      {"moderate depth", 20.0, 20.0, -8.0, 0.1},
      {"tanh saturated, deep-water depth factors", 30.0, 700.0, -5.0, 1.0},
      {"deep-water depth factors and their zero", 30.0, 700.0, -600.0, 1.0},
      {"shallow", 3.0, 3.0, -1.0, 0.05},
  };
  const std::int32_t nf = 19;
  // How often each branch was met, so the cases keep covering them.
  struct Seen {
    int saturated_tanh = 0, deep_factor = 0, zero_factor = 0, zero_kernel = 0;
  } seen;
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    set_elevation_kernel_constants(9.81, c.elevation_h);
    set_velocity_kernel_constants(9.81, c.velocity_h);
    std::vector<double> omega(nf), kx(nf), ky(nf);
    for (std::int32_t i = 0; i < nf; ++i) {
      const double k = c.k_scale * (0.3 + 0.05 * i);
      const double theta = 2.1 * i * i + 0.4;  // directions all around
      kx[i] = k * std::cos(theta);
      ky[i] = k * std::sin(theta);
      omega[i] = omega_of_k(k);
    }
    omega[9] = omega[7];  // equal frequencies: pairs (8, 10) of the difference half give 0
    const PairRowInputs in{omega, kx, ky};
    for (bool wide : {true, false}) {
      SCOPED_TRACE(wide ? "wide" : "plain");
      wide_row_evaluation_enabled() = wide;
      PairRowScratch scratch;
      for (std::int32_t m = 1; m <= nf; ++m) {
        for (bool sum_half : {true, false}) {
          const std::int32_t first = sum_half ? m : m + 1;
          const std::size_t count = static_cast<std::size_t>(nf - first + 1);
          std::vector<double> elevation(count + 1, 7.0), coefficient(count + 1, 7.0);
          fill_coefficient_row(in, m, nf, sum_half, elevation.data(), coefficient.data(),
                               scratch);
          std::vector<double> velocity = coefficient;
          apply_depth_factor_row(in, m, nf, sum_half, c.z, velocity.data(), scratch);
          // Nothing written past the row.
          EXPECT_EQ(elevation[count], 7.0);
          EXPECT_EQ(velocity[count], 7.0);
          const WaveVector km{sum_half ? kx[m - 1] : -kx[m - 1], sum_half ? ky[m - 1] : -ky[m - 1]};
          const double wm = sum_half ? omega[m - 1] : -omega[m - 1];
          for (std::int32_t n = first; n <= nf; ++n) {
            const std::size_t j = static_cast<std::size_t>(n - first);
            const WaveVector kn{kx[n - 1], ky[n - 1]};
            const double w = sum_half && n == m ? 1.0 : 2.0;
            const double coefficient_value = sum_potential_coefficient(kn, km, omega[n - 1], wm);
            const double f = horizontal_depth_factor(
                wave_vector_length(kn.x + km.x, kn.y + km.y), c.z);
            const double kappa = wave_vector_length(kn.x + km.x, kn.y + km.y);
            seen.saturated_tanh += std::tanh(kappa * c.elevation_h) == 1.0;
            seen.deep_factor += kappa * c.velocity_h >= 625.0 && f > 0.0;
            seen.zero_factor += f == 0.0;
            seen.zero_kernel += coefficient_value == 0.0;
            ASSERT_EQ(coefficient[j], -coefficient_value) << m << "," << n;
            ASSERT_EQ(elevation[j], w * elevation_kernel_sum_value(kn, km, omega[n - 1], wm))
                << m << "," << n;
            ASSERT_EQ(velocity[j], w * (-coefficient_value * f)) << m << "," << n;
          }
        }
      }
      // The row without the elevation output gives the same coefficients.
      std::vector<double> alone(nf, 0.0), with(nf, 0.0), elevation(nf, 0.0);
      fill_coefficient_row(in, 3, nf, true, nullptr, alone.data(), scratch);
      fill_coefficient_row(in, 3, nf, true, elevation.data(), with.data(), scratch);
      EXPECT_EQ(alone, with);
    }
    wide_row_evaluation_enabled() = true;
  }
  transfer_kernel_constants() = {};
  EXPECT_GT(seen.saturated_tanh, 0);
  EXPECT_GT(seen.deep_factor, 0);
  EXPECT_GT(seen.zero_factor, 0);
  EXPECT_GT(seen.zero_kernel, 0);
}

}  // namespace
}  // namespace korva
