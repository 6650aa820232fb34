// Pipe-soil model of one seed: the static initial penetration and the
// initial soil state with its passive-resistance curve.
#pragma once

#include <cstdint>

namespace korva {

enum class SoilModelCode : std::int32_t {
  SOIL_FRICTION = 1,         // elastic spring with Coulomb friction only
  SOIL_SAND = 2,             // friction + sand passive resistance
  SOIL_CLAY = 3,             // friction + clay passive resistance
  SOIL_CLAY_BREAKOUT_1 = 4,  // clay, break-out form 1 until the first slide
  SOIL_CLAY_BREAKOUT_2 = 5,  // clay, break-out form 2 until the first slide
};

// Stick/slide state of the spring.
inline constexpr std::int32_t kSoilSticking = 1;
inline constexpr std::int32_t kSoilSliding = 2;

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
