/*
 * Corrects hydrodynamic loads for a moving pipe and then scales them for its surroundings. The
 * functions share no state: the trench and penetration functions return factor pairs, the velocity
 * correction rewrites both loads in place, and the last function multiplies the factors into them.
 * The correction has to see the unreduced loads, because it derives the equivalent velocity from
 * their size.
 */
#include "engine/solver/load_reduction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korva {

namespace {
constexpr double kQuarterPi = std::numbers::pi / 4.0;
double sgn(double x) { return x < 0.0 ? -1.0 : 1.0; }
}  // namespace

TrenchFactors trench_load_reduction(double D_L, double theta_t, double z_t) {
  TrenchFactors f;
  const double theta = std::min(theta_t, 45.0);
  // The negated test also sends a NaN angle to the neutral factors of 1.
  if (!(theta > 5.0)) return f;
  // A negative depth would put a negative base under a fractional power.
  const double depth = std::max(0.0, std::min(z_t, D_L));
  const double ratio = depth / D_L;
  f.r_y = std::max(0.547, 1.0 - 0.18 * std::pow(theta - 5.0, 0.25) * std::pow(ratio, 0.42));
  // Both floors sit at the corner of the range: 45 degrees and full depth give about 0.5473 and
  // 0.3161.
  f.r_z = std::max(0.316, 1.0 - 0.14 * std::pow(theta - 5.0, 0.43) * std::pow(ratio, 0.46));
  return f;
}

void hydro_relative_velocity_correction(double rho_w, double D_L, double dUdt,
                                        double v, double a, double& F_h,
                                        double& F_v, double& U_e) {
  const double A0 = kQuarterPi * rho_w * D_L * D_L;
  const double q = 0.5 * rho_w * D_L;
  const double F_r = F_h - 2.5 * A0 * dUdt;
  // The floor of 0.05 keeps U_e away from zero, so the division for C_L stays finite.
  U_e = sgn(F_r) * std::max(0.05, std::sqrt(std::abs(F_r) / (1.5 * q)));
  const double U_rel = U_e - v;
  // With v = 0 and a = 0 both added terms vanish and F_h is unchanged.
  F_h = F_h - 1.5 * q * (U_e * std::abs(U_e) - U_rel * std::abs(U_rel)) - 1.5 * A0 * a;

  const double F_v_plus = std::max(0.0, F_v);
  double C_L = F_v_plus / (q * U_e * U_e);
  double U_L = U_e;
  if (C_L > 10.0) {
    C_L = 10.0;
    // Chosen so that 10 q U_L^2 still equals the lift after the cap.
    U_L = std::sqrt(F_v_plus / (10.0 * q));
  }
  // The pipe moving faster than the flow, against it: no lift beyond C_L = 1.
  if (-v * (2.0 * U_L - v) > 0.0) C_L = std::min(1.0, C_L);
  F_v = F_v_plus - q * C_L * v * (2.0 * U_L - v);
}

PenetrationFactors penetration_load_reduction(double z_prime, double D_L,
                                              bool brelox_alignment) {
  const double zeta = z_prime / D_L;
  PenetrationFactors f;
  if (brelox_alignment) {
    f.r_y = std::max(0.0, 1.0 - 1.35 * zeta);
    // The vertical factor stays 1 up to zeta = 0.1, where 1.126 - 0.126 = 1.
    f.r_z = std::max(0.0, std::min(1.0, 1.126 - 1.26 * zeta));
  } else {
    f.r_y = std::max(0.3, 1.0 - 1.4 * zeta);
    f.r_z = std::max(0.0, std::min(1.0, 1.0 - 1.3 * (zeta - 0.1)));
  }
  return f;
}

ReductionFactors apply_load_reduction(double r_perm_y, double r_L, double r_pen_y,
                                      double r_pen_z, double r_tr_y, double r_tr_z,
                                      double& F_h, double& F_v) {
  ReductionFactors r;
  r.r_y = r_perm_y * r_pen_y * r_tr_y;
  r.r_z = r_L * r_pen_z * r_tr_z;
  F_h = r.r_y * F_h;
  F_v = r.r_z * F_v;
  return r;
}

}  // namespace korva
