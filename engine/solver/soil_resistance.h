// Lateral soil resistance for a trial state of one time step: an elastic
// spring whose anchor slides when its force exceeds friction plus the
// passive resistance, with penetration build-up while sliding.
#pragma once

#include <cstdint>

#include "engine/solver/soil_model.h"

namespace korva {

// Settings of the seed that the soil step reads.
struct SoilConstants {
  double D = 0.0;            // pipe diameter [m]
  double rho_w = 0.0;        // water density [kg/m3]
  double w_s = 0.0;          // submerged weight [N/m]
  double alpha_soil = 0.0;   // soil damping coefficient [s]
  double mu = 0.0;           // friction coefficient
  double gamma_mark = 0.0;   // submerged unit weight of the soil
  double gamma_total = 0.0;  // total unit weight of the soil
  double s_u = 0.0;          // undrained strength
  double k_soil = 0.0;       // spring stiffness after break-out
  double dt = 0.0;           // analysis time step [s]
  bool reduced_penetration_build_up = true;
};

// The step's start values (prev) and the trial values of the pipe; F_v is
// the applied vertical load.
struct TrialMotion {
  double u_prev = 0.0, u = 0.0;
  double v_prev = 0.0, v = 0.0;
  double a_prev = 0.0, a = 0.0;
  double F_v_prev = 0.0, F_v = 0.0;
};

// A reading of the curve and the segment it fell on (CurveSegment).
struct CurveReading {
  double R_p = 0.0;
  double s = 0.0;
  std::int32_t segment = CURVE_BEFORE_FIRST;
};

// Passive resistance at anchor u_p for motion in `direction`, divided by
// 1 + s on the sloped parts, with the slope ratio s (slope / k in +-0.75).
CurveReading resistance_curve_slope(const ResistanceCurve& curve, double x0, double k,
                                    double u_p, double direction, double D);
// The same resistance without the division by 1 + s.
double resistance_curve_value(const ResistanceCurve& curve, double x0, double u_p,
                              double direction, double D);

// One evaluation: fills current.R, current.R_nd, current.soil_code and moves
// the current soil state on from `previous`, the copy taken at the start of
// the step.  A break-out (models 4, 5) turns the model into clay and also
// rewrites previous.curve and previous.u_p.
void soil_resistance_step(const SoilConstants& c, const TrialMotion& m,
                          SoilState& previous, SoilState& current);

// Soil stiffness, damping and load term of the equation of motion.
struct SoilTerms {
  double K_s = 0.0;
  double C_s = 0.0;
  double P_s = 0.0;
};

SoilTerms split_soil_terms(std::int32_t soil_code, double k, double alpha_soil, double mu,
                           double s, double k_L, double dF_v, double v);

}  // namespace korva
