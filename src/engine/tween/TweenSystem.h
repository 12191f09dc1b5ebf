#pragma once
// Runs the tweens of one Runtime from a pool: starting a tween takes a free slot (the pool
// grows only past its reserve), completion callbacks are delegates, so a steady frame
// allocates nothing. Tweens follow scaled game time (the Runtime's clock; at time scale 0
// they stand still) unless told to ignore the time scale, and advance at the
// start of each frame, with the input systems, so Update sees this frame's values; a tween
// whose target was destroyed is dropped without completing. Game code starts tweens through
// the Tweens facade. Add one to the Runtime (the app does).
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenProperty.h"

namespace Engine {

class TweenSystem final : public FrameSystem {
 public:
  static constexpr size_t ReservedTweens = 256;
  static constexpr Ease DefaultEase = Ease::OutQuad;

  TweenSystem();
  // The current Runtime's TweenSystem; null when there is none.
  static TweenSystem* Current();

  void ProcessInput() override;
  void SceneUnloaded() override;

  // From the property's value when the tween begins to `to` over duration seconds.
  TweenHandle Start(Object& target, TweenProperty property, const Vector3& to, float duration);
  // Around the property's value when the shake begins, back to it at the end.
  TweenHandle StartShake(Object& target, TweenProperty property, float duration, const ShakeSettings& settings);
  // Stops every tween started on target, without completing any; answers how many.
  int Kill(const Object& target);
  size_t ActiveCount() const;

 private:
  friend class TweenHandle;
  struct Tween {
    RefBase target;
    TweenProperty property = TweenProperty::CanvasGroupAlpha;
    bool shake = false;
    bool begun = false;
    bool active = false;
    bool unscaled = false;
    Ease ease = DefaultEase;
    Vector3 from{0};
    Vector3 to{0};
    float duration = 0;
    float delay = 0;
    double startedAt = 0;
    ShakeSettings shakeSettings;
    uint32_t seed = 0;
    uint32_t generation = 1;
    std::optional<Delegate<>> onComplete;
  };
  uint32_t Add(Object& target, TweenProperty property, float duration);
  Tween* Find(uint32_t index, uint32_t generation);
  // Moves the tween to the unscaled clock, started at that clock's now.
  static void Unscale(Tween& tween);
  // Writes the tween's value at its clock's now; true once it reached its end.
  static bool Advance(Tween& tween, Object& target);
  void Free(uint32_t index);

  std::vector<Tween> tweens;
  std::vector<uint32_t> freeSlots;
  size_t active = 0;
};

}  // namespace Engine
