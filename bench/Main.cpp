/*
 * Registers engine and game types before any benchmark runs, since scene JSON names components by
 * type, then runs the benchmarks.
 */
#include <benchmark/benchmark.h>

#include "GameTypes.h"
#include "engine/EngineTypes.h"

int main(int argc, char** argv) {
  Engine::RegisterEngineTypes();
  Zolta::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
