// The environment every test runs in, set by the test program itself so that it holds however
// the tests are started (ctest with or without a preset, by hand, under a debugger) and reaches
// the programs the tests spawn. SDL draws offscreen and plays to no device; Mesa keeps no
// shader cache, whose warm reads crash LeakSanitizer's tracer in the GL tests.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TestProcessEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  }
};

[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new TestProcessEnvironment);

}  // namespace
