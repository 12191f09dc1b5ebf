// The test program: one environment for every test, set here so that it holds however the
// tests are started (ctest, by hand, under a debugger) and reaches the programs they spawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameTypes.h"
#include "engine/EngineTypes.h"

namespace {

// SDL draws offscreen and plays to no device; Mesa keeps no shader cache, whose warm reads
// crash LeakSanitizer's tracer in the GL tests.
void SetTestEnvironment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

}  // namespace

int main(int argc, char** argv) {
  SetTestEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  Engine::RegisterEngineTypes();
  Zolta::RegisterGameTypes();
  return RUN_ALL_TESTS();
}
