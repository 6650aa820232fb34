// The codes the whole engine tests: load (hydro) models, soil models,
// results modes, and the logical value of the boundary.  One place, so the
// solver, the driver and the console agree on every code.
#pragma once

#include <cstdint>

namespace korva {

// Logical values at the engine's boundary: true = -1, false = 0; only the
// lowest bit is tested.
using Logical = std::int32_t;
inline constexpr Logical kTrue = -1;
inline constexpr Logical kFalse = 0;
constexpr bool is_true(Logical value) { return (value & 1) != 0; }

// Load models (HydroOptions element hydromodel).
enum HydroModelCode : std::int32_t {
  HYDRO_FROM_SERIES = 0,  // loads given per seed
  HYDRO_WAKE = 1,         // wake models 1 to 3
  HYDRO_WAKE_LAST = 3,
  HYDRO_FOURIER = 4,
  HYDRO_SINE = 5,
};
constexpr bool is_wake_model(std::int32_t code) { return code >= HYDRO_WAKE && code <= HYDRO_WAKE_LAST; }
constexpr bool is_known_hydro_model(std::int32_t code) {
  return code >= HYDRO_FROM_SERIES && code <= HYDRO_SINE;
}

// Soil models as the solver runs them.  The input codes (SoilOptions
// element SoilModel) are 1 to 3; clay with a bearing-capacity penetration
// model 2 or 3 runs as 4 or 5 until its first slide.
enum class SoilModelCode : std::int32_t {
  SOIL_FRICTION = 1,         // elastic spring with Coulomb friction only
  SOIL_SAND = 2,             // friction + sand passive resistance
  SOIL_CLAY = 3,             // friction + clay passive resistance
  SOIL_CLAY_BREAKOUT_1 = 4,  // clay, break-out form 1 until the first slide
  SOIL_CLAY_BREAKOUT_2 = 5,  // clay, break-out form 2 until the first slide
};

// Results modes of the case (the results setting of the case file).
inline constexpr std::int32_t RESULTS_DETAILED = 1;
inline constexpr std::int32_t RESULTS_NONE = 2;
inline constexpr std::int32_t RESULTS_OVERVIEW = 3;

}  // namespace korva
