// The hydrodynamic load models over one 3-hour storm at dt = 0.05 s
// (216,000 samples) of a synthetic irregular flow (a sum of sinusoids plus
// a current): the wake models (hydromodels 1-3) and the Fourier
// coefficient-table model (hydromodel 4, on a synthetic table written to a
// temporary installation folder).  Each runs once per seed before the time
// loop; BM_SeedStorm puts them beside a whole seed (code 0: loads as given,
// the time loop alone).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/foundation/parameter_vectors.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"
#include "tests/support/seed_call.h"

namespace {

constexpr std::size_t kStormSamples = 216000;
constexpr double kDt = 0.05;

struct Storm {
  std::vector<double> t, U, dUdt;
};

// 24 components with periods of 6 to 14 s.  Wave-dominated: about 0.5 m/s
// r.m.s. over a 0.3 m/s current; current-dominated: a quarter of the waves,
// so that the flow reverses seldom and half cycles are long.
Storm make_storm(double amplitude, double current) {
  Storm s;
  const double pi = std::numbers::pi;
  for (std::size_t i = 0; i < kStormSamples; ++i) {
    const double t = kDt * static_cast<double>(i);
    double u = current, a = 0.0;
    for (int k = 0; k < 24; ++k) {
      const double omega = 2.0 * pi / (6.0 + 0.35 * k);
      const double A = amplitude * (1.0 + 0.5 * std::sin(1.7 * k));
      const double phase = 2.399963 * k;  // golden angle: spread, reproducible
      u += A * std::sin(omega * t + phase);
      a += A * omega * std::cos(omega * t + phase);
    }
    s.t.push_back(t);
    s.U.push_back(u);
    s.dUdt.push_back(a);
  }
  return s;
}

const Storm& storm(int kind) {
  static const Storm waves = make_storm(0.15, 0.3);
  static const Storm current = make_storm(0.0375, 0.3);
  return kind == 0 ? waves : current;
}

void report_rate(benchmark::State& state) {
  state.counters["samples/s"] = benchmark::Counter(static_cast<double>(kStormSamples),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

// A synthetic table (not design data): smooth made-up amplitudes and phases.
class SyntheticInstallation {
 public:
  SyntheticInstallation() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::filesystem::create_directory(folder_ + "/bin");
    std::ofstream out(folder_ + "/bin/arb.dat");
    out << "synthetic table for the benchmark\nlabels, a0..a5, phi1..phi5, b0..b5, psi1..psi5\n";
    for (int c = 1; c <= 12; ++c)
      for (int r = 1; r <= 161; ++r) {
        out << c << ' ' << r;
        for (int p = 1; p <= 22; ++p) out << ' ' << 0.01 * p + 0.001 * c + 1e-5 * r;
        out << '\n';
      }
    if (const char* previous = std::getenv("KORVA_V_2_0_0")) saved_ = previous;
    ::setenv("KORVA_V_2_0_0", folder_.c_str(), 1);
  }
  ~SyntheticInstallation() {
    if (saved_.empty())
      ::unsetenv("KORVA_V_2_0_0");
    else
      ::setenv("KORVA_V_2_0_0", saved_.c_str(), 1);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

 private:
  std::string folder_, saved_;
};

// One wake-model call per iteration on a fresh copy of the storm's flow.
void time_wake_model(benchmark::State& state, const Storm& s, const korva::WakeModelSettings& w) {
  std::vector<double> U(s.U.size()), F_h(s.U.size()), F_v(s.U.size());
  korva::WakeWorkspace workspace;
  for (auto _ : state) {
    U = s.U;
    korva::wake_model_forces(w, s.t, U, F_h, F_v, workspace);
    benchmark::DoNotOptimize(F_h.data());
  }
  report_rate(state);
}

void BM_WakeModelCode1Storm(benchmark::State& state) {
  const Storm& s = storm(static_cast<int>(state.range(0)));
  korva::WakeModelSettings w;
  w.load_diameter = 0.5;
  w.rho_w = 1025.0;
  w.code = 1;
  w.flow_type = 4;
  w.roughness = 1;
  w.smooth_wake = 1;
  w.U_c = 0.3;
  time_wake_model(state, s, w);
}
// 0: wave-dominated, 1: current-dominated.
BENCHMARK(BM_WakeModelCode1Storm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The closed-form and delayed-flow wake models on the wave-dominated storm:
// code 2 with flow types 1 and 2, code 3.
void BM_WakeModelCode2And3Storm(benchmark::State& state) {
  const Storm& s = storm(0);
  korva::WakeModelSettings w;
  w.load_diameter = 0.5;
  w.rho_w = 1025.0;
  w.code = static_cast<std::int32_t>(state.range(0));
  w.flow_type = static_cast<std::int32_t>(state.range(1));
  w.roughness = 1;
  w.smooth_wake = 1;
  w.U_m = 0.5;
  w.T = 10.0;
  w.U_c = 0.3;
  w.Phi_t = 110.0;
  time_wake_model(state, s, w);
}
BENCHMARK(BM_WakeModelCode2And3Storm)
    ->ArgNames({"code", "flowtype"})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

void BM_FourierModelCode4Storm(benchmark::State& state) {
  const Storm& s = storm(0);
  const SyntheticInstallation installation;
  std::vector<double> U(s.U.size()), F_h(s.U.size()), F_v(s.U.size());
  korva::FourierWorkspace workspace;
  for (auto _ : state) {
    U = s.U;
    korva::fourier_model_forces(s.t, U, s.dUdt, 0.5, 1025.0, 1, F_h, F_v, false, workspace);
    benchmark::DoNotOptimize(F_h.data());
  }
  report_rate(state);
}
BENCHMARK(BM_FourierModelCode4Storm)->Unit(benchmark::kMillisecond);

// One whole seed of the wave-dominated storm with hydromodel 0 (loads given:
// the time loop alone), 1, 3 (the closed-form wake beside the tracked one)
// or 4: sand soil, every step stored.
void BM_SeedStorm(benchmark::State& state) {
  using namespace korva;
  const Storm& s = storm(0);
  const SyntheticInstallation installation;
  std::array<double, kPipePropertiesCount> pipe{};
  pipe[pipe::D_hydro - 1] = pipe[pipe::D - 1] = 0.5;
  pipe[pipe::w_s - 1] = pipe[pipe::w_s_installation - 1] = 3000.0;
  pipe[pipe::w_s_waterfilled - 1] = 4000.0;
  pipe[pipe::m - 1] = 500.0;
  pipe[pipe::klay - 1] = 1.0;
  pipe[pipe::alpha_m - 1] = 0.01;
  std::array<double, kHydroParametersCount> hydro{};
  hydro[hydro::rho_w - 1] = 1025.0;
  hydro[hydro::U_c - 1] = 0.3;
  hydro[hydro::r_L - 1] = 1.0;
  std::array<std::int32_t, kHydroOptionsCount> hopt = {
      static_cast<std::int32_t>(state.range(0)), 4, 1, 2, 1, 1, 1, 1, kSwitchOff, kSwitchOff};
  std::array<double, kSoilParametersCount> soil{};
  soil[soil::k_soil - 1] = 2e5;
  soil[soil::mu - 1] = 0.6;
  soil[soil::gamma_mark - 1] = 8000.0;
  soil[soil::gamma_total - 1] = 18000.0;
  soil[soil::alpha_soil - 1] = 0.001;
  soil[soil::z_ini - 1] = 0.01;
  const std::array<std::int32_t, kSoilOptionsCount> sopt = {
      2, kSwitchOff, kSwitchOff, 1, kSwitchOff, kSwitchOff, kSwitchOff, kSwitchOn, kSwitchOff};
  const std::array<double, kTimeSettingsCount> time = {0.0, kDt, kDt, kDt};
  const std::array<std::int32_t, kSolverOptionsCount> solver = {20, 1};
  const std::int32_t n = kStormSamples;
  std::vector<double> U(n), F_h(n), F_v(n);
  std::array<std::vector<double>, 10> results;
  for (auto& r : results) r.assign(n, 0.0);
  std::vector<std::int32_t> soil_code(n);
  std::array<double, 4> extremes{};
  std::array<std::int32_t, 5> counters{};
  LoadModelWorkspace workspace;
  const double ramp = 10.0;
  for (auto _ : state) {
    U = s.U;
    for (std::int32_t i = 0; i < n; ++i) {  // code 0 runs on these loads
      F_h[i] = 300.0 * U[i] * std::abs(U[i]);
      F_v[i] = 100.0 * U[i] * U[i];
    }
    namespace ts = testing_support;
    const ts::SeedArrays arrays{pipe.data(), hydro.data(), hopt.data(), soil.data(),
                                sopt.data(), time.data(), solver.data()};
    std::array<double*, 10> r{};
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = results[k].data();
    simulate_seed(ts::seed_inputs(arrays, n, n, true, ramp, s.t.data(), U.data(), s.dUdt.data(),
                                  F_h.data(), F_v.data()),
                  {ts::seed_result_series(r, soil_code.data(), n), ts::sample_count(n), &extremes,
                   &counters},
                  workspace);
    benchmark::DoNotOptimize(extremes.data());
  }
  report_rate(state);
}
BENCHMARK(BM_SeedStorm)->Arg(0)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
