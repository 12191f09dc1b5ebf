#pragma once
// Names one started tween; reads as inactive once it completed or was killed (its pool slot
// may already serve another tween). The setters are meant right after the start, before the
// tween first advances; on an inactive handle they do nothing.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenSystem;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, uint32_t index, uint32_t generation) : system(system), index(index), generation(generation) {}

  // Seconds of game time between the start and the first change; the start value is read
  // when the delay is over.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // Follows unscaled time from now on, so it runs while the game is paused (time scale 0):
  // for what the pause itself shows.
  TweenHandle& IgnoreTimeScale();
  // Called once, when the tween reaches its end value (never when it is killed).
  TweenHandle& OnComplete(Delegate<> callback);
  bool IsActive() const;
  // Stops the tween where it is, without completing it.
  void Kill();

 private:
  TweenSystem* system = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;
};

}  // namespace Engine
