// Named 1-based indices of the eight parameter vectors that carry one design
// case across the engine's entries, and a small typed view over such a
// vector.  Every consumer (solver, driver, input-data echo, console packing)
// reads elements through these names only, so an index lives in one place.
#pragma once

#include <array>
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

// A 1-based index into one parameter vector.  Each vector has its own index
// type, so a vector indexed with another vector's name does not compile;
// the index still converts to a plain number for arrays and loops.
template <class Vector>
struct ParameterIndex {
  std::size_t value;
  constexpr operator std::size_t() const { return value; }
};

namespace pipe {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index D_hydro{1};
inline constexpr Index D{2};
inline constexpr Index w_s{3};
inline constexpr Index w_s_installation{4};
inline constexpr Index w_s_waterfilled{5};
inline constexpr Index m{6};
inline constexpr Index reserved{7};
inline constexpr Index tmgrt{8};
inline constexpr Index klay{9};
inline constexpr Index EI{10};
inline constexpr Index T0{11};
inline constexpr Index alpha_m{12};
}  // namespace pipe

namespace hydro {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index rho_w{1};
inline constexpr Index U_m{2};
inline constexpr Index T{3};
inline constexpr Index U_c{4};
inline constexpr Index Phi_t{5};
inline constexpr Index FH_m{6};
inline constexpr Index T_FH{7};
inline constexpr Index depth{8};
inline constexpr Index Tstorm{9};
inline constexpr Index WaveVelRefHeight{10};
inline constexpr Index Hs{11};
inline constexpr Index Tp{12};
inline constexpr Index SpectrumPeakedness{13};
inline constexpr Index theta_w{14};
inline constexpr Index n_spreading{15};
inline constexpr Index r_H{16};
inline constexpr Index r_L{17};
}  // namespace hydro

namespace hydro_option {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index hydromodel{1};
inline constexpr Index flowtype{2};
inline constexpr Index roughness{3};
inline constexpr Index GenerateRegularWave{4};
inline constexpr Index SmoothWakeVelocity{5};
inline constexpr Index WaveOrder{6};
inline constexpr Index SpectrumSpecification{7};
inline constexpr Index numseeds{8};
inline constexpr Index UserDefinedHydroDiameter{9};
inline constexpr Index IncludeLiftReduction{10};
}  // namespace hydro_option

namespace soil {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index k_soil{1};
inline constexpr Index mu{2};
inline constexpr Index gamma_mark{3};
inline constexpr Index rho_su{4};
inline constexpr Index Nc{5};
inline constexpr Index su_z0{6};
inline constexpr Index delta_mobilization{7};
inline constexpr Index St{8};
inline constexpr Index alpha_soil{9};
inline constexpr Index su_sigmav_NC{10};
inline constexpr Index alpha_brk{11};
inline constexpr Index gamma_pre{12};
inline constexpr Index m_OCR{13};
inline constexpr Index kappa_active{14};
inline constexpr Index kappa_passive{15};
inline constexpr Index su_active{16};
inline constexpr Index su_passive{17};
inline constexpr Index gamma_total{18};
inline constexpr Index su{19};
inline constexpr Index z_ini{20};
inline constexpr Index z_t{21};
inline constexpr Index theta_t{22};
}  // namespace soil

namespace soil_option {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index SoilModel{1};
inline constexpr Index CalculatedLayFactor{2};
inline constexpr Index UserDefinedLayFactor{3};
inline constexpr Index InitialPenetrationModel{4};
inline constexpr Index RemouldedSoil{5};
inline constexpr Index ClaySuction{6};
inline constexpr Index WaterFilledPenetration{7};
inline constexpr Index UserDefinedPenetration{8};
inline constexpr Index TrenchShielding{9};
}  // namespace soil_option

namespace time_setting {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index t_start{1};
inline constexpr Index delta_t{2};
inline constexpr Index delta_t_signal{3};
inline constexpr Index delta_t_plot{4};
}  // namespace time_setting

namespace solver_option {
struct Vector;
using Index = ParameterIndex<Vector>;
inline constexpr Index maxNrOfIterations{1};
inline constexpr Index RampUp{2};
}  // namespace solver_option

// Read-only view of a parameter vector of N elements, indexed 1..N with the
// names above (and only with those of its own vector).  Built from the
// caller's pointer at the C boundary.
template <typename T, std::size_t N, class Index>
class ParameterVector {
 public:
  explicit ParameterVector(const T* first) : values_(first, N) {}
  explicit ParameterVector(std::span<const T, N> values) : values_(values) {}
  T operator[](Index index) const { return values_[index.value - 1]; }
  // Element `index_1based` (1..N) for code that walks the whole vector.
  T element(std::size_t index_1based) const { return values_[index_1based - 1]; }
  std::span<const T, N> span() const { return values_; }

 private:
  std::span<const T, N> values_;
};

// Element `index` of a parameter vector held as an array of its elements in
// order (element k at position k - 1), for the code that fills the vectors.
template <typename T, std::size_t N, class V>
constexpr T& element(std::array<T, N>& vector, ParameterIndex<V> index) {
  return vector[index.value - 1];
}
template <typename T, std::size_t N, class V>
constexpr const T& element(const std::array<T, N>& vector, ParameterIndex<V> index) {
  return vector[index.value - 1];
}

using PipePropertiesView = ParameterVector<double, kPipePropertiesCount, pipe::Index>;
using HydroParametersView = ParameterVector<double, kHydroParametersCount, hydro::Index>;
using HydroOptionsView = ParameterVector<std::int32_t, kHydroOptionsCount, hydro_option::Index>;
using SoilParametersView = ParameterVector<double, kSoilParametersCount, soil::Index>;
using SoilOptionsView = ParameterVector<std::int32_t, kSoilOptionsCount, soil_option::Index>;
using TimeSettingsView = ParameterVector<double, kTimeSettingsCount, time_setting::Index>;
using SolverOptionsView = ParameterVector<std::int32_t, kSolverOptionsCount, solver_option::Index>;

}  // namespace korva
