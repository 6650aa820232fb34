// The results writers build every series line from exponent fields, so the
// field itself must stay cheap and must not allocate once the line has room.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/foundation/number_forms.h"

static void BM_AppendExponentE25_15(benchmark::State& state) {
  constexpr int kFieldsPerLine = 11;
  std::string line;
  line.reserve(25 * kFieldsPerLine);
  double value = -3.98426e-3;
  for (auto _ : state) {
    line.clear();
    for (int field = 0; field < kFieldsPerLine; ++field) {
      korva::append_exponent(line, value, 25, 15);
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
