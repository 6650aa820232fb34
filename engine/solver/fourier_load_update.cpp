/*
 * Corrects a sampled load pair for the moving pipe, then forms the step's added mass, damping and
 * lift coupling. correct_fourier_loads comes first, since its U_e and reduction factors feed
 * fourier_hydro_terms. No state is kept here, so the caller carries the previous step's values.
 */
#include "engine/solver/fourier_load_update.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korva {

namespace {
constexpr double kQuarterPi = std::numbers::pi / 4.0;
}

CorrectedLoads correct_fourier_loads(const FourierCorrection& f, const LoadSample& s,
                                     double v, double a, double z) {
  CorrectedLoads out;
  out.loads = {s.F_h, s.F_v};
  hydro_relative_velocity_correction(f.rho_w, f.D_L, s.dUdt, v, a, out.loads.F_h,
                                     out.loads.F_v, out.U_e);
  const PenetrationFactors pen = penetration_load_reduction(z + f.tmgrt, f.D_L, f.brelox_alignment);
  out.r = apply_load_reduction(1.0, f.r_L, pen.r_y, pen.r_z, f.trench.r_y, f.trench.r_z,
                               out.loads.F_h, out.loads.F_v);
  return out;
}

HydroTerms fourier_hydro_terms(const FourierCorrection& f, double U_e_prev, double U_e,
                               double F_v_sampled_prev, double F_v_sampled,
                               const ReductionFactors& r, double v) {
  double U_mean = (U_e_prev + U_e) / 2.0;
  // Keeps the division by U_mean squared finite; the sign survives and zero counts as positive.
  if (std::abs(U_mean) < 0.05) U_mean = U_mean < 0.0 ? -0.05 : 0.05;
  const double F_v_mean = std::max(0.0, (F_v_sampled_prev + F_v_sampled) / 2.0);
  const double rho = f.rho_w;
  const double D_L = f.D_L;
  double C_L = F_v_mean / (0.5 * rho * D_L * U_mean * U_mean);
  double U_L = U_mean;
  if (C_L > 10.0) {
    C_L = 10.0;
    U_L = std::sqrt(F_v_mean / (10.0 * rho * D_L));
  }
  HydroTerms h;
  h.c_h = 1.5 * rho * D_L * r.r_y * std::abs(U_mean - v);
  h.M_h = 1.5 * r.r_y * kQuarterPi * rho * D_L * D_L;
  // (U_L - v)^2 - U_L^2 equals -v * (2 * U_L - v), so a positive value means the motion raises the
  // relative speed; only then is C_L limited to 1. With U_L = 1, v = -0.5 gives 1.25 and the
  // limit, v = 0.5 gives -0.75 and the full C_L.
  const double C_L_eff = -v * (2.0 * U_L - v) > 0.0 ? std::min(1.0, C_L) : C_L;
  h.k_L = r.r_z * rho * D_L * C_L_eff * (U_L - v);
  return h;
}

}  // namespace korva
