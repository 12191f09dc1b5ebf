/*
 * Runs the same small scene several times and compares the complete logs, so any difference in
 * random draws, update order or movement shows up as a differing line. Two walkers draw from one
 * shared generator, which makes the order of their updates part of the result. Each run builds its
 * own runtime and seeds the generator before loading the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

// Draws from the generator every frame and logs what it got.
class RandomWalker : public Engine::Behaviour {
  ENGINE_COMPONENT(RandomWalker, "Test.RandomWalker")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("stride", stride);
  }

 protected:
  // Each update makes its draws in a fixed order, first the step and then the roll. Changing that
  // order, or adding a draw, shifts what the other walker gets.
  void Update() override {
    transform().Translate(Engine::Random::InsideUnitSphere() * stride);
    int roll = Engine::Random::Range(0, 1000);
    Engine::Vector3 p = transform().Position();
    Engine::Log::Info(gameObject().Name() + " " + std::to_string(Engine::Time::FrameCount()) + " " +
                      std::to_string(roll) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                      std::to_string(p.z));
  }

 private:
  float stride = 1;
};

// A fresh runtime and content folder per run.
std::vector<std::string> RunWalk(uint64_t seed) {
  Engine::TypeRegistry::AddComponent<RandomWalker>();
  Test::TempDir content;
  content.Write("project.json", R"({"layers": ["Default"]})");
  content.Write("build.json", R"({"scenes": []})");
  Engine::LogCapture log;
  Engine::Log::SetConsole(false);
  {
    // The runtime ends with this block, before the captured lines are returned.
    Engine::Runtime runtime;
    Engine::Content assets(runtime, content.Path());
    Engine::Random::InitState(seed);
    assets.LoadSceneJson(R"({"scene": "Walk", "objects": [
      {"name": "Slow", "components": [{"type": "Test.RandomWalker", "stride": 0.5}]},
      {"name": "Fast", "components": [{"type": "Test.RandomWalker", "stride": 3}]}]})");
    runtime.StepFrames(120);
  }
  Engine::Log::SetConsole(true);
  return log.Lines();
}

TEST(DeterminismTest, TheSameSeedGivesTheSameRunFrameForFrame) {
  std::vector<std::string> first = RunWalk(1234);
  // Two walkers logging one line in each of 120 frames give 240, so the comparisons below can't
  // pass on empty logs.
  ASSERT_EQ(first.size(), 240u);
  EXPECT_EQ(first, RunWalk(1234));
  EXPECT_NE(first, RunWalk(4321));
}

}  // namespace
