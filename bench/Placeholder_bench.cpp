// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>
// Times an empty workload, leaving little beyond the loop itself.
static void Noop(benchmark::State& state) { for (auto _ : state) benchmark::DoNotOptimize(0); }
BENCHMARK(Noop);
