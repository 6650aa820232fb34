// The per-step load update of the Fourier coefficient-table model inside the
// time loop: the fixed-pipe loads of the step corrected for the pipe's
// motion and reduced, and the hydrodynamic terms that the moving pipe adds
// to the equation of motion.
#pragma once

#include "engine/solver/load_reduction.h"
#include "engine/solver/load_sampling.h"

namespace korva {

struct FourierCorrection {
  double rho_w = 0.0;
  double D_L = 0.0;    // load diameter [m]
  double r_L = 1.0;    // lift permeability factor
  double tmgrt = 0.0;  // marine growth: added to the penetration seen by the loads
  TrenchFactors trench;
  bool brelox_alignment = false;
};

struct AppliedLoads {
  double F_h = 0.0;
  double F_v = 0.0;
};

struct CorrectedLoads {
  AppliedLoads loads;
  double U_e = 0.0;  // equivalent flow velocity
  ReductionFactors r;
};

// Correction for the pipe moving at v, a, then the penetration, trench and
// permeability reductions at penetration z.
CorrectedLoads correct_fourier_loads(const FourierCorrection& f, const LoadSample& sample,
                                     double v, double a, double z);

struct HydroTerms {
  double M_h = 0.0;  // added mass
  double c_h = 0.0;  // hydrodynamic damping
  double k_L = 0.0;  // lift coupling
};

// From the equivalent velocities of the last update of the previous step and
// of this step, the sampled vertical loads of both steps, the reduction
// factors of this step and the pipe velocity at the step's start.
HydroTerms fourier_hydro_terms(const FourierCorrection& f, double U_e_prev, double U_e,
                               double F_v_sampled_prev, double F_v_sampled,
                               const ReductionFactors& r, double v);

}  // namespace korva
