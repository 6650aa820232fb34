// The results writers build every series line from exponent fields, so the
// field itself must stay cheap and must not allocate once the line has room.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/free_format.h"
#include "engine/foundation/number_forms.h"

// Times the number formatting of append_exponent, append_fixed and FreeLine, with throughput
// counted in fields rather than lines. The first two benchmarks compute their next value inside
// the timed loop, while the later ones cycle through a table that spread_values builds before
// timing starts. The three spread variants share one loop and differ only in digit count, so their
// rates compare directly.
static void BM_AppendExponentE25_15(benchmark::State& state) {
  constexpr int kFieldsPerLine = 11;
  std::string line;
  line.reserve(25 * kFieldsPerLine);
  double value = -3.98426e-3;
  for (auto _ : state) {
    line.clear();
    for (int field = 0; field < kFieldsPerLine; ++field) {
      korva::append_exponent(line, value, 25, 15);
      // The factor flips the sign and grows the size 1.37 times per field, so from the restart at
      // 0.5 it takes about 222 fields to pass 1e30.
      value = value * -1.37 + 1e-7;
      if (value > 1e30 || value < -1e30) value = 0.5;
    }
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations() * kFieldsPerLine);
}
BENCHMARK(BM_AppendExponentE25_15);

static void BM_AppendFixedF25_15(benchmark::State& state) {
  std::string line;
  line.reserve(25);
  double value = 0.5;
  for (auto _ : state) {
    line.clear();
    korva::append_fixed(line, value, 25, 15);
    benchmark::DoNotOptimize(line.data());
    value += 1.25e-3;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendFixedF25_15);

namespace {

// Values spread over many decades, as a series of displacements, velocities
// and loads of one run would give them; fixed so runs compare.
std::vector<double> spread_values() {
  std::vector<double> values(4096);
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (double& v : values) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
    // The shift binds before the mask: bits 3 to 7 give 0 to 31, so 20 becomes decade 8.
    const int decade = static_cast<int>(state >> 3 & 31) - 12;        // 1e-12 .. 1e19
    // Adding 0.1 keeps the value off zero. Multiplier and increment are both odd, so the lowest
    // bit flips at each step and the signs alternate, starting positive.
    v = (unit + 0.1) * std::pow(10.0, decade) * ((state & 1) != 0 ? -1.0 : 1.0);
  }
  return values;
}

void exponent_fields(benchmark::State& state, int digits) {
  const std::vector<double> values = spread_values();
  std::string line;
  line.reserve(25 * 8);
  std::size_t next = 0;
  for (auto _ : state) {
    line.clear();
    for (int field = 0; field < 8; ++field) {
      korva::append_exponent(line, values[next], 25, digits);
      // 4096 values make 512 lines of eight, so the wrap falls between lines.
      next = (next + 1) % values.size();
    }
    benchmark::DoNotOptimize(line.data());
  }
  state.SetItemsProcessed(state.iterations() * 8);
}

}  // namespace

static void BM_AppendExponentSpreadE25_12(benchmark::State& state) { exponent_fields(state, 12); }
BENCHMARK(BM_AppendExponentSpreadE25_12);
static void BM_AppendExponentSpreadE25_15(benchmark::State& state) { exponent_fields(state, 15); }
BENCHMARK(BM_AppendExponentSpreadE25_15);
static void BM_AppendExponentSpreadE25_16(benchmark::State& state) { exponent_fields(state, 16); }
BENCHMARK(BM_AppendExponentSpreadE25_16);

static void BM_FreeLineReal(benchmark::State& state) {
  const std::vector<double> values = spread_values();
  std::size_t next = 0;
  for (auto _ : state) {
    // Built anew in each iteration, so its construction counts in the rate.
    korva::FreeLine line;
    for (int field = 0; field < 8; ++field) {
      line.real(values[next]);
      next = (next + 1) % values.size();
    }
    benchmark::DoNotOptimize(line.str().data());
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_FreeLineReal);
