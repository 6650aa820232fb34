// Benchmarks of the engine's hot paths live in this folder.  Until the first
// hot path exists this keeps the benchmark executable meaningful: it times
// the free-format real field, which every console and log line uses.
#include <benchmark/benchmark.h>

#include "engine/foundation/free_format.h"

static void BM_FreeFormatReal(benchmark::State& state) {
  double value = 3.98426;
  for (auto _ : state) {
    korva::FreeLine line;
    line.real(value);
    benchmark::DoNotOptimize(line.str().data());
    value += 1e-9;
  }
}
BENCHMARK(BM_FreeFormatReal);
