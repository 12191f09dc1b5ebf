/*
 * Plays stored swipes as touches, one event per swipe in each Advance. The first Advance after Add
 * fixes the start time and sends Began; later ones send points along the line until the duration
 * has passed, when Ended goes out and the swipe is removed.
 */
#include "engine/input/SwipeGestures.h"

#include <glm/common.hpp>

#include "engine/input/InputSystem.h"

namespace Engine {
namespace {
constexpr double TimeEpsilon = 1e-6;
constexpr size_t ReservedGestures = 8;
}  // namespace

SwipeGestures::SwipeGestures(InputSystem& input) : input(input) { gestures.reserve(ReservedGestures); }

int64_t SwipeGestures::Add(Vector2 from, Vector2 to, float duration) {
  int64_t id = nextId++;
  gestures.push_back({id, from, to, duration, -1});
  return id;
}

void SwipeGestures::Advance(double now) {
  for (size_t i = 0; i < gestures.size();) {
    // After an erase the next swipe has moved into place i, so i stays.
    if (Step(gestures[i], now)) ++i;
    else gestures.erase(gestures.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool SwipeGestures::Step(Gesture& gesture, double now) {
  if (gesture.beganAt < 0) {
    gesture.beganAt = now;
    input.InjectTouch(gesture.id, TouchPhase::Began, gesture.from);
    return true;
  }
  double elapsed = now - gesture.beganAt;
  // A duration of 0 ends here on the second call, before the division below.
  if (elapsed + TimeEpsilon >= gesture.duration) {
    input.InjectTouch(gesture.id, TouchPhase::Ended, gesture.to);
    return false;
  }
  float t = static_cast<float>(elapsed / gesture.duration);
  input.InjectTouch(gesture.id, TouchPhase::Moved, glm::mix(gesture.from, gesture.to, t));
  return true;
}

}  // namespace Engine
