// Reading a wave time-series file of a 3-hour storm: 108,001 rows of 11
// fields (time, then velocity and acceleration of 5 seeds), about 30 MB.
// Every field goes through the fixed-field reader, so this is its hot path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "console/wave_series.h"
#include "engine/foundation/number_forms.h"

namespace {

constexpr int kRows = 108001;
constexpr int kSeeds = 5;
constexpr double kStep = 0.1;

// The temporary folder of the file, removed with it when the run ends.
struct StormFolder {
  std::string folder, file;
  ~StormFolder() {
    if (!file.empty()) std::remove(file.c_str());
    if (!folder.empty()) ::rmdir(folder.c_str());
  }
};

// Writes the file once into a fresh temporary folder; returns its path.
std::string storm_file() {
  static StormFolder storm;
  static const std::string path = [] {
    char folder[] = "/tmp/korva_wave_bench_XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    const std::string name = std::string(folder) + "/waves.txt";
    storm.folder = folder;
    storm.file = name;
    std::ofstream file(name, std::ios::binary);
    for (int k = 1; k <= 4; ++k) file << "label line " << k << '\n';
    file << kSeeds << "\nlabel\n" << kRows << "\nlabel\n0.1\nlabel\n0.25\nlabel\nYes\n";
    for (int k = 14; k <= 19; ++k) file << "label line " << k << '\n';
    std::string line;
    for (int row = 0; row < kRows; ++row) {
      const double t = row * kStep;
      line.clear();
      korva::append_exponent(line, t, 25, 16);
      for (int seed = 1; seed <= kSeeds; ++seed) {
        const double w = 0.4 + 0.05 * seed;
        korva::append_exponent(line, 1.2 * std::sin(w * t), 25, 16);
        korva::append_exponent(line, 1.2 * w * std::cos(w * t), 25, 16);
      }
      file << line << '\n';
    }
    return name;
  }();
  return path;
}

void BM_ReadWaveSeries3HourStorm(benchmark::State& state) {
  const std::string path = storm_file();
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out;
    double current = 0.25;
    bool acceleration_given = false;
    const korva::console::WaveTimeSeries series =
        korva::console::read_wave_series(path, current, acceleration_given, in, out);
    if (series.time.size() != static_cast<std::size_t>(kRows) || !acceleration_given)
      state.SkipWithError("the storm file was not read whole");
    benchmark::DoNotOptimize(series.velocity.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadWaveSeries3HourStorm)->Unit(benchmark::kMillisecond);

}  // namespace
