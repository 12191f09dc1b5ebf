/*
 * Checks the process-wide shader values that are addressed by name or by a numeric id, and the
 * reset they share with the render settings. Ids outlive a reset while values do not, so the tests
 * use names of their own and reset after each one.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Shader;

class ShaderGlobalsTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::RenderSettings::Reset(); }
};

TEST_F(ShaderGlobalsTest, ANameHasOneIdForGood) {
  const int bend = Shader::PropertyToID("_TestCurveX");
  EXPECT_EQ(Shader::PropertyToID("_TestCurveX"), bend);
  EXPECT_NE(Shader::PropertyToID("_TestCurveY"), bend);
  EXPECT_EQ(Shader::PropertyName(bend), "_TestCurveX");
}

TEST_F(ShaderGlobalsTest, ValuesSetByIdOrNameReadBackEitherWay) {
  const int id = Shader::PropertyToID("_TestBend");
  Shader::SetGlobalFloat(id, 0.25f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_TestBend"), 0.25f);
  Shader::SetGlobalVector("_TestOffset", {1, 2, 3, 4});
  EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_TestOffset")), Engine::Vector4(1, 2, 3, 4));
  Shader::SetGlobalColor("_TestTint", Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(Shader::GetGlobalColor("_TestTint"), Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  // Asking for a name that was never set is no error: it reads as zero.
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_TestNeverSet"), 0.0f);
}

TEST_F(ShaderGlobalsTest, ResetZeroesValuesAndSettingsButKeepsIds) {
  const int id = Shader::PropertyToID("_TestReset");
  Shader::SetGlobalFloat(id, 3);
  Engine::RenderSettings::Current().fog = true;
  Engine::RenderSettings::Current().fogEndDistance = 42;
  Engine::RenderSettings::Reset();
  EXPECT_FALSE(Engine::RenderSettings::Current().fog);
  // The settings go back to their defaults, not to zero: the fog end distance returns to 300,
  // while shader values do become 0.
  EXPECT_FLOAT_EQ(Engine::RenderSettings::Current().fogEndDistance, 300);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(id), 0);
  EXPECT_EQ(Shader::PropertyToID("_TestReset"), id);
}

TEST_F(ShaderGlobalsTest, UnknownIdIsRefused) {
  // Ids run from 0 to PropertyCount() - 1, so the count itself is the first id not handed out yet.
  // Reading and writing both refuse an id outside that range.
  EXPECT_THROW(Shader::SetGlobalFloat(Shader::PropertyCount(), 1), std::out_of_range);
  EXPECT_THROW(Shader::GetGlobalFloat(-1), std::out_of_range);
}

}  // namespace
