// Soil resistance per step: stick/slide/reversal scenarios per soil model,
// break-out, the friction floor and the penetration limits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/solver/soil_model.h"
#include "engine/solver/soil_resistance.h"

namespace korva {
namespace {

constexpr double kD = 0.5;
constexpr double kK = 1e5;       // k_soil
constexpr double kMu = 0.5;
constexpr double kWs = 1000.0;   // friction capacity mu w_s = 500 without lift
constexpr double kAlpha = 0.002; // damping force alpha k v = 200 v

SoilConstants constants() {
  SoilConstants c;
  c.D = kD;
  c.rho_w = 1025.0;
  c.w_s = kWs;
  c.alpha_soil = kAlpha;
  c.mu = kMu;
  c.gamma_mark = 8000.0;
  c.gamma_total = 18000.0;
  c.s_u = 3000.0;
  c.k_soil = kK;
  c.dt = 0.05;
  return c;
}

SoilState initial_state(SoilModelCode model, double z0) {
  const SoilConstants c = constants();
  SoilSetup s;
  s.model = model;
  s.D = kD;
  s.w_s = kWs;
  s.gamma_mark = c.gamma_mark;
  s.gamma_total = c.gamma_total;
  s.rho_w = c.rho_w;
  s.z0 = z0;
  s.y_brk = 0.02 * kD + 0.25 * z0;
  s.s_u = c.s_u;
  s.k_soil = kK;
  return setup_soil_model(s);
}

// Calls the soil step the way the seed simulation does at the end of a
// step: copies of the state and of the motion taken at the step's start.
struct SoilDriver {
  SoilConstants c = constants();
  SoilState cur;
  SoilState prev;
  double u = 0.0, v = 0.0, a = 0.0, F_v = 0.0;

  void step(double u_new, double v_new, double a_new, double F_v_new) {
    prev = cur;
    cur.reversal_processed = false;
    const TrialMotion m{u, u_new, v, v_new, a, a_new, F_v, F_v_new};
    soil_resistance_step(c, m, prev, cur);
    u = u_new;
    v = v_new;
    a = a_new;
    F_v = F_v_new;
  }
};

struct Row {
  const char* what;
  double u, v, a, F_v;
  std::int32_t soil_code;
  double R_nd, R, u_p;  // NaN: not checked
};

void run_table(SoilDriver& d, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    d.step(r.u, r.v, r.a, r.F_v);
    EXPECT_EQ(d.cur.soil_code, r.soil_code) << r.what;
    if (!std::isnan(r.R_nd)) {
      EXPECT_NEAR(d.cur.R_nd, r.R_nd, 1e-9) << r.what;
    }
    if (!std::isnan(r.R)) {
      EXPECT_NEAR(d.cur.R, r.R, 1e-9) << r.what;
    }
    if (!std::isnan(r.u_p)) {
      EXPECT_NEAR(d.cur.u_p, r.u_p, 1e-15) << r.what;
    }
  }
}

TEST(SoilResistanceStep, FrictionStickSlideReverseStick) {
  SoilDriver d;
  d.cur = initial_state(SoilModelCode::SOIL_FRICTION, 0.0);
  // Reversal in row 4: mean acceleration -12, turning point
  // u* = 0.05 + 0.4^2/24 = 0.0566667, anchor u* - 500/k = 0.0516667.
  const double up_star = 0.05 + 0.16 / 24.0 - 0.005;
  const std::vector<Row> rows = {
      {"stick: k u = 200 below 500", 0.002, 0.4, 8.0, 0.0, 1, 200.0, 200.0 + 80.0, 0.0},
      {"slide: k u = 1000 above 500", 0.01, 0.8, 8.0, 0.0, 2, 500.0, 500.0, 0.005},
      {"slide on", 0.05, 0.4, -8.0, 0.0, 2, 500.0, 500.0, 0.045},
      {"reversal, spring unloads", 0.051, -0.2, -16.0, 0.0, 1, 1e5 * (0.051 - up_star),
       1e5 * (0.051 - up_star) - 40.0, up_star},
      {"stick again", 0.049, -0.3, -2.0, 0.0, 1, 1e5 * (0.049 - up_star),
       1e5 * (0.049 - up_star) - 60.0, up_star},
      {"slide negative", 0.04, -1.0, 0.0, 0.0, 2, -500.0, -500.0, 0.045},
      // Lift equal to the weight: the capacity is held at 1e-5 mu w_s.
      {"lift off", 0.03, -1.0, 0.0, kWs, 2, -0.005, -0.005, 0.03 + 0.005 / kK},
      {"lift beyond", 0.02, -1.0, 0.0, 2.0 * kWs, 2, -0.005, -0.005, 0.02 + 0.005 / kK},
  };
  run_table(d, rows);
}

// Sand and clay: the same course; the passive resistance joins the
// capacity, read from the set-up curve.
void passive_scenario(SoilModelCode model, double z0) {
  SoilDriver d;
  d.cur = initial_state(model, z0);
  const ResistanceCurve cv = d.cur.curve;
  // Slide at u = 0.03: anchor 0.025 on the first segment of the curve,
  // R_p = (R1 + 0.025 g1)/(1 + s) with g1 = (R2 - R1)/y2, s = g1/k.
  const double g1 = (cv.R2 - cv.R1) / cv.y2;
  const double s = g1 / kK;
  const double R_p = (cv.R1 + 0.025 * g1) / (1.0 + s);
  // Reversal: u_prev 0.03, v_prev 0.8, a_prev 0, a -48: mean -24, turning
  // point 0.03 + 0.64/48, anchor 0.005 behind it; the pipe 0.001 past the anchor.
  const double up_star = 0.03 + 0.64 / 48.0 - 0.005;
  const std::vector<Row> rows = {
      {"stick", 0.001, 0.2, 0.0, 0.0, 1, 100.0, 140.0, 0.0},
      {"slide", 0.03, 0.8, 0.0, 0.0, 2, 500.0 + R_p, 500.0 + R_p, 0.025},
      {"reversal", up_star + 0.001, -0.4, -48.0, 0.0, 1, 100.0, 100.0 - 80.0, up_star},
      {"stick again", up_star + 0.0005, -0.1, 0.0, 0.0, 1, 50.0, 50.0 - 20.0, up_star},
  };
  run_table(d, rows);
  EXPECT_GE(d.cur.z, z0 * (1.0 - 1e-12));  // sliding against the berm does not lift the pipe
}

TEST(SoilResistanceStep, SandStickSlideReverseStick) {
  passive_scenario(SoilModelCode::SOIL_SAND, 0.02);
}

TEST(SoilResistanceStep, ClayStickSlideReverseStick) {
  passive_scenario(SoilModelCode::SOIL_CLAY, 0.03);
}

TEST(SoilResistanceStep, BreakOutTurnsIntoClayOnce) {
  SoilDriver d;
  d.cur = initial_state(SoilModelCode::SOIL_CLAY_BREAKOUT_1, 0.03);
  const double k_brk = d.cur.k;
  const double F_b = d.cur.curve.R2;
  const double z_r = d.cur.z_r;
  ASSERT_GT(k_brk, 0.0);

  // Below the break-out resistance (not the friction capacity) the pipe sticks.
  const double u1 = 0.9 * F_b / k_brk;
  d.step(u1, 0.1, 0.0, 0.0);
  EXPECT_EQ(d.cur.soil_code, 1);
  EXPECT_NEAR(d.cur.R, 0.9 * F_b + kAlpha * k_brk * 0.1, 1e-9);

  // Beyond it: break-out.  The reported force is the previous one; the
  // anchor trails by mu w_s / k_soil; the penetration drops to z_r and the
  // curve is flat at the clay resistance of z_r.
  const double u2 = 1.5 * F_b / k_brk;
  d.step(u2, 0.3, 0.0, 0.0);
  EXPECT_EQ(d.cur.soil_code, 2);
  EXPECT_EQ(d.cur.model, SoilModelCode::SOIL_CLAY);
  EXPECT_TRUE(d.cur.broken_out);
  EXPECT_EQ(d.cur.k, kK);
  EXPECT_NEAR(d.cur.R_nd, 0.9 * F_b, 1e-9);
  EXPECT_NEAR(d.cur.u_p, u2 - 500.0 / kK, 1e-15);
  EXPECT_EQ(d.cur.z, z_r);
  const double G = 3000.0 / (18000.0 * kD);
  const double R_r = 4.130000114440918 * kD * 3000.0 * std::pow(z_r / kD, 1.309999942779541) *
                     std::pow(G, -0.3919999897480011);
  EXPECT_NEAR(d.cur.curve.R1, R_r, 1e-9);
  EXPECT_EQ(d.cur.curve.R2, d.cur.curve.R1);
  EXPECT_EQ(d.prev.curve.R1, d.cur.curve.R1);  // the step's copy takes the new curve

  // Later slides are plain clay slides: friction plus passive resistance,
  // with no second break-out.
  d.step(u2 + 0.05, 0.3, 0.0, 0.0);
  EXPECT_EQ(d.cur.soil_code, 2);
  EXPECT_NEAR(d.cur.R_nd, 500.0 + R_r, 1e-6 * R_r);
  d.step(u2 + 0.06, -0.2, -20.0, 0.0);  // reversal
  EXPECT_EQ(d.cur.soil_code, 1);
  d.step(u2 - 0.05, -0.5, 0.0, 0.0);    // slide back
  EXPECT_EQ(d.cur.soil_code, 2);
  EXPECT_LT(d.cur.R_nd, -500.0);
  EXPECT_EQ(d.cur.model, SoilModelCode::SOIL_CLAY);
  EXPECT_EQ(d.cur.k, kK);
}

TEST(SoilResistanceStep, AnchorCarriesTheReportedForceAfterAFastReversal) {
  // Sliding at +0.4, then back to 0.03 within the step: the spring force at
  // the turning-point anchor is -2166.7, beyond the capacity; the anchor is
  // dragged to u + 500/k so that k (u - u_p) is the reported -500.
  SoilDriver d;
  d.cur = initial_state(SoilModelCode::SOIL_FRICTION, 0.0);
  d.step(0.01, 0.8, 0.0, 0.0);
  d.step(0.05, 0.4, 0.0, 0.0);
  ASSERT_EQ(d.cur.soil_code, 2);
  d.step(0.03, -0.8, -24.0, 0.0);
  EXPECT_EQ(d.cur.soil_code, 1);
  EXPECT_NEAR(d.cur.R_nd, -500.0, 1e-9);
  EXPECT_NEAR(d.cur.u_p, 0.035, 1e-15);
  EXPECT_NEAR(kK * (d.u - d.cur.u_p), d.cur.R_nd, 1e-9);
}

TEST(SoilResistanceStep, DraggedAnchorAtRestKeepsTheForceSign) {
  // At v = 0 a spring force of -1000 beyond the capacity 500: the anchor
  // moves to u + 500/k, keeping -500.
  SoilDriver d;
  d.cur = initial_state(SoilModelCode::SOIL_FRICTION, 0.0);
  d.step(-0.01, 0.0, 0.0, 0.0);
  EXPECT_EQ(d.cur.soil_code, 1);
  EXPECT_NEAR(d.cur.R_nd, -500.0, 1e-9);
  EXPECT_NEAR(d.cur.u_p, -0.005, 1e-15);
}

// A sliding state on the first curve segment with a large passive
// resistance in the previous evaluation, so that the work increment is huge.
SoilDriver sliding_with_huge_work(SoilModelCode model, double z0) {
  SoilDriver d;
  d.cur = initial_state(model, z0);
  d.cur.soil_code = kSoilSliding;
  d.cur.R_p = 1e12;
  d.u = 0.01;
  d.v = 0.5;
  return d;
}

TEST(SoilResistanceStep, SandBuildUpStopsAtItsLimit) {
  SoilDriver d = sliding_with_huge_work(SoilModelCode::SOIL_SAND, 0.01);
  d.step(0.03, 0.5, 0.0, 0.0);  // anchor 0.025, x_rev 0: eta = 0.05
  // z_lim = D sqrt(eta / max(kappa1, 3)), kappa1 = gamma' D^2 / w_s = 2.
  const double z_lim = kD * std::sqrt(0.025 / kD / 3.0);
  EXPECT_NEAR(d.cur.z, z_lim, 1e-15);
  EXPECT_EQ(d.cur.z_max, d.cur.z);

  // Already deeper than the limit (0.0645): no growth whatever the work.
  SoilDriver deep = sliding_with_huge_work(SoilModelCode::SOIL_SAND, 0.08);
  deep.step(0.03, 0.5, 0.0, 0.0);
  EXPECT_EQ(deep.cur.z, 0.08);
}

TEST(SoilResistanceStep, ClayBuildUpStopsAtItsLimit) {
  SoilDriver d = sliding_with_huge_work(SoilModelCode::SOIL_CLAY, 0.01);
  d.step(0.03, 0.5, 0.0, 0.0);  // eta = max(0.025/D, 0.05) = 0.05
  // min(1.1 S G^0.54 eta^0.17, 0.5) D with S = w_s/(D s_u), G = s_u/(gamma_t D).
  const double S = kWs / (kD * 3000.0);
  const double G = 3000.0 / (18000.0 * kD);
  const double limit = std::min(1.1 * S * std::pow(G, 0.54) * std::pow(0.05, 0.17), 0.5) * kD;
  EXPECT_NEAR(d.cur.z, limit, 1e-15);
  EXPECT_LE(d.cur.z, 0.5 * kD);
}

TEST(SoilResistanceStep, NoClayBuildUpFarFromTheCurveOrigin) {
  // Both anchors more than 0.375 D from the step's curve origin: no growth.
  SoilDriver far = sliding_with_huge_work(SoilModelCode::SOIL_CLAY, 0.01);
  far.cur.u_p = 0.2;
  far.u = 0.2;
  far.step(0.21, 0.5, 0.0, 0.0);
  EXPECT_EQ(far.cur.z, 0.01);
  // The previous anchor within 0.375 D: the work counts.
  SoilDriver near = sliding_with_huge_work(SoilModelCode::SOIL_CLAY, 0.01);
  near.cur.u_p = 0.18;
  near.u = 0.18;
  near.step(0.21, 0.5, 0.0, 0.0);
  EXPECT_GT(near.cur.z, 0.01);
}

TEST(SoilResistanceStep, SandCurveNeverSteeperThanThreeQuartersOfTheSpring) {
  // A soft spring (k = 2500): after a slide onto the first segment the
  // rebuilt curve would rise 0.7 R2 over 0.1 D, steeper than 0.75 k; y2 moves
  // out to (R2 - R1)/(0.75 k).
  SoilDriver d;
  d.cur = initial_state(SoilModelCode::SOIL_SAND, 0.02);
  const double k = 2500.0;
  d.cur.k = k;
  d.step(0.245, 0.8, 0.0, 0.0);  // k u = 612.5 > R1 + 500; anchor 0.245 - 500/k = 0.045
  ASSERT_EQ(d.cur.soil_code, 2);
  const ResistanceCurve& cv = d.cur.curve;
  EXPECT_GT((cv.R2 - cv.R1) / (0.1 * kD), 0.75 * k);
  EXPECT_NEAR(cv.y2, (cv.R2 - cv.R1) / (0.75 * k), 1e-15);
  EXPECT_LE(std::abs(cv.R3 - cv.R2) / std::abs(cv.y3 - cv.y2), 0.75 * k * (1.0 + 1e-12));
}

TEST(ResistanceCurve, SegmentsAndMirroring) {
  const ResistanceCurve cv{0.0, 0.1, 0.3, 100.0, 300.0, 200.0};
  struct Case {
    double u_p, direction;
    std::int32_t segment;
    double value;
  };
  // Slopes 2000 and -500 per m; k = 1e4 gives s = 0.2 and -0.05.
  const Case cases[] = {{-0.05, 1.0, 3, 100.0}, {0.05, 1.0, 1, 200.0}, {0.2, 1.0, 2, 250.0},
                        {0.35, 1.0, 0, 100.0},  {-0.2, -1.0, 2, 250.0}, {0.05, -1.0, 3, 100.0}};
  for (const Case& c : cases) {
    const CurveReading r = resistance_curve_slope(cv, 0.0, 1e4, c.u_p, c.direction, 1.0);
    EXPECT_EQ(r.segment, c.segment) << c.u_p;
    EXPECT_NEAR(resistance_curve_value(cv, 0.0, c.u_p, c.direction, 1.0), c.value, 1e-12);
    const double s = c.segment == 1 ? 0.2 : (c.segment == 2 ? -0.05 : 0.0);
    EXPECT_NEAR(r.s, s, 1e-15);
    EXPECT_NEAR(r.R_p, c.value / (1.0 + s), 1e-12);
  }
}

TEST(SplitSoilTerms, StickingAndSliding) {
  const SoilTerms stick = split_soil_terms(1, 1e4, 0.01, 0.5, 0.2, 7.0, 30.0, 1.0);
  EXPECT_EQ(stick.K_s, 1e4);
  EXPECT_EQ(stick.C_s, 100.0);
  EXPECT_EQ(stick.P_s, 0.0);
  const SoilTerms slide = split_soil_terms(2, 1e4, 0.01, 0.5, 0.25, 8.0, 30.0, -1.0);
  EXPECT_DOUBLE_EQ(slide.K_s, 0.25 * 1e4 / 1.25);
  EXPECT_DOUBLE_EQ(slide.C_s, -0.5 * 8.0 / 1.25);
  EXPECT_DOUBLE_EQ(slide.P_s, -0.5 * 30.0 / 1.25);
}

}  // namespace
}  // namespace korva
