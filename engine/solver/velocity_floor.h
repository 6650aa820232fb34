// The velocity floor of the load models 1-4: a flow velocity of magnitude
// below 1e-6 at samples 2 to n becomes -1e-6 or +1e-6 with the sign of the
// sample before it (as already floored), so that crossing times and ratios
// never divide by zero.  The first sample is never changed.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

namespace korva {

inline constexpr double kVelocityFloor = 1e-6;

inline void apply_velocity_floor(std::span<double> U) {
  for (std::size_t k = 1; k < U.size(); ++k)
    if (std::abs(U[k]) < kVelocityFloor)
      U[k] = U[k - 1] < 0.0 ? -kVelocityFloor : kVelocityFloor;
}

}  // namespace korva
