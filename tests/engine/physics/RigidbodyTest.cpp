/*
 * Checks how a rigid body moves: falling, being pushed and spun, switching between kinematic and
 * dynamic, and repeating a run bit for bit. Most tests load a small JSON scene, act on the object
 * at /Body and compare its transform with a closed formula. The time in those formulas is what the
 * clock really simulated, since stepping happens in whole fixed steps. The repeat test builds a
 * separate runtime for each run, so no state passes from one to the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fmt/format.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace PhysicsTest;
using Engine::ForceMode;
using Engine::Rigidbody;
using Engine::Vector3;

class RigidbodyTest : public Test::EngineFixture {
 protected:
  // The recorder type has to be registered before a scene that names it is loaded.
  RigidbodyTest() { Engine::TypeRegistry::AddComponent<ContactRecorder>(); }
  Rigidbody& Body(const std::string& path = "/Body") { return *FindComponent<Rigidbody>(path); }
  Vector3 Position(const std::string& path = "/Body") { return Find(path)->transform().Position(); }
  // Advances about seconds of game time and answers the simulated time (whole fixed steps).
  float Simulate(double seconds) {
    double before = runtime->Clock().fixedTime;
    Advance(seconds);
    return static_cast<float>(runtime->Clock().fixedTime - before);
  }
};

TEST_F(RigidbodyTest, ADynamicBodyFallsUnderGravityAndMovesItsTransform) {
  LoadScene(Scene({Object("Body", "[0, 10, 0]", Dynamic + ", " + Box)}));
  // Rounded, because the float division may land just beside the whole number of steps.
  int steps = static_cast<int>(std::lround(Simulate(1) / 0.02f));
  // With no steps at all the formulas below would give y = 10 and speed 0, and pass without
  // testing anything. For 50 steps they give a drop of about 5.003 m and a speed of -9.81 m/s.
  ASSERT_GT(steps, 40);
  // Semi-implicit Euler: after n steps of dt the drop is g dt^2 n(n+1)/2.
  EXPECT_NEAR(Position().y, 10 - 9.81 * 0.0004 * steps * (steps + 1) / 2, 1e-3);
  EXPECT_NEAR(Body().Velocity().y, -9.81 * 0.02 * steps, 1e-3);
  EXPECT_FLOAT_EQ(Position().x, 0);
}

// expectedChange is the speed gained per unit pushed: 1 when mass is ignored, 1 / mass for an
// impulse.
struct ImpulseCase {
  const char* name;
  ForceMode mode;
  float mass;
  float expectedChange;
};

class ImpulseTest : public RigidbodyTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, ChangesTheVelocity) {
  const ImpulseCase& c = GetParam();
  LoadScene(Scene({Object("Body", "[0, 0, 0]", R"({"type": "Engine.Rigidbody", "useGravity": false, "mass": )" + std::to_string(c.mass) + "}, " + Box)}));
  Body().AddForce({2, 0, 0}, c.mode);
  // Read before any step: the push shows in the velocity at once. An impulse of 2 on mass 4 gives
  // 0.5 m/s.
  EXPECT_FLOAT_EQ(Body().Velocity().x, 2 * c.expectedChange);
  float seconds = Simulate(1);
  EXPECT_NEAR(Position().x, 2 * c.expectedChange * seconds, 1e-3);
  EXPECT_NEAR(Position().y, 0, 1e-6);
}

TEST_P(ImpulseTest, ChangesTheAngularVelocity) {
  const ImpulseCase& c = GetParam();
  LoadScene(Scene({Object("Body", "[0, 0, 0]", R"({"type": "Engine.Rigidbody", "useGravity": false, "mass": )" + std::to_string(c.mass) + "}, " + Box)}));
  Body().AddTorque({0, 3, 0}, c.mode);
  // A unit cube's inertia is mass / 6 about each axis.
  float expected = c.mode == ForceMode::VelocityChange ? 3 : 3 * 6 / c.mass;
  EXPECT_NEAR(Body().AngularVelocity().y, expected, 1e-3);
  // Kept short so the angle stays far from wrapping: the impulse case turns at 3 * 6 / 4 = 4.5
  // rad/s, about 26 degrees in 0.1 s.
  float seconds = Simulate(0.1);
  EXPECT_NEAR(Find("/Body")->transform().EulerAngles().y, glm::degrees(expected * seconds), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ImpulseTest,
                         ::testing::Values(ImpulseCase{"VelocityChange", ForceMode::VelocityChange, 4, 1},
                                           ImpulseCase{"Impulse", ForceMode::Impulse, 4, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, SetKinematicSwitchesBothWays) {
  LoadScene(Scene({Object("Body", "[0, 10, 0]", Kinematic + ", " + Box + ", " + Recorder),
                   Object("Coin", "[3, 10, 0]", Trigger + ", " + Recorder)}));
  Advance(0.5);
  EXPECT_FLOAT_EQ(Position().y, 10);  // kinematic: gravity does not move it

  Body().SetKinematic(false);
  Advance(0.5);
  float fallen = Position().y;
  // Half a second of falling is about 1.3 m, so y ends near 8.7. The coin is 3 m to the side and
  // is not touched on the way.
  EXPECT_LT(fallen, 9);

  Body().SetKinematic(true);
  Advance(0.5);
  // The speed gathered while falling must not carry on once the body is kinematic.
  EXPECT_FLOAT_EQ(Position().y, fallen);
  // Kinematic again, it follows its transform into the coin.
  Find("/Body")->transform().SetPosition({3, 10, 0});
  Advance(0.1);
  EXPECT_EQ(FindComponent<ContactRecorder>("/Coin")->entries, std::vector<std::string>{"trigger Body"});
}

// A small scene of boxes knocked into each other, run in a Runtime of its own.
uint64_t RunAndHashPositions(const std::filesystem::path& content) {
  Engine::Runtime runtime;
  Engine::Content assets(runtime, content);
  Engine::PhysicsWorld world(runtime, assets.Project().layers);
  runtime.AddSystem(&world);
  std::vector<std::string> objects{Object("Ground", "[0, -0.5, 0]", R"({"type": "Engine.BoxCollider", "size": [20, 1, 20]})")};
  for (int i = 0; i < 6; ++i)
    objects.push_back(Object(fmt::format("Box{}", i), fmt::format("[{:f}, {}, 0]", i * 0.7f, 1 + i), Dynamic + ", " + Box,
                             fmt::format(R"("rotation": [0, {}, 10])", i * 15)));
  assets.LoadSceneJson(Scene(objects));
  // A sideways knock sends the lowest box off, so the result depends on contacts and not just on
  // falling.
  runtime.Find("/Box0")->GetComponent<Rigidbody>()->AddForce({4, 0, 1}, ForceMode::VelocityChange);
  runtime.Advance(3);
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < 6; ++i) {
    Engine::Transform& t = runtime.Find("/Box" + std::to_string(i))->transform();
    float values[7] = {t.Position().x, t.Position().y, t.Position().z, t.Rotation().x, t.Rotation().y, t.Rotation().z, t.Rotation().w};
    uint32_t bits[7];
    // Hashing the raw bits makes a difference in the last bit of one float count.
    std::memcpy(bits, values, sizeof bits);
    for (uint32_t b : bits) hash = (hash ^ b) * 1099511628211ull;
  }
  // The world is declared after the runtime and so destroyed before it; it has to be taken out
  // while it still exists.
  runtime.RemoveSystem(&world);
  return hash;
}

TEST_F(RigidbodyTest, TheSameSceneRunsTheSameTwice) {
  // Two runs are compared with each other, not with a stored hash, so the value itself may differ
  // between machines.
  uint64_t first = RunAndHashPositions(content.Path());
  EXPECT_EQ(RunAndHashPositions(content.Path()), first);
}

}  // namespace
