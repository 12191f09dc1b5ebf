#pragma once
// A trigger volume that starts a tutorial stage: the player crossing it announces the stage
// once (the collider switches itself off); anything else crossing it is only logged.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "flow/Enums.h"

namespace Zolta {

class StartTutorialStage : public Engine::Behaviour {
  ENGINE_COMPONENT(StartTutorialStage, "Zolta.StartTutorialStage")
 public:
  static inline Engine::Event<TutorialStage> OnStartTutorialStage;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("tutorialStage", tutorialStage);
  }

  TutorialStage GetTutorialStage() const { return tutorialStage; }
  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  TutorialStage tutorialStage = TutorialStage::None;
  Engine::Ref<Engine::Collider> collider;
};

}  // namespace Zolta
