#pragma once
// A row of heart objects, one per health point: the first `health` of them are active.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Zolta {

class Health;

class HealthBar : public Engine::Behaviour {
  ENGINE_COMPONENT(HealthBar, "Zolta.HealthBar")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("health", health);
    v("hearts", hearts);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ChangeHealthResponse(int value);

  Engine::Ref<Health> health;
  std::vector<Engine::Ref<Engine::GameObject>> hearts;
};

}  // namespace Zolta
