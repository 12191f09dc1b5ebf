#pragma once
// A trigger volume that ends a tutorial stage: the player crossing it announces the end once,
// saying whether the next stage follows straight on (waitForNextTutorial). Other objects are
// ignored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "flow/Enums.h"

namespace Zolta {

class EndTutorialStage : public Engine::Behaviour {
  ENGINE_COMPONENT(EndTutorialStage, "Zolta.EndTutorialStage")
 public:
  static inline Engine::Event<TutorialStage, bool> OnEndTutorialStage;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("tutorialStage", tutorialStage);
    v("waitForNextTutorial", waitForNextTutorial);
  }

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  TutorialStage tutorialStage = TutorialStage::None;
  bool waitForNextTutorial = false;
  Engine::Ref<Engine::Collider> collider;
};

}  // namespace Zolta
