// The sum-frequency potential coefficient C and the elevation sum factor H
// written once, for one pair (T = double) or for several independent pairs
// at once (T a vector of doubles, one pair per lane).  The kernel functions
// and the pair-table builder both evaluate these templates, so they do the
// same operations in the same order and give the same bits: every step is
// one IEEE operation (+, -, *, /), rounded alike in a lane and in a scalar,
// and no fused multiply-add is enabled in the builds.  The square root of
// kappa is the callers' (a correctly rounded one in both forms).
//
// The coefficient is split at tanh(kappa h): the caller evaluates it with
// std::tanh, one call per pair in both forms.  Arguments as the kernel
// functions take them: wave vectors k1 = (k1x, k1y), k2 (rad/m), frequencies
// w1, w2 (rad/s), gravity g (m/s^2) and depth h (m) of the elevation group;
// w1 + w2 must not be 0 (the kernel functions return 0 there themselves).
#pragma once

// Always inlined: the lane forms then run in the caller's instruction set.
#if defined(__GNUC__)
#define KORVA_PAIR_TERM [[gnu::always_inline]] inline
#else
#define KORVA_PAIR_TERM inline
#endif

namespace korva::pair_terms {

// |k1 + k2|^2 (rad^2/m^2); its correctly rounded square root is kappa,
// the length of the pair's wave-number vector.
template <class T>
KORVA_PAIR_TERM T sum_wave_number_squared(T k1x, T k1y, T k2x, T k2y) {
  const T x = k1x + k2x;
  const T y = k1y + k2y;
  return x * x + y * y;
}

// C from the pair, kappa and t = tanh(kappa h).
template <class T>
KORVA_PAIR_TERM T potential_coefficient(T k1x, T k1y, T k2x, T k2y, T w1, T w2, T kappa,
                                        T t, double g) {
  const T s = w1 + w2;
  const T w12 = w1 * w2;
  const T dot = k1x * k2x + k1y * k2y;
  const T k1_squared = k1x * k1x + k1y * k1y;
  const T k2_squared = k2x * k2x + k2y * k2y;
  const T a = (g * g / 2.0) * dot / w12 - (w1 * w1 + w2 * w2 + w12) / 4.0 +
              (g * g / 4.0) * (w1 * k2_squared + w2 * k1_squared) / (w12 * s);
  const T d = s - g * kappa * t / s;
  return -a / d;
}

// H from the pair and its coefficient C (1/m).
template <class T>
KORVA_PAIR_TERM T elevation_sum_value(T k1x, T k1y, T k2x, T k2y, T w1, T w2,
                                      T coefficient, double g) {
  const T s = w1 + w2;
  const T w12 = w1 * w2;
  return -s * coefficient / g - g * (k1x * k2x + k1y * k2y) / (4.0 * w12) +
         (w1 * w1 + w2 * w2 + w12) / (4.0 * g);
}

}  // namespace korva::pair_terms
