// Writing the results files of a 10-seed detailed run of a 3-hour storm at
// a result and signal time step of 0.1 s (108,001 rows per seed) into a
// temporary folder: overview with echo, wave and current data, per-seed files.
// Argument 0: the writers alone; 1: the whole set as an analysis writes it
// (lock, staging folder, renames over the set of the run before).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/driver/results_files.h"
#include "engine/driver/results_set.h"
#include "engine/foundation/run_log.h"

namespace {

constexpr std::int32_t kSeeds = 10;
constexpr std::int32_t kRows = 108001;  // 10800 s / 0.1 s + the initial sample

struct StormRun {
  std::array<double, 12> pp{};
  std::array<double, 17> hp{};
  std::array<std::int32_t, 10> ho{};
  std::array<double, 22> sp{};
  std::array<std::int32_t, 9> so{};
  std::array<double, 4> ts{0.0, 0.01, 0.1, 0.1};
  std::array<std::int32_t, 2> sv{50, 2};
  std::array<double, 12> statistics{};
  std::vector<std::int32_t> seeds = std::vector<std::int32_t>(kSeeds, 1234);
  std::vector<double> time = std::vector<double>(kRows);
  std::vector<double> column = std::vector<double>(static_cast<std::size_t>(kRows) * kSeeds);
  std::vector<std::int32_t> soil_code =
      std::vector<std::int32_t>(static_cast<std::size_t>(kRows) * kSeeds, 1);
  std::vector<double> extremes = std::vector<double>(10 * kSeeds, 0.25);
  std::vector<std::int32_t> counters = std::vector<std::int32_t>(5 * kSeeds, 2);
  std::vector<std::int32_t> steps = std::vector<std::int32_t>(kSeeds, 0);
  std::string folder;

  StormRun() {
    ho[7] = kSeeds;
    hp[3] = 0.3;
    for (std::size_t j = 0; j < time.size(); ++j) time[j] = 0.1 * static_cast<double>(j);
    for (std::size_t k = 0; k < column.size(); ++k) column[k] = std::sin(0.001 * static_cast<double>(k)) * 1.7;
    for (std::size_t k = 0; k < soil_code.size(); k += 7) soil_code[k] = 2;
  }

  korva::ResultsContext context() const {
    korva::ResultsContext c;
    c.results_folder = folder;
    c.job_name = "Storm";
    c.results_mode = korva::RESULTS_DETAILED;
    c.pipe_properties = korva::PipePropertiesView(pp.data());
    c.hydro_parameters = korva::HydroParametersView(hp.data());
    c.hydro_options = korva::HydroOptionsView(ho.data());
    c.soil_parameters = korva::SoilParametersView(sp.data());
    c.soil_options = korva::SoilOptionsView(so.data());
    c.time_settings = korva::TimeSettingsView(ts.data());
    c.solver_options = korva::SolverOptionsView(sv.data());
    c.nseeds = kSeeds;
    c.nr_of_timesteps = 1080001;
    c.nr_of_timesteps_signal = kRows;
    c.result_sample_count = kRows;
    c.delta_t_signal = 0.1;
    c.seed_array_phase = seeds;
    c.seed_array_crest = seeds;
    c.series_time = time;
    c.flow_velocity = column;
    c.flow_acceleration = column;
    c.series = {time, column, column, column, column, column,
                column, column, column, column, soil_code};
    c.seed_statistics = statistics;
    c.seed_maxima = extremes;
    c.seed_minima = extremes;
    c.seed_abs_maxima = extremes;
    c.seed_counters = counters;
    c.steps_without_convergence = steps;
    return c;
  }
};

void BM_ResultsFilesDetailedStorm(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "korva-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  fs::current_path(pattern);  // the run log goes there too
  korva::reset_run_log();
  StormRun run;
  run.folder = pattern + "/";
  korva::ResultsContext context = run.context();
  const bool as_set = state.range(0) == 1;
  // Three progress lines per run go to the console.
  for (auto _ : state) {
    if (!as_set) {
      korva::write_results_files(context);
      continue;
    }
    korva::ResultsSet set(run.folder + "Storm", true, kSeeds);
    context.staging_prefix = set.staging_prefix();
    if (korva::write_results_files(context)) set.commit();
  }
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(pattern)) bytes += entry.file_size();
  state.counters["MB_per_run"] = static_cast<double>(bytes) / 1e6;
  fs::current_path(previous);
  fs::remove_all(pattern);
  korva::reset_run_log();
}
BENCHMARK(BM_ResultsFilesDetailedStorm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
