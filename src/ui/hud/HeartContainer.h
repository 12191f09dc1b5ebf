#pragma once
// One heart of the heart meter (two health points): its picture is filled whole, half or not
// at all, and it can throb through its animator's "throb" trigger.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"

namespace Zolta {

class HeartContainer : public Engine::Behaviour {
  ENGINE_COMPONENT(HeartContainer, "Zolta.HeartContainer")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("animator", animator);
    v("heartImage", heartImage);
  }

  void Throb();
  void Activate(bool throb, bool halfHeart);
  void Deactivate(bool throb);
  void SetFill(float amount);
  float Fill() const;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::Image> heartImage;
  int32_t throbHash = 0;
};

}  // namespace Zolta
