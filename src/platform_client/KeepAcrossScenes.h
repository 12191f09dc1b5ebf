#pragma once
// Keeps its object across scene loads (the platform objects: the login and the player's token
// must outlive a level). A copy in the next scene removes itself by its singletons' rule.
#include "engine/core/Component.h"

namespace Vexa {

class KeepAcrossScenes : public Engine::Behaviour {
  ENGINE_COMPONENT(KeepAcrossScenes, "Vexa.KeepAcrossScenes")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

 protected:
  void Awake() override;
};

}  // namespace Vexa
