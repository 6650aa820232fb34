// Relative-velocity correction and load reductions of the Fourier model.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/solver/load_reduction.h"

namespace korva {
namespace {

TEST(TrenchLoadReduction, FactorsByAngleAndDepth) {
  struct Case {
    double theta, z_t, r_y, r_z;
  };
  // theta = 45, full depth: 1 - 0.18 * 40^0.25 and 1 - 0.14 * 40^0.43.
  // theta = 25, half depth: 1 - 0.18 * 20^0.25 * 0.5^0.42, 1 - 0.14 * 20^0.43 * 0.5^0.46.
  const Case cases[] = {
      {45.0, 2.0, 0.5473239653141433, 0.31606657030538143},  // deeper than D_L counts as D_L
      {45.0, 1.0, 0.5473239653141433, 0.31606657030538143},
      {80.0, 5.0, 0.5473239653141433, 0.31606657030538143},  // steeper counts as 45
      {25.0, 0.5, 0.7154900850371855, 0.6309398653921261},
      {5.0, 1.0, 1.0, 1.0},                                  // 5 degrees or less: none
      {2.0, 1.0, 1.0, 1.0},
      {30.0, -0.2, 1.0, 1.0},                                // negative depth: no trench
  };
  for (const Case& c : cases) {
    const TrenchFactors f = trench_load_reduction(1.0, c.theta, c.z_t);
    EXPECT_DOUBLE_EQ(f.r_y, c.r_y) << "theta " << c.theta << " z_t " << c.z_t;
    EXPECT_DOUBLE_EQ(f.r_z, c.r_z) << "theta " << c.theta << " z_t " << c.z_t;
  }
}

TEST(PenetrationLoadReduction, FactorsAtTypicalEmbedments) {
  struct Case {
    double zeta, r_y, r_z;
  };
  // r_y = max(0.3, 1 - 1.4 zeta); r_z = clamp(1 - 1.3 (zeta - 0.1), 0, 1).
  const Case cases[] = {
      {0.0, 1.0, 1.0}, {0.1, 0.86, 1.0}, {0.5, 0.3, 0.48}, {0.9, 0.3, 0.0}};
  for (const Case& c : cases) {
    const PenetrationFactors f = penetration_load_reduction(c.zeta * 2.0, 2.0, false);
    EXPECT_NEAR(f.r_y, c.r_y, 1e-15) << "zeta " << c.zeta;
    EXPECT_NEAR(f.r_z, c.r_z, 1e-15) << "zeta " << c.zeta;
  }
  // The alternative alignment: max(0, 1 - 1.35 zeta), clamp(1.126 - 1.26 zeta, 0, 1).
  const PenetrationFactors alt = penetration_load_reduction(0.5, 1.0, true);
  EXPECT_NEAR(alt.r_y, 0.325, 1e-15);
  EXPECT_NEAR(alt.r_z, 0.496, 1e-15);
}

TEST(ApplyLoadReduction, MultipliesTheThreeFactorsPerDirection) {
  double F_h = 100.0, F_v = 40.0;
  const ReductionFactors r = apply_load_reduction(1.0, 0.5, 0.8, 0.6, 0.9, 0.7, F_h, F_v);
  EXPECT_DOUBLE_EQ(r.r_y, 0.72);
  EXPECT_DOUBLE_EQ(r.r_z, 0.21);
  EXPECT_DOUBLE_EQ(F_h, 72.0);
  EXPECT_DOUBLE_EQ(F_v, 8.4);
}

constexpr double kRho = 1025.0;
constexpr double kDL = 0.5;
// A0 = pi/4 rho D_L^2 = 201.2582793705961, q = rho D_L / 2 = 256.25.

TEST(RelativeVelocityCorrection, PipeAtRestKeepsTheHorizontalLoad) {
  for (double F_v : {150.0, -80.0}) {
    double F_h = 300.0, Fv = F_v, U_e = 0.0;
    hydro_relative_velocity_correction(kRho, kDL, 0.4, 0.0, 0.0, F_h, Fv, U_e);
    EXPECT_DOUBLE_EQ(F_h, 300.0);
    EXPECT_DOUBLE_EQ(Fv, std::max(0.0, F_v));  // a negative lift is first set to 0
    EXPECT_NEAR(U_e, 0.506842213395599, 1e-14);
  }
}

TEST(RelativeVelocityCorrection, MovingPipeByHand) {
  // F_r = 300 - 2.5 A0 0.4 = 98.74172062940386; U_e = sqrt(F_r / (1.5 q)) = 0.506842213395599.
  // F_h = 300 - 1.5 q (U_e^2 - (U_e - 0.3)^2) - 1.5 A0 (-0.2) = 278.08074834681884.
  // C_L = 150 / (q U_e^2) = 2.27867206046031 (the pipe moves with the flow: no cap);
  // F_v = 150 - q C_L 0.3 (2 U_e - 0.3) = 24.98181882017981.
  double F_h = 300.0, F_v = 150.0, U_e = 0.0;
  hydro_relative_velocity_correction(kRho, kDL, 0.4, 0.3, -0.2, F_h, F_v, U_e);
  EXPECT_NEAR(U_e, 0.506842213395599, 1e-14);
  EXPECT_NEAR(F_h, 278.08074834681884, 1e-11);
  EXPECT_NEAR(F_v, 24.98181882017981, 1e-11);
}

TEST(RelativeVelocityCorrection, LiftCapsWhenThePipeOutrunsTheFlow) {
  // F_v = 2000: C_L = 30 > 10, so C_L = 10 and U_L = sqrt(2000 / (10 q)) = 0.8834522085987724;
  // v = -2: -v (2 U_L - v) > 0, so C_L = 1 and F_v = 2000 - q (-2)(2 U_L + 2) = 3930.5385138137417;
  // F_h = 300 - 1.5 q (U_e^2 - (U_e + 2)^2) = 2616.7699030957333.
  double F_h = 300.0, F_v = 2000.0, U_e = 0.0;
  hydro_relative_velocity_correction(kRho, kDL, 0.4, -2.0, 0.0, F_h, F_v, U_e);
  EXPECT_NEAR(F_v, 3930.5385138137417, 1e-10);
  EXPECT_NEAR(F_h, 2616.7699030957333, 1e-10);
}

TEST(RelativeVelocityCorrection, NoDragLeavesTheSmallestPositiveVelocity) {
  // F_h equal to the inertia part 2.5 A0 dU/dt: F_r = 0 gives U_e = +0.05.
  const double A0 = 0.7853981633974483 * kRho * kDL * kDL;
  double F_h = 2.5 * A0 * 0.4, F_v = 0.0, U_e = 0.0;
  hydro_relative_velocity_correction(kRho, kDL, 0.4, 0.0, 0.0, F_h, F_v, U_e);
  EXPECT_EQ(U_e, 0.05);
}

}  // namespace
}  // namespace korva
