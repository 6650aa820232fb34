// One seed of a design case: the time-domain simulation of the lateral
// motion of a unit length of pipe, from the seed's flow or load series.
#pragma once

#include <cstdint>

namespace korva {

// Logical values at the engine's boundary: true = -1, false = 0; only the
// lowest bit is tested.
using Logical = std::int32_t;
inline constexpr Logical kTrue = -1;
inline constexpr Logical kFalse = 0;
constexpr bool is_true(Logical value) { return (value & 1) != 0; }

// The driver's call: 33 arguments by reference, vectors as pointers to
// their first element (1-based in the documentation of each argument).
//  1 PipeProperties(12)   2 HydroParameters(17)   3 HydroOptions(10)
//  4 SoilParameters(22)   5 SoilOptions(9)        6 TimeSettings(4)
//  7 reserved (not read)  8 Nt analysis time points incl. the initial one
//  9 n rows of the input series   10 m result samples
// 11 acceleration_given  12 BreloxAlignment  13 ReducedPenetrationBuildUp
// 14 RampUpPeriod        15 SolverOptions(2)
// 16 SeedExtremes(4) out: max u, min u, max z, min z
// 17 SeedCounters(5) out: capped steps, steps without convergence, first
//    such step, consecutive flag (1/2), buoyancy flag (1/2)
// 18-22 input series of n values: t, U, dU/dt, F_h, F_v (F_h, F_v are
//    overwritten with the applied model loads, ramped)
// 23-33 result series of m values: time, displacement, velocity,
//    acceleration, soil force total, soil force without damping, total
//    plastic displacement, soil code (int32), horizontal load, vertical
//    load, penetration
void simulate_seed(const double* pipe_properties, const double* hydro_parameters,
                   const std::int32_t* hydro_options, const double* soil_parameters,
                   const std::int32_t* soil_options, const double* time_settings,
                   const void* reserved_record, const std::int32_t& Nt,
                   const std::int32_t& n, const std::int32_t& m,
                   const Logical& acceleration_given, const Logical& brelox_alignment,
                   const Logical& reduced_penetration_build_up,
                   const double& ramp_up_period, const std::int32_t* solver_options,
                   double* seed_extremes, std::int32_t* seed_counters,
                   const double* t, double* U, const double* dUdt, double* F_h,
                   double* F_v, double* result_time, double* result_displacement,
                   double* result_velocity, double* result_acceleration,
                   double* result_soil_force, double* result_soil_force_undamped,
                   double* result_plastic_displacement, std::int32_t* result_soil_code,
                   double* result_horizontal_load, double* result_vertical_load,
                   double* result_penetration);

}  // namespace korva
