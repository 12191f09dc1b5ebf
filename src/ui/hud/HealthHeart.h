#pragma once
// A single heart picture for a health of up to two points: full at 2, empty below; it goes
// away when the health runs out or the finish line is crossed.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Zolta {

class Health;

class HealthHeart : public Engine::Behaviour {
  ENGINE_COMPONENT(HealthHeart, "Zolta.HealthHeart")
 public:
  static constexpr int FullHealth = 2;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("health", health);
    v("heartImage", heartImage);
    v("fullHeartSprite", fullHeartSprite);
    v("emptyHeartSprite", emptyHeartSprite);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ChangeHealthResponse(int value);
  void CrossFinishLineResponse();

  Engine::Ref<Health> health;
  Engine::Ref<Engine::Image> heartImage;
  Engine::Ref<Engine::Sprite> fullHeartSprite;
  Engine::Ref<Engine::Sprite> emptyHeartSprite;
};

}  // namespace Zolta
