/*
 * Keeps the touches in the first count slots of a fixed array and advances their phases.
 * BeginFrame drops those that finished and settles the rest; Begin, Move and End then change them
 * during the frame. A Move or End that meets a touch still in Began is stored in its slot and
 * applied by the next BeginFrame.
 */
#include "engine/input/Touchscreen.h"

#include <glm/geometric.hpp>

namespace Engine {
namespace {
constexpr double TimeEpsilon = 1e-6;

bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

// A touch with a stored end is no longer live, so its id can begin again in the same frame, in a
// new slot.
bool Touchscreen::IsLive(const Slot& slot) {
  return !IsFinished(slot.touch.phase) && !(slot.deferred && IsFinished(slot.deferredPhase));
}

void Touchscreen::BeginFrame(double now) {
  primaryTapped = false;
  // This must precede the loop: ends applied there have to stay visible for this frame.
  RemoveFinished();
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    if (!slot.deferred) {
      slot.touch.phase = TouchPhase::Stationary;
      continue;
    }
    slot.deferred = false;
    slot.touch.position = slot.deferredPosition;
    if (IsFinished(slot.deferredPhase)) Finish(slot, slot.deferredPhase, now);
    else slot.touch.phase = TouchPhase::Moved;
  }
}

void Touchscreen::RemoveFinished() {
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i)
    if (!IsFinished(slots[i].touch.phase)) slots[kept++] = slots[i];
  count = kept;
}

Touchscreen::Slot* Touchscreen::FindLive(int64_t id) {
  for (size_t i = 0; i < count; ++i)
    if (slots[i].touch.id == id && IsLive(slots[i])) return &slots[i];
  return nullptr;
}

void Touchscreen::Begin(int64_t id, Vector2 position, double now) {
  // Ended touches hold their slots until the next BeginFrame and count towards the limit.
  if (count == MaxTouches || FindLive(id)) return;
  bool anyLive = false;
  for (size_t i = 0; i < count; ++i) anyLive = anyLive || IsLive(slots[i]);
  // A finger that joins others already down does not become primary, even if the primary one has
  // lifted.
  if (!hasPrimary && !anyLive) {
    hasPrimary = true;
    primaryId = id;
  }
  Slot& slot = slots[count++];
  slot = Slot{};
  slot.touch = Touch{id, TouchPhase::Began, position, position, now};
}

// Only the last call counts: an end after a move in the same frame replaces it.
void Touchscreen::Defer(Slot& slot, TouchPhase phase, Vector2 position) {
  slot.deferred = true;
  slot.deferredPhase = phase;
  slot.deferredPosition = position;
}

void Touchscreen::Move(int64_t id, Vector2 position) {
  Slot* slot = FindLive(id);
  if (!slot) return;
  if (slot->touch.phase == TouchPhase::Began) return Defer(*slot, TouchPhase::Moved, position);
  slot->touch.position = position;
  slot->touch.phase = TouchPhase::Moved;
}

void Touchscreen::End(int64_t id, Vector2 position, TouchPhase phase, double now) {
  Slot* slot = FindLive(id);
  if (!slot) return;
  if (slot->touch.phase == TouchPhase::Began) return Defer(*slot, phase, position);
  slot->touch.position = position;
  Finish(*slot, phase, now);
}

void Touchscreen::Finish(Slot& slot, TouchPhase phase, double now) {
  Touch& touch = slot.touch;
  touch.phase = phase;
  if (!hasPrimary || touch.id != primaryId) return;
  hasPrimary = false;
  // A stored end is timed by the frame that applies it, not by the one in which End was called.
  bool quick = now - touch.startTime <= TapSeconds + TimeEpsilon;
  bool still = glm::length(touch.position - touch.startPosition) <= tapRadius;
  if (phase == TouchPhase::Ended && quick && still) primaryTapped = true;
}

}  // namespace Engine
