// Builds the seed call's records from plain arrays for tests and
// benchmarks that set a seed up element by element.  Result arrays come in
// the order time, displacement, velocity, acceleration, soil force, soil
// force without damping, plastic displacement, horizontal load, vertical
// load, penetration (the soil code apart).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/solver/seed_simulation.h"

namespace korva::testing_support {

struct SeedArrays {
  const double* pipe;
  const double* hydro;
  const std::int32_t* hydro_options;
  const double* soil;
  const std::int32_t* soil_options;
  const double* time;
  const std::int32_t* solver;
};

template <typename T>
std::span<T> rows(T* first, std::int32_t count) {
  if (first == nullptr || count <= 0) return {};
  return {first, static_cast<std::size_t>(count)};
}

// Inputs of n rows; acceleration_given, brelox alignment off, reduced
// penetration build-up on unless changed afterwards.
inline SeedInputs seed_inputs(const SeedArrays& a, std::int32_t Nt, std::int32_t n,
                              bool acceleration_given, double ramp_up_period, const double* t,
                              double* U, const double* dUdt, double* F_h, double* F_v) {
  return {PipePropertiesView(a.pipe), HydroParametersView(a.hydro),
          HydroOptionsView(a.hydro_options), SoilParametersView(a.soil),
          SoilOptionsView(a.soil_options), TimeSettingsView(a.time),
          SolverOptionsView(a.solver), Nt, ramp_up_period, acceleration_given, false, true,
          rows(t, n), rows(U, n), rows(dUdt, n), rows(F_h, n), rows(F_v, n)};
}

inline SeedResultSeries seed_result_series(const std::array<double*, 10>& r, std::int32_t* code,
                                           std::int32_t m) {
  return {rows(r[0], m), rows(r[1], m), rows(r[2], m), rows(r[3], m), rows(r[4], m),
          rows(r[5], m), rows(r[6], m), rows(code, m),  rows(r[7], m), rows(r[8], m),
          rows(r[9], m)};
}

inline std::size_t sample_count(std::int32_t m) { return m > 0 ? static_cast<std::size_t>(m) : 0; }

}  // namespace korva::testing_support
