/*
 * Checks the in-place complex transforms against a directly summed transform and against results
 * known in closed form. Generated series go through both the fast routine and the plain sum, where
 * sign +1 stands for the backward and -1 for the forward direction. Neither direction scales its
 * result, so a round trip multiplies by n. As the transforms overwrite their argument, the tests
 * keep the input in a separate vector. The last test also watches the count of cached plans.
 */
#include "engine/foundation/fft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace korva {
namespace {

using Complex = std::complex<double>;

// The literal O(n^2) sum, with the exponent reduced modulo n so that the
// twiddle factors stay exact to rounding for every n.
std::vector<Complex> plain_dft(const std::vector<Complex>& x, int sign) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  std::vector<Complex> out(x.size());
  for (std::int64_t j = 0; j < n; ++j) {
    Complex sum = 0.0;
    for (std::int64_t k = 0; k < n; ++k) {
      // For n = 8, j = 3 and k = 5 the product 15 reduces to 7, so the angle is 7/8 of a turn.
      // Without the reduction the angle, and with it the rounding error, would grow with j * k.
      const double angle = sign * 2.0 * std::numbers::pi *
                           static_cast<double>((j * k) % n) / static_cast<double>(n);
      sum += x[k] * Complex(std::cos(angle), std::sin(angle));
    }
    out[j] = sum;
  }
  return out;
}

// A reproducible series without structure: a small linear congruential mix.
std::vector<Complex> test_series(int n) {
  std::vector<Complex> x(n);
  std::uint64_t s = 12345;
  auto next = [&s] {
    // Unsigned arithmetic wraps modulo 2^64, which the mix relies on.
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 53 bits, which a double holds exactly; scaling by 2^-53 and subtracting 0.5
    // gives values from -0.5 up to but excluding 0.5.
    return static_cast<double>(s >> 11) * 0x1.0p-53 - 0.5;
  };
  for (Complex& v : x) v = Complex(next(), next());
  return x;
}

double largest_modulus(const std::vector<Complex>& x) {
  double m = 0.0;
  for (const Complex& v : x) m = std::max(m, std::abs(v));
  return m;
}

class FftAgainstPlainSum : public ::testing::TestWithParam<int> {};

TEST_P(FftAgainstPlainSum, BothDirections) {
  const int n = GetParam();
  const std::vector<Complex> input = test_series(n);
  for (int sign : {+1, -1}) {
    std::vector<Complex> fast = input;
    if (sign > 0) {
      fft_backward(n, fast.data());
    } else {
      fft_forward(n, fast.data());
    }
    const std::vector<Complex> expected = plain_dft(input, sign);
    // The tolerance follows the largest output value, because rounding errors scale with the whole
    // series and a small element may lie far below them.
    const double tolerance = 1e-12 * largest_modulus(expected);
    for (int j = 0; j < n; ++j) {
      ASSERT_NEAR(fast[j].real(), expected[j].real(), tolerance) << "n " << n << " j " << j;
      ASSERT_NEAR(fast[j].imag(), expected[j].imag(), tolerance) << "n " << n << " j " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, FftAgainstPlainSum,
                         ::testing::Values(1, 2, 3, 8, 64, 4096));

// Lengths 5 and 1000 take the round trip beyond powers of two. The tolerance grows with n as the
// result does.
TEST(Fft, ForwardThenBackwardGivesNTimesTheInput) {
  for (int n : {1, 5, 64, 1000}) {
    const std::vector<Complex> input = test_series(n);
    std::vector<Complex> x = input;
    fft_forward(n, x.data());
    fft_backward(n, x.data());
    for (int j = 0; j < n; ++j) {
      EXPECT_NEAR(x[j].real(), n * input[j].real(), 1e-12 * n) << n;
      EXPECT_NEAR(x[j].imag(), n * input[j].imag(), 1e-12 * n) << n;
    }
  }
}

// With a 1 at index 0 each output is that 1 times exp(0), so exact equality is required.
TEST(Fft, ImpulseGivesOnesAndLineOneGivesThePositiveExponent) {
  const int n = 16;
  std::vector<Complex> impulse(n, 0.0);
  impulse[0] = 1.0;
  fft_backward(impulse);
  for (const Complex& v : impulse) EXPECT_EQ(v, Complex(1.0, 0.0));

  // Line 1 contributes exp(+2 pi i j / n) to value j of a backward transform.
  std::vector<Complex> line(n, 0.0);
  // At j = 4 of 16 the expected value is +i; the opposite sign of the exponent would give -i.
  line[1] = 1.0;
  fft_backward(line);
  for (int j = 0; j < n; ++j) {
    const double angle = 2.0 * std::numbers::pi * j / n;
    EXPECT_NEAR(line[j].real(), std::cos(angle), 1e-15) << j;
    EXPECT_NEAR(line[j].imag(), std::sin(angle), 1e-15) << j;
  }
}

TEST(Fft, LengthBelowOneLeavesTheSeriesAndOneLeavesTheValue) {
  std::vector<Complex> x{Complex(3.0, -2.0), Complex(1.0, 1.0)};
  fft_backward(0, x.data());
  fft_forward(-5, x.data());
  EXPECT_EQ(x[0], Complex(3.0, -2.0));
  EXPECT_EQ(x[1], Complex(1.0, 1.0));
  fft_backward(1, x.data());
  fft_forward(1, x.data());
  EXPECT_EQ(x[0], Complex(3.0, -2.0));
  EXPECT_EQ(x[1], Complex(1.0, 1.0));
}

TEST(Fft, UnalignedSeriesAndOnePlanPerLengthAndDirection) {
  const int n = 32;
  // An array offset by one double: not 16-byte aligned as a complex array.
  std::vector<double> raw(2 * n + 1);
  // The extra double in the array leaves room for all n values after the shift.
  auto* unaligned = reinterpret_cast<Complex*>(raw.data() + 1);
  const std::vector<Complex> input = test_series(n);
  std::copy(input.begin(), input.end(), unaligned);
  fft_backward(n, unaligned);
  const std::vector<Complex> expected = plain_dft(input, +1);
  for (int j = 0; j < n; ++j) {
    EXPECT_NEAR(unaligned[j].real(), expected[j].real(), 1e-12 * 8);
    EXPECT_NEAR(unaligned[j].imag(), expected[j].imag(), 1e-12 * 8);
  }
  // Read after the first backward transform of length 32, which may itself have added a plan. The
  // two later calls use other storage and must reuse it.
  const std::size_t plans = fft_cached_plan_count();
  std::vector<Complex> again = input;
  fft_backward(again);
  fft_backward(again);
  EXPECT_EQ(fft_cached_plan_count(), plans);
}

}  // namespace
}  // namespace korva
