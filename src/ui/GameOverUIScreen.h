#pragma once
// The game-over panel's title and picture by the reason the run ended: "time up" or
// "game\nover"; a run without a reason leaves both as they were.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/Enums.h"

namespace Zolta {

class GameOverUIScreen : public Engine::Behaviour {
  ENGINE_COMPONENT(GameOverUIScreen, "Zolta.GameOverUIScreen")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("titleText", titleText);
    v("titleImage", titleImage);
    v("gameOverSprite", gameOverSprite);
    v("timeUpSprite", timeUpSprite);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GameOverResponse(GameOverReason gameOverReason);
  void ShowTitle(const char* title, Engine::Sprite* picture);

  Engine::Ref<Engine::Text> titleText;
  Engine::Ref<Engine::Image> titleImage;
  Engine::Ref<Engine::Sprite> gameOverSprite;
  Engine::Ref<Engine::Sprite> timeUpSprite;
};

}  // namespace Zolta
