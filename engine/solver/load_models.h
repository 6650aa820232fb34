// The hydrodynamic load models that fill one seed's load series before the
// time loop: wake models (codes 1-3), the Fourier coefficient-table model
// (code 4) and the horizontal sine force (code 5).  Each writes the load
// series in place; models 1-4 also apply the velocity floor to U.
#pragma once

#include <cstdint>
#include <span>

#include "engine/solver/fourier_model.h"
#include "engine/solver/wake_model.h"

namespace korva {

struct WakeModelSettings {
  double load_diameter = 0.0;   // D_L [m]
  double rho_w = 0.0;           // water density [kg/m3]
  std::int32_t code = 1;        // HydroModelCode 1..3
  std::int32_t flow_type = 1;   // flowtype 1..4
  std::int32_t roughness = 1;   // roughness class
  std::int32_t smooth_wake = 1; // 2 = no smoothing, any other value smooths
  double U_m = 0.0;             // design wave velocity amplitude [m/s]
  double T = 0.0;               // design wave period [s]
  double U_c = 0.0;             // current as handed over by the solver [m/s]
  double Phi_t = 0.0;           // phase angle [deg]
};

// What the load models work in during one analysis; the analysis owns it
// and hands it to every seed.
struct LoadModelWorkspace {
  WakeWorkspace wake;
  FourierWorkspace fourier;
};

// Codes 1-3.  All spans hold the seed's n samples.
void wake_model_forces(const WakeModelSettings& settings,
                       std::span<const double> t, std::span<double> U,
                       std::span<double> F_h, std::span<double> F_v,
                       WakeWorkspace& workspace);

// Code 4.
void fourier_model_forces(std::span<const double> t, std::span<double> U,
                          std::span<const double> dUdt, double load_diameter,
                          double rho_w, std::int32_t roughness,
                          std::span<double> F_h, std::span<double> F_v,
                          bool brelox_alignment, FourierWorkspace& workspace);

// Code 5: F_h only; F_v stays as supplied.
void sine_force_series(std::span<const double> t, double FH_m, double T_FH,
                       std::span<double> F_h);

}  // namespace korva
