// In-place complex discrete Fourier transforms of double-precision series,
// unscaled, over FFTW3.  The sign convention is ours and fixed here:
//   backward: X_j = sum_k x_k exp(+2 pi i j k / n)
//   forward:  X_j = sum_k x_k exp(-2 pi i j k / n)
// so a forward transform followed by a backward one gives n times the input.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>

namespace korva {

// Replaces series[0 .. n-1] by its unscaled backward transform.  n < 1 leaves
// the series unchanged; otherwise `series` must hold at least n values (any
// alignment).  The first call of a length makes that length's plan; later
// calls allocate nothing.
void fft_backward(std::int32_t n, std::complex<double>* series);
// The same with the negative exponent.
void fft_forward(std::int32_t n, std::complex<double>* series);

// The whole span transformed (its size must fit an int32).
void fft_backward(std::span<std::complex<double>> series);
void fft_forward(std::span<std::complex<double>> series);

// Number of plans held by the process cache (one per length and direction).
std::size_t fft_cached_plan_count();

}  // namespace korva
