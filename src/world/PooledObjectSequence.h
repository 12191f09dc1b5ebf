#pragma once
// Authoring aid: three holders, left, middle and right, under which a row of block objects is
// arranged.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Zolta {

class PooledObjectSequence : public Engine::Behaviour {
  ENGINE_COMPONENT(PooledObjectSequence, "Zolta.PooledObjectSequence")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("leftLaneHolder", leftLaneHolder);
    v("midLaneHolder", midLaneHolder);
    v("rightLaneHolder", rightLaneHolder);
  }

  Engine::Transform* LeftLaneHolder() const { return leftLaneHolder.Get(); }
  Engine::Transform* MidLaneHolder() const { return midLaneHolder.Get(); }
  Engine::Transform* RightLaneHolder() const { return rightLaneHolder.Get(); }

 private:
  Engine::Ref<Engine::Transform> leftLaneHolder;
  Engine::Ref<Engine::Transform> midLaneHolder;
  Engine::Ref<Engine::Transform> rightLaneHolder;
};

}  // namespace Zolta
