// One seed of a 3-hour storm at dt = 0.05 s (216,000 steps) with the loads
// given as series, for the friction, sand and clay soil models.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/foundation/parameter_vectors.h"
#include "engine/solver/load_models.h"
#include "engine/solver/seed_simulation.h"
#include "tests/support/seed_call.h"

namespace {

using namespace korva;

constexpr double kDt = 0.05;
constexpr std::int32_t kPoints = 216001;  // 3 h of steps plus the initial state
constexpr double kTwoPi = 6.283185307179586;

struct StormSeed {
  std::array<double, kPipePropertiesCount> pipe{};
  std::array<double, kHydroParametersCount> hydro{};
  std::array<std::int32_t, kHydroOptionsCount> hopt{};
  std::array<double, kSoilParametersCount> soil{};
  std::array<std::int32_t, kSoilOptionsCount> sopt{};
  // The last entry, 1.0 s, is the spacing of the stored results: the constructor divides the storm
  // length by it to size the result columns. The integration itself advances by kDt.
  std::array<double, kTimeSettingsCount> time{0.0, kDt, kDt, 1.0};
  std::array<std::int32_t, kSolverOptionsCount> solver{10, kSwitchOff};
  std::vector<double> t, U, dUdt, F_h, F_v;
  std::array<std::vector<double>, 10> out;
  std::vector<std::int32_t> code;
  std::array<double, 4> extremes{};
  std::array<std::int32_t, 5> counters{};
  // Kept as a member so that repeated runs of one StormSeed hand the same workspace to the
  // simulation.
  LoadModelWorkspace workspace;
  std::int32_t m = 0;

  explicit StormSeed(std::int32_t soil_model) {
    // The named positions count from one and the arrays from zero, hence the - 1 on every index
    // below.
    pipe[pipe::D - 1] = 0.5;
    pipe[pipe::D_hydro - 1] = 0.5;
    pipe[pipe::w_s - 1] = 1000.0;
    pipe[pipe::w_s_installation - 1] = 1000.0;
    pipe[pipe::w_s_waterfilled - 1] = 1500.0;
    pipe[pipe::m - 1] = 600.0;
    pipe[pipe::klay - 1] = 1.0;
    pipe[pipe::alpha_m - 1] = 0.05;
    hydro[hydro::rho_w - 1] = 1025.0;
    // Every soil option is switched off first; the two assignments after the loop must stay behind
    // it or they would be overwritten.
    for (auto& s : sopt) s = kSwitchOff;
    sopt[soil_option::SoilModel - 1] = soil_model;
    sopt[soil_option::InitialPenetrationModel - 1] = 1;
    soil[soil::k_soil - 1] = 1e5;
    soil[soil::mu - 1] = 0.6;
    soil[soil::gamma_mark - 1] = 8000.0;
    soil[soil::gamma_total - 1] = 18000.0;
    soil[soil::su - 1] = 3000.0;
    soil[soil::St - 1] = 1.0;
    soil[soil::alpha_soil - 1] = 0.002;

    // A few wave-like components; the peaks exceed the friction capacity.
    const std::size_t n = kPoints;
    t.resize(n);
    // Velocity and acceleration stay zero because the loads are supplied directly in F_h and F_v.
    U.assign(n, 0.0);
    dUdt.assign(n, 0.0);
    F_h.resize(n);
    F_v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double x = static_cast<double>(i) * kDt;
      t[i] = x;
      // The amplitudes add up to at most 850, while mu times w_s is only 0.6 * 1000 = 600, so the
      // largest peaks can move the pipe.
      F_h[i] = 450.0 * std::sin(kTwoPi * x / 10.0) + 250.0 * std::sin(kTwoPi * x / 7.3 + 1.0) +
               150.0 * std::sin(kTwoPi * x / 13.1 + 2.0);
      // Ranges from 20 to 220, so the vertical load stays well below the weight w_s of 1000.
      F_v[i] = 120.0 + 100.0 * std::sin(kTwoPi * x / 10.0 + 0.5);
    }
    // 10800 / 1.0 + 1 = 10,801 samples including the initial one, against 216,001 load points. The
    // 10800 must agree with (kPoints - 1) * kDt.
    m = static_cast<std::int32_t>(10800.0 / time[3]) + 1;
    for (auto& s : out) s.assign(static_cast<std::size_t>(m), 0.0);
    code.assign(static_cast<std::size_t>(m), 0);
  }

  void run() {
    const std::int32_t Nt = kPoints, n = kPoints;
    const double ramp = 0.0;
    namespace ts = testing_support;
    const ts::SeedArrays arrays{pipe.data(), hydro.data(), hopt.data(), soil.data(),
                                sopt.data(), time.data(), solver.data()};
    // The raw pointers stay valid because the constructor has already given each column its m
    // elements and nothing resizes them afterwards.
    std::array<double*, 10> r{};
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = out[k].data();
    simulate_seed(ts::seed_inputs(arrays, Nt, n, false, ramp, t.data(), U.data(), dUdt.data(),
                                  F_h.data(), F_v.data()),
                  {ts::seed_result_series(r, code.data(), m), ts::sample_count(m), &extremes,
                   &counters},
                  workspace);
  }
};

void BM_SeedSimulation(benchmark::State& state) {
  // Built outside the timed loop, so generating the load series does not count towards the
  // figures.
  StormSeed seed(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    seed.run();
    benchmark::DoNotOptimize(seed.extremes.data());
    benchmark::ClobberMemory();
  }
  // Each iteration makes 216,000 steps, one fewer than the points; an iteration of 0.1 s would
  // show as 2.16 million steps per second.
  state.counters["steps_per_second"] = benchmark::Counter(
      static_cast<double>(kPoints - 1) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["max_displacement"] = seed.extremes[0];
  state.counters["unconverged_steps"] = seed.counters[1];
}

// Argument: SoilModel 1 friction, 2 sand, 3 clay.
BENCHMARK(BM_SeedSimulation)->ArgName("soil")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
