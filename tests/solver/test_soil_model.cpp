// Initial penetration and the initial soil state of every soil model.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/solver/soil_model.h"

namespace korva {
namespace {

constexpr double kD = 0.5;

PenetrationSoil sand_soil() {
  PenetrationSoil s;
  s.model = SoilModelCode::SOIL_SAND;
  s.D = kD;
  s.gamma_mark = 8000.0;
  s.EI = 1e8;
  s.T0 = 1.5e5;
  return s;
}

PenetrationSoil clay_formula_soil() {
  PenetrationSoil s;
  s.model = SoilModelCode::SOIL_CLAY;
  s.initial_penetration_model = 1;
  s.D = kD;
  s.s_u = 5000.0;
  s.gamma_total = 18000.0;
  s.EI = 1e8;
  s.T0 = 1.5e5;
  return s;
}

PenetrationSoil bearing_soil(std::int32_t model) {
  PenetrationSoil s;
  s.model = SoilModelCode::SOIL_CLAY_BREAKOUT_1;
  s.initial_penetration_model = model;
  s.D = kD;
  s.s_u = model == 2 ? 2000.0 : 1500.0;
  s.rho_su = model == 2 ? 1500.0 : 2500.0;
  s.gamma_mark = model == 2 ? 7000.0 : 6000.0;
  s.Nc = 5.14;
  s.St = 2.0;
  s.EI = 1e8;
  s.T0 = 2.5e5;
  return s;
}

TEST(InitialPenetration, EmpiricalFormulasAndTheirHalfDiameterCap) {
  // Sand: 0.037 D (gamma' D^2 / W)^(-2/3) with gamma' D^2 / W = 2000/1200.
  EXPECT_NEAR(initial_penetration(sand_soil(), 1200.0, false), 0.013160505226613233, 1e-15);
  // Clay: D (0.0071 (G^0.3 S)^3.2 + 0.062 (S G^0.3)^0.7), G = 5/9, S = 0.6.
  EXPECT_NEAR(initial_penetration(clay_formula_soil(), 1500.0, false), 0.019556638084486072,
              1e-15);
  // A very heavy pipe is held at half its diameter.
  EXPECT_EQ(initial_penetration(sand_soil(), 1e9, false), 0.5 * kD);
  EXPECT_EQ(initial_penetration(clay_formula_soil(), 1e8, false), 0.5 * kD);
  // Friction only, or an unknown penetration model: no penetration.
  PenetrationSoil friction = sand_soil();
  friction.model = SoilModelCode::SOIL_FRICTION;
  EXPECT_EQ(initial_penetration(friction, 1200.0, false), 0.0);
  PenetrationSoil other = clay_formula_soil();
  other.initial_penetration_model = 7;
  EXPECT_EQ(initial_penetration(other, 1500.0, false), 0.0);
}

TEST(InitialPenetration, LayFactorSearchMatchesTheRootOfTheLayFactorEquation) {
  // Roots of f = lambda(f W, z(f W)) by bisection (tests/tools/penetration_reference.py):
  // sand f = 2.5396..., z = 0.024497481415130067; clay f = 2.3691..., z = 0.04127187134908124.
  // The scan steps f by 0.01 and interpolates linearly in between.
  EXPECT_NEAR(initial_penetration(sand_soil(), 1200.0, true), 0.024497481415130067, 2e-6);
  EXPECT_NEAR(initial_penetration(clay_formula_soil(), 1500.0, true), 0.04127187134908124,
              2e-6);
}

TEST(InitialPenetration, LayFactorSearchOnlyBelowTheTensionThreshold) {
  // (3 W sqrt(EI))^(2/3) = 109027 N for W = 1200 and EI = 1e8: from T0 = 109027
  // upwards the search is skipped and the result is the plain formula's.
  PenetrationSoil s = sand_soil();
  for (double T0 : {1e5, 109027.0}) {
    s.T0 = T0;
    EXPECT_EQ(initial_penetration(s, 1200.0, true), initial_penetration(s, 1200.0, false));
  }
  s.T0 = 109028.0;
  EXPECT_GT(initial_penetration(s, 1200.0, true), initial_penetration(s, 1200.0, false));
}

TEST(InitialPenetration, LayFactorSearchWithoutARootGivesZero) {
  // A stiff pipe just under the threshold: lambda stays above f for every
  // trial factor up to 10.99.
  PenetrationSoil s = sand_soil();
  s.EI = 1e20;
  s.T0 = 1.01 * std::pow(3.0 * 1200.0 * std::sqrt(s.EI), 2.0 / 3.0);
  EXPECT_EQ(initial_penetration(s, 1200.0, true), 0.0);
}

TEST(InitialPenetration, BearingCapacityMatchesAnIndependentRoot) {
  // Roots of Q_v(z) = W by bisection on the continuous capacity
  // (tests/tools/penetration_reference.py); the scan's step is 0.001 D.
  const double h = 0.001 * kD;
  EXPECT_NEAR(initial_penetration(bearing_soil(2), 3000.0, false), 0.03537139236901343, h);
  EXPECT_NEAR(initial_penetration(bearing_soil(3), 4000.0, false), 0.11200857765480213, h);
  // With the lay-factor search: root of Q_v/W = lambda(Q_v, z).
  EXPECT_NEAR(initial_penetration(bearing_soil(2), 3000.0, true), 0.13264449164048142, h);
}

TEST(InitialPenetration, BearingCapacityLimits) {
  for (std::int32_t model : {2, 3}) {
    // The weight is carried at the first trial depth 0.001 D: half of it.
    EXPECT_DOUBLE_EQ(initial_penetration(bearing_soil(model), 1e-3, false), 0.0005 * kD);
    // No trial depth up to D carries the weight: fully embedded.
    EXPECT_EQ(initial_penetration(bearing_soil(model), 1e9, false), kD);
  }
}

TEST(InitialPenetration, BearingCapacityTrialCountIsTheIntegerPartOfDOverH) {
  // D / (0.001 D) is 999.9999999999999 for D = 0.9 (999 trials) and 1000 for
  // D = 1.  A weight carried only at 0.9995 D (tests/tools/penetration_reference.py)
  // is found with 1000 trials and missed with 999, which leaves the pipe
  // fully embedded.
  PenetrationSoil s = bearing_soil(2);
  s.D = 1.0;
  const double z = initial_penetration(s, 30360.965428110998, false);
  EXPECT_LT(z, 1.0);
  EXPECT_NEAR(z, 0.9995, 0.001);
  s.D = 0.9;
  EXPECT_EQ(initial_penetration(s, 25672.246971450022, false), 0.9);
}

TEST(InitialPenetration, BearingCapacityAddsTheMobilisedContactWidth) {
  // z = z* + delta_f B(z*), B = 2 sqrt(D z* - z*^2) below half embedment.
  PenetrationSoil s = bearing_soil(2);
  const double z_star = initial_penetration(s, 3000.0, false);
  s.delta_f = 0.1;
  const double B = 2.0 * std::sqrt(kD * z_star - z_star * z_star);
  EXPECT_NEAR(initial_penetration(s, 3000.0, false), z_star + 0.1 * B, 1e-15);
}

TEST(InitialPenetration, RemouldedSoilDividesBothStrengthsBySensitivity) {
  PenetrationSoil remoulded = bearing_soil(3);
  remoulded.remoulded = true;
  PenetrationSoil divided = bearing_soil(3);
  divided.s_u /= divided.St;
  divided.rho_su /= divided.St;
  EXPECT_EQ(initial_penetration(remoulded, 4000.0, false),
            initial_penetration(divided, 4000.0, false));
  EXPECT_GT(initial_penetration(remoulded, 4000.0, false),
            initial_penetration(bearing_soil(3), 4000.0, false));
}

SoilSetup clay_setup(SoilModelCode model) {
  SoilSetup s;
  s.model = model;
  s.D = kD;
  s.w_s = 1500.0;
  s.s_u = 5000.0;
  s.gamma_total = 18000.0;
  s.gamma_mark = 7000.0;
  s.rho_w = 1025.0;  // psi = 9.81 rho_w D^2 / w_s = 1.68, held at 3
  s.z0 = 0.05;
  s.y_brk = 0.02 * kD + 0.25 * s.z0;
  s.k_soil = 2e5;
  s.alpha_brk = 0.8;
  s.su_sigmav_NC = 0.25;
  s.gamma_pre = 2.0;
  s.m_OCR = 0.7;
  s.kappa_active = 0.5;
  s.kappa_passive = 1.5;
  s.su_active = 800.0;
  s.su_passive = 1200.0;
  return s;
}

TEST(SetupSoilModel, SandCurveAndResidualPenetration) {
  SoilSetup s;
  s.model = SoilModelCode::SOIL_SAND;
  s.D = 1.0;
  s.w_s = 2000.0;
  s.gamma_mark = 8000.0;
  s.z0 = 0.1;  // z0/D = 0.1 takes the first formula, with 3.2 in single precision
  s.k_soil = 1e5;
  const SoilState st = setup_soil_model(s);
  // z_r = (0.82 - 3.200000047683716 * 0.1) 0.1; P = (5 - 0.15 * 4) 8000 = 35200.
  EXPECT_EQ(st.z_r, 0.049999999523162836);
  EXPECT_LT(st.z_r, 0.05);
  EXPECT_EQ(st.z_max, 0.1);
  EXPECT_EQ(st.z, 0.1);
  EXPECT_EQ(st.curve.y1, 0.0);
  EXPECT_DOUBLE_EQ(st.curve.y2, 0.1);
  EXPECT_DOUBLE_EQ(st.curve.y3, 1.1);
  EXPECT_NEAR(st.curve.R1, 832.2526060015703, 1e-10);
  EXPECT_NEAR(st.curve.R2, 1979.4414646700288, 1e-10);
  EXPECT_EQ(st.curve.R3, st.curve.R1);
  EXPECT_EQ(st.k, 1e5);
  EXPECT_EQ(st.soil_code, kSoilSticking);
  EXPECT_EQ(st.u_p, 0.0);

  s.z0 = 0.1000001;  // just above: half of z0
  EXPECT_EQ(setup_soil_model(s).z_r, 0.5 * 0.1000001);
}

TEST(SetupSoilModel, ClayCurveIsFlatAtTheInitialResistance) {
  const SoilState st = setup_soil_model(clay_setup(SoilModelCode::SOIL_CLAY));
  // z_r = the empirical penetration of w_s (below 0.3 D); R = 4.13 D s_u (z0/D)^1.31 G^-0.392.
  EXPECT_NEAR(st.z_r, 0.019556638084486072, 1e-15);
  EXPECT_DOUBLE_EQ(st.curve.y2, 0.375);
  EXPECT_DOUBLE_EQ(st.curve.y3, (0.75 + 0.6 * (1.0 + 5.5 / 3.0)) * kD);
  EXPECT_NEAR(st.curve.R1, 636.7323016454241, 1e-10);
  EXPECT_EQ(st.curve.R2, st.curve.R1);
  EXPECT_EQ(st.curve.R3, st.curve.R1);
  EXPECT_EQ(st.k, 2e5);
}

TEST(SetupSoilModel, BreakOutCurves) {
  // Form 1: F_b = s_u D (1.7 (z0/D)^0.61 + 0.23 S^0.83 + 0.6 (gamma' D / s_u)(z0/D)^2)
  // = 1430.0505649670185 above R_r = 4.13 D s_u (z_r/D)^1.31 G^-0.392 = 186.1665184810342.
  const SoilState one = setup_soil_model(clay_setup(SoilModelCode::SOIL_CLAY_BREAKOUT_1));
  EXPECT_DOUBLE_EQ(one.curve.y2, 0.0225);
  EXPECT_DOUBLE_EQ(one.curve.y3, 0.8725);
  EXPECT_EQ(one.curve.R1, 0.0);
  EXPECT_NEAR(one.curve.R2, 1430.0505649670185, 1e-10);
  EXPECT_NEAR(one.curve.R3, 186.1665184810342, 1e-10);
  EXPECT_NEAR(one.k_brk, 1430.0505649670185 / 0.0225, 1e-7);
  EXPECT_EQ(one.k, one.k_brk);

  // Form 2: alpha_brk su_NC w_s OCR^m + z0 (kappa_a su_a + kappa_p su_p) with suction,
  // + z0 (kappa_p su_p + gamma' z0 / 2) without.
  SoilSetup two = clay_setup(SoilModelCode::SOIL_CLAY_BREAKOUT_2);
  two.clay_suction = true;
  EXPECT_NEAR(setup_soil_model(two).curve.R2, 597.3514378137413, 1e-10);
  two.clay_suction = false;
  const SoilState st = setup_soil_model(two);
  EXPECT_NEAR(st.curve.R2, 586.1014378137413, 1e-10);
  EXPECT_NEAR(st.k_brk, 586.1014378137413 / 0.0225, 1e-7);
}

TEST(SetupSoilModel, BreakOutBelowTheResidualGivesAFlatSecondSegment) {
  SoilSetup s = clay_setup(SoilModelCode::SOIL_CLAY_BREAKOUT_1);
  s.s_u = 1000.0;
  s.gamma_total = 40000.0;  // G = 0.05
  s.w_s = 2500.0;           // S = 5
  s.gamma_mark = 6000.0;
  s.z0 = 0.0005;
  s.y_brk = 0.02 * kD + 0.25 * s.z0;
  // F_b = 449.937... below R_r = 660.8465564607789 (z_r = 0.08549277354760783).
  const SoilState st = setup_soil_model(s);
  EXPECT_NEAR(st.z_r, 0.08549277354760783, 1e-15);
  EXPECT_NEAR(st.curve.R2, 660.8465564607789, 1e-10);
  EXPECT_EQ(st.curve.R3, st.curve.R2);
  EXPECT_NEAR(st.k_brk, 660.8465564607789 / 0.010125, 1e-7);
}

}  // namespace
}  // namespace korva
