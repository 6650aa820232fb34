// Per-step corrections of the Fourier load model's fixed-pipe loads: the
// relative-velocity correction for the moving pipe, then the reductions for
// embedment, a surrounding trench and seabed permeability.
#pragma once

namespace korva {

struct TrenchFactors {
  double r_y = 1.0;  // horizontal
  double r_z = 1.0;  // vertical
};

struct PenetrationFactors {
  double r_y = 1.0;
  double r_z = 1.0;
};

// Total factors applied to the loads; the seed simulation also scales its
// hydrodynamic damping, added mass and lift coupling with them.
struct ReductionFactors {
  double r_y = 1.0;
  double r_z = 1.0;
};

// Once per seed.  theta_t in degrees; angles of 5 degrees or less give no
// reduction, angles above 45 count as 45; a trench deeper than D_L counts as
// D_L deep and a negative depth as no trench.
TrenchFactors trench_load_reduction(double D_L, double theta_t, double z_t);

// Replaces F_h and F_v (fixed-pipe loads in) with the loads on the pipe moving
// at v, a; U_e receives the equivalent flow velocity.
void hydro_relative_velocity_correction(double rho_w, double D_L, double dUdt,
                                        double v, double a, double& F_h,
                                        double& F_v, double& U_e);

// z_prime is the penetration plus the marine-growth thickness.
PenetrationFactors penetration_load_reduction(double z_prime, double D_L,
                                              bool brelox_alignment);

// Multiplies F_h by r_perm_y r_pen_y r_tr_y and F_v by r_L r_pen_z r_tr_z.
ReductionFactors apply_load_reduction(double r_perm_y, double r_L, double r_pen_y,
                                      double r_pen_z, double r_tr_y, double r_tr_z,
                                      double& F_h, double& F_v);

}  // namespace korva
