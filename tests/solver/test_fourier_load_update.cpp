// The Fourier model's load update inside a step and the hydrodynamic terms
// it adds to the equation of motion.
#include <gtest/gtest.h>

#include "engine/solver/fourier_load_update.h"

namespace korva {
namespace {

FourierCorrection correction() {
  FourierCorrection f;
  f.rho_w = 1025.0;
  f.D_L = 0.5;
  return f;
}

TEST(FourierLoadUpdate, PipeAtRestTakesOnlyTheReductions) {
  // z' = 0.24 + 0.01 = D_L / 2: r_pen = (0.3, 0.48); trench (0.9, 0.7); r_L = 0.6.
  FourierCorrection f = correction();
  f.tmgrt = 0.01;
  f.r_L = 0.6;
  f.trench = {0.9, 0.7};
  const LoadSample s{0.0, 0.4, 300.0, -20.0};
  const CorrectedLoads c = correct_fourier_loads(f, s, 0.0, 0.0, 0.24);
  EXPECT_NEAR(c.r.r_y, 0.27, 1e-15);
  EXPECT_NEAR(c.r.r_z, 0.2016, 1e-15);
  EXPECT_NEAR(c.loads.F_h, 81.0, 1e-12);
  EXPECT_EQ(c.loads.F_v, 0.0);  // negative lift set to 0 before the reduction
  EXPECT_NEAR(c.U_e, 0.506842213395599, 1e-14);
}

TEST(FourierHydroTerms, VanishingVelocityHeldAtFiveCentimetresPerSecond) {
  // Mean equivalent velocity 0 -> +0.05; mean lift 20 gives C_L = 20 / (q 0.05^2)
  // = 31.2 -> 10 with U_L = sqrt(20 / (10 rho D_L)) = 0.062469504755442426.
  const FourierCorrection f = correction();
  const ReductionFactors r{0.8, 0.5};
  const HydroTerms h = fourier_hydro_terms(f, -0.01, 0.01, 10.0, 30.0, r, 0.1);
  EXPECT_DOUBLE_EQ(h.c_h, 30.75);  // 1.5 rho D_L r_y |0.05 - 0.1|
  EXPECT_NEAR(h.M_h, 241.50993524471536, 1e-10);  // 1.5 r_y pi/4 rho D_L^2
  EXPECT_NEAR(h.k_L, -96.1718940641788, 1e-10);   // r_z rho D_L 10 (U_L - 0.1)
  // A small negative mean is held at -0.05.
  EXPECT_DOUBLE_EQ(fourier_hydro_terms(f, -0.02, -0.01, 0.0, 0.0, r, 0.0).c_h,
                   1.5 * 1025.0 * 0.5 * 0.8 * 0.05);
}

TEST(FourierHydroTerms, LiftCouplingCappedWhenThePipeRunsAgainstTheFlow) {
  // v = -0.3 against U = +0.05: C_L = 1 / (q 0.05^2) = 1.56 is held at 1;
  // k_L = r_z rho D_L (0.05 + 0.3); c_h = 1.5 rho D_L r_y 0.35.
  const HydroTerms h = fourier_hydro_terms(correction(), 0.0, 0.0, 1.0, 1.0, {0.8, 0.5}, -0.3);
  EXPECT_NEAR(h.k_L, 89.6875, 1e-12);
  EXPECT_NEAR(h.c_h, 215.25, 1e-12);
  // Negative mean vertical loads count as none.
  EXPECT_EQ(fourier_hydro_terms(correction(), 0.0, 0.0, -5.0, -1.0, {0.8, 0.5}, -0.3).k_L, 0.0);
}

}  // namespace
}  // namespace korva
