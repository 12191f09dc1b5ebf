/*
 * Looks the tween up by slot and generation on every call, so a handle whose slot has passed to
 * another tween can't alter it. Setters return the handle itself for chaining.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* tween = system ? system->Find(index, generation) : nullptr) tween->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* tween = system ? system->Find(index, generation) : nullptr) tween->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::IgnoreTimeScale() {
  // Restarts the tween's clock as well, because the two clocks' times can't be compared.
  if (auto* tween = system ? system->Find(index, generation) : nullptr) system->Unscale(*tween);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Delegate<> callback) {
  if (auto* tween = system ? system->Find(index, generation) : nullptr) tween->onComplete = callback;
  return *this;
}

bool TweenHandle::IsActive() const { return system && system->Find(index, generation); }

void TweenHandle::Kill() {
  // The check matters because Free takes only the slot index and would end whichever tween holds
  // it.
  if (IsActive()) system->Free(index);
}

}  // namespace Engine
