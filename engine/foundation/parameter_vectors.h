// Named 1-based indices of the eight parameter vectors that carry one design
// case across the engine's entries, and a small typed view over such a
// vector.  Every consumer (solver, driver, input-data echo, console packing)
// reads elements through these names only, so an index lives in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korva {

// Extents of the vectors as they cross the entries.
inline constexpr std::size_t kPipePropertiesCount = 12;
inline constexpr std::size_t kHydroParametersCount = 17;
inline constexpr std::size_t kHydroOptionsCount = 10;
inline constexpr std::size_t kSoilParametersCount = 22;
inline constexpr std::size_t kSoilOptionsCount = 9;
inline constexpr std::size_t kTimeSettingsCount = 4;
inline constexpr std::size_t kRampUpPeriodCount = 1;
inline constexpr std::size_t kSolverOptionsCount = 2;

// Integer switches: only 1 counts as on.
inline constexpr std::int32_t kSwitchOn = 1;
inline constexpr std::int32_t kSwitchOff = 2;
constexpr bool switch_on(std::int32_t value) { return value == kSwitchOn; }

namespace pipe {
inline constexpr std::size_t D_hydro = 1;
inline constexpr std::size_t D = 2;
inline constexpr std::size_t w_s = 3;
inline constexpr std::size_t w_s_installation = 4;
inline constexpr std::size_t w_s_waterfilled = 5;
inline constexpr std::size_t m = 6;
inline constexpr std::size_t reserved = 7;
inline constexpr std::size_t tmgrt = 8;
inline constexpr std::size_t klay = 9;
inline constexpr std::size_t EI = 10;
inline constexpr std::size_t T0 = 11;
inline constexpr std::size_t alpha_m = 12;
}  // namespace pipe

namespace hydro {
inline constexpr std::size_t rho_w = 1;
inline constexpr std::size_t U_m = 2;
inline constexpr std::size_t T = 3;
inline constexpr std::size_t U_c = 4;
inline constexpr std::size_t Phi_t = 5;
inline constexpr std::size_t FH_m = 6;
inline constexpr std::size_t T_FH = 7;
inline constexpr std::size_t depth = 8;
inline constexpr std::size_t Tstorm = 9;
inline constexpr std::size_t WaveVelRefHeight = 10;
inline constexpr std::size_t Hs = 11;
inline constexpr std::size_t Tp = 12;
inline constexpr std::size_t SpectrumPeakedness = 13;
inline constexpr std::size_t theta_w = 14;
inline constexpr std::size_t n_spreading = 15;
inline constexpr std::size_t r_H = 16;
inline constexpr std::size_t r_L = 17;
}  // namespace hydro

namespace hydro_option {
inline constexpr std::size_t hydromodel = 1;
inline constexpr std::size_t flowtype = 2;
inline constexpr std::size_t roughness = 3;
inline constexpr std::size_t GenerateRegularWave = 4;
inline constexpr std::size_t SmoothWakeVelocity = 5;
inline constexpr std::size_t WaveOrder = 6;
inline constexpr std::size_t SpectrumSpecification = 7;
inline constexpr std::size_t numseeds = 8;
inline constexpr std::size_t UserDefinedHydroDiameter = 9;
inline constexpr std::size_t IncludeLiftReduction = 10;
}  // namespace hydro_option

namespace soil {
inline constexpr std::size_t k_soil = 1;
inline constexpr std::size_t mu = 2;
inline constexpr std::size_t gamma_mark = 3;
inline constexpr std::size_t rho_su = 4;
inline constexpr std::size_t Nc = 5;
inline constexpr std::size_t su_z0 = 6;
inline constexpr std::size_t delta_mobilization = 7;
inline constexpr std::size_t St = 8;
inline constexpr std::size_t alpha_soil = 9;
inline constexpr std::size_t su_sigmav_NC = 10;
inline constexpr std::size_t alpha_brk = 11;
inline constexpr std::size_t gamma_pre = 12;
inline constexpr std::size_t m_OCR = 13;
inline constexpr std::size_t kappa_active = 14;
inline constexpr std::size_t kappa_passive = 15;
inline constexpr std::size_t su_active = 16;
inline constexpr std::size_t su_passive = 17;
inline constexpr std::size_t gamma_total = 18;
inline constexpr std::size_t su = 19;
inline constexpr std::size_t z_ini = 20;
inline constexpr std::size_t z_t = 21;
inline constexpr std::size_t theta_t = 22;
}  // namespace soil

namespace soil_option {
inline constexpr std::size_t SoilModel = 1;
inline constexpr std::size_t CalculatedLayFactor = 2;
inline constexpr std::size_t UserDefinedLayFactor = 3;
inline constexpr std::size_t InitialPenetrationModel = 4;
inline constexpr std::size_t RemouldedSoil = 5;
inline constexpr std::size_t ClaySuction = 6;
inline constexpr std::size_t WaterFilledPenetration = 7;
inline constexpr std::size_t UserDefinedPenetration = 8;
inline constexpr std::size_t TrenchShielding = 9;
}  // namespace soil_option

namespace time_setting {
inline constexpr std::size_t t_start = 1;
inline constexpr std::size_t delta_t = 2;
inline constexpr std::size_t delta_t_signal = 3;
inline constexpr std::size_t delta_t_plot = 4;
}  // namespace time_setting

namespace solver_option {
inline constexpr std::size_t maxNrOfIterations = 1;
inline constexpr std::size_t RampUp = 2;
}  // namespace solver_option

// Read-only view of a parameter vector of N elements, indexed 1..N with the
// names above.  Built from the caller's pointer at the C boundary.
template <typename T, std::size_t N>
class ParameterVector {
 public:
  explicit ParameterVector(const T* first) : values_(first, N) {}
  explicit ParameterVector(std::span<const T, N> values) : values_(values) {}
  T operator[](std::size_t index_1based) const { return values_[index_1based - 1]; }
  std::span<const T, N> span() const { return values_; }

 private:
  std::span<const T, N> values_;
};

using PipePropertiesView = ParameterVector<double, kPipePropertiesCount>;
using HydroParametersView = ParameterVector<double, kHydroParametersCount>;
using HydroOptionsView = ParameterVector<std::int32_t, kHydroOptionsCount>;
using SoilParametersView = ParameterVector<double, kSoilParametersCount>;
using SoilOptionsView = ParameterVector<std::int32_t, kSoilOptionsCount>;
using TimeSettingsView = ParameterVector<double, kTimeSettingsCount>;
using SolverOptionsView = ParameterVector<std::int32_t, kSolverOptionsCount>;

}  // namespace korva
