// Bit-for-bit equality of doubles: the pair sums are reused only for inputs
// that are the very same bits (0.0 and -0.0 differ, a NaN equals itself).
#pragma once

#include <cstring>
#include <span>

namespace korva {

inline bool same_double_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool same_bits(std::span<const double> a, std::span<const double> b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace korva
