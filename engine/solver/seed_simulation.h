// One seed of a design case: the time-domain simulation of the lateral
// motion of a unit length of pipe, from the seed's flow or load series.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/foundation/engine_codes.h"
#include "engine/foundation/parameter_vectors.h"
#include "engine/foundation/result_layout.h"

namespace korva {

struct LoadModelWorkspace;

// What one seed is simulated from, built once per analysis by the driver;
// only the series change from seed to seed.  Views only: the caller keeps
// the data alive during the call.
struct SeedInputs {
  PipePropertiesView pipe;
  HydroParametersView hydro;
  HydroOptionsView hydro_options;
  SoilParametersView soil;
  SoilOptionsView soil_options;
  TimeSettingsView time;
  SolverOptionsView solver;
  std::int32_t Nt = 1;           // analysis time points incl. the initial one
  double ramp_up_period = 0.0;   // [s]
  bool acceleration_given = false;  // dUdt holds the flow acceleration
  bool brelox_alignment = false;
  bool reduced_penetration_build_up = true;
  // The seed's input series of n rows: time [s], flow velocity [m/s] and
  // acceleration [m/s2], horizontal and vertical load [N/m].  U may be
  // floored and F_h, F_v are overwritten with the applied model loads,
  // ramped.
  std::span<const double> t;
  std::span<double> U;
  std::span<const double> dUdt;
  std::span<double> F_h;
  std::span<double> F_v;
};

// The eleven result series of one seed, m samples each.  A series may be
// shorter than m (or empty): samples beyond its end are not written.
struct SeedResultSeries {
  std::span<double> time;                  // [s]
  std::span<double> displacement;          // [m]
  std::span<double> velocity;              // [m/s]
  std::span<double> acceleration;          // [m/s2]
  std::span<double> soil_force;            // total [N/m]
  std::span<double> soil_force_undamped;   // [N/m]
  std::span<double> plastic_displacement;  // total [m]
  std::span<std::int32_t> soil_code;       // 1 sticking, 2 sliding
  std::span<double> horizontal_load;       // applied [N/m]
  std::span<double> vertical_load;         // applied [N/m]
  std::span<double> penetration;           // [m]
};

// Extremes of displacement and penetration over every step, indexed by
// SeedExtreme; the five counters in seed_counter order (0-based here).
using SeedExtremes = std::array<double, kSeedExtremesCount>;
using SeedCounters = std::array<std::int32_t, kSeedCounterCount>;

struct SeedOutputs {
  SeedResultSeries series;
  std::size_t m = 0;  // stored samples the analysis asked for
  SeedExtremes* extremes = nullptr;
  SeedCounters* counters = nullptr;
};

// Simulates one seed: load series, initial penetration and soil set-up,
// then the time integration.  The load models work in `workspace`, which
// the analysis keeps for all its seeds.  Raises the engine stop for a case
// it cannot compute (unknown model codes, non-positive diameter, mass, time
// step or stiffness, ...).
void simulate_seed(const SeedInputs& inputs, const SeedOutputs& outputs,
                   LoadModelWorkspace& workspace);

}  // namespace korva
