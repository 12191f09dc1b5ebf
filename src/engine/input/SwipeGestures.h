#pragma once
// Synthetic swipes for tests, tools and input scripts: each one begins a touch, moves it
// along a straight line frame by frame, and ends it at its end point.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class InputSystem;

class SwipeGestures {
 public:
  explicit SwipeGestures(InputSystem& input);

  // Begins at from in the next frame, ends at to once duration unscaled seconds have passed
  // (never in the frame it began). Returns the touch id used.
  int64_t Add(Vector2 from, Vector2 to, float duration);
  // Queues this frame's touch events of every swipe; now is unscaled game time.
  void Advance(double now);

 private:
  struct Gesture {
    int64_t id;
    Vector2 from;
    Vector2 to;
    float duration;
    double beganAt;  // negative until it began
  };
  // False once the gesture has ended.
  bool Step(Gesture& gesture, double now);

  InputSystem& input;
  std::vector<Gesture> gestures;
  int64_t nextId = 1 << 20;  // far from the small finger ids backends report
};

}  // namespace Engine
