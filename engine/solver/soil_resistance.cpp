/*
 * Advances the soil spring by one trial step and records the force, the stick or slide code and
 * the curve reading in the current state. soil_resistance_step picks one of three paths from the
 * previous code and the signs of the velocities; each computes the spring force from an anchor,
 * compares or combines it with friction and passive resistance, and moves the anchor when the
 * spring yields. While sliding, or at a reversal, sand and clay then update the penetration first
 * and the curve from it. The start of the step is read from the previous state, which only
 * break_out changes.
 */
#include "engine/solver/soil_resistance.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

double sgn(double x) { return x < 0.0 ? -1.0 : 1.0; }
// The bound keeps 1 + s between 0.25 and 1.75, so the divisions by it below can neither blow up
// nor change sign.
double slope_ratio(double slope, double k) { return std::clamp(slope / k, -0.75, 0.75); }

// Plastic displacement along the curve: mirrored about x0 for negative motion.
double curve_coordinate(double x0, double u_p, double direction) {
  const double delta = u_p - x0;
  return direction >= 0.0 ? delta : -delta;
}

double second_slope(const ResistanceCurve& c, double D) {
  return std::abs(c.y3 - c.y2) < 1e-5 * D ? 0.0 : (c.R3 - c.R2) / (c.y3 - c.y2);
}

// Everything one evaluation works on.
struct Step {
  const SoilConstants& c;
  const TrialMotion& m;
  SoilState& prev;
  SoilState& cur;
  double F_f;  // friction capacity
  double F_d;  // soil damping force
};

// Reads the curve at the current anchor, so u_p has to be set before the call; R_p and s are
// stored for the force and for the penetration update.
std::int32_t read_slope(Step& st, const ResistanceCurve& curve, double x0, double direction) {
  const CurveReading r =
      resistance_curve_slope(curve, x0, st.cur.k, st.cur.u_p, direction, st.c.D);
  st.cur.R_p = r.R_p;
  st.cur.s = r.s;
  return r.segment;
}

double work_increment(const Step& st, std::int32_t g) {
  if (g != CURVE_FIRST_SLOPE && g != CURVE_BEFORE_FIRST) return 0.0;
  return (st.cur.R_p + st.prev.R_p) / 2.0 * std::abs(st.cur.u_p - st.prev.u_p);
}

void sand_build_up(Step& st, std::int32_t g) {
  const SoilConstants& c = st.c;
  const double D = c.D;
  const double z_prev = st.prev.z;
  const double dW = work_increment(st, g);
  if (g == CURVE_BEYOND_LAST) {
    st.cur.z = st.prev.z_r;
  } else if (g == CURVE_SECOND_SLOPE) {
    // The exponent 0.8 inverts R = P (z/D)^1.25, giving the depth that matches the current
    // resistance. The floor of 0.2 w_s keeps kappa2 finite and positive when lift nearly cancels
    // the weight.
    const double kappa2 = c.gamma_mark * D * D / std::max(c.w_s - st.m.F_v_prev, 0.2 * c.w_s);
    const double z_c = D * std::pow(std::abs(st.cur.R_p) /
                                        (c.gamma_mark * D * D * (5.0 - 0.15 * std::min(kappa2, 20.0))),
                                    0.8);
    st.cur.z = std::max(st.prev.z_r, std::min(z_prev, z_c));
  } else if (dW > 0.0) {
    const double kappa1 = c.gamma_mark * D * D / std::max(c.w_s - st.m.F_v_prev, 0.01 * c.w_s);
    const double eta = std::abs(st.cur.u_p - st.cur.x_rev) / D;
    const double phi = kappa1 * std::sqrt(std::max(eta, 0.1));
    // E0 is the work that would have produced z_prev by the same law, as 3.125 times 0.32 is 1.
    // New work is added to it, so dW = 0 would give z_prev back.
    const double E0 = phi * std::pow(z_prev / (0.23 * D), 3.125);
    const double z_lim = D * std::sqrt(eta / std::max(kappa1, 3.0));
    if (z_lim > z_prev) {
      const double grown =
          z_prev + 0.23 * D *
                       (std::pow((E0 + dW / (c.gamma_mark * D * D * D)) / phi, 0.32) -
                        std::pow(E0 / phi, 0.32));
      st.cur.z = std::min(z_lim, grown);
    }
  }
  if (st.cur.z > st.prev.z_max) st.cur.z_max = st.cur.z;
  if ((g == CURVE_FIRST_SLOPE || g == CURVE_BEFORE_FIRST) && dW > 0.0) {
    st.cur.z_r = sand_residual_penetration(st.cur.z_max, D);
  }
}

double sand_far_breakpoint(double h, double z_max, double D) {
  return z_max / D < 0.15 ? h + 0.1 * D + 3.3 * z_max : h + 0.6 * D;
}

void sand_breakpoints(Step& st, std::int32_t g) {
  const double D = st.c.D;
  SoilState& s = st.cur;
  ResistanceCurve& cv = s.curve;
  if (g == CURVE_BEYOND_LAST) {
    s.x0 = s.u_p - s.x0 >= 0.0 ? s.u_p - 0.7 * D : s.u_p + 0.7 * D;
    cv.y2 = 0.1 * D;
    cv.y3 = s.z_max / D < 0.15 ? 0.2 * D + 3.3 * s.z_max : 0.7 * D;
  } else if (g == CURVE_FIRST_SLOPE) {
    const double mm = std::abs(s.u_p - s.x0);
    if (mm > 0.7 * D) {
      cv.y2 = 0.7 * D;
    } else if (mm > cv.y2) {
      cv.y2 = mm;
      cv.y3 = sand_far_breakpoint(mm, s.z_max, D);
    }
  } else if (g == CURVE_SECOND_SLOPE) {
    const double mm = std::abs(s.u_p - s.x0);
    double h = mm;
    if (mm > 0.7 * D) {
      cv.y2 = 0.7 * D;
      // Beyond 0.7 D the origin is dragged along: x0 = 0 and u_p = 0.8 D give x0 = 0.1 D, a
      // distance of 0.7 D again.
      s.x0 = s.x0 + sgn(s.u_p - s.x0) * (mm - 0.7 * D);
      h = 0.7 * D;
    } else {
      cv.y2 = mm;
    }
    cv.y3 = sand_far_breakpoint(h, s.z_max, D);
  }
}

void sand_curve_update(Step& st, std::int32_t g) {
  const SoilConstants& c = st.c;
  const double D = c.D;
  sand_breakpoints(st, g);
  SoilState& s = st.cur;
  ResistanceCurve& cv = s.curve;
  const double kappa = c.gamma_mark * D * D / std::max(c.w_s - st.m.F_v_prev, 0.2 * c.w_s);
  const double P = c.gamma_mark * D * D * (5.0 - 0.15 * std::min(kappa, 20.0));
  cv.R2 = P * std::pow(s.z / D, 1.25);
  cv.R1 = 0.3 * cv.R2;
  cv.R3 = P * std::pow(s.z_r / D, 1.25);
  // Neither segment steeper than 0.75 k.
  cv.y2 = std::max(cv.y2, 0.1 * D);
  // A rise of 700 N/m with k = 1000 needs at least 700/750 = 0.933 m, so a y2 of 0.5 moves out to
  // 0.933. y3 is treated after y2 because it is measured from it.
  if ((cv.R2 - cv.R1) / (cv.y2 - cv.y1) / s.k > 0.75) {
    cv.y2 = cv.y1 + (cv.R2 - cv.R1) / (0.75 * s.k);
  }
  const double rise = std::abs(cv.R3 - cv.R2);
  // The least breakpoint distance is held in single precision.
  if (rise / std::max(std::abs(cv.y3 - cv.y2), double{1e-5f} * D) / s.k > 0.75) {
    cv.y3 = cv.y2 + rise / (0.75 * s.k);
  }
}

// The curve update's residual penetration: its constants held in single
// precision (float literals widened to double).
double clay_residual_single(double D, double G, double S) {
  const double G03 = std::pow(G, double{0.3f});
  return std::min(0.5 * D, D * (double{0.0071f} * std::pow(G03 * S, double{3.2f}) +
                                double{0.062f} * std::pow(S * G03, double{0.7f})));
}

void clay_penetration_update(Step& st, std::int32_t g) {
  const SoilConstants& c = st.c;
  const double D = c.D;
  const double z_prev = st.prev.z;
  double dW = work_increment(st, g);
  // No build-up once the pipe has moved well away from the curve origin.
  if (c.reduced_penetration_build_up && std::abs(st.cur.u_p - st.prev.x0) > 0.375 * D &&
      std::abs(st.prev.u_p - st.prev.x0) > 0.375 * D) {
    dW = 0.0;
  }
  const double S = std::max(0.01 * c.w_s, c.w_s - st.m.F_v_prev) / (D * c.s_u);
  const double G = c.s_u / (c.gamma_total * D);
  const double eta = std::max(std::abs(st.cur.u_p - st.cur.x_rev) / D, 0.05);
  if (g == CURVE_BEYOND_LAST) {
    st.cur.z = z_prev;
  } else if (g == CURVE_SECOND_SLOPE) {
    // The exponent is 1/1.31, the inverse of the depth exponent in the clay resistance.
    const double z_c = D * std::pow(std::abs(st.cur.R_p) / (4.13 * D * c.s_u * std::pow(G, -0.392)),
                                    0.7633587786259541);
    st.cur.z = std::max(st.cur.z_r, std::min(z_prev, z_c));
  } else if (dW > 0.0) {
    const double cc = 0.12 * std::pow(S, 0.637) * std::pow(eta, -0.25);
    const double scale = D * D * c.s_u;
    // W0 plays the part E0 has in sand_build_up: the work that corresponds to z_prev, so growth
    // starts from the present depth.
    const double W0 = scale * std::pow(z_prev / D, 3.125) / std::pow(cc, 3.125);
    const double grown =
        z_prev + cc * D * (std::pow((dW + W0) / scale, 0.32) - std::pow(W0 / scale, 0.32));
    const double limit = std::min(1.1 * S * std::pow(G, 0.54) * std::pow(eta, 0.17), 0.5) * D;
    st.cur.z = std::min(grown, limit);
    st.cur.z_r = clay_residual_single(D, G, S);
  }
}

void clay_curve_update(Step& st, std::int32_t g) {
  const SoilConstants& c = st.c;
  const double D = c.D;
  SoilState& s = st.cur;
  ResistanceCurve& cv = s.curve;
  const double psi = std::clamp(
      9.81 * c.rho_w * D * D / std::max(c.w_s - st.m.F_v_prev, 0.2 * c.w_s), 3.0, 25.0);
  if (g == CURVE_SECOND_SLOPE) {
    cv.y3 = (3.3 / psi + 0.6) * D + cv.y2;
    // Shifts the origin so that the pipe sits at y2: with y2 = 0.75, x0 = 0 and u_p = 0.9 the
    // origin moves to 0.15.
    s.x0 = s.x0 + sgn(s.u_p - s.x0) * (std::abs(s.u_p - s.x0) - cv.y2);
  } else if (g == CURVE_BEYOND_LAST) {
    s.x0 = s.u_p - s.x0 >= 0.0 ? s.u_p - cv.y2 : s.u_p + cv.y2;
  }
  const double G = c.s_u / (c.gamma_total * D);
  cv.R2 = clay_resistance_single(D, c.s_u, G, s.z);
  cv.R1 = clay_resistance_single(D, c.s_u, G, s.z_r);
  cv.R3 = cv.R1;
}

// Build-up and curve update of the passive models after a slope reading of
// segment g.
void passive_update(Step& st, std::int32_t g) {
  if (st.cur.model == SoilModelCode::SOIL_SAND) {
    sand_build_up(st, g);
    sand_curve_update(st, g);
  } else {
    clay_penetration_update(st, g);
    clay_curve_update(st, g);
  }
}

// Softening from the break-out peak towards the residual resistance.
void breakout_softening(Step& st, double C_b, double e) {
  const double D = st.c.D;
  const double u = st.m.u;
  SoilState& s = st.cur;
  const ResistanceCurve& cv = s.curve;
  const double y3e = cv.y3 + e;
  const bool flat = std::abs(y3e - cv.y2) < 1e-5 * D;
  if (st.m.v >= 0.0) {
    if (s.u_p >= cv.y3) {
      s.R_p = cv.R3;
      s.s = 0.0;
    } else if (cv.y2 < u && u < y3e) {
      // R2 is the whole peak including friction, so C_b is taken off to leave the passive part.
      // The line runs from R2 - C_b at y2 to R3 at y3e and is read at the pipe position u, not at
      // the anchor.
      const double g = flat ? 0.0 : (cv.R3 - cv.R2 + C_b) / (y3e - cv.y2);
      s.s = slope_ratio(g, st.c.k_soil);
      s.R_p = (cv.R2 - C_b + (u - cv.y2) * g) / (1.0 + s.s);
    }
  } else {
    if (s.u_p <= -cv.y3) {
      s.R_p = cv.R3;
      s.s = 0.0;
    } else if (-y3e < u && u < -cv.y2) {
      const double g = flat ? 0.0 : (cv.R3 - cv.R2 + C_b) / (cv.y2 - cv.y3 - e);
      s.s = slope_ratio(-g, st.c.k_soil);
      s.R_p = (cv.R2 - C_b + (cv.y2 + u) * g) / (1.0 + s.s);
    }
  }
}

// First slide of the break-out models: from here on the soil is plain clay
// at its residual penetration.
void break_out(Step& st) {
  const SoilConstants& c = st.c;
  const double D = c.D;
  SoilState& s = st.cur;
  s.model = SoilModelCode::SOIL_CLAY;
  s.broken_out = true;
  s.k = c.k_soil;
  const double C_b = std::max(c.mu * (c.w_s - st.m.F_v_prev), 1e-5 * c.mu * c.w_s);
  const double e = C_b / c.k_soil;
  // With the anchor e behind the pipe, the k_soil spring carries exactly the friction C_b.
  s.u_p = st.m.v < 0.0 ? st.m.u + e : st.m.u - e;
  // Must run before the curve is replaced below, since it reads the break-out peak.
  breakout_softening(st, C_b, e);

  s.z = s.z_r;
  s.x0 = s.u_p - s.x0 >= 0.0 ? s.u_p - 0.75 * D : s.u_p + 0.75 * D;
  const double psi_b = std::clamp(
      9.81 * c.rho_w * D * D / std::max(0.01 * c.w_s, c.w_s - st.m.F_v_prev), 3.0, 25.0);
  const double G = c.s_u / (c.gamma_total * D);
  const double R = clay_resistance_single(D, c.s_u, G, s.z_r);
  s.curve = {0.0, 0.75 * D, (0.75 + 0.6 * (1.0 + 5.5 / psi_b)) * D, R, R, R};
  // The previous state is rewritten as well: another trial from it then reads the clay curve, and
  // its anchor keeps the same stretch at u_prev as the new one has at u.
  st.prev.curve = s.curve;
  st.prev.u_p = s.u_p - (st.m.u - st.m.u_prev);
}

// Passive part P and capacity C that the spring force is compared with.
struct Resisting {
  double P = 0.0;
  double C = 0.0;
};

Resisting sticking_resistance(Step& st, double direction) {
  const SoilModelCode model = st.cur.model;
  if (has_passive_resistance(model)) {
    st.cur.R_p = resistance_curve_value(st.prev.curve, st.prev.x0, st.prev.u_p, direction, st.c.D);
    return {st.cur.R_p, st.F_f};
  }
  st.cur.R_p = 0.0;
  // Before break-out the whole peak R2 is the capacity, so no separate passive part is returned.
  if (before_breakout(model)) return {0.0, st.prev.curve.R2};
  return {0.0, st.F_f};
}

void stick(SoilState& s, double F_el, double F_d) {
  s.R_nd = F_el;
  s.R = F_el + F_d;
}

// The spring loaded in the direction of motion beyond P + C: the pipe
// starts to slide.
void start_sliding(Step& st, double F_el, double C) {
  SoilState& s = st.cur;
  const double v = st.m.v;
  const double k = s.k;
  s.u_p = v < 0.0 ? st.m.u + C / k : st.m.u - C / k;
  const SoilModelCode model = s.model;
  if (model == SoilModelCode::SOIL_FRICTION) {
    s.s = 0.0;
    s.R_nd = sgn(F_el) * C;
  } else if (has_passive_resistance(model)) {
    const std::int32_t g = read_slope(st, st.prev.curve, st.prev.x0, v);
    s.R_nd = sgn(F_el) * std::abs(C + s.R_p);
    passive_update(st, g);
    s.reversal_processed = false;
  } else {
    break_out(st);
  }
  s.R = s.R_nd;
  s.soil_code = kSoilSliding;
}

void sticking_step(Step& st) {
  SoilState& s = st.cur;
  const double v = st.m.v;
  // After a processed reversal the spring hangs on the current anchor, otherwise on the one from
  // the start of the step.
  const double F_el = s.k * (st.m.u - (s.reversal_processed ? s.u_p : st.prev.u_p));
  s.F_el = F_el;
  if (st.prev.F_el * F_el < 0.0) s.x_rev = st.prev.u_p;

  // Only a spring loaded in the direction of motion can begin to slide; at v = 0 sgn counts the
  // motion as positive.
  if (sgn(v) * F_el > 0.0) {
    const Resisting r = sticking_resistance(st, v);
    if (std::abs(F_el) <= r.P + r.C) {
      stick(s, F_el, st.F_d);
      s.soil_code = kSoilSticking;
    } else {
      start_sliding(st, F_el, r.C);
    }
    return;
  }

  // The spring force does not act with the motion here, so the curve is read for the opposite
  // direction. The step keeps the sticking code even if the spring yields.
  const Resisting r = sticking_resistance(st, -v);
  if (std::abs(F_el) > r.P + r.C) {
    // The anchor is dragged so that the spring force keeps its sign (at
    // v = 0 the sign of the motion gives no side).
    s.u_p = st.m.u - sgn(F_el) * r.C / s.k;
    if (s.model == SoilModelCode::SOIL_FRICTION) {
      s.R_nd = sgn(F_el) * r.C;
    } else if (has_passive_resistance(s.model)) {
      read_slope(st, s.curve, s.x0, -v);
      s.R_nd = sgn(F_el) * std::abs(r.C + s.R_p);
    }
    s.R = s.R_nd;
  } else {
    stick(s, F_el, st.F_d);
  }
  s.soil_code = kSoilSticking;
}

void keep_sliding(Step& st) {
  SoilState& s = st.cur;
  const double v = st.m.v;
  // Taken before u_p is moved, since with reversal_processed set it depends on the old value.
  const double F_el = s.k * (st.m.u - (s.reversal_processed ? s.u_p : st.prev.u_p));
  s.F_el = F_el;
  s.u_p = v < 0.0 ? st.m.u + st.F_f / s.k : st.m.u - st.F_f / s.k;
  if (s.model == SoilModelCode::SOIL_FRICTION) {
    s.s = 0.0;
    s.R_nd = sgn(v) * st.F_f;
  } else if (has_passive_resistance(s.model)) {
    const std::int32_t g = read_slope(st, st.prev.curve, st.prev.x0, v);
    s.R_nd = sgn(F_el) * std::abs(st.F_f + s.R_p);
    passive_update(st, g);
  }
  s.R = s.R_nd;
  s.soil_code = kSoilSliding;
}

// The velocity changed sign within the step: the anchor is placed where the
// pipe turned, then the spring is checked against the capacity again.
void reverse(Step& st) {
  const SoilConstants& c = st.c;
  const TrialMotion& m = st.m;
  SoilState& s = st.cur;
  const double a_mean = (m.a_prev + m.a) / 2.0;
  // Constant mean acceleration gives the turning point: v_prev = 0.2 and a_mean = -2 put it 0.01 m
  // past u_prev, and with dt = 0.2 s tau is 0.5, half the step. The vertical load is interpolated
  // to that moment for the friction there.
  const double u_star = m.u_prev - m.v_prev * m.v_prev / (2.0 * a_mean);
  const double tau = -m.v_prev / (a_mean * c.dt);
  const double F_v_star = m.F_v_prev + tau * (m.F_v - m.F_v_prev);
  const double C_star = c.mu * (c.w_s - F_v_star);
  const double u_p_star = m.v_prev >= 0.0 ? u_star - C_star / s.k : u_star + C_star / s.k;
  s.u_p = u_p_star;
  if (has_passive_resistance(s.model)) {
    // Read with the old velocity, so the sliding up to the turn is booked into penetration and
    // curve before the new direction is checked. The flag makes later spring forces use this
    // anchor.
    const std::int32_t g = read_slope(st, st.prev.curve, st.prev.x0, m.v_prev);
    passive_update(st, g);
    s.reversal_processed = true;
  }
  const double F_el = s.k * (m.u - u_p_star);
  s.F_el = F_el;
  if (st.prev.F_el * F_el < 0.0) s.x_rev = u_p_star;

  double P = s.R_p;
  if (s.model == SoilModelCode::SOIL_FRICTION) {
    s.R_p = 0.0;
    P = 0.0;
  } else if (has_passive_resistance(s.model)) {
    // -m.v has the sign of v_prev, so the updated curve is still read on the side the pipe slid
    // towards before the turn.
    s.R_p = resistance_curve_value(s.curve, s.x0, u_p_star, -m.v, c.D);
    P = s.R_p;
  }

  if (std::abs(F_el) > P + st.F_f) {
    // Anchor on the side that keeps the spring force's sign, so that the
    // force it implies is the one reported.
    s.u_p = m.u - sgn(F_el) * st.F_f / s.k;
    if (s.model == SoilModelCode::SOIL_FRICTION) {
      s.R_nd = sgn(F_el) * st.F_f;
    } else if (has_passive_resistance(s.model)) {
      read_slope(st, s.curve, s.x0, -m.v);
      // A negative sum would be flipped by the abs below: -200 becomes -0.002 instead, leaving
      // almost no force, and the anchor goes to the pipe.
      if (s.model == SoilModelCode::SOIL_SAND && st.F_f + s.R_p < 0.0) {
        s.u_p = m.u;
        s.R_p = 1e-5 * (st.F_f + s.R_p) - st.F_f;
      }
      s.R_nd = sgn(F_el) * std::abs(st.F_f + s.R_p);
    }
    s.R = s.R_nd;
  } else {
    stick(s, F_el, st.F_d);
  }
  s.soil_code = kSoilSticking;
}

}  // namespace

CurveReading resistance_curve_slope(const ResistanceCurve& cv, double x0, double k,
                                    double u_p, double direction, double D) {
  const double xi = curve_coordinate(x0, u_p, direction);
  if (xi <= cv.y1) return {cv.R1, 0.0, CURVE_BEFORE_FIRST};
  if (xi >= cv.y3) return {cv.R1, 0.0, CURVE_BEYOND_LAST};
  if (xi <= cv.y2) {
    const double g1 = (cv.R2 - cv.R1) / (cv.y2 - cv.y1);
    const double s = slope_ratio(g1, k);
    // Example: R1 = 100, R2 = 400, y1 = 0, y2 = 0.1 and k = 10000 give g1 = 3000 and s = 0.3; xi =
    // 0.05 reads 250 / 1.3, about 192. resistance_curve_value leaves out the division and reads
    // 250.
    return {(cv.R1 + (xi - cv.y1) * g1) / (1.0 + s), s, CURVE_FIRST_SLOPE};
  }
  const double g2 = second_slope(cv, D);
  const double s = slope_ratio(g2, k);
  return {(cv.R2 + (xi - cv.y2) * g2) / (1.0 + s), s, CURVE_SECOND_SLOPE};
}

double resistance_curve_value(const ResistanceCurve& cv, double x0, double u_p,
                              double direction, double D) {
  const double xi = curve_coordinate(x0, u_p, direction);
  if (xi <= cv.y1 || xi >= cv.y3) return cv.R1;
  if (xi <= cv.y2) {
    const double g1 = (cv.R2 - cv.R1) / (cv.y2 - cv.y1);
    return cv.R1 + (xi - cv.y1) * g1;
  }
  return cv.R2 + (xi - cv.y2) * second_slope(cv, D);
}

void soil_resistance_step(const SoilConstants& c, const TrialMotion& m,
                          SoilState& previous, SoilState& current) {
  // The floor keeps the friction from reaching zero or turning negative when the vertical load
  // lifts the whole weight off.
  const double F_f = std::max(c.mu * (c.w_s - m.F_v), 1e-5 * c.mu * c.w_s);
  Step st{c, m, previous, current, F_f, c.alpha_soil * current.k * m.v};
  if (previous.soil_code == kSoilSticking) {
    sticking_step(st);
  } else if (m.v_prev * m.v >= 0.0) {
    // A velocity of exactly 0 on either side counts as continued sliding; only a real change of
    // sign goes to reverse.
    keep_sliding(st);
  } else {
    reverse(st);
  }
}

SoilTerms split_soil_terms(std::int32_t soil_code, double k, double alpha_soil, double mu,
                           double s, double k_L, double dF_v, double v) {
  if (soil_code == kSoilSticking) return {k, alpha_soil * k, 0.0};
  const double sigma = v >= 0.0 ? mu : -mu;
  // For s = 0.75 the spring keeps 0.43 of k, for a flat curve (s = 0) nothing. sigma turns the
  // friction terms with the direction of motion.
  return {s * k / (1.0 + s), sigma * k_L / (1.0 + s), sigma * dF_v / (1.0 + s)};
}

}  // namespace korva
