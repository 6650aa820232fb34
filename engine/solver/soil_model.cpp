/*
 * Works out how deep the pipe settles under its own weight and turns that depth into the soil
 * state a seed starts from. Sand and empirical clay use closed formulas, the bearing-capacity
 * models step through trial depths until capacity meets weight, and either route may search the
 * lay factor too. setup_soil_model then derives the residual depth, the resistance curve and the
 * stiffness from the depth passed as z0. Nothing is kept between calls. The input checks have to
 * come first, since the formulas divide by weight, strength and unit weight without testing them.
 */
#include "engine/solver/soil_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/foundation/fatal_error.h"
#include "engine/foundation/numeric.h"

namespace korva {

namespace {

constexpr double kTwoThirds = 2.0 / 3.0;


// Lay factor that the touchdown adds to a contact force q at penetration z.
double lay_factor(double q, double z, double EI, double T0) {
  // The floor takes over where the root falls below 1: a ratio of 16 has the fourth root 2 and
  // gives 1.4, a ratio of 0.5 gives 1. T0 is above zero here because initial_penetration searches
  // only when a non-negative power lies below it.
  return std::max(1.0, 0.6 + 0.4 * std::pow(q * EI / (z * T0 * T0), 0.25));
}

double sand_penetration(const PenetrationSoil& s, double W) {
  const double kappa = s.gamma_mark * s.D * s.D / W;
  return 0.037 * s.D * std::pow(kappa, -kTwoThirds);
}

double clay_empirical_penetration(const PenetrationSoil& s, double W) {
  const double G = s.s_u / (s.gamma_total * s.D);
  const double S = W / (s.s_u * s.D);
  const double G03 = std::pow(G, 0.3);
  return s.D * (0.0071 * std::pow(G03 * S, 3.2) + 0.062 * std::pow(S * G03, 0.7));
}

// Scan of the lay factor f = 1, 1.01, ..., 10.99 for the root of
// f - lambda(f W, z(f W)); 0 when there is none.
template <typename PenetrationOf>
double lay_factor_scan(const PenetrationSoil& s, double W, PenetrationOf penetration) {
  double d_prev = 0.0;
  double z_prev = 0.0;
  for (int i = 1; i <= 1000; ++i) {
    const double f = 1.0 + 0.01 * (i - 1);
    const double z = penetration(s, f * W);
    const double d = f - lay_factor(f * W, z, s.EI, s.T0);
    // A sign change between neighbouring factors brackets the root, and the depth is interpolated
    // to d = 0. The first pass has no predecessor to compare with.
    if (i > 1 && d_prev * d < 0.0) return interpolate_linear(0.0, d_prev, d, z_prev, z);
    d_prev = d;
    z_prev = z;
  }
  return 0.0;
}

template <typename PenetrationOf>
double formula_penetration(const PenetrationSoil& s, double W, bool search,
                           PenetrationOf penetration) {
  const double z = search ? lay_factor_scan(s, W, penetration) : penetration(s, W);
  return std::min(z, 0.5 * s.D);
}

double contact_width(double D, double z) {
  return z < 0.5 * D ? 2.0 * std::sqrt(D * z - z * z) : D;
}

double displaced_area(double D, double z, double B) {
  // Half disc plus a rectangle of width D. At z = 0.5 D both branches give pi D^2 / 8, so the area
  // has no jump.
  if (z > 0.5 * D) return (z - 0.5 * D) * D + std::numbers::pi * D * D / 8.0;
  // Rounding may put B/D a hair above 1 just below half embedment.
  const double half_angle = std::asin(std::min(1.0, B / D));
  return D * D / 4.0 * half_angle - B * D / 4.0 * std::cos(half_angle);
}

struct BearingSoil {
  double D, gamma_mark, s_u, rho_su, Nc, St;
  std::int32_t model;
};

double bearing_capacity(const BearingSoil& b, double z) {
  const double D = b.D;
  const double B = contact_width(D, z);
  const double A = displaced_area(D, z, B);
  if (b.model == 2) {
    const double factor = std::min(6.0 * std::pow(z / D, 0.25), 3.4 * std::sqrt(10.0 * z / D));
    return (b.s_u + b.rho_su * z) * D * factor + 1.5 * b.gamma_mark * A;
  }
  // X stays 0 down to about 0.146 D, where the second expression is also 0, so it starts without a
  // jump and reaches 0.207 D at half embedment.
  const double X = z < 0.2928932188134524 * D / 2.0
                       ? 0.0
                       : z + 0.41421356237309515 * D / 2.0 - B / 2.0;
  const double s_u0 = b.s_u + b.rho_su * X;
  const double kappa = b.rho_su * B / s_u0;
  const double F1 = 1.0 + kappa / (4.48524 * kappa + 4.75347);
  const double F2 = 1.0 + kappa / (1.14402 * kappa + 3.36961);
  // St = 1 gives F2 and a large St approaches F1. Without a strength gradient kappa is 0, both
  // factors are 1 and Q0 is Nc s_u B.
  const double F = F1 + (F2 - F1) / b.St;
  const double Q0 = F * (b.Nc * s_u0 + b.rho_su * B / 4.0) * B;
  const double s_eq = Q0 / (b.Nc * B);
  const double d_c = 0.3 * ((b.s_u + s_u0) / 2.0) / std::max(1e-9, s_eq) * std::atan(X / B);
  return Q0 * (1.0 + d_c) + b.gamma_mark * A;
}

// Trial depths h, 2h, ... (h = 0.001 D, the count the integer part of D/h);
// the crossing of capacity and weight, h when the first trial already holds
// the weight, 0 when no trial does.
double bearing_scan(const PenetrationSoil& s, double W, bool search) {
  // Positional initialisation: all but the last member are doubles, so a changed member order
  // would still compile and mix up the values. Only this copy is remoulded; s keeps its strengths.
  BearingSoil b{s.D, s.gamma_mark, s.s_u, s.rho_su, s.Nc, s.St, s.initial_penetration_model};
  if (s.remoulded) {
    b.s_u /= s.St;
    b.rho_su /= s.St;
  }
  const double h = 0.001 * s.D;
  const int trials = static_cast<int>(s.D / h);
  double z = 0.0;
  double d_prev = 0.0;
  double z_prev = 0.0;
  for (int i = 1; i <= trials; ++i) {
    z += h;
    const double Q = bearing_capacity(b, z);
    const double d = search ? Q / W - lay_factor(Q, z, s.EI, s.T0) : Q - W;
    if (i == 1 && d > 0.0) return h;
    if (i > 1 && d_prev * d < 0.0) return interpolate_linear(0.0, d_prev, d, z_prev, z);
    d_prev = d;
    z_prev = z;
  }
  return 0.0;
}

double bearing_penetration(const PenetrationSoil& s, double W, bool search) {
  const double h = 0.001 * s.D;
  const double z_star = bearing_scan(s, W, search);
  // The scan's outcomes are told apart by value: above h is a real crossing, h means the first
  // trial already held and gives 0.0005 D, and 0 means none held. The h here must therefore stay
  // the same expression as in bearing_scan.
  if (z_star > h) return std::min(z_star + s.delta_f * contact_width(s.D, z_star), s.D);
  if (z_star > 0.0) return 0.5 * z_star;
  return s.D;  // no depth carries the weight: fully embedded
}

double psi_factor(double rho_w, double D, double w_s) {
  return std::clamp(9.81 * rho_w * D * D / w_s, 3.0, 25.0);
}

double clay_residual_penetration(double D, double G, double S) {
  const double G03 = std::pow(G, 0.3);
  return std::min(0.3 * D, D * (0.0071 * std::pow(G03 * S, 3.2) + 0.062 * std::pow(S * G03, 0.7)));
}

void setup_sand(const SoilSetup& in, SoilState& st) {
  const double D = in.D;
  const double z0 = in.z0;
  st.z_max = z0;
  st.z_r = sand_residual_penetration(z0, D);
  const double kappa = in.gamma_mark * D * D / in.w_s;
  // The cap on kappa keeps the factor between 2 and 5 for positive kappa, so P cannot turn
  // negative for heavy soil or a light pipe.
  const double P = (5.0 - 0.15 * std::min(kappa, 20.0)) * in.gamma_mark * D * D;
  const auto passive = [&](double z) { return P * std::pow(z / D, 1.25); };
  st.curve = {0.0, 0.1 * D, 1.1 * D, passive(st.z_r), passive(z0), passive(st.z_r)};
}

void setup_clay(const SoilSetup& in, SoilState& st, double G, double psi) {
  const double D = in.D;
  const double R = clay_resistance_exact(D, in.s_u, G, in.z0);
  st.curve = {0.0, 0.75 * D, (0.75 + 0.6 * (1.0 + 5.5 / psi)) * D, R, R, R};
}

double breakout_resistance(const SoilSetup& in, double S) {
  const double D = in.D;
  const double z0 = in.z0;
  if (in.model == SoilModelCode::SOIL_CLAY_BREAKOUT_1) {
    return in.s_u * D *
           (1.7 * std::pow(z0 / D, 0.61) + 0.23 * std::pow(S, 0.83) +
            0.6 * (in.gamma_mark * D / in.s_u) * (z0 / D) * (z0 / D));
  }
  const double T = in.clay_suction
                       ? z0 * (in.kappa_active * in.su_active + in.kappa_passive * in.su_passive)
                       : z0 * (in.kappa_passive * in.su_passive + 0.5 * in.gamma_mark * z0);
  return in.alpha_brk * in.su_sigmav_NC * in.w_s * std::pow(in.gamma_pre, in.m_OCR) + T;
}

void setup_breakout(const SoilSetup& in, SoilState& st, double G, double S, double psi) {
  const double D = in.D;
  const double F_b = breakout_resistance(in, S);
  const double R_r = clay_resistance_exact(D, in.s_u, G, st.z_r);
  const double peak = std::max(F_b, R_r);
  // Taking the larger value as peak keeps the curve from rising after y_brk. k_brk makes the
  // spring reach that peak just at y_brk: 1000 N/m at 0.05 m needs 20000 N/m/m, so y_brk must not
  // be 0.
  st.curve = {0.0, in.y_brk, in.y_brk + 0.6 * (1.0 + 5.5 / psi) * D, 0.0, peak, R_r};
  st.k_brk = peak / in.y_brk;
}

}  // namespace

// The factor falls from 0.82 to 0.5 as z_max/D goes from 0 to 0.1, where both branches meet.
double sand_residual_penetration(double z_max, double D) {
  // The slope factor is held in single precision.
  return z_max / D <= 0.1 ? (0.82 - double{3.2f} * z_max / D) * z_max : 0.5 * z_max;
}

void check_soil_inputs(const SoilInputCheck& in) {
  // The negated comparison also stops on a NaN, which k_soil <= 0 would let through.
  if (!(in.k_soil > 0.0)) stop_with_error("A seed needs a positive soil stiffness (k_soil).");
  if (in.model != SoilModelCode::SOIL_FRICTION && !(in.w_s > 0.0)) {
    stop_with_error("The sand and clay soil models need a positive submerged weight (w_s).");
  }
  if (is_clay(in.model) && (!(in.s_u > 0.0) || !(in.gamma_total > 0.0))) {
    stop_with_error("The clay soil model needs a positive undrained shear strength and total unit weight.");
  }
  if (in.user_penetration && !(in.z_ini >= 0.0)) {
    stop_with_error("The user-defined initial penetration (z_ini) must not be negative.");
  }
  if (in.model == SoilModelCode::SOIL_SAND && !(in.gamma_mark > 0.0)) {
    stop_with_error("The sand soil model needs a positive submerged unit weight (gamma_mark).");
  }
  const std::int32_t penetration_model = in.initial_penetration_model;
  // Model 3 divides by St in its shape factor, model 2 only when the soil is remoulded.
  const bool uses_sensitivity = penetration_model == 3 || in.remoulded;
  if (!in.user_penetration && (penetration_model == 2 || penetration_model == 3) &&
      uses_sensitivity && !(in.St > 0.0)) {
    stop_with_error("The bearing-capacity penetration models need a positive sensitivity (St).");
  }
}

double clay_resistance_exact(double D, double s_u, double G, double z) {
  return 4.13 * D * s_u * std::pow(z / D, 1.31) * std::pow(G, -0.392);
}

double clay_resistance_single(double D, double s_u, double G, double z) {
  // The same constants as float literals widened to double.
  return double{4.13f} * D * s_u * std::pow(z / D, double{1.31f}) * std::pow(G, double{-0.392f});
}

double initial_penetration(const PenetrationSoil& s, double W, bool lay_factor_search) {
  if (!(s.D > 0.0)) return 0.0;
  // The search runs only under enough tension: W = 1000 and EI = 1e8 give 3e7^(2/3), about 96500,
  // which T0 has to exceed.
  const bool search =
      lay_factor_search && std::pow(3.0 * W * std::sqrt(s.EI), kTwoThirds) < s.T0;
  if (s.model == SoilModelCode::SOIL_SAND) {
    return formula_penetration(s, W, search, sand_penetration);
  }
  if (!is_clay(s.model)) return 0.0;
  switch (s.initial_penetration_model) {
    case 1:
      return formula_penetration(s, W, search, clay_empirical_penetration);
    case 2:
    case 3:
      return bearing_penetration(s, W, search);
    default:
      return 0.0;
  }
}

SoilState setup_soil_model(const SoilSetup& in) {
  SoilState st;
  st.model = in.model;
  st.k = in.k_soil;
  st.z = in.z0;
  st.z_max = in.z0;
  const double D = in.D;
  // These three are computed for all models but read only by the clay branches; for sand and
  // friction a zero strength just leaves an unused inf or NaN.
  const double psi = psi_factor(in.rho_w, D, in.w_s);
  const double G = in.s_u / (in.gamma_total * D);
  const double S = in.w_s / (in.s_u * D);
  switch (in.model) {
    case SoilModelCode::SOIL_SAND:
      setup_sand(in, st);
      break;
    case SoilModelCode::SOIL_CLAY:
      st.z_r = clay_residual_penetration(D, G, S);
      setup_clay(in, st, G, psi);
      break;
    case SoilModelCode::SOIL_CLAY_BREAKOUT_1:
    case SoilModelCode::SOIL_CLAY_BREAKOUT_2:
      st.z_r = clay_residual_penetration(D, G, S);
      setup_breakout(in, st, G, S, psi);
      // break_out in the soil step puts k_soil back at the first slide.
      st.k = st.k_brk;
      break;
    case SoilModelCode::SOIL_FRICTION:
      break;
  }
  return st;
}

}  // namespace korva
