// Pipe-soil model of one seed: the static initial penetration and the
// initial soil state with its passive-resistance curve.
#pragma once

#include <cstdint>

#include "engine/foundation/engine_codes.h"

namespace korva {

// Clay in any of its forms (3, and 4, 5 until break-out).
constexpr bool is_clay(SoilModelCode code) {
  return code == SoilModelCode::SOIL_CLAY || code == SoilModelCode::SOIL_CLAY_BREAKOUT_1 ||
         code == SoilModelCode::SOIL_CLAY_BREAKOUT_2;
}
// Models with a passive-resistance curve that builds up while sliding.
constexpr bool has_passive_resistance(SoilModelCode code) {
  return code == SoilModelCode::SOIL_SAND || code == SoilModelCode::SOIL_CLAY;
}
// Clay still before its break-out.
constexpr bool before_breakout(SoilModelCode code) {
  return code == SoilModelCode::SOIL_CLAY_BREAKOUT_1 ||
         code == SoilModelCode::SOIL_CLAY_BREAKOUT_2;
}

// Stick/slide state of the spring.
inline constexpr std::int32_t kSoilSticking = 1;
inline constexpr std::int32_t kSoilSliding = 2;

// Segments of the passive-resistance curve, as a reading names them.
enum CurveSegment : std::int32_t {
  CURVE_BEYOND_LAST = 0,   // beyond the last breakpoint y3
  CURVE_FIRST_SLOPE = 1,   // between y1 and y2
  CURVE_SECOND_SLOPE = 2,  // between y2 and y3
  CURVE_BEFORE_FIRST = 3,  // up to the first breakpoint y1
};

// Three-breakpoint passive-resistance curve, read against the plastic
// displacement measured from the curve origin (mirrored for negative motion).
struct ResistanceCurve {
  double y1 = 0.0, y2 = 0.0, y3 = 0.0;  // breakpoints [m]
  double R1 = 0.0, R2 = 0.0, R3 = 0.0;  // resistances [N/m]
};

// The pipe-soil history of one seed.  The seed simulation keeps a copy of
// the whole state taken at the start of every step ("previous").
struct SoilState {
  SoilModelCode model = SoilModelCode::SOIL_FRICTION;  // 4, 5 become 3 at break-out
  double k = 0.0;          // current spring stiffness [N/m/m]
  double k_brk = 0.0;      // break-out stiffness of models 4 and 5
  bool broken_out = false;

  std::int32_t soil_code = kSoilSticking;
  double u_p = 0.0;    // anchor of the elastic spring (plastic displacement)
  double z = 0.0;      // penetration
  double z_r = 0.0;    // residual penetration (sand) / empirical bound (clay)
  double z_max = 0.0;  // largest penetration reached (sand)
  double x_rev = 0.0;  // plastic displacement at the last spring-force reversal
  double x0 = 0.0;     // origin of the passive-resistance curve
  double R_p = 0.0;    // passive resistance of the last evaluation
  double F_el = 0.0;   // spring force of the last evaluation
  double s = 0.0;      // slope ratio of the last curve evaluation, within +-0.75
  ResistanceCurve curve;

  // Last evaluation of the soil step.
  double R = 0.0;     // soil force incl. damping while sticking
  double R_nd = 0.0;  // soil force without damping
  bool reversal_processed = false;
};

// What the initial penetration depends on besides the weight.
struct PenetrationSoil {
  SoilModelCode model = SoilModelCode::SOIL_FRICTION;
  std::int32_t initial_penetration_model = 1;  // 1 empirical, 2, 3 bearing capacity
  double D = 0.0;            // pipe diameter [m]
  double gamma_mark = 0.0;   // submerged unit weight of the soil
  double gamma_total = 0.0;  // total unit weight of the soil
  double s_u = 0.0;          // undrained strength chosen for the model
  double rho_su = 0.0;       // strength gradient with depth
  double Nc = 0.0;
  double delta_f = 0.0;      // mobilisation factor of the contact width
  double St = 1.0;           // sensitivity
  bool remoulded = false;
  double EI = 0.0;           // bending stiffness (lay factor)
  double T0 = 0.0;           // bottom tension (lay factor)
};

// Residual penetration of sand [m] after the largest penetration z_max [m]
// of a pipe of diameter D [m] (D > 0); the factor is held in single
// precision.
double sand_residual_penetration(double z_max, double D);

// What the soil model needs to be computable, checked before a seed starts.
struct SoilInputCheck {
  SoilModelCode model = SoilModelCode::SOIL_FRICTION;
  double k_soil = 0.0;       // spring stiffness [N/m/m]
  double w_s = 0.0;          // submerged weight [N/m]
  double s_u = 0.0;          // undrained strength chosen for the model [Pa]
  double gamma_total = 0.0;  // total unit weight [N/m3]
  double gamma_mark = 0.0;   // submerged unit weight [N/m3]
  double St = 0.0;           // sensitivity
  double z_ini = 0.0;        // user-defined initial penetration [m]
  bool user_penetration = false;
  std::int32_t initial_penetration_model = 1;
  bool remoulded = false;
};

// Raises the engine stop with one line for the first setting the soil
// model would divide by or take a root of: a non-positive stiffness, weight
// (sand, clay), strength or unit weight (clay), submerged unit weight
// (sand), sensitivity (bearing-capacity penetration), or a negative
// user-defined penetration.
void check_soil_inputs(const SoilInputCheck& in);

// Static penetration [m] under the vertical weight W [N/m]; with
// lay_factor_search the touchdown lay factor is searched as well.
double initial_penetration(const PenetrationSoil& soil, double W, bool lay_factor_search);

struct SoilSetup {
  SoilModelCode model = SoilModelCode::SOIL_FRICTION;
  double D = 0.0;
  double w_s = 0.0;
  double gamma_mark = 0.0;
  double gamma_total = 0.0;
  double rho_w = 0.0;
  double z0 = 0.0;     // initial penetration
  double y_brk = 0.0;  // break-out displacement
  double s_u = 0.0;
  double alpha_brk = 0.0;
  double su_sigmav_NC = 0.0;
  double gamma_pre = 0.0;
  double m_OCR = 0.0;
  double kappa_active = 0.0;
  double kappa_passive = 0.0;
  double su_active = 0.0;
  double su_passive = 0.0;
  double k_soil = 0.0;
  bool clay_suction = false;
};

// The initial soil state: anchor at 0, sticking, penetration z0, the curve of
// the model; the stiffness is k_brk for models 4 and 5, else k_soil.
SoilState setup_soil_model(const SoilSetup& setup);

// Clay passive resistance 4.13 D s_u (z/D)^1.31 G^-0.392 with the exact
// double constants (set-up) or their single-precision values (curve update).
double clay_resistance_exact(double D, double s_u, double G, double z);
double clay_resistance_single(double D, double s_u, double G, double z);

}  // namespace korva
