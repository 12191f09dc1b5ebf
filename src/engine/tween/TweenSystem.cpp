/*
 * Keeps tweens in a vector of reusable slots: Add fills one, ProcessInput advances the active ones
 * each frame, and Free returns a slot to the free list. Values are computed from the clock's time
 * since the start rather than summed per frame. A slot's generation changes whenever it is freed,
 * which is how Find tells a live handle from a stale one.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
double Now(bool unscaled) {
  const TimeState& clock = Runtime::Current().Clock();
  return unscaled ? clock.unscaledTime : clock.time;
}
}  // namespace

TweenSystem::TweenSystem() {
  tweens.reserve(ReservedTweens);
  freeSlots.reserve(ReservedTweens);
}

TweenSystem* TweenSystem::Current() { return Runtime::Exists() ? Runtime::Current().FindSystem<TweenSystem>() : nullptr; }

uint32_t TweenSystem::Add(Object& target, TweenProperty property, float duration) {
  uint32_t index;
  if (freeSlots.empty()) {
    index = static_cast<uint32_t>(tweens.size());
    tweens.emplace_back();
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  Tween& tween = tweens[index];
  // The generation has to survive the reset; starting again from 1 could make old handles to this
  // slot match the new tween.
  uint32_t generation = tween.generation;
  tween = Tween{};
  tween.generation = generation;
  tween.target.Set(&target);
  tween.property = property;
  // A negative duration counts as 0, which finishes on the first advance after the delay.
  tween.duration = std::max(0.0f, duration);
  tween.startedAt = Now(false);
  tween.active = true;
  ++active;
  return index;
}

TweenHandle TweenSystem::Start(Object& target, TweenProperty property, const Vector3& to, float duration) {
  uint32_t index = Add(target, property, duration);
  tweens[index].to = to;
  return TweenHandle(this, index, tweens[index].generation);
}

TweenHandle TweenSystem::StartShake(Object& target, TweenProperty property, float duration, const ShakeSettings& settings) {
  uint32_t index = Add(target, property, duration);
  Tween& tween = tweens[index];
  tween.shake = true;
  // Shake progress runs evenly; Advance doesn't apply the ease to shakes.
  tween.ease = Ease::Linear;
  tween.shakeSettings = settings;
  tween.seed = Random::NextUInt();
  return TweenHandle(this, index, tween.generation);
}

void TweenSystem::ProcessInput() {
  // By index: callbacks may start tweens, which may grow the pool.
  for (uint32_t i = 0; i < tweens.size(); ++i) {
    if (!tweens[i].active) continue;
    Object* target = tweens[i].target.GetObject();
    if (!target) {
      Free(i);
      continue;
    }
    if (!Advance(tweens[i], *target)) continue;
    // The callback is copied because Free clears it, and the slot is freed first so that the
    // handle already reads inactive and the callback may reuse the slot. Nothing may hold a
    // reference into the pool across the call.
    std::optional<Delegate<>> callback = tweens[i].onComplete;
    Free(i);
    if (callback) (*callback)();
  }
}

void TweenSystem::Unscale(Tween& tween) {
  tween.unscaled = true;
  // Time already run on the scaled clock is dropped; the delay counts anew from here.
  tween.startedAt = Now(true);
}

bool TweenSystem::Advance(Tween& tween, Object& target) {
  // Started at 10 with delay 0.5 and duration 2, at time 11.5 elapsed is 1 and progress 0.5;
  // OutQuad makes that 0.75, so a tween from 0 to 8 writes 6.
  double elapsed = Now(tween.unscaled) - tween.startedAt - tween.delay;
  if (elapsed < 0) return false;
  if (!tween.begun) {
    // Read once, after the delay, so changes made to the target while waiting become the starting
    // point.
    tween.from = ReadProperty(tween.property, target);
    tween.begun = true;
  }
  float progress = tween.duration > 0 ? static_cast<float>(elapsed / tween.duration) : 1.0f;
  // Caps a late frame, so the last write is exactly the end of the curve, or the starting value
  // for a shake.
  if (progress > 1) progress = 1;
  Vector3 value = tween.shake ? tween.from + Shake::Offset(tween.shakeSettings, tween.duration, tween.seed, progress)
                              : tween.from + (tween.to - tween.from) * Evaluate(tween.ease, progress);
  WriteProperty(tween.property, target, value);
  return progress >= 1;
}

int TweenSystem::Kill(const Object& target) {
  int killed = 0;
  for (uint32_t i = 0; i < tweens.size(); ++i)
    if (tweens[i].active && tweens[i].target.GetObject() == &target) {
      Free(i);
      ++killed;
    }
  return killed;
}

void TweenSystem::SceneUnloaded() {
  // Releases slots of destroyed targets right away, without calling their callbacks.
  for (uint32_t i = 0; i < tweens.size(); ++i)
    if (tweens[i].active && !tweens[i].target.GetObject()) Free(i);
}

size_t TweenSystem::ActiveCount() const { return active; }

TweenSystem::Tween* TweenSystem::Find(uint32_t index, uint32_t generation) {
  if (index >= tweens.size()) return nullptr;
  Tween& tween = tweens[index];
  return tween.active && tween.generation == generation ? &tween : nullptr;
}

void TweenSystem::Free(uint32_t index) {
  Tween& tween = tweens[index];
  tween.active = false;
  tween.onComplete.reset();
  tween.target.Reset();
  // On wrap-around 0 is skipped, so the generation of a default handle never names a tween.
  if (++tween.generation == 0) tween.generation = 1;
  freeSlots.push_back(index);
  --active;
}

}  // namespace Engine
