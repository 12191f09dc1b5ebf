#include "engine/input/Touchscreen.h"

#include <glm/geometric.hpp>

namespace Engine {
namespace {
constexpr double TimeEpsilon = 1e-6;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

void Touchscreen::BeginFrame(double now) {
  primaryTapped = false;
  RemoveFinished();
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    if (slot.endPending) {
      slot.endPending = false;
      Finish(slot, slot.pendingPhase, now);
    } else {
      slot.touch.phase = TouchPhase::Stationary;
    }
  }
}

void Touchscreen::RemoveFinished() {
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i)
    if (!IsFinished(slots[i].touch.phase)) slots[kept++] = slots[i];
  count = kept;
}

Touchscreen::Slot* Touchscreen::FindLive(int64_t id) {
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    if (slot.touch.id == id && !slot.endPending && !IsFinished(slot.touch.phase)) return &slot;
  }
  return nullptr;
}

bool Touchscreen::AnyLive() const {
  for (size_t i = 0; i < count; ++i)
    if (!slots[i].endPending && !IsFinished(slots[i].touch.phase)) return true;
  return false;
}

void Touchscreen::Begin(int64_t id, Vector2 position, double now) {
  if (count == MaxTouches || FindLive(id)) return;
  if (!hasPrimary && !AnyLive()) {
    hasPrimary = true;
    primaryId = id;
  }
  Slot& slot = slots[count++];
  slot = Slot{};
  slot.touch = Touch{id, TouchPhase::Began, position, position, now};
}

void Touchscreen::Move(int64_t id, Vector2 position) {
  Slot* slot = FindLive(id);
  if (!slot) return;
  slot->touch.position = position;
  if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
}

void Touchscreen::End(int64_t id, Vector2 position, TouchPhase phase, double now) {
  Slot* slot = FindLive(id);
  if (!slot) return;
  slot->touch.position = position;
  if (slot->touch.phase == TouchPhase::Began) {
    slot->endPending = true;
    slot->pendingPhase = phase;
    return;
  }
  Finish(*slot, phase, now);
}

void Touchscreen::Finish(Slot& slot, TouchPhase phase, double now) {
  Touch& touch = slot.touch;
  touch.phase = phase;
  if (!hasPrimary || touch.id != primaryId) return;
  hasPrimary = false;
  bool quick = now - touch.startTime <= TapSeconds + TimeEpsilon;
  bool still = glm::length(touch.position - touch.startPosition) <= tapRadius;
  if (phase == TouchPhase::Ended && quick && still) primaryTapped = true;
}

}  // namespace Engine
