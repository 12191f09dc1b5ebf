/*
 * Derives whether a component is live from its own flags and its object's activity, and calls
 * OnEnable or OnDisable only when that changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

void Component::RefreshLive() {
  if (waking) return;
  bool shouldLive = awake && !destroyed && owner->ActiveInHierarchy() && IsEnabled();
  if (shouldLive == live) return;
  // Stored before the callbacks, so one that leads back here finds the new state and is not called
  // twice.
  live = shouldLive;
  if (live) {
    if (!started) Runtime::Current().QueueStart(*this);
    OnEnable();
    return;
  }
  OnDisable();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // Before waking, or without a Runtime, only the flag is kept; a later RefreshLive reads it
  // through IsEnabled.
  if (Runtime::Exists() && IsAwake()) RefreshLive();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine coroutine) {
  if (!gameObject().ActiveInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject().Name() + "' is inactive!",
                 this);
    return {};
  }
  return Runtime::Current().Coroutines().Start(this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { Runtime::Current().Coroutines().Stop(handle); }

void Behaviour::StopAllCoroutines() { Runtime::Current().Coroutines().StopAll(this); }

}  // namespace Engine
