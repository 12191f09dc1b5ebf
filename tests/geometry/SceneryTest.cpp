/*
 * Runs small JSON scenes that hold a single scenery component and checks what it does to global
 * shader values or to its transform over time. The bend tests read two global floats that are
 * shared by the whole process, so the fixture resets them after a test. Tests that load several
 * scenes destroy the object between cases, because the same path is looked up again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldBend.h"
#include "geometry/FollowTransform.h"
#include "geometry/Mountain.h"
#include "geometry/RotateMe.h"
#include "geometry/WorldCover.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Shader;
using Engine::Vector3;
using Engine::WorldBend;

class SceneryTest : public Test::EngineFixture {
 protected:
  // The bend strengths are global shader values, not fixture state. Without this reset a later
  // test in the same process would start with the bend this one left behind.
  void TearDown() override {
    Shader::SetGlobalFloat(WorldBend::SidewaysProperty, 0);
    Shader::SetGlobalFloat(WorldBend::BackwardsProperty, 0);
  }
};

TEST_F(SceneryTest, TheWorldBendsOnlyWhenTheCoverAndItsSettingsBothSaySo) {
  struct Case {
    bool component;
    bool asset;
    float sideways;
    float backwards;
  };
  // The file always holds the strengths 0.003 and -0.0007. They are expected in the globals only
  // when both flags are true; one false flag is enough to expect 0 for both.
  const Case cases[] = {
      {true, true, 0.003f, -0.0007f}, {false, true, 0, 0}, {true, false, 0, 0}, {false, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.component) + std::to_string(c.asset));
    // 9 is none of the expected values, so a case that expects 0 passes only if the 0 was really
    // written and not just left over.
    Shader::SetGlobalFloat(WorldBend::SidewaysProperty, 9);
    Shader::SetGlobalFloat(WorldBend::BackwardsProperty, 9);
    // One asset path is one instance for the whole process: a file per case.
    const std::string file = "cover_" + std::to_string(&c - cases) + ".json";
    WriteContent(file, R"({"type": "Zolta.WorldCoverSettings", "coverWorld": )" + std::string(c.asset ? "true" : "false") +
                                   R"(, "sidewaysStrength": 0.003, "backwardsStrength": -0.0007})");
    LoadScene(R"({"scene": "S", "objects": [{"name": "Cover", "components": [{"type": "Zolta.WorldCover",
      "worldCoverSettings": ")" + file + R"(", "coverWorld": )" + std::string(c.component ? "true" : "false") + "}]}]}");
    Step();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBend::SidewaysProperty), c.sideways);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBend::BackwardsProperty), c.backwards);
    runtime->DestroyImmediate(Find("/Cover"));
  }
}

TEST_F(SceneryTest, AnEditOfTheCoverSettingsShowsInTheNextFrame) {
  WriteContent("cover.json", R"({"type": "Zolta.WorldCoverSettings", "coverWorld": true})");
  LoadScene(R"({"scene": "S", "objects": [{"name": "Cover", "components": [{"type": "Zolta.WorldCover",
    "worldCoverSettings": "cover.json", "coverWorld": true}]}]})");
  Step();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBend::SidewaysProperty), 0.002f);  // the defaults
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBend::BackwardsProperty), -0.0006f);
  auto& settings = *FindComponent<Zolta::WorldCover>("/Cover")->worldCoverSettings;
  // The settings object is edited in place after the first step and nothing is reloaded, so the
  // new strengths can come only from the object, not from its file.
  settings.SetSidewaysStrength(0.01f);
  EXPECT_FLOAT_EQ(settings.SetBackwardsStrength(-0.02f), -0.02f);
  Step();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBend::SidewaysProperty), 0.01f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(WorldBend::BackwardsProperty), -0.02f);
}

TEST_F(SceneryTest, RotateMeSpinsOnlyAboutItsChosenAxes) {
  struct Case {
    const char* axes;
    Vector3 turned;  // degrees added in one second at 30 per second
  };
  // The turn is 30 degrees per second for one second on a chosen axis. With x and z chosen, the
  // start of (10, 20, 5) should become (40, 20, 35).
  const Case cases[] = {{"", {0, 0, 0}}, {R"(, "y": true)", {0, 30, 0}}, {R"(, "x": true, "z": true)", {30, 0, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes);
    LoadScene(R"({"scene": "S", "objects": [{"name": "Spinner", "rotation": [10, 20, 5], "components": [
      {"type": "Zolta.RotateMe", "rotateAmount": 30)" + std::string(c.axes) + "}]}]}");
    Engine::Transform& spinner = Find("/Spinner")->transform();
    const Engine::Quaternion start = spinner.Rotation();
    Advance(1);
    if (c.turned == Vector3(0)) {
      EXPECT_EQ(spinner.Rotation(), start);  // exactly: not taken through Euler angles
    } else {
      // All three angles are compared, so a turn that leaks into an axis that was not chosen fails
      // too.
      const Vector3 angles = Engine::Math::EulerAngles(spinner.Rotation());
      const Vector3 expected = Vector3(10, 20, 5) + c.turned;
      for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(angles[axis], expected[axis], 0.05f) << axis;
    }
    runtime->DestroyImmediate(Find("/Spinner"));
  }
}

TEST_F(SceneryTest, AMountainGlidesFromStartToEndInOneOverSpeedSecondsAndStays) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "Player", "position": [0, 0, 100]},
    {"name": "Mountain", "position": [0, 0, 400], "components": [
      {"type": "Zolta.FollowTransform", "target": "/Player", "snap": true},
      {"type": "Zolta.Mountain", "startX": -40, "endX": 20, "speed": 0.5, "direction": 1}]}]})");
  // The path from -40 to 20 is 60 units long and takes 1 / 0.5 = 2 seconds, which makes 30 units
  // per second. After one second x is -40 + 30 = -10, and the tolerance of 0.6 allows for 0.02
  // seconds of travel.
  Engine::Transform& mountain = Find("/Mountain")->transform();
  Step();
  EXPECT_NEAR(mountain.Position().x, -40, 0.1f);
  EXPECT_EQ(mountain.Position().z, 400);
  Advance(1);
  EXPECT_NEAR(mountain.Position().x, -10, 0.6f);  // half way
  Find("/Player")->transform().SetPosition({0, 0, 150});
  Advance(2);
  // Three seconds have passed by now, one more than the glide needs, so an x that ran on past its
  // end would show here. The offset along z is 400 - 100 = 300, which puts the mountain at 450
  // once the player stands at 150.
  EXPECT_FLOAT_EQ(mountain.Position().x, 20);
  EXPECT_EQ(mountain.Position().z, 450);  // kept at its offset from the moving player
}

}  // namespace
