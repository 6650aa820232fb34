// Horizontal sine force (hydromodel 5): a harmonic load acting on the pipe
// directly, without flow kinematics.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/foundation/fatal_error.h"
#include "engine/solver/load_models.h"

namespace korva {

void sine_force_series(std::span<const double> t, double FH_m, double T_FH,
                       std::span<double> F_h) {
  const std::size_t n = std::min(t.size(), F_h.size());
  if (n == 0) return;
  // A zero or negative period has no sine to follow: stop rather than fill
  // the series with non-numbers or a mirrored force.
  if (!(T_FH > 0.0) || !std::isfinite(T_FH))
    stop_with_error("The sine force (hydromodel 5) needs a positive period T_FH, not " +
                            std::to_string(T_FH) + ".");
  const double two_pi = 2.0 * std::numbers::pi;
  for (std::size_t i = 0; i < n; ++i) F_h[i] = FH_m * std::sin(two_pi * t[i] / T_FH);
}

}  // namespace korva
