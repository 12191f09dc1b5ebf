#pragma once
// Animations kept in an asset file, so several animators share them:
//   {"type": "Engine.AnimationSet", "clips": [{"name": "throb", ...}]}
#include <vector>

#include "engine/core/Asset.h"
#include "engine/tween/AnimationClip.h"

namespace Engine {

class AnimationSet final : public Asset {
  ENGINE_ASSET(AnimationSet, "Engine.AnimationSet")
 public:
  template <class V>
  void Reflect(V& v) {
    v("clips", clips);
  }

  std::vector<AnimationClip> clips;
};

}  // namespace Engine
