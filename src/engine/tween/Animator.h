#pragma once
// Plays short animations on its object when a trigger fires. Each clip's name is a trigger,
// addressed by StringToHash(name); SetTrigger starts that clip from its beginning (again, if
// it was playing), replacing the clip that played. Clips come from the component's own
// "clips" and then from its "set" asset; "entry" names a clip that starts when the animator
// starts. Clips advance in Update with scaled game time; a clip that ends holds its last
// values; a looping one starts over.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/AnimationSet.h"

namespace Engine {

class Animator final : public Behaviour {
  ENGINE_COMPONENT(Animator, "Engine.Animator")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("clips", clips);
    v("set", set);
    v("entry", entry);
  }

  // 32-bit FNV-1a of the name: the same on every machine and every run.
  static int32_t StringToHash(std::string_view name);
  // Starts the clip whose name hashes to hash; a warning when there is none.
  void SetTrigger(int32_t hash);
  bool IsPlaying() const { return playing != nullptr; }
  // The clip playing or last played; empty when none.
  const std::string& CurrentClip() const;

  std::vector<AnimationClip> clips;
  Ref<AnimationSet> set;
  std::string entry;

 protected:
  void Start() override;
  void Update() override;

 private:
  const AnimationClip* Find(int32_t hash) const;
  void Apply(const AnimationTrack& track, float time);

  const AnimationClip* playing = nullptr;
  const AnimationClip* last = nullptr;
  float time = 0;
};

}  // namespace Engine
