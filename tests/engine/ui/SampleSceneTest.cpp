/*
 * Plays the game's own sample scene and checks that its button, fade and text reveal run as time
 * passes. The constructor copies the sprites before it loads the scene, then subscribes a counter
 * to the play button; the tests advance the clock and look at the counter and the components.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

// The UISample scene from the game's own content folder.
class SampleSceneTest : public Test::UiFixture {
 protected:
  SampleSceneTest() {
    std::filesystem::copy(ZOLTA_SOURCE_CONTENT_DIR "/sprites", content.Path() / "sprites");
    std::ifstream in(ZOLTA_SOURCE_CONTENT_DIR "/scenes/ui_sample.json");
    assets->LoadSceneJson(std::string(std::istreambuf_iterator<char>(in), {}), "scenes/ui_sample.json");
    FindComponent<Engine::Button>("/Canvas/Play Button")->OnClick().Subscribe(
        Engine::Delegate<>::Bound(&clicks, [](void* count) { ++*static_cast<int*>(count); }));
  }
  int clicks = 0;
};

TEST_F(SampleSceneTest, AScriptedTapClicksThePlayButton) {
  std::filesystem::path script = content.Path() / "play.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // Load reads it.
  std::ofstream(script) << R"([{"at": 0.5, "tap": "/Canvas/Play Button"}])";
  input.Script().Load(script);
  Advance(0.4);
  EXPECT_EQ(clicks, 0);
  Advance(0.2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SampleSceneTest, ThePanelFadesInAndTheLabelRevealsItsCharacters) {
  auto* panel = FindComponent<Engine::CanvasGroup>("/Canvas/Panel");
  auto* message = FindComponent<Engine::Text>("/Canvas/Panel/Message");
  Step();
  EXPECT_LT(panel->alpha, 0.1f);
  Advance(1.6);
  EXPECT_EQ(panel->alpha, 1.0f);
  // By now the fade has ended but the reveal is still under way; 1.5 s later it is complete.
  EXPECT_GT(message->maxVisibleCharacters, 5);
  EXPECT_LT(message->maxVisibleCharacters, message->CharacterCount());
  Advance(1.5);
  EXPECT_EQ(message->maxVisibleCharacters, message->CharacterCount());
  EXPECT_GT(FindComponent<Engine::Image>("/Canvas/Panel/Progress Ring")->FillAmount(), 0.0f);
}

}  // namespace
